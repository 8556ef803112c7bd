# Writes the menu entry OUTPUT from its TEMPLATE with Exec naming the game by
# its installed path GAME, so that the menu starts it whether or not
# <prefix>/games is on the desktop session's PATH. Included with those three
# variables set, when installing and when configuring (data/CMakeLists.txt).

# Exec's quoting rules: a plain path as it is, any other in double quotes with
# ", `, $ and \ escaped, and then every \ doubled, as a desktop entry's
# string values are read.
if(GAME MATCHES "^[A-Za-z0-9/._+-]+$")
  set(OSTRAVEL_GAME "${GAME}")
else()
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" quoted "${GAME}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(OSTRAVEL_GAME "\"${quoted}\"")
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
