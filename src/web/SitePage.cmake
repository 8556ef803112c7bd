# cmake -DSITE=DIR -DPAGE=index.html -DLOADER=loader.js -DSTYLE=ostravel.css
#       -DNUMBERS="node;site_numbers.js" -P SitePage.cmake
#
# Writes DIR/index.html from PAGE: the style sheet (STYLE) in place of
# @SITE_STYLE@ and the page's loader (LOADER, its comment lines left out) in
# place of @SITE_LOADER@, so that neither waits for a request of its own
# before the first paint (the loader would wait for a style sheet's), and in
# place of @SITE_LOADS@ what the loader may fetch before the game starts and
# how many bytes each file is: the WebAssembly and every picture file, as
# "path bytes" joined by commas. A host may send them compressed, and then
# the bytes that arrive are these. In the loader, the string '@SITE_CORE@'
# becomes the C++ core's numbers that it needs, as the command NUMBERS
# (site_numbers.cpp) prints them: a JSON object.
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
list(JOIN loads "," loads)

file(READ ${LOADER} loader)
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" loader "\n${loader}")
string(REGEX REPLACE "^\n+" "" loader "${loader}")
execute_process(COMMAND ${NUMBERS} OUTPUT_VARIABLE numbers RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT numbers MATCHES "^{[^\n]*}$")
  message(FATAL_ERROR "SitePage: ${NUMBERS} printed no numbers (${status}): ${numbers}")
endif()
string(FIND "${loader}" "'@SITE_CORE@'" place)
if(place EQUAL -1)
  message(FATAL_ERROR "SitePage: ${LOADER} has no '@SITE_CORE@' for the core's numbers")
endif()
string(REPLACE "'@SITE_CORE@'" "${numbers}" loader "${loader}")
if(loader MATCHES "</script")
  message(FATAL_ERROR "SitePage: ${LOADER} cannot go inside a script element")
endif()

file(READ ${STYLE} style)
if(style MATCHES "</style")
  message(FATAL_ERROR "SitePage: ${STYLE} cannot go inside a style element")
endif()

file(READ ${PAGE} page)
string(REPLACE "@SITE_STYLE@" "${style}" page "${page}")
string(REPLACE "@SITE_LOADS@" "${loads}" page "${page}")
string(REPLACE "@SITE_LOADER@" "${loader}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
