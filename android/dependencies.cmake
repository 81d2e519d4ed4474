# The libraries the desktop takes from Debian, built for the NDK from the
# sources that the Gradle project fetched and checked (versions and checksums
# in android/dependencies.properties), under the desktop's target names so
# that engine/ builds unchanged. PIZZA_ANDROID_DEPS is the folder they were
# unpacked into; the Gradle project passes it.
if(NOT IS_DIRECTORY "${PIZZA_ANDROID_DEPS}/SDL2")
  message(FATAL_ERROR "PIZZA_ANDROID_DEPS must name the folder of the fetched sources; build through android/")
endif()
set(deps ${PIZZA_ANDROID_DEPS})

# Their headers are system headers (SYSTEM) to the game, whose stricter warnings are for its own code.
# Shared, as SDL's activity expects: it loads libSDL2.so, libSDL2_image.so,
# libSDL2_mixer.so and then libpizza.so, and SDL's own JNI_OnLoad lives in libSDL2.so.
set(BUILD_SHARED_LIBS ON)
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2 SYSTEM)

# Only the decoders the game's assets need, all built in: PNG and JPEG through
# stb_image, MP3 through dr_mp3 (SDL2_mixer 2.6's built-in MP3 decoder, on by
# default). Nothing else is fetched. The Android compile check
# (tests/android) fails on an option the pinned release does not declare.
foreach(option VENDORED SAMPLES INSTALL AVIF JXL TIF WEBP)
  set(SDL2IMAGE_${option} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2_image ${CMAKE_BINARY_DIR}/deps/SDL2_image SYSTEM)

foreach(option VENDORED SAMPLES INSTALL FLAC MOD MIDI OPUS MP3_MPG123)
  set(SDL2MIXER_${option} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS "" CACHE STRING "" FORCE) # a choice of decoder, empty for none
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_DRMP3 ON CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2_mixer ${CMAKE_BINARY_DIR}/deps/SDL2_mixer SYSTEM)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)

# SQLite and pugixml are one source file each; they go into libpizza.
add_library(pizza_sqlite3 STATIC ${deps}/sqlite/sqlite3.c)
target_include_directories(pizza_sqlite3 SYSTEM PUBLIC ${deps}/sqlite)
target_compile_definitions(pizza_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=1)
set_target_properties(pizza_sqlite3 PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE pizza_sqlite3)

add_library(pizza_pugixml STATIC ${deps}/pugixml/src/pugixml.cpp)
target_include_directories(pizza_pugixml SYSTEM PUBLIC ${deps}/pugixml/src)
set_target_properties(pizza_pugixml PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_link_libraries(PkgConfig::PUGIXML INTERFACE pizza_pugixml)

# jni.h is part of the NDK's system headers; there is no JVM library to link.
set(JNI_FOUND TRUE)
add_library(JNI::JNI INTERFACE IMPORTED)

set(BUILD_SHARED_LIBS OFF)
