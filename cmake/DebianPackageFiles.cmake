# Run by cpack once the files are staged (cmake/Packaging.cmake), for what
# only the Debian package carries, as debhelper would make it: the programs
# stripped as dh_strip strips them, Debian's changelog beside the copyright
# notice, and lintian's overrides. A plain cmake --install leaves these out.
file(GLOB_RECURSE ostravel_staged_copyright "${CPACK_TEMPORARY_DIRECTORY}/*/${CPACK_OSTRAVEL_DOCDIR}/copyright")
list(LENGTH ostravel_staged_copyright ostravel_found)
if(NOT ostravel_found EQUAL 1)
  message(FATAL_ERROR "no single staged ${CPACK_OSTRAVEL_DOCDIR}/copyright under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
get_filename_component(ostravel_staged_docs "${ostravel_staged_copyright}" DIRECTORY)
string(REGEX REPLACE "/${CPACK_OSTRAVEL_DOCDIR}$" "" ostravel_staged_prefix "${ostravel_staged_docs}")

file(GLOB ostravel_staged_programs "${ostravel_staged_prefix}/${CPACK_OSTRAVEL_GAMESDIR}/*")
foreach(program IN LISTS ostravel_staged_programs)
  execute_process(COMMAND "${CPACK_OSTRAVEL_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(ostravel_read_only OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY "${CPACK_OSTRAVEL_DEBIAN_CHANGELOG}" DESTINATION "${ostravel_staged_docs}" FILE_PERMISSIONS ${ostravel_read_only})
file(MAKE_DIRECTORY "${ostravel_staged_prefix}/share/lintian/overrides")
file(COPY_FILE "${CPACK_OSTRAVEL_LINTIAN_OVERRIDES}" "${ostravel_staged_prefix}/share/lintian/overrides/ostravel")
file(CHMOD "${ostravel_staged_prefix}/share/lintian/overrides/ostravel" PERMISSIONS ${ostravel_read_only})
