# What `cmake --install` lays for a host: the shared libraries side by side (the plug-in finds the platform
# library through $ORIGIN), the header of the exports and the platform's headers under include/kelda, what a host
# stands on where the ERP stands (the ERP stand-in's library, its headers, schema and demo files; the certificate
# forms the printing exports take), and a CMake package, so that a host says find_package(kelda) and links
# kelda::platform.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(kelda_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(kelda PROPERTIES EXPORT_NAME plugin)
set_target_properties(kelda_erp_shared PROPERTIES EXPORT_NAME erp)
install(TARGETS kelda_platform kelda kelda_erp_shared EXPORT keldaTargets LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}")
# What the install lays that a build makes: a build of only some targets (scripts/demo's) builds this one too, so
# that `cmake --install` after it finds everything.
add_custom_target(kelda_installed)
add_dependencies(kelda_installed kelda_platform kelda kelda_erp_shared)

set(kelda_include_dir "${CMAKE_INSTALL_INCLUDEDIR}/kelda")
install(FILES host/exports/kelda.h host/exports/printing_exports.h DESTINATION "${kelda_include_dir}")
# The host's certificate forms, built by the host (their construction is inline), and the library's headers
# they include.
install(FILES printing/U_CertificadoInspecao.h printing/U_CertificadoInspecaoAvulsa.h
  DESTINATION "${kelda_include_dir}/printing")
install(FILES framework/U_Componentes.h framework/U_NumEdit.h DESTINATION "${kelda_include_dir}/framework")
# The ERP stand-in: its schema, routines and demo plant, and the files it reads them from.
install(FILES erp/schema/schema.h DESTINATION "${kelda_include_dir}/erp/schema")
install(FILES erp/routines/routines.h DESTINATION "${kelda_include_dir}/erp/routines")
install(FILES erp/demo/demo.h DESTINATION "${kelda_include_dir}/erp/demo")
install(FILES erp/kelda_erp.h DESTINATION "${kelda_include_dir}/erp")
install(DIRECTORY erp/schema erp/demo DESTINATION "${CMAKE_INSTALL_DATADIR}/kelda/erp"
  PATTERN "*.cpp" EXCLUDE PATTERN "*.h" EXCLUDE)
# The platform's public headers; those of its inner workings and of the libraries it opens on demand stay out.
install(DIRECTORY platform/ DESTINATION "${kelda_include_dir}/platform" FILES_MATCHING PATTERN "*.h"
  PATTERN "internal" EXCLUDE PATTERN "expat_library.h" EXCLUDE PATTERN "graphics_libraries.h" EXCLUDE
  PATTERN "image_surface.h" EXCLUDE PATTERN "font_leak_suppressions.h" EXCLUDE)

set(kelda_cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/kelda")
install(EXPORT keldaTargets NAMESPACE kelda:: DESTINATION "${kelda_cmake_dir}")
configure_package_config_file(cmake/keldaConfig.cmake.in "${CMAKE_CURRENT_BINARY_DIR}/keldaConfig.cmake"
  INSTALL_DESTINATION "${kelda_cmake_dir}")
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/keldaConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/keldaConfig.cmake" "${CMAKE_CURRENT_BINARY_DIR}/keldaConfigVersion.cmake"
  DESTINATION "${kelda_cmake_dir}")
