# layer_includes(<target> <PUBLIC|PRIVATE|INTERFACE> <layer>): gives the target the
# include root of one layer of src/ (base, web, shell, context, app).
#
# A root is a folder of the build tree that holds one entry, a link named after the layer
# to src/<layer>, so "shell/app.h" is found through the shell's root and through no other.
# src/ itself is on no include path: a target sees the layers whose roots it was given and
# those of the targets it links, and an include across a forbidden line fails to compile.
set(ORDANO_LAYER_SOURCES "${CMAKE_CURRENT_LIST_DIR}/../src")
cmake_path(NORMAL_PATH ORDANO_LAYER_SOURCES)

function(layer_includes target scope layer)
  set(root "${CMAKE_BINARY_DIR}/include_roots/${layer}")
  if(NOT IS_DIRECTORY "${ORDANO_LAYER_SOURCES}/${layer}")
    message(FATAL_ERROR "no layer src/${layer}")
  endif()
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${ORDANO_LAYER_SOURCES}/${layer}" "${root}/${layer}" SYMBOLIC)
  target_include_directories(${target} ${scope} "${root}")
endfunction()
