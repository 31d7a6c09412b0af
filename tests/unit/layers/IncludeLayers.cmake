# cmake -DSOURCE_DIR=<src> -P IncludeLayers.cmake
cmake_minimum_required(VERSION 3.25)
#
# Every folder of src/ is one layer. A file may include its own layer and the layers before it in
# kLayers; tesselctl (cli) may include the core's layers only, and nothing includes it. A folder that is in
# neither list fails the check, so a new folder has to be given its place. Two files that include each other
# fail it too, in any layer: such a pair is one piece of code spread over two files.
#
# An include is read as a path under src/ when its first folder is a layer ("model/Models.h"), else as a
# file beside the including one; anything else (Qt, the standard library, the hidraw library's headers,
# generated files) is outside the layers.

set(kLayers platform storage device model lighting document session focus skin editors lighting/panel app)
set(kCoreLayers platform storage device model lighting document session)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "no source folder at '${SOURCE_DIR}'")
endif()

# The layer of a path relative to src/: the longest layer folder it lies in ("lighting/panel/X.h" is in
# lighting/panel, not lighting), "cli", or empty.
function(layer_of path out)
  set(found "")
  foreach(layer IN LISTS kLayers ITEMS cli)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    string(LENGTH "${found}" foundLength)
    if(head STREQUAL "${layer}/" AND length GREATER foundLength)
      set(found "${layer}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cpp.in")
list(SORT sources)

set(faults "")
set(edges "")
foreach(file IN LISTS sources)
  get_filename_component(folder "${file}" DIRECTORY)
  layer_of("${file}" fromLayer)
  if(fromLayer STREQUAL "")
    list(APPEND faults "${file}: its folder is not one of the layers")
    continue()
  endif()
  list(FIND kLayers "${fromLayer}" fromRank)

  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    layer_of("${included}" toLayer)
    if(NOT toLayer STREQUAL "")
      set(target "${included}")
    elseif(EXISTS "${SOURCE_DIR}/${folder}/${included}")
      set(target "${folder}/${included}")
      layer_of("${target}" toLayer)
    else()
      continue()
    endif()
    if(NOT EXISTS "${SOURCE_DIR}/${target}")
      list(APPEND faults "${file}: includes ${included}, which is not there")
      continue()
    endif()
    list(APPEND edges "${file}>${target}")

    if(toLayer STREQUAL "cli" AND NOT fromLayer STREQUAL "cli")
      list(APPEND faults "${file} (${fromLayer}) includes ${included}: nothing uses tesselctl's own files")
    elseif(fromLayer STREQUAL "cli")
      if(NOT toLayer STREQUAL "cli" AND NOT toLayer IN_LIST kCoreLayers)
        list(APPEND faults "${file} (cli) includes ${included} (${toLayer}): tesselctl uses the core only")
      endif()
    else()
      list(FIND kLayers "${toLayer}" toRank)
      if(toRank GREATER fromRank)
        list(APPEND faults "${file} (${fromLayer}) includes ${included} (${toLayer}), a higher layer")
      endif()
    endif()
  endforeach()
endforeach()

foreach(edge IN LISTS edges)
  string(REPLACE ">" ";" ends "${edge}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(from STRLESS to AND "${to}>${from}" IN_LIST edges)
    list(APPEND faults "${from} and ${to} include each other")
  endif()
endforeach()

list(LENGTH sources fileCount)
list(LENGTH edges edgeCount)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${fileCount} files, ${edgeCount} includes within src/; against the layers "
                      "(${kLayers}):\n  ${text}")
endif()
message(STATUS "${fileCount} files, ${edgeCount} includes within src/ follow the layers")
