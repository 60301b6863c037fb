#!/usr/bin/env bash
# Builds, once, what the Windows build of the program links: a static Qt for 64-bit Windows made
# from Debian's qt6-base source package (its bundled libpng and libjpeg serve the program too),
# and zlib and libxlsxwriter from their Debian source packages, all cross-compiled with mingw-w64.
# Each goes into a folder of its own in a cache outside the work tree, named for its source
# version, the compiler's version and a digest of how it is built, so a later run reuses it and
# any change builds it afresh. Prints the two folders (Qt's, then the other libraries') as its
# last two lines. Called by scripts/windows.sh.
#
#   scripts/windows-libraries.sh [--cached]
#
# --cached: builds nothing and asks the package sources nothing; prints the folders when the
# cache holds them for the newest source versions known, and fails saying so when it does not
# (scripts/windows-build.sh, run alone).
set -euo pipefail
cached_only=false
if [[ "${1:-}" == --cached ]]; then
    cached_only=true
    shift
fi
[[ $# -eq 0 ]] || { echo "usage: windows-libraries.sh [--cached]" >&2; exit 2; }
here="$(cd "$(dirname "$0")/.." && pwd)"
cache_root="${WALLCALC_WINDOWS_CACHE:-$HOME/.cache/wallcalc-windows}"
jobs="$(nproc)"
toolchain_source="$here/packaging/windows/mingw-w64.cmake"

# The newest version of a source package that the package sources can deliver (a security
# update's source is not always on the mirror that has its binary).
source_version() {
    local version
    for version in $(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -Vr); do
        if (cd /tmp && apt-get source --print-uris -q "$1=$version" | grep -q "^'"); then
            local uri
            uri="$(cd /tmp && apt-get source --print-uris -q "$1=$version" | sed -n "s/^'\([^']*\.dsc\)'.*/\1/p")"
            if [[ -n "$uri" ]] && curl -fsIL --max-time 20 "$uri" >/dev/null 2>&1; then
                echo "$version"
                return
            fi
        fi
    done
    echo "windows-libraries: no version of the source package $1 can be fetched (is there a deb-src entry?)" >&2
    exit 1
}
compiler_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
# A folder name for one library: its version, the compiler's, and a digest of the recipe (the
# function that builds it and the toolchain file).
cache_folder() {
    local recipe
    recipe="$({ declare -f "$3"; cat "$toolchain_source"; } | sha256sum | cut -c1-12)"
    local name="$1-$2_gcc-${compiler_version}_${recipe}"
    echo "$cache_root/${name//[:~]/_}"
}

# Debian's sources with Debian's patches applied; prints the unpacked folder.
fetch_source() {
    local work="$1" package="$2" version="$3"
    (cd "$work" && apt-get source -q "$package=$version" >/dev/null 2>&1) || {
        echo "windows-libraries: cannot get the source package $package $version (is there a deb-src entry?)" >&2
        exit 1
    }
    find "$work" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -1
}

# Runs one build step with its output in a log, shown only when the step fails.
logged() {
    local log="$1"
    shift
    "$@" >>"$log" 2>&1 || { tail -40 "$log" >&2; echo "windows-libraries: failed: $*" >&2; exit 1; }
}

# Qt: only what the program uses (Core, Gui, Widgets, PrintSupport, Network for the
# single-instance claim, Concurrent, Test), with Qt's own copies of zlib, libpng, libjpeg, PCRE2,
# HarfBuzz and FreeType; no OpenGL, D-Bus, SQL or XML. Debian's tarball leaves out the Wacom
# tablet header, so no tablet events. The host's Qt of the same version gives moc, rcc and uic.
build_qt() {
    local work="$1" prefix="$2" version="$3" source
    source="$(fetch_source "$work" qt6-base "$version")"
    logged "$work/qt.log" cmake -G Ninja -S "$source" -B "$work/qt-build" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_openssl=OFF -DFEATURE_pkg_config=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_freetype=ON -DFEATURE_printsupport=ON
    logged "$work/qt.log" cmake --build "$work/qt-build" --parallel "$jobs"
    logged "$work/qt.log" cmake --install "$work/qt-build"
    # The headers of the bundled libpng and libjpeg, whose libraries Qt installs.
    mkdir -p "$prefix/include/bundled/libpng" "$prefix/include/bundled/libjpeg"
    cp "$source"/src/3rdparty/libpng/{png.h,pngconf.h,pnglibconf.h} "$prefix/include/bundled/libpng/"
    cp "$source"/src/3rdparty/libjpeg/src/{jpeglib.h,jconfig.h,jmorecfg.h,jerror.h} \
        "$prefix/include/bundled/libjpeg/"
}

