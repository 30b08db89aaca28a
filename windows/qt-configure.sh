#!/usr/bin/env bash
# Configures Debian's qt6-base source for x86_64-w64-mingw32: shared, only
# QtCore, QtGui, QtWidgets, the windows (and offscreen) platform plugins and
# the image format plugins (JPEG for the splash); the host tools (moc, rcc,
# uic) are the host's own Qt of the same version, from /usr.
#   qt-configure.sh SOURCE_DIR BUILD_DIR INSTALL_PREFIX
# scripts/windows-qt runs it and keys its cache by the options below, so a
# change here builds Qt anew (about 40 minutes on 2 cores).
#
# OpenGL off as configure -no-opengl does it (INPUT_opengl=no): FEATURE_opengl=OFF
# alone leaves dynamic OpenGL on, and the windows plugin then fails to compile
# ('QOpenGLStaticContext' has not been declared).
# directwrite3 off along with direct2d: QtGui compiles its DirectWrite font
# database only with direct2d, but qwindows.dll links to it whenever
# directwrite3 is on (undefined reference at link time).
# tabletevent off: Debian removed src/3rdparty/wintab (non-free) from the source.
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
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF \
  -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_libb2=OFF \
  -DFEATURE_system_textmarkdownreader=OFF
