# Where the game installs, laid out as Debian lays out a game: the programs in
# <prefix>/games (/usr/games from the package, /usr/local/games for a local
# install; Debian puts both on a user's PATH), each with its manual page in
# section 6, gzipped; the copyright notice in <prefix>/share/doc/ostravel.
set(OSTRAVEL_INSTALL_GAMESDIR games CACHE STRING "Where the programs install, relative to the prefix")

install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ostravel_install_program(TARGET): the program, and its manual page
# data/man/TARGET.6 (checked against --help by tests/docs/manual_page.sh).
function(ostravel_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${OSTRAVEL_INSTALL_GAMESDIR})
  set(page ${PROJECT_SOURCE_DIR}/data/man/${target}.6)
  set(packed ${PROJECT_BINARY_DIR}/man/${target}.6.gz)
  # -n: no name or time in the header, so the same page packs the same bytes.
  add_custom_command(OUTPUT ${packed}
                     COMMAND sh -c "mkdir -p \"$(dirname \"$2\")\" && gzip -9n -c \"$1\" > \"$2\"" sh ${page} ${packed}
                     DEPENDS ${page}
                     VERBATIM)
  add_custom_target(${target}-manual-page ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()
