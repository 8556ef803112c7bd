# The optional parts of the build, and a summary at the end of configure that
# says which are built and, for each that is not, why.
#
#   ostravel_feature(NAME BUILT WHY-NOT)   BUILT: a truth value; WHY-NOT: shown when it is false
#   ostravel_feature_summary()

function(ostravel_feature name built why_not)
  if(built)
    set(line "yes")
  else()
    set(line "no: ${why_not}")
  endif()
  set_property(GLOBAL APPEND PROPERTY OSTRAVEL_FEATURES "${name}")
  set_property(GLOBAL PROPERTY "OSTRAVEL_FEATURE_${name}" "${line}")
endfunction()

function(ostravel_feature_summary)
  get_property(names GLOBAL PROPERTY OSTRAVEL_FEATURES)
  set(width 0)
  foreach(name IN LISTS names)
    string(LENGTH "${name}" length)
    if(length GREATER width)
      set(width ${length})
    endif()
  endforeach()
  message(STATUS "Ostravel's optional parts:")
  foreach(name IN LISTS names)
    get_property(line GLOBAL PROPERTY "OSTRAVEL_FEATURE_${name}")
    string(LENGTH "${name}" length)
    math(EXPR pad "${width} - ${length}")
    string(REPEAT " " ${pad} spaces)
    message(STATUS "  ${name}${spaces}  ${line}")
  endforeach()
endfunction()
