# The libraries the desktop takes from Debian, built for the browser by scripts/web-deps (from
# Debian's own sources) into PIZZA_WEB_DEPS, under the desktop's target names so that engine/
# builds unchanged.
if(NOT EXISTS "${PIZZA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "PIZZA_WEB_DEPS must name the folder scripts/web-deps printed; build through scripts/web")
endif()
set(deps ${PIZZA_WEB_DEPS})

function(pizza_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()

pizza_web_library(SDL2 ${deps}/include/SDL2 ${deps}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2_mixer.a
                      ${deps}/lib/libSDL2.a)
pizza_web_library(SQLITE3 ${deps}/include)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE ${deps}/lib/libsqlite3.a)
pizza_web_library(PUGIXML ${deps}/include)
target_link_libraries(PkgConfig::PUGIXML INTERFACE ${deps}/lib/libpugixml.a)
