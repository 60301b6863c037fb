#!/usr/bin/env bash
# Checks the Windows setup under Wine, in a fresh 64-bit prefix thrown away afterwards:
#
#   scripts/windows-installer-test.sh [--older OLDER_SETUP] [--use OUT_DIR] SETUP
#
# SETUP is OUTDIR/wallcalc-setup-<version>-x64.exe from scripts/windows-installer.sh. In turn:
# a silent install into Program Files (files, Start-menu shortcut, the uninstall entry's values,
# the installed wallcalc-report.exe runs); a silent uninstall (folder, shortcut and entry gone,
# the user's %LOCALAPPDATA%\wallcalc kept); an install over an earlier one (OLDER_SETUP, or SETUP
# itself) that leaves exactly the files of a fresh install; and an install with /D= into a
# Cyrillic folder that already holds a file of the user's, which the uninstall leaves there.
# With --use, the program installed into Program Files is also used as a user would, against the
# Linux build (scripts/windows-installed-check.sh, its files and screenshot left in OUT_DIR).
# Prints a line per check and stops with a message at the first one that fails.
set -euo pipefail
usage="usage: windows-installer-test.sh [--older OLDER_SETUP] [--use OUT_DIR] SETUP"
older=
use=
[[ "${1:-}" == --older ]] && { older=$(realpath -e -- "${2:?$usage}"); shift 2; }
[[ "${1:-}" == --use ]] && { mkdir -p -- "${2:?$usage}"; use=$(realpath -e -- "$2"); shift 2; }
[[ $# -eq 1 ]] || { echo "$usage" >&2; exit 2; }
setup=$(realpath -e -- "$1")
[[ "$(basename "$setup")" =~ ^wallcalc-setup-(.+)-x64\.exe$ ]] ||
    { echo "windows-installer-test: not a setup's name: $setup" >&2; exit 2; }
version=${BASH_REMATCH[1]}

"$(dirname "$0")/install-deps.sh" --windows
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries made on this machine for the shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine reads the command line (the Cyrillic /D=) in the locale's encoding. A silent setup needs
# no display, and none is used, so nothing appears on the desktop of whoever runs this.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT

checks=0
Fail() { echo "windows-installer-test: FAILED: $*" >&2; exit 1; }
Ok() { checks=$((checks + 1)); echo "  ok  $*"; }
# Runs a Windows program and waits until every process it started has ended.
Run() { local status=0; "$wine" "$@" || status=$?; "$wineserver" -w; return $status; }
Unix() { "$wine" winepath -u "$1" | tr -d '\r\n'; }
# Every file under a folder with its checksum, by relative path.
Listing() { (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum); }

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\wallcalc'
name="Стеновой калькулятор"

echo "== preparing a fresh Wine prefix"
"$wine" wineboot -i >/dev/null 2>&1 || Fail "wineboot could not make the prefix $WINEPREFIX"
"$wineserver" -w
shortcut="$(Unix 'C:\ProgramData')/Microsoft/Windows/Start Menu/Programs/$name.lnk"
data="$(Unix "$("$wine" cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r\n')")/wallcalc"

Install() { # SETUP [/D=FOLDER]   (/D= must come last)
    local status=0
    Run "$1" /S "${@:2}" || status=$?
    [[ $status -eq 0 ]] || Fail "$(basename "$1") /S ${*:2} ended with exit code $status"
}

# Checks a shortcut (.lnk) against a folder: its target is FOLDER\wallcalc.exe (the target's
# names, one item each in UTF-16 after the drive), it starts in FOLDER and takes its icon from
# FOLDER\wallcalc.ico (the working folder's and icon's strings, each counted and in UTF-16).
CheckLink() { # LNK WINDOWS_FOLDER
    python3 - "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
folder = sys.argv[2]
def counted(text):
    # Windows counts the characters; Wine counts a closing NUL too and writes it.
    return struct.pack("<H", len(text) + 1) + text.encode("utf-16-le") + b"\0\0"
def holds(text):
    return struct.pack("<H", len(text)) + text.encode("utf-16-le") in data or counted(text) in data
position = 0
for name in folder.split("\\")[1:] + ["wallcalc.exe"]:
    position = data.find(name.encode("utf-16-le") + b"\0\0", position)
    if position < 0:
        sys.exit(f"the shortcut's target is not {folder}\\wallcalc.exe ({name} missing)")
if not holds(folder):
    sys.exit(f"the shortcut does not start in {folder}")
if not holds(folder + "\\wallcalc.ico"):
    sys.exit("the shortcut has not the program's icon")
PY
}

CheckInstalled() { # WINDOWS_FOLDER
    local folder=$1 unix
    unix=$(Unix "$folder")
    for file in wallcalc.exe wallcalc-report.exe wallcalc.ico uninstall.exe; do
        [[ -f "$unix/$file" ]] || Fail "$folder\\$file was not installed"
    done
    [[ -n "$(find "$unix/examples" -type f 2>/dev/null)" ]] || Fail "$folder\\examples holds no starter data"
    Ok "installed into $folder ($(find "$unix" -type f | wc -l) files)"

    [[ -f "$shortcut" ]] || Fail "no Start-menu shortcut $shortcut"
    CheckLink "$shortcut" "$folder" 2>"$work/link.txt" || Fail "$(cat "$work/link.txt")"
    Ok "Start-menu shortcut \"$name\" to $folder\\wallcalc.exe with its icon"

    # The values as a .reg file (UTF-16), where backslashes and quotes are escaped.
    rm -f "$work/key.reg"
    "$wine" reg export "$key" "$(winepath_work)\\key.reg" /reg:64 /y >/dev/null 2>&1 ||
        Fail "no uninstall entry $key"
    local reg_folder=${folder//\\/\\\\} size
    size=$(find "$unix" -type f -printf '%s\n' | awk '{ total += $1 } END { printf "%08x", int(total / 1024) }')
    local expected=(
        "\"DisplayName\"=\"$name\""
        "\"DisplayVersion\"=\"$version\""
        "\"Publisher\"=\"The wallcalc developers\""
        "\"DisplayIcon\"=\"$reg_folder\\\\wallcalc.ico\""
        "\"InstallLocation\"=\"$reg_folder\""
        "\"UninstallString\"=\"\\\"$reg_folder\\\\uninstall.exe\\\"\""
        "\"QuietUninstallString\"=\"\\\"$reg_folder\\\\uninstall.exe\\\" /S\""
        "\"NoModify\"=dword:00000001"
        "\"NoRepair\"=dword:00000001"
        "\"EstimatedSize\"=dword:$size"
    )
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' >"$work/key.txt"
    for line in "${expected[@]}"; do
        grep -qxF -- "$line" "$work/key.txt" || Fail "the uninstall entry lacks $line; it holds:$(echo; cat "$work/key.txt")"
    done
    Ok "uninstall entry: ${#expected[@]} values, version $version, $((16#$size)) KB"
}

CheckRuns() { # WINDOWS_FOLDER
    local output status=0
    output=$(Run "$1\\wallcalc-report.exe" --help 2>&1) || status=$?
    [[ $status -eq 0 && -n "$output" ]] || Fail "wallcalc-report.exe --help ended with $status: $output"
    Ok "wallcalc-report.exe --help runs: $(head -n 1 <<<"$output" | tr -d '\r')"
}

Uninstall() { # WINDOWS_FOLDER
    # Without _?= the uninstaller copies itself to %TEMP% and starts that copy, which can then
    # remove the folder; wineserver -w in Run waits for the copy too.
    local status=0
    Run "$1\\uninstall.exe" /S || status=$?
    [[ $status -eq 0 ]] || Fail "$1\\uninstall.exe /S ended with exit code $status"
    ! "$wine" reg query "$key" /reg:64 >/dev/null 2>&1 || Fail "the uninstall entry is still there"
    [[ ! -e "$shortcut" ]] || Fail "the Start-menu shortcut is still there"
    Ok "uninstalled from $1: entry and shortcut gone"
}

# Where reg.exe writes: the work folder as Wine sees it (Z: maps the root).
winepath_work() { "$wine" winepath -w "$work" | tr -d '\r\n'; }

echo "== silent install into Program Files"
default='C:\Program Files\wallcalc'
Install "$setup"
[[ ! -e "$data" ]] || Fail "the setup made the data folder $data; only the program does"
CheckInstalled "$default"
Listing "$(Unix "$default")" >"$work/fresh.md5"
CheckRuns "$default"
if [[ -n "$use" ]]; then
    echo "== the installed program used as on Linux"
    "$(dirname "$0")/windows-installed-check.sh" "$(Unix "$default")" "$use" || Fail "the installed program's checks"
    Ok "the installed program works as the Linux build does"
    # What the program's first start made is the user's from here on; the next check makes its own.
    rm -rf "$data"
fi

echo "== silent uninstall keeps the user's data"
mkdir -p "$data"
echo "the user's own file" >"$data/x.txt"
Listing "$data" >"$work/data.md5"
Uninstall "$default"
[[ ! -e "$(Unix "$default")" ]] || Fail "$default is still there: $(find "$(Unix "$default")" | tr '\n' ' ')"
[[ "$(Listing "$data")" == "$(cat "$work/data.md5")" ]] || Fail "the data folder $data changed"
Ok "$default removed; %LOCALAPPDATA%\\wallcalc kept as it was"

echo "== install over $(basename "${older:-$setup}")"
Install "${older:-$setup}"
Install "$setup"
CheckInstalled "$default"
diff "$work/fresh.md5" <(Listing "$(Unix "$default")") >&2 || Fail "installing over left other files than a fresh install"
Ok "the same files as a fresh install"
Uninstall "$default"
[[ ! -e "$(Unix "$default")" ]] || Fail "$default is still there"

echo "== /D= into a Cyrillic folder that holds a file of the user's"
custom='C:\Программы\Стена'
mkdir -p "$(Unix "$custom")"
echo "not ours" >"$(Unix "$custom")/Мои заметки.txt"
Install "$setup" "/D=$custom"
CheckInstalled "$custom"
CheckRuns "$custom"
Uninstall "$custom"
[[ -d "$(Unix "$custom")" ]] || Fail "$custom was removed with the user's file in it"
[[ "$(cd "$(Unix "$custom")" && find . | LC_ALL=C sort | tr '\n' ' ')" == ". ./Мои заметки.txt " ]] ||
    Fail "$custom holds other than the user's file: $(find "$(Unix "$custom")" | tr '\n' ' ')"
Ok "only the user's file is left in $custom"
[[ "$(Listing "$data")" == "$(cat "$work/data.md5")" ]] || Fail "the data folder $data changed"

echo "windows-installer-test: all $checks checks passed for $(basename "$setup")"
