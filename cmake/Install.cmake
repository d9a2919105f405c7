# Installation: the library with its SONAME links, the public header, the
# pkg-config file, the CMake package and the installation root (the data/
# tree the library reads through TORVEX).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS torvex EXPORT torvexTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/torvex.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The window module beside the library, which loads it from its own folder;
# users never link it.
install(TARGETS torvex_x11 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${TORVEX_INSTALL_ROOT})

# pkg-config: the prefix is found from the file's own place, so the file
# stays right when the tree is installed with --prefix or moved.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(TORVEX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH _pc_up "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
  string(REGEX REPLACE "/$" "" _pc_up "${_pc_up}")
  set(TORVEX_PC_PREFIX "\${pcfiledir}/${_pc_up}")
endif()
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(TORVEX_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(TORVEX_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/torvex.pc.in ${PROJECT_BINARY_DIR}/torvex.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/torvex.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(TORVEX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/torvex)
install(EXPORT torvexTargets NAMESPACE torvex:: DESTINATION ${TORVEX_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/torvexConfig.cmake.in
  ${PROJECT_BINARY_DIR}/torvexConfig.cmake INSTALL_DESTINATION ${TORVEX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/torvexConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/torvexConfig.cmake ${PROJECT_BINARY_DIR}/torvexConfigVersion.cmake
  DESTINATION ${TORVEX_CMAKE_DIR})
