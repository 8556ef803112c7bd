# cmake -DSITE=DIR -DPAGE=index.html -P SitePage.cmake
#
# Writes DIR/index.html from PAGE, its loading bar told what the loader may
# fetch before the game starts and how many bytes each is: the WebAssembly
# and every picture file, as "path bytes" joined by commas (@SITE_LOADS@). A
# host may send them compressed, and then the bytes that arrive are these.
get_filename_component(SITE ${SITE} ABSOLUTE)
file(GLOB pictures RELATIVE ${SITE} ${SITE}/pictures/*.png ${SITE}/pictures/*.webp)
list(SORT pictures)
set(loads "")
foreach(path IN ITEMS ostravel.wasm LISTS pictures)
  if(NOT EXISTS ${SITE}/${path})
    message(FATAL_ERROR "SitePage: no ${path} in ${SITE}")
  endif()
  file(SIZE ${SITE}/${path} bytes)
  list(APPEND loads "${path} ${bytes}")
endforeach()
list(JOIN loads "," SITE_LOADS)
configure_file(${PAGE} ${SITE}/index.html @ONLY)
