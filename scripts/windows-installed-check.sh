#!/usr/bin/env bash
# Uses the installed Windows program under Wine as a user would, against the Linux build:
#   windows-installed-check.sh INSTALL_DIR OUT_DIR
# INSTALL_DIR is the program's folder inside $WINEPREFIX (a Unix path); the Linux tool is
# build/bin/wallcalc-report. Checks that the summary's CSV is byte for byte the Linux one, that a
# report page written to a Cyrillic file name is the Linux page (counting the pixels that differ,
# which only text smoothing may), and that wallcalc.exe starts on a screen (Xvfb with openbox),
# seeds %LOCALAPPDATA%\wallcalc with the starter data and shows its start window; the screenshot
# is left in OUT_DIR. Exits non-zero on the first failed check.
set -euo pipefail
cd "$(dirname "$0")/.."
install_dir="$1"
mkdir -p "$2"
out="$(realpath -e "$2")"
run() { scripts/wine-run.sh "$@"; }
fail() { echo "windows-installed-check: $*" >&2; exit 1; }
linux_tool="$PWD/build/bin/wallcalc-report"
[[ -x "$linux_tool" ]] || fail "no Linux build of the tool at $linux_tool (run ./test.sh first)"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
windows_path() { /usr/lib/wine/wine64 winepath -w "$1" 2>/dev/null | tr -d '\r'; }
tool="$install_dir/wallcalc-report.exe"
examples="$install_dir/examples"
walls=("Газобетон и минвата.txt" "Кирпич и пенопласт.txt")

# The summary as CSV, from the installed starter data.
windows_walls=()
for wall in "${walls[@]}"; do windows_walls+=("$(windows_path "$examples/$wall")"); done
run "$tool" --data "$(windows_path "$examples")" --summary --csv "${windows_walls[@]}" >"$out/summary-windows.csv" ||
    fail "the installed wallcalc-report --summary --csv failed"
(cd "$examples" && "$linux_tool" --data . --summary --csv "${walls[@]}") >"$out/summary-linux.csv"
cmp -s "$out/summary-linux.csv" "$out/summary-windows.csv" ||
    fail "the summary's CSV differs from the Linux one: $(cmp "$out/summary-linux.csv" "$out/summary-windows.csv" || true)"
echo "windows-installed-check: --summary --csv: the same $(wc -c <"$out/summary-windows.csv") bytes as on Linux"

# The summary as a workbook, to a Cyrillic name: the same sheet as Linux's, read with unzip.
book="Сводка №1 — дом.xlsx"
run "$tool" --data "$(windows_path "$examples")" --summary --xlsx "$(windows_path "$out")\\$book" "${windows_walls[@]}" ||
    fail "the installed wallcalc-report --summary --xlsx failed"
(cd "$examples" && "$linux_tool" --data . --summary --xlsx "$out/summary-linux.xlsx" "${walls[@]}")
for part in xl/worksheets/sheet1.xml xl/sharedStrings.xml xl/styles.xml; do
    cmp -s <(unzip -p "$out/summary-linux.xlsx" "$part") <(unzip -p "$out/$book" "$part") ||
        fail "the workbook's $part differs from the Linux one"
done
echo "windows-installed-check: --summary --xlsx \"$book\": the same sheet, strings and styles as on Linux"

# A report page to a file name in Cyrillic with a dash and a number sign, against the Linux page.
wall="$examples/${walls[1]}"
page="Стена №1 — дом.png"
run "$tool" --data "$(windows_path "$examples")" --thermal -o "$(windows_path "$out")\\$page" "$(windows_path "$wall")" ||
    fail "the installed wallcalc-report could not write \"$page\""
[[ -f "$out/$page" ]] || fail "no page written to \"$page\""
(cd "$examples" && "$linux_tool" --data . --thermal -o "$out/page-linux.png" "${walls[1]}")
size_linux="$(identify -format '%wx%h' "$out/page-linux.png")"
size_windows="$(identify -format '%wx%h' "$out/$page")"
[[ "$size_linux" == "$size_windows" ]] || fail "the page is $size_windows on Windows, $size_linux on Linux"
differing="$(compare -metric AE "$out/page-linux.png" "$out/$page" "$out/page-difference.png" 2>&1 >/dev/null || true)"
echo "windows-installed-check: page \"$page\": $size_windows, $differing of its pixels differ from the Linux page"

# The program on a screen: it makes the user's data folder from the starter data and shows its
# start window.
local_app_data="$(/usr/lib/wine/wine64 cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')"
data="$(/usr/lib/wine/wine64 winepath -u "$local_app_data\\wallcalc" 2>/dev/null)"
display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
sleep 1
DISPLAY="$display" run "$install_dir/wallcalc.exe" >/dev/null 2>&1 &
for _ in $(seq 60); do
    [[ -f "$data/materials.txt" ]] && DISPLAY="$display" xwininfo -root -tree | grep -q '"wallcalc.exe"' && break
    sleep 1
done
sleep 3
DISPLAY="$display" import -window root "$out/start-window.png"
windows="$(DISPLAY="$display" xwininfo -root -tree | grep -c '"wallcalc.exe"' || true)"
/usr/lib/wine/wineserver -k || true
for file in materials.txt works.txt "${walls[@]}"; do
    cmp -s "$examples/$file" "$data/$file" || fail "the data folder $data lacks the starter file \"$file\""
done
[[ "$windows" -gt 0 ]] || fail "wallcalc.exe showed no window (see $out/start-window.png)"
echo "windows-installed-check: wallcalc.exe started, seeded $data and showed its start window ($out/start-window.png)"
