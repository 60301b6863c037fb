#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack from this build, checked by lintian,
# its files and dependencies listed, then unpacked and run: the report tool on the starter
# data, and the program making and seeding its data folder on a first start.
#   check-package.sh <build folder> <source folder>
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
program=
cleanup() {
    [[ -n "$program" ]] && kill "$program" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

log=$(cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" 2>&1) || fail "cpack: $log"
package=$(ls "$work"/out/wallcalc_*_amd64.deb)
version=$(dpkg-deb -f "$package" Version)
[[ "$(basename "$package")" == "wallcalc_${version}_amd64.deb" ]] || fail "package named $(basename "$package")"

# lintian: no errors and no warnings (informational tags are listed, not failed).
findings=$(lintian --display-level ">=info" "$package" 2>&1 | grep -v 'running with root privileges' || true)
echo "lintian: ${findings:-nothing}"
if grep -E '^[EW]: ' <<<"$findings"; then fail "lintian found errors or warnings"; fi

expected_files="./usr/bin/wallcalc
./usr/bin/wallcalc-report
./usr/share/applications/wallcalc.desktop
./usr/share/doc/wallcalc/changelog.gz
./usr/share/doc/wallcalc/copyright
./usr/share/icons/hicolor/128x128/apps/wallcalc.png
./usr/share/icons/hicolor/16x16/apps/wallcalc.png
./usr/share/icons/hicolor/22x22/apps/wallcalc.png
./usr/share/icons/hicolor/24x24/apps/wallcalc.png
./usr/share/icons/hicolor/256x256/apps/wallcalc.png
./usr/share/icons/hicolor/32x32/apps/wallcalc.png
./usr/share/icons/hicolor/48x48/apps/wallcalc.png
./usr/share/icons/hicolor/64x64/apps/wallcalc.png
./usr/share/icons/hicolor/scalable/apps/wallcalc.svg
./usr/share/man/man1/wallcalc-report.1.gz
./usr/share/man/man1/wallcalc.1.gz
./usr/share/wallcalc/examples/materials.txt
./usr/share/wallcalc/examples/works.txt
./usr/share/wallcalc/examples/Газобетон и минвата.txt
./usr/share/wallcalc/examples/Кирпич и пенопласт.txt
./usr/share/wallcalc/examples/Дом.house"
files=$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | LC_ALL=C sort)
[[ "$files" == "$(LC_ALL=C sort <<<"$expected_files")" ]] || fail "the package holds:
$files"

depends=$(dpkg-deb -f "$package" Depends)
for needed in fonts-liberation2 qt6-qpa-plugins qt6-translations-l10n libxlsxwriter4 'libqt6widgets6 (>= ' \
    'libjpeg62-turbo (>= '; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$package" "$work/root"
root=$work/root
desktop-file-validate "$root/usr/share/applications/wallcalc.desktop" || fail "desktop entry"
grep -qx 'Icon=wallcalc' "$root/usr/share/applications/wallcalc.desktop" || fail "desktop entry without Icon=wallcalc"
grep -qx 'Name\[uk\]=Стіновий калькулятор' "$root/usr/share/applications/wallcalc.desktop" ||
    fail "desktop entry without its Ukrainian name"

# The packaged tool on the packaged starter data gives what this build gives on examples/.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
packaged=$("$root/usr/bin/wallcalc-report" --data "$root/usr/share/wallcalc/examples" --summary \
    "$root/usr/share/wallcalc/examples")
built=$("$build/bin/wallcalc-report" --data "$source/examples" --summary "$source/examples")
[[ "$packaged" == "$built" ]] || fail "packaged summary:
$packaged
built:
$built"
[[ "$packaged" == *"Газобетон и минвата"*"Кирпич и пенопласт"* ]] || fail "summary without the walls: $packaged"
# The workbook library, loaded only for a workbook, is found by the installed tool.
"$root/usr/bin/wallcalc-report" --data "$root/usr/share/wallcalc/examples" --summary --xlsx "$work/walls.xlsx" \
    "$root/usr/share/wallcalc/examples" || fail "the packaged tool wrote no workbook"
unzip -p "$work/walls.xlsx" xl/sharedStrings.xml | grep -q 'Кирпич и пенопласт' || fail "the workbook lacks the walls"

# A first start of the installed program makes $XDG_DATA_HOME/wallcalc and copies the starter
# data into it; the tool's default data folder is that folder then.
export XDG_DATA_HOME=$work/xdg HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
"$root/usr/bin/wallcalc" >"$work/program.log" 2>&1 &
program=$!
data=$XDG_DATA_HOME/wallcalc
for _ in $(seq 100); do
    [[ -f "$data/Кирпич и пенопласт.txt" ]] && break
    sleep 0.1
done
for name in materials.txt works.txt "Газобетон и минвата.txt" "Кирпич и пенопласт.txt"; do
    cmp "$source/examples/$name" "$data/$name" || fail "the data folder's $name is not the starter data's"
done
kill "$program"
wait "$program" 2>/dev/null || true
program=
default=$(cd "$data" && "$root/usr/bin/wallcalc-report" --summary "Газобетон и минвата.txt" "Кирпич и пенопласт.txt")
[[ "$default" == "$built" ]] || fail "the tool with its default data folder gave:
$default"
echo "package: $(basename "$package") checked"
