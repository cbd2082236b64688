# ordano_add_areas(): adds every subfolder of the current folder that has a CMakeLists.txt,
# in name order; each is one area of its own (tests/unit/web, bench/acl, ...).
function(ordano_add_areas)
  file(GLOB areas LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT areas)
  foreach(area ${areas})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt")
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
