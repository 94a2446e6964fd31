# Run by CPack in the Debian package's staging folder, after installing and before packing, to
# give the package Debian's layout: games live in /usr/games, stripped as dh_strip would; the
# changelog sits beside the copyright; lintian is told why the help texts are not in /usr/share/doc.
file(GLOB_RECURSE staged_programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/quarlow")
if(NOT staged_programs)
  message(FATAL_ERROR "no bin/quarlow in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${staged_programs})
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(usr "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${program}" "${usr}/games/quarlow")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
  execute_process(COMMAND "${QUARLOW_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded
    "${usr}/games/quarlow" COMMAND_ERROR_IS_FATAL ANY)
  file(COPY "${QUARLOW_DEBIAN_CHANGELOG}" DESTINATION "${usr}/share/doc/quarlow")
  file(MAKE_DIRECTORY "${usr}/share/lintian/overrides")
  configure_file("${QUARLOW_LINTIAN_OVERRIDES}" "${usr}/share/lintian/overrides/quarlow" COPYONLY)
endforeach()
