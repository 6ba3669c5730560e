# The layer graph, written once. Each source folder declares itself with quorvel_layer:
# the folders it uses directly, the Qt modules it needs and its sources. That one call
# makes the folder's library and its link line, and records the rule that the Layers test
# checks every #include against: a folder may include from itself, from what it uses and
# from what those use, down to the standard library.
#
#   quorvel_layer(engine USES catalogue SOURCES symtable.cpp ...)
#   quorvel_layer(widgets USES qt_core host/window_model QT Widgets Help SOURCES ...)
#   quorvel_layer(tests USES *)                 # a rule without a library
#
# The library is quorvel_<folder> with "/" as "_" (quorvel_host_files). Headers under a
# folder's internal/ belong to that folder alone; the checker holds every other folder to
# that. A folder whose REQUIRES variable is false keeps its rule but builds nothing.

function(quorvel_layer_id folder out)
  string(REPLACE "/" "_" id "${folder}")
  set(${out} ${id} PARENT_SCOPE)
endfunction()

function(quorvel_layer folder)
  cmake_parse_arguments(ARG "" "REQUIRES" "USES;QT;SOURCES;LIBS" ${ARGN})
  quorvel_layer_id(${folder} id)

  # Everything the folder may include: what it uses and all that those may include.
  set(reach)
  set(links)
  foreach(used ${ARG_USES})
    if(used STREQUAL "*")
      list(APPEND reach "*")
      continue()
    endif()
    quorvel_layer_id(${used} used_id)
    get_property(known GLOBAL PROPERTY QUORVEL_LAYER_KNOWN_${used_id} SET)
    if(NOT known)
      message(FATAL_ERROR "Layer ${folder} uses ${used}, which is not declared before it")
    endif()
    get_property(below GLOBAL PROPERTY QUORVEL_LAYER_KNOWN_${used_id})
    list(APPEND reach ${used})
    # A folder that may include anything (tests) passes on only itself.
    if(NOT "*" IN_LIST below)
      list(APPEND reach ${below})
    endif()
    if(TARGET quorvel_${used_id})
      list(APPEND links quorvel_${used_id})
    endif()
  endforeach()
  if(ARG_QT)
    list(APPEND reach Qt)
  endif()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY QUORVEL_LAYER_KNOWN_${id} "${reach}")
  list(JOIN reach " " reach_text)
  set_property(GLOBAL APPEND PROPERTY QUORVEL_LAYER_TABLE "${folder}: ${reach_text}")

  if(ARG_REQUIRES AND NOT ${ARG_REQUIRES})
    return()
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_library(quorvel_${id} STATIC ${ARG_SOURCES})
  target_include_directories(quorvel_${id} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(module ${ARG_QT})
    list(APPEND links Qt6::${module})
  endforeach()
  target_link_libraries(quorvel_${id} PUBLIC ${links} ${ARG_LIBS})
  if(ARG_QT)
    set_target_properties(quorvel_${id} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# The table as the include checker reads it, one rule a line, written once every folder
# has declared itself.
function(quorvel_write_layer_table)
  get_property(table GLOBAL PROPERTY QUORVEL_LAYER_TABLE)
  list(JOIN table "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${text}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quorvel_write_layer_table)
