# Compiles for aarch64-linux-android21 without the NDK: clang's Android target,
# Android's own jni.h and log.h in front, Debian's arm64 cross headers standing
# in for bionic's and the NDK's C++ library. Nothing can be linked here (no crt
# objects, no Android libc), so CMake's checks build a static library and the
# archive and link steps only mark their target done: every source is compiled,
# nothing is made of the objects.
# PIZZA_ANDROID_INCLUDE (set by compile_check.sh) holds jni.h, android/log.h
# and the SDL libraries' headers.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
# What the NDK's toolchain file sets: the root CMakeLists.txt takes its Android branch.
set(ANDROID ON)
set(ANDROID_ABI arm64-v8a)
set(ANDROID_PLATFORM android-21)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-android21)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-android21)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIZZA_ANDROID_INCLUDE)

# Only these headers, in this order; none of the build machine's own.
set(cross /usr/aarch64-linux-gnu/include)
execute_process(COMMAND clang -print-resource-dir OUTPUT_VARIABLE clang_resources OUTPUT_STRIP_TRAILING_WHITESPACE)
file(GLOB cxx_versions LIST_DIRECTORIES true ${cross}/c++/*)
list(SORT cxx_versions COMPARE NATURAL ORDER DESCENDING)
list(GET cxx_versions 0 cxx)
set(c_includes "-isystem ${PIZZA_ANDROID_INCLUDE} -isystem ${clang_resources}/include -isystem ${cross}")
set(CMAKE_C_FLAGS_INIT "-nostdinc ${c_includes}")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc -nostdinc++ -isystem ${cxx} -isystem ${cxx}/aarch64-linux-gnu ${c_includes}")

foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "${CMAKE_COMMAND} -E touch <TARGET>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "${CMAKE_COMMAND} -E touch <TARGET>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "")
  set(CMAKE_${lang}_CREATE_SHARED_LIBRARY "${CMAKE_COMMAND} -E touch <TARGET>")
  set(CMAKE_${lang}_LINK_EXECUTABLE "${CMAKE_COMMAND} -E touch <TARGET>")
endforeach()
