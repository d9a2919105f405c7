# One layer of the library: the sources of one folder under lib/ as an
# object library, linked into libtorvex. A layer sees the headers of its own
# folder and of the layers it DEPENDS on, and no others: each gets an
# include folder of its own in the build tree holding links to exactly
# those folders, so that an include of a layer not declared fails to
# compile. LIBS are the external libraries the layer uses. PORTS are the
# headers of lower layers whose routines this layer defines for them to
# call (the one way a lower layer reaches a higher one); the link-graph
# test holds the calls between the layers' objects to DEPENDS and PORTS.
# KEEP names symbols of objects that fill a lower layer's hooks when the
# library is loaded: nothing calls them, so a static link is told to keep
# them. SOURCES names the layer's files when it is not every file of the
# folder; EXCLUDE leaves files of the folder out (those of the window
# module, torvex_module_part).
#
#   torvex_layer(<folder> [DEPENDS <folder>...] [PORTS <folder>/<header>...]
#                [KEEP <symbol>...] [LIBS <target>...]
#                [SOURCES <file>...] [EXCLUDE <file>...])
function(torvex_layer name)
  cmake_parse_arguments(L "" "" "DEPENDS;PORTS;KEEP;LIBS;SOURCES;EXCLUDE" ${ARGN})
  if(L_SOURCES)
    list(TRANSFORM L_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(file ${L_EXCLUDE})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
  endif()
  add_library(torvex_${name} OBJECT ${sources})
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(dir ${name} ${L_DEPENDS})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/lib/${dir})
      message(FATAL_ERROR "layer ${name} depends on lib/${dir}, which does not exist")
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/lib/${dir} ${view}/${dir} SYMBOLIC)
  endforeach()
  target_include_directories(torvex_${name} PRIVATE
    ${view} ${PROJECT_SOURCE_DIR}/include ${TORVEX_GENERATED_DIR})
  # Calls between the library's own routines are bound inside the library,
  # so the compiler may inline them on the drawing road.
  target_compile_options(torvex_${name} PRIVATE -fno-semantic-interposition)
  # Only the routines of torvex.h are exported from the shared library.
  set_target_properties(torvex_${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(L_LIBS)
    target_link_libraries(torvex_${name} PRIVATE ${L_LIBS})
    target_link_libraries(torvex PRIVATE ${L_LIBS})
  endif()
  target_sources(torvex PRIVATE $<TARGET_OBJECTS:torvex_${name}>)
  set_property(GLOBAL APPEND PROPERTY TORVEX_LAYERS torvex_${name})
  foreach(port ${L_PORTS})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/lib/${port})
      message(FATAL_ERROR "layer ${name} implements lib/${port}, which does not exist")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY TORVEX_LAYER_DEPENDS_${name} ${L_DEPENDS})
  set_property(GLOBAL PROPERTY TORVEX_LAYER_PORTS_${name} ${L_PORTS})
  set_property(GLOBAL APPEND PROPERTY TORVEX_LAYER_KEEP ${L_KEEP})
  set_property(GLOBAL APPEND PROPERTY TORVEX_LAYER_LIBS ${L_LIBS})
endfunction()

# A part of the window module libtorvex-x11.so (target torvex_x11): the
# given sources of the current folder as an object library that sees the
# headers of the layer VIEW, as that layer's own files do, linked into the
# module with the external libraries LIBS. The library reaches the module
# only through its table (lib/devices/x11module.h).
#
#   torvex_module_part(<name> VIEW <layer> SOURCES <file>... [LIBS <target>...])
function(torvex_module_part name)
  cmake_parse_arguments(M "" "VIEW" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM M_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  add_library(torvex_${name} OBJECT ${sources})
  target_include_directories(torvex_${name} PRIVATE
    ${CMAKE_BINARY_DIR}/layers/${M_VIEW} ${PROJECT_SOURCE_DIR}/include ${TORVEX_GENERATED_DIR})
  target_compile_options(torvex_${name} PRIVATE -fno-semantic-interposition)
  set_target_properties(torvex_${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(M_LIBS)
    target_link_libraries(torvex_${name} PRIVATE ${M_LIBS})
    target_link_libraries(torvex_x11 PRIVATE ${M_LIBS})
  endif()
  target_sources(torvex_x11 PRIVATE $<TARGET_OBJECTS:torvex_${name}>)
  set_property(GLOBAL APPEND PROPERTY TORVEX_MODULE_PARTS torvex_${name})
  set_property(GLOBAL PROPERTY TORVEX_MODULE_VIEW_${name} ${M_VIEW})
endfunction()

# The static form of the library, made of the same objects as libtorvex:
# the tests link it to reach internal routines, which the shared library
# does not export.
function(torvex_static_library)
  get_property(layers GLOBAL PROPERTY TORVEX_LAYERS)
  get_property(libs GLOBAL PROPERTY TORVEX_LAYER_LIBS)
  set(objects)
  foreach(layer ${layers})
    list(APPEND objects $<TARGET_OBJECTS:${layer}>)
  endforeach()
  add_library(torvex_static STATIC ${objects})
  target_include_directories(torvex_static PUBLIC ${PROJECT_SOURCE_DIR}/include)
  list(REMOVE_DUPLICATES libs)
  target_link_libraries(torvex_static PUBLIC ${libs} m)
  get_property(keep GLOBAL PROPERTY TORVEX_LAYER_KEEP)
  foreach(symbol ${keep})
    target_link_options(torvex_static INTERFACE "LINKER:--undefined=${symbol}")
  endforeach()
  set_target_properties(torvex_static PROPERTIES LINKER_LANGUAGE CXX)
  # Programs linked with it load the window module of the build tree.
  add_dependencies(torvex_static torvex_x11)
endfunction()

# The version script of the shared library: the routines declared in
# torvex.h are global, everything else (inline and template data of the
# C++ run time among it) is local.
function(torvex_export_map header out)
  file(STRINGS ${header} lines REGEX "^[A-Za-z].*\\(")
  set(names)
  foreach(line ${lines})
    if(line MATCHES "^[^(]*[^a-z0-9_]([a-z][a-z0-9_]*)\\(")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(body "{\n  global:\n")
  foreach(name ${names})
    string(APPEND body "    ${name};\n")
  endforeach()
  string(APPEND body "  local: *;\n};\n")
  file(WRITE ${out} "${body}")
endfunction()
