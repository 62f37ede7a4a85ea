# The Debian package, built by CPack from the install rules (scripts/package.sh runs it):
# <build>/zelvo-viewer_<version>_<arch>.deb. Its library dependencies are computed by
# dpkg-shlibdeps; the programs and plug-ins it only runs or loads are named here.

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE ZELVO_DEB_ARCH
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvo-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelvo Viewer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion for a two-camera car dash cam")
set(CPACK_PACKAGE_DESCRIPTION
"Zelvo Viewer lists the recordings on a dash cam's SD card and plays the front
and rear camera of one moment side by side, with the telemetry stored in each
recording: G-sensor graph, speed, satellites and the car's position on a map.
It edits the camera's settings file, formats the card as the camera expects
it, sets the camera's clock and opens the drive-record files as tables.
.
The zelvo command-line tool gives scripts the same card functions.")
# The paths compiled into the programs (the format helper that polkit names) follow the install
# prefix, so the package is laid out under the same prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME "zelvo-viewer_${PROJECT_VERSION}_${ZELVO_DEB_ARCH}.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZELVO_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zelvo Viewer developers <${ZELVO_MAINTAINER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELVO_PUBLIC_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Run or loaded, not linked: mkfs.fat (dosfstools) and pkexec for formatting a card; libVLC
# (libvlc5, loaded when the players first need it) and its demuxer, decoder, chroma and audio
# plug-ins (vlc-plugin-base); libswscale (libswscale6, loaded when the views first convert a
# picture); the SVG image plug-in of the skinned controls; the fonts the windows
# and the incident report name (ZLVFonts): Nanum Barun Gothic for Hangul (Noto Sans CJK stands in)
# and DejaVu Sans Mono for the report's columns. (The web engine's own process and Qt's X11
# platform plug-in come with the libraries dpkg-shlibdeps finds.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "dosfstools, pkexec, libvlc5, vlc-plugin-base, libswscale6, libqt6svg6, fonts-nanum | fonts-noto-cjk, fonts-dejavu-core")
# Wayland sessions run natively with Qt's Wayland plug-in; without it, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
