#!/usr/bin/env bash
# The Android compile check: every native source of the app (engine, game,
# libpizza with its JNI entry and SDL_main) compiled for arm64 the way the
# NDK build compiles it, through the root CMakeLists.txt's Android branch, with
# warnings as errors. Headers: Android's jni.h and log.h (Debian's
# android-libnativehelper-dev, android-liblog-dev), SDL, SDL2_image and
# SDL2_mixer from their Debian sources (scripts/deb-source), SQLite's and
# pugixml's from Debian, and Debian's arm64 cross headers in place of bionic's.
# The SDL libraries are header-only stand-ins (tests/android/deps) that also
# check the options android/dependencies.cmake sets for them.
# Usage: compile_check.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$(realpath "$1")
work=$(realpath -m "$2")
here=$src/tests/android

sdl=$("$src/scripts/deb-source" libsdl2)
sdl_image=$("$src/scripts/deb-source" libsdl2-image)
sdl_mixer=$("$src/scripts/deb-source" libsdl2-mixer)

# One folder of headers, each put there by name, so that nothing else of the
# build machine's /usr/include is seen; copied with their times, so that a rerun
# recompiles only what changed.
include=$work/include
rm -rf "$include" "$work/deps"
mkdir -p "$include/android" "$work/deps"
cp -p /usr/include/android/nativehelper/jni.h "$include/"
cp -p /usr/include/android/android/log.h "$include/android/"
cp -p "$sdl"/include/*.h "$include/"
cp -p "$sdl_image/SDL_image.h" "$sdl_mixer/include/SDL_mixer.h" "$include/"

# The folder android/dependencies.cmake expects (PIZZA_ANDROID_DEPS): the
# stand-ins, and SQLite and pugixml as headers beside an empty source.
cp -rp "$here"/deps/. "$work/deps/"
mkdir -p "$work/deps/sqlite" "$work/deps/pugixml/src"
cp -p /usr/include/sqlite3.h "$work/deps/sqlite/"
cp -p /usr/include/pugixml.hpp /usr/include/pugiconfig.hpp "$work/deps/pugixml/src/"
: >"$work/deps/sqlite/sqlite3.c"
: >"$work/deps/pugixml/src/pugixml.cpp"

# Fresh: the options a previous run set must not linger in the cache.
cmake --fresh -S "$src" -B "$work/build" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release -DPIZZA_WERROR=ON \
  -DPIZZA_ANDROID_INCLUDE="$include" -DPIZZA_ANDROID_DEPS="$work/deps" \
  -DPIZZA_SDL2_SOURCE="$sdl" -DPIZZA_SDL2_IMAGE_SOURCE="$sdl_image" -DPIZZA_SDL2_MIXER_SOURCE="$sdl_mixer" \
  >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -- -k 0
count=$(grep '"file":' "$work/build/compile_commands.json" | grep -v "\"$work/" | grep -c "\"$src/")
echo "android compile check: $count of the project's sources compiled for aarch64-linux-android21, warnings as errors"
