# Cross-builds the Windows program with MinGW-w64 on Linux:
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Everything is linked statically, so each .exe runs on its own with no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tallovik_mingw x86_64-w64-mingw32)
# The posix thread model: GoogleTest and the C++ runtime get std::thread and std::mutex from
# winpthreads, which -static links into the program.
find_program(CMAKE_C_COMPILER NAMES ${tallovik_mingw}-gcc-posix ${tallovik_mingw}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${tallovik_mingw}-g++-posix ${tallovik_mingw}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${tallovik_mingw}-windres windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${tallovik_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest runs the test programs under Wine when it is installed. Debian keeps the 64-bit loader
# out of PATH; calling it directly skips the launcher's warning about a missing 32-bit Wine.
find_program(tallovik_wine NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(tallovik_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${tallovik_wine})
endif()

# -O2 rather than -O3 for release: GCC 12 at -O3 reports false -Wrestrict overlaps inside
# std::string (GCC bug 105329), which -Werror would turn into a failed build.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for Release builds")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for Release builds")
