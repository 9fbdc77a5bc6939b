# The installed package: find_package(ArcheryRunner) gives archery::engine and archery::game
# (and each area's archery::engine_<area> / archery::game_<folder>), the headers under one
# include root in the layout of the source tree, and the game's content folder in
# ArcheryRunner_CONTENT_DIR.
include(CMakePackageConfigHelpers)

get_property(ARCHERY_INSTALLED_LIBRARIES GLOBAL PROPERTY ARCHERY_LIBRARIES)
foreach(target ${ARCHERY_INSTALLED_LIBRARIES})
  string(REGEX REPLACE "^archery_" "" export_name ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
endforeach()

set(ARCHERY_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ArcheryRunner)
install(TARGETS ${ARCHERY_INSTALLED_LIBRARIES} EXPORT ArcheryRunnerTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY engine/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/engine FILES_MATCHING PATTERN "*.h")
install(DIRECTORY game/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/game FILES_MATCHING PATTERN "*.h")
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ArcheryRunner/content)
install(EXPORT ArcheryRunnerTargets NAMESPACE archery:: DESTINATION ${ARCHERY_PACKAGE_DIR})

configure_package_config_file(cmake/ArcheryRunnerConfig.cmake.in ${PROJECT_BINARY_DIR}/ArcheryRunnerConfig.cmake
                              INSTALL_DESTINATION ${ARCHERY_PACKAGE_DIR} PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ArcheryRunnerConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ArcheryRunnerConfig.cmake ${PROJECT_BINARY_DIR}/ArcheryRunnerConfigVersion.cmake
        DESTINATION ${ARCHERY_PACKAGE_DIR})
