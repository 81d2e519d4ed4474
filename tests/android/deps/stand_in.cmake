# A header-only stand-in for one of the libraries android/dependencies.cmake
# builds from source: the target it expects, with the real release's headers,
# and a check that every option dependencies.cmake sets for it is one the
# real release's CMake project declares (a misspelt or vanished option is
# otherwise silently ignored).
function(pizza_stand_in target prefix real_source)
  add_library(${target} INTERFACE)
  add_library(${target}::${target} ALIAS ${target})
  target_include_directories(${target} SYSTEM INTERFACE ${PIZZA_ANDROID_INCLUDE})

  file(GLOB declarations ${real_source}/CMakeLists.txt ${real_source}/cmake/*.cmake)
  set(declared "")
  foreach(file ${declarations})
    file(STRINGS ${file} lines REGEX "(option|set_option|dep_option|cmake_dependent_option|set)\\([A-Z0-9_]+")
    foreach(line ${lines})
      # Two tests: a failed MATCHES clears the match of an earlier one.
      if(line MATCHES "(option|set_option|dep_option|cmake_dependent_option)\\(([A-Z0-9_]+)")
        list(APPEND declared ${CMAKE_MATCH_2})
      elseif(line MATCHES "set\\(([A-Z0-9_]+) .*CACHE")
        list(APPEND declared ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  get_cmake_property(cached CACHE_VARIABLES)
  list(FILTER cached INCLUDE REGEX "^${prefix}")
  foreach(option ${cached})
    if(NOT option IN_LIST declared)
      message(SEND_ERROR "android/dependencies.cmake sets ${option}, which ${real_source} does not declare")
    endif()
  endforeach()
endfunction()
