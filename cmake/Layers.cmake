# The layer rules, read off the libraries the layers' CMakeLists declare (PINFLOW_LAYERS, lowest first):
# - a layer links only layers listed before it, so the graph points down and has no cycle (checked at configure);
# - a file of src/<layer> or tests/<layer> includes only its own layer and the layers its library links, directly
#   or through them (checked by cmake/CheckLayers.cmake at every build, and by the test layers.IncludesPointDown).

function(pinflow_layer_target folder out)
  string(REPLACE "/" "_" id ${folder})
  set(${out} pinflow_${id} PARENT_SCOPE)
endfunction()

# The layers `folder` links directly, as folders.
function(pinflow_layer_uses folder out)
  pinflow_layer_target(${folder} target)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(uses "")
  foreach(link IN LISTS links)
    foreach(other IN LISTS PINFLOW_LAYERS)
      pinflow_layer_target(${other} other_target)
      if(link STREQUAL other_target)
        list(APPEND uses ${other})
      endif()
    endforeach()
  endforeach()
  set(${out} ${uses} PARENT_SCOPE)
endfunction()

# Fails the configure step on a link to a layer that is not below; writes the include rule of every layer, one
# line "folder: allowed folders", to ${CMAKE_BINARY_DIR}/layers.txt.
function(pinflow_check_layer_links)
  set(rules "")
  set(below "")
  foreach(folder IN LISTS PINFLOW_LAYERS)
    pinflow_layer_uses(${folder} uses)
    set(reach ${folder})
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST below)
        message(FATAL_ERROR "layer ${folder} links ${used}, which is not below it (order: ${PINFLOW_LAYERS})")
      endif()
      list(APPEND reach ${PINFLOW_LAYER_REACH_${used}})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set(PINFLOW_LAYER_REACH_${folder} ${reach})
    list(JOIN reach " " line)
    string(APPEND rules "${folder}: ${line}\n")
    list(APPEND below ${folder})
  endforeach()
  set(file ${CMAKE_BINARY_DIR}/layers.txt)
  file(WRITE ${file}.new "${rules}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)

  # Checked again whenever a source changes, so a build that adds an upward include fails.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/data/")
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DRULES=${file} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${file} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that includes point down the layers"
    VERBATIM)
  add_custom_target(pinflow_layer_check ALL DEPENDS ${stamp})
endfunction()
