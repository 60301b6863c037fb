# What the Windows build links besides Qt, all static, so that the program and the tool are single
# executables with no DLL beside them (the compiler's runtime included). Qt comes from the
# toolchain file of the Qt build made by scripts/windows-libraries.sh; WALL_WINDOWS_LIBRARIES is
# the folder with zlib and libxlsxwriter that the same script made.
if(NOT IS_DIRECTORY "${WALL_WINDOWS_LIBRARIES}")
    message(FATAL_ERROR "WALL_WINDOWS_LIBRARIES must name the folder scripts/windows-libraries.sh built")
endif()
add_link_options(-static)

# Qt's own copies of libjpeg and libpng: the same code the toolkit's image support uses, linked
# once. Their headers were put beside Qt's when Qt was built.
set(wall_bundled ${QT6_INSTALL_PREFIX}/include/bundled)
add_library(JPEG::JPEG INTERFACE IMPORTED)
target_include_directories(JPEG::JPEG INTERFACE ${wall_bundled}/libjpeg)
target_link_libraries(JPEG::JPEG INTERFACE ${QT6_INSTALL_PREFIX}/lib/libQt6BundledLibjpeg.a)
add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG INTERFACE ${wall_bundled}/libpng)
target_link_libraries(PNG::PNG INTERFACE ${QT6_INSTALL_PREFIX}/lib/libQt6BundledLibpng.a Qt6::Core)

add_library(XlsxWriter::XlsxWriter INTERFACE IMPORTED)
target_include_directories(XlsxWriter::XlsxWriter INTERFACE ${WALL_WINDOWS_LIBRARIES}/include)
target_link_libraries(XlsxWriter::XlsxWriter INTERFACE ${WALL_WINDOWS_LIBRARIES}/lib/libxlsxwriter.a
                      ${WALL_WINDOWS_LIBRARIES}/lib/libz.a)

# Carried inside the program: the page's faces (Debian's fonts-liberation2) and Qt's own texts in
# Russian and Ukrainian (Debian's qt6-translations-l10n), which Linux has from its packages.
set(WALL_LIBERATION_FONTS /usr/share/fonts/truetype/liberation2)
set(WALL_QT_TRANSLATIONS /usr/share/qt6/translations)

# Tests and the report tool draw without a screen: Qt's offscreen platform, which a static Qt
# links only when asked.
function(wall_offscreen_platform target)
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
endfunction()

# Name, version, icon and manifest of the two executables (packaging/windows/program.rc.in,
# program.manifest.in).
function(wall_windows_resources target description)
    set(WALL_RC_NAME ${target})
    set(WALL_RC_DESCRIPTION "${description}")
    set(WALL_RC_ICON ${PROJECT_SOURCE_DIR}/resources/icons/wallcalc.ico)
    set(WALL_RC_VERSION_DOTS "${PROJECT_VERSION}.0.0")
    string(REPLACE "." "," WALL_RC_VERSION_COMMAS "${WALL_RC_VERSION_DOTS}")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
