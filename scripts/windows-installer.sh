#!/usr/bin/env bash
# Makes the Windows setup from a folder laid out as installed (wallcalc.exe, wallcalc-report.exe,
# wallcalc.ico, examples\...; everything in it is installed) and prints its path as the last line:
#
#   scripts/windows-installer.sh STAGE VERSION OUTDIR   ->  OUTDIR/wallcalc-setup-VERSION-x64.exe
#
# The icon comes from packaging/windows/make-icon.sh. The lists of what to install and what to
# remove again are made here from STAGE, both from one walk over it, so they always agree.
set -euo pipefail
usage="usage: windows-installer.sh STAGE VERSION OUTDIR"
[[ $# -eq 3 ]] || { echo "$usage" >&2; exit 2; }
stage=$(realpath -e -- "$1")
version=$2
mkdir -p -- "$3"
outdir=$(realpath -e -- "$3")
nsi="$(cd "$(dirname "$0")/../packaging/windows" && pwd)/installer.nsi"

[[ "$version" =~ ^[0-9]+(\.[0-9]+){0,2}$ ]] ||
    { echo "windows-installer: the version must be up to three numbers with dots, such as 0.1: '$version'" >&2; exit 2; }
for file in wallcalc.exe wallcalc-report.exe wallcalc.ico; do
    [[ -f "$stage/$file" ]] || { echo "windows-installer: $stage has no $file" >&2; exit 1; }
done
"$(dirname "$0")/install-deps.sh" --windows

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NSIS reads "$" in an installed path as the start of a variable: a file name's own "$" is
# written "$$" there (the paths File reads from are taken as they are).
Escape() { printf '%s' "${1//\$/\$\$}"; }
# ./examples/works.txt -> $INSTDIR\examples\works.txt
Windows() { local path=${1#.}; path=${path#/}; printf '%s' "\$INSTDIR${path:+\\$(Escape "${path//\//\\}")}"; }

cd "$stage"
bad=$(find . \( ! -type f ! -type d \) -o -name '*[\\:*?"<>|]*' | head -n 5)
[[ -z "$bad" ]] ||
    { echo "windows-installer: only plain files with names Windows allows can be installed:" >&2; echo "$bad" >&2; exit 1; }
mapfile -t folders < <(find . -type d | LC_ALL=C sort)
{
    for folder in "${folders[@]}"; do
        echo "SetOutPath \"$(Windows "$folder")\""
        find "$folder" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort | while IFS= read -r file; do
            echo "File \"$stage/${file#./}\""
        done
    done
} >"$work/files.nsh"
{
    find . -type f | LC_ALL=C sort | while IFS= read -r file; do echo "Delete \"$(Windows "$file")\""; done
    # Deepest first; a folder goes only when empty (the top one last, in the script itself).
    for ((i = ${#folders[@]} - 1; i > 0; i--)); do echo "RMDir \"$(Windows "${folders[i]}")\""; done
} >"$work/unfiles.nsh"

setup="$outdir/wallcalc-setup-$version-x64.exe"
if ! makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" \
    -DFILES_INCLUDE="$work/files.nsh" -DUNFILES_INCLUDE="$work/unfiles.nsh" "$nsi" >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "windows-installer: makensis failed" >&2
    exit 1
fi
echo "$setup"
