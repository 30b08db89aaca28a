#!/usr/bin/env bash
# Configures Debian 13's qt6-base 6.8 source for x86_64-w64-mingw32: shared,
# QtCore, QtGui, QtWidgets and QtTest (for the window tests under Wine), the
# windows, direct2d and offscreen platform plugins, the modern Windows styles
# plugin (qmodernwindowsstyle.dll: "windowsvista" and "windows11") and the
# image format plugins (JPEG for the splash); the host tools (moc, rcc, uic,
# syncqt) are the host's own Qt of the same version, from /usr.
#   qt-configure.sh SOURCE_DIR BUILD_DIR INSTALL_PREFIX
# scripts/windows-qt runs it and keys its cache by the options below, so a
# change here builds Qt anew (about an hour on 2 cores).
#
# OpenGL off as configure -no-opengl does it (INPUT_opengl=no): FEATURE_opengl=OFF
# alone leaves dynamic OpenGL on, and the windows plugin then fails to compile;
# the program draws with QPainter only.
# direct2d and directwrite3 on (MinGW-w64 12's headers have what they need):
# QtGui compiles its DirectWrite font engine and font database only when both
# are on, and Qt 6.8's windows plugin then uses the DirectWrite font database
# by default (-platform windows:fontengine=gdi goes back to GDI).
# tabletevent off: Debian removed src/3rdparty/wintab (non-free) from the
# source, and the windows and direct2d plugins include it for tablets.
# Every system_* library off: the bundled copies, since the MinGW sysroot has
# none of them.
set -euo pipefail
SRC=$1 BUILD=$2 PREFIX=$3
TOOLCHAIN=$(cd "$(dirname "$0")" && pwd)/mingw-toolchain.cmake
mkdir -p "$BUILD"
nice -n 19 cmake -G Ninja -S "$SRC" -B "$BUILD" \
  -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DQT_GENERATE_SBOM=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_printsupport=OFF -DFEATURE_testlib=ON \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d=ON -DFEATURE_directwrite3=ON \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF \
  -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_libb2=OFF \
  -DFEATURE_system_textmarkdownreader=OFF
