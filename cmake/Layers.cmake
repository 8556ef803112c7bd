# The source is split in layers, each a target of its own that links only to
# the layers below it: app -> bindings (desktop, web) -> frontend -> sim ->
# screens -> level -> artwork -> runtime. Each layer's headers are reached
# through an include root of its own that holds nothing but a link to the
# layer's folder, so a header of a layer that is not linked to is not found:
# the build itself keeps the arrows pointing down.
#
#   ostravel_layer_headers(TARGET LAYER)   LAYER: a folder under src, e.g. "level"
function(ostravel_layer_headers target layer)
  string(REPLACE "/" "-" root_name "${layer}")
  set(root "${PROJECT_BINARY_DIR}/layers/${root_name}")
  get_filename_component(link_parent "${root}/${layer}" DIRECTORY)
  file(MAKE_DIRECTORY "${link_parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
