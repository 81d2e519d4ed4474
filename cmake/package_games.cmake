# Run by CPack on the staged tree before it packs: a Debian game's program lives in /usr/games
# (policy 11.11). Its assets stay in /usr/share/pizza/assets, the same ../share/pizza/assets from
# /usr/games as from /usr/bin.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/pizza"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/pizza")
foreach(program ${staged})
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${program} ${usr}/games/pizza)
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endforeach()
if(NOT staged)
  message(FATAL_ERROR "no usr/bin/pizza under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
