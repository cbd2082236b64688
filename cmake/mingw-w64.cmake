# Cross build for 64-bit Windows with MinGW-w64 (Debian: mingw-w64).
#   cmake -S tests/windows/project -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORDANO_MINGW_TRIPLE x86_64-w64-mingw32)
# The POSIX thread model: the other one lacks std::thread and std::mutex in this GCC.
find_program(CMAKE_C_COMPILER NAMES ${ORDANO_MINGW_TRIPLE}-gcc-posix ${ORDANO_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ORDANO_MINGW_TRIPLE}-g++-posix ${ORDANO_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ORDANO_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${ORDANO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that run without the tool chain's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
