# Installation layout and the Debian package (bash scripts/package.sh).
#
#   /usr/bin/zel, zel-emulator, zel-samplehall; /usr/libexec/zel/zel-memberxlsx
#   /usr/share/zel/Skin                       skins, pictures, stylesheet, language texts
#   /usr/share/applications/zel.desktop, /usr/share/metainfo, /usr/share/icons/hicolor
#   /usr/share/man/man1, /usr/share/doc/zel
include(GNUInstallDirs)

foreach(program zel zel-emulator zel-samplehall zel-verify)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The workbook reader is a helper of the member window, not a command of its own.
if(TARGET zel-memberxlsx)
  install(TARGETS zel-memberxlsx RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zel)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/Skin/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zel/Skin)

set(pkg ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${pkg}/zel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/io.github.zel.Zel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkg}/zel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/Skin/images/zel_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zel.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/Skin/images/zel.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${pkg}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zel)

# Manual pages and the changelog are installed compressed, as Debian's policy asks (gzip -9n).
set(compressed)
foreach(doc zel.1 zel-emulator.1 zel-samplehall.1 zel-verify.1 changelog)
  set(out ${PROJECT_BINARY_DIR}/packaging/${doc}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${pkg}/${doc} > ${out}
    DEPENDS ${pkg}/${doc} VERBATIM)
  list(APPEND compressed ${out})
endforeach()
add_custom_target(zel_packaging_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/packaging/zel.1.gz ${PROJECT_BINARY_DIR}/packaging/zel-emulator.1.gz
              ${PROJECT_BINARY_DIR}/packaging/zel-samplehall.1.gz
              ${PROJECT_BINARY_DIR}/packaging/zel-verify.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zel)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE zel_deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT zel_deb_arch)
  set(zel_deb_arch amd64)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zel_${PROJECT_VERSION}_${zel_deb_arch})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "ZEL developers <developers@zel.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZEL developers <developers@zel.invalid>")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${zel_deb_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control program of a wired conference system")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ZEL connects to the central unit of a wired digital conference system over
USB, UDP or a serial line, shows every delegate, chairman and interpreter unit
live on a seat map, and runs the meeting: microphones, sign-in, votes,
speaker-tracking cameras and a projection on a second monitor.

The package also holds zel-emulator, an emulated central unit for rehearsals
and demonstrations, zel-samplehall, which creates a sample database, and
zel-verify, with which a clerk checks a sealed result or an export of one.")
# The shared libraries come from what the programs actually link (libsodium for the result
# seals among them); the Qt platform plugins and the fonts are loaded at run time, so they are
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-cjk, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})
include(CPack)
