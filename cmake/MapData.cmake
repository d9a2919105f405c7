# The map files of the installation root (map1.dat to map3.dat and the
# shoreline files gshhs_[lihf].b), made by tools/mapdata/make_mapdata.py
# from Debian's GMT data into the build tree's root and installed with it.
# Each file is one build step, so they are made side by side. Without the
# data packages the files are left out: the library then warns that it
# cannot open them, and the tests use their own small map files.
option(TORVEX_MAPDATA "Make the map files from Debian's GMT data (packages gmt, gmt-gshhg-*, gmt-dcw)" ON)
find_program(TORVEX_GMT_PROGRAM gmt)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_gshhg /usr/share/gmt-gshhg)
set(_dcw /usr/share/gmt-dcw/dcw-gmt.nc)
set(_tool ${PROJECT_SOURCE_DIR}/tools/mapdata/make_mapdata.py)
set(_tool_deps ${_tool} ${PROJECT_SOURCE_DIR}/tools/mapdata/mapformats.py)
set(_mapdir ${TORVEX_ROOT}/map)
set(TORVEX_MAP_FILES)

function(_torvex_map_file name file)
  add_custom_command(OUTPUT ${_mapdir}/${file}
    COMMAND ${Python3_EXECUTABLE} ${_tool} ${_mapdir} --only ${name}
    DEPENDS ${_tool_deps}
    COMMENT "Making the map file ${file}"
    VERBATIM)
  set(TORVEX_MAP_FILES ${TORVEX_MAP_FILES} ${_mapdir}/${file} PARENT_SCOPE)
endfunction()

if(TORVEX_MAPDATA AND TORVEX_GMT_PROGRAM AND EXISTS ${_gshhg}/binned_GSHHS_l.nc)
  _torvex_map_file(map1 map1.dat)
  foreach(res l i h f)
    if(EXISTS ${_gshhg}/binned_GSHHS_${res}.nc)
      _torvex_map_file(gshhs_${res} gshhs_${res}.b)
    else()
      message(STATUS "Map data: gshhs_${res}.b left out (no ${_gshhg}/binned_GSHHS_${res}.nc)")
    endif()
  endforeach()
  if(EXISTS ${_dcw})
    _torvex_map_file(map2 map2.dat)
    _torvex_map_file(map3 map3.dat)
  else()
    message(STATUS "Map data: map2.dat and map3.dat left out (no ${_dcw}, package gmt-dcw)")
  endif()
  add_custom_target(torvex_mapdata ALL DEPENDS ${TORVEX_MAP_FILES})
  install(FILES ${TORVEX_MAP_FILES} DESTINATION ${TORVEX_INSTALL_ROOT}/map)
elseif(TORVEX_MAPDATA)
  message(STATUS "Map data: no map files made (the gmt program or gmt-gshhg-low is missing)")
endif()
