# The faces the pages are laid out for, copied from the system's fonts-liberation package (their licence lets them
# be carried along) into the build folder and the installation, where the drawing finds them whatever fonts the
# machine has (platform/sys/drawing_fonts.h).
include(GNUInstallDirs)
set(kelda_font_faces "")
foreach(family Mono Sans Serif)
  foreach(style Regular Bold Italic BoldItalic)
    list(APPEND kelda_font_faces "Liberation${family}-${style}.ttf")
  endforeach()
endforeach()
find_path(KELDA_LIBERATION_FONTS NAMES LiberationMono-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation /usr/share/fonts/liberation /usr/share/fonts/TTF NO_DEFAULT_PATH)
if(NOT KELDA_LIBERATION_FONTS)
  message(FATAL_ERROR "the Liberation fonts are missing: install the package fonts-liberation (scripts/install-deps)")
endif()
set(kelda_fonts_build_dir "${PROJECT_BINARY_DIR}/share/kelda/fonts")
set(kelda_font_files "")
foreach(face IN LISTS kelda_font_faces)
  if(NOT EXISTS "${KELDA_LIBERATION_FONTS}/${face}")
    message(FATAL_ERROR "${KELDA_LIBERATION_FONTS}/${face} is missing: reinstall the package fonts-liberation")
  endif()
  configure_file("${KELDA_LIBERATION_FONTS}/${face}" "${kelda_fonts_build_dir}/${face}" COPYONLY)
  list(APPEND kelda_font_files "${kelda_fonts_build_dir}/${face}")
endforeach()
# The fonts' licence goes with them.
set(kelda_fonts_licence "/usr/share/doc/fonts-liberation/copyright")
if(EXISTS "${kelda_fonts_licence}")
  configure_file("${kelda_fonts_licence}" "${kelda_fonts_build_dir}/LICENSE" COPYONLY)
  list(APPEND kelda_font_files "${kelda_fonts_build_dir}/LICENSE")
endif()
install(FILES ${kelda_font_files} DESTINATION "${CMAKE_INSTALL_DATADIR}/kelda/fonts")
file(RELATIVE_PATH fonts_from_library "/${CMAKE_INSTALL_LIBDIR}" "/${CMAKE_INSTALL_DATADIR}/kelda/fonts")
target_compile_definitions(kp_sys_obj PRIVATE KELDA_FONTS_INSTALLED_FROM_LIBRARY="${fonts_from_library}"
  KELDA_FONTS_BUILD_DIR="${kelda_fonts_build_dir}")
