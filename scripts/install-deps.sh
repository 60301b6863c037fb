#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, skipping those
# already present. Used by run.sh and test.sh; works on a machine where nothing was
# installed by hand (as root, or through sudo). With --fuzz it also installs clang and its
# sanitizer and libFuzzer runtime, which only scripts/fuzz.sh needs.
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang-format qt6-l10n-tools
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

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
