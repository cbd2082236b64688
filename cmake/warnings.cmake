# The warnings every target is built with; ORDANO_WERROR makes them errors (CI). The flags
# that only mean something for C++ are given to C++ sources only, so the C sources compile
# without the compiler's notes about options it does not know for C.
add_compile_options(-Wall -Wextra -Wshadow -Wcast-align
                    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
                    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
if(ORDANO_WERROR)
  add_compile_options(-Werror)
endif()
