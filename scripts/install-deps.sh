#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, skipping those
# already present. Used by run.sh and test.sh; works on a machine where nothing was
# installed by hand (as root, or through sudo). With --fuzz it also installs clang and its
# sanitizer and libFuzzer runtime, which only scripts/fuzz.sh needs.
set -euo pipefail

packages=(
    cmake g++ make ccache pkg-config clang-format qt6-l10n-tools
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n
    libgl-dev libvulkan-dev libxcb1-dev
    libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev libxlsxwriter-dev unzip locales
    libbenchmark-dev
    fonts-liberation2 fontconfig
    libcups2-dev cups-daemon cups-client cups-bsd cups-filters ghostscript printer-driver-cups-pdf poppler-utils
    dpkg-dev file lintian desktop-file-utils
)
if [[ "${1:-}" == --fuzz ]]; then
    packages+=(clang libclang-rt-dev)
fi
# --windows: the cross-compiler, Ninja, Wine and NSIS for scripts/windows.sh, which also needs the
# source packages of Qt, zlib and libxlsxwriter (a deb-src entry is added for them).
if [[ "${1:-}" == --windows ]]; then
    packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix ninja-build wine64 nsis
               dpkg-dev curl python3 xvfb openbox imagemagick x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
fi

# The source packages come from the same mirrors as the binary ones: a deb-src entry for each
# deb entry, in a file of our own, when the system has none.
sources=()
if [[ "${1:-}" == --windows ]] &&
    ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] && sources+=("$(sed 's/^Types:.*/Types: deb-src/' "$file")" "")
    done
    list="$(grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /' || true)"
    [[ -n "$list" ]] && printf '%s\n' "$list" | "${as_root[@]}" tee /etc/apt/sources.list.d/wallcalc-src.list >/dev/null
    [[ ${#sources[@]} -gt 0 ]] &&
        printf '%s\n' "${sources[@]}" | "${as_root[@]}" tee /etc/apt/sources.list.d/wallcalc-src.sources >/dev/null
    echo "install-deps: added deb-src entries for the Windows build's source packages"
fi
[[ ${#missing[@]} -eq 0 && ${#sources[@]} -eq 0 && -z "${list:-}" ]] && exit 0

if [[ ${#as_root[@]} -gt 0 ]] && ! command -v sudo >/dev/null; then
    echo "install-deps: need root or sudo to install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
