# cmake -DSITE=DIR -DTEMPLATE=sw.js.in -P SiteWorker.cmake
#
# Writes DIR/sw.js, the site's service worker, from TEMPLATE: every other file
# of the site with the SHA-256 of its bytes (@SITE_FILES@, in name order), and
# the version, the first 16 hex digits of the SHA-256 of
# "<file> <SHA-256 of its bytes>\n" over that list, as sw.js checks it again.
get_filename_component(SITE ${SITE} ABSOLUTE)
file(GLOB_RECURSE paths RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM paths sw.js)
if(NOT paths)
  message(FATAL_ERROR "SiteWorker: no site in ${SITE}")
endif()
list(SORT paths)
set(list "")
set(entries "")
foreach(path IN LISTS paths)
  file(SHA256 ${SITE}/${path} digest)
  string(APPEND list "${path} ${digest}\n")
  list(APPEND entries "  '${path}': '${digest}'")
endforeach()
string(SHA256 SITE_VERSION "${list}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
list(JOIN entries ",\n" SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