# zlib (for libxlsxwriter's zip files) and libxlsxwriter with its own copy of minizip, static.
build_xlsxwriter() {
    local work="$1" prefix="$2" version="$3" zlib_version="$4" source
    source="$(fetch_source "$work" zlib "$zlib_version")"
    logged "$work/zlib.log" cmake -G Ninja -S "$source" -B "$work/zlib-build" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix"
    # Only the static library (Debian's tarball has no win32 folder for the DLL's resources).
    logged "$work/zlib.log" cmake --build "$work/zlib-build" --parallel "$jobs" --target zlibstatic
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$work/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"
    cp "$source/zlib.h" "$work/zlib-build/zconf.h" "$prefix/include/"

    source="$(fetch_source "$work" libxlsxwriter "$version")"
    logged "$work/xlsxwriter.log" cmake -G Ninja -S "$source" -B "$work/xlsxwriter-build" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DUSE_SYSTEM_MINIZIP=OFF -DUSE_OPENSSL_MD5=OFF -DUSE_NO_MD5=ON \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
    logged "$work/xlsxwriter.log" cmake --build "$work/xlsxwriter-build" --parallel "$jobs"
    logged "$work/xlsxwriter.log" cmake --install "$work/xlsxwriter-build"
}

# Builds one library into its cache folder unless it is there already; prints the folder.
cached() {
    local name="$1" version="$2" recipe="$3"
    shift 3
    local prefix
    prefix="$(cache_folder "$name" "$version" "$recipe")"
    if [[ ! -f "$prefix/.complete" ]] && $cached_only; then
        echo "windows-libraries: $name $version is not in the cache $cache_root yet: run scripts/windows-libraries.sh (Qt takes 30 to 55 minutes on 2 cores)" >&2
        exit 1
    fi
    if [[ ! -f "$prefix/.complete" ]]; then
        local work="$prefix.work" started=$SECONDS
        rm -rf "$work" "$prefix"
        mkdir -p "$work" "$prefix"
        cp "$toolchain_source" "$prefix/mingw-w64.cmake"
        "$recipe" "$work" "$prefix" "$version" "$@"
        rm -rf "$work"
        touch "$prefix/.complete"
        echo "windows-libraries: $name $version built in $((SECONDS - started)) s" >&2
    fi
    echo "$prefix"
}

# With --cached: the newest version the package lists know whose folder the cache holds complete
# (no download is tried); the newest known when none is, for the message.
cached_version() {
    local name="$1" package="$2" recipe="$3" version
    local versions
    versions="$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -Vr)"
    for version in $versions; do
        if [[ -f "$(cache_folder "$name" "$version" "$recipe")/.complete" ]]; then
            echo "$version"
            return
        fi
    done
    head -1 <<<"$versions"
}
if $cached_only; then
    qt_version="$(cached_version qt qt6-base build_qt)"
    xlsxwriter_version="$(cached_version xlsxwriter libxlsxwriter build_xlsxwriter)"
    zlib_version=unused
else
    qt_version="$(source_version qt6-base)"
    xlsxwriter_version="$(source_version libxlsxwriter)"
    zlib_version="$(source_version zlib)"
fi
qt="$(cached qt "$qt_version" build_qt)"
xlsxwriter="$(cached xlsxwriter "$xlsxwriter_version" build_xlsxwriter "$zlib_version")"
echo "$qt"
echo "$xlsxwriter"
