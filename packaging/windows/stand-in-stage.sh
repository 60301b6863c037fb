#!/usr/bin/env bash
# Makes a folder laid out as the Windows installation, with two tiny stand-in programs in place
# of the real ones, so the installer and its check under Wine can be tried in a minute without
# building Qt for Windows:
#
#   packaging/windows/stand-in-stage.sh STAGE VERSION
#
# wallcalc-report.exe prints "wallcalc-report VERSION (stand-in)" and returns 0;
# wallcalc.exe is a window-less GUI program that returns at once. The starter data and the icon
# are the real ones.
set -euo pipefail
stage=${1:?usage: stand-in-stage.sh STAGE VERSION}
version=${2:?usage: stand-in-stage.sh STAGE VERSION}
here="$(cd "$(dirname "$0")" && pwd)"
"$here/../../scripts/install-deps.sh" --windows

rm -rf -- "$stage"
mkdir -p -- "$stage"
cat >"$stage/report.c" <<'C'
#include <stdio.h>
int main(void)
{
    printf("wallcalc-report " VERSION " (stand-in)\n");
    return 0;
}
C
printf 'int WinMain(void *a, void *b, char *c, int d) { (void)a; (void)b; (void)c; (void)d; return 0; }\n' \
    >"$stage/gui.c"
cc=x86_64-w64-mingw32-gcc-posix
$cc -static -O2 -Wall -Werror -DVERSION="\"$version\"" -o "$stage/wallcalc-report.exe" "$stage/report.c"
$cc -mwindows -static -O2 -Wall -Werror -o "$stage/wallcalc.exe" "$stage/gui.c"
rm "$stage/report.c" "$stage/gui.c"
cp -r "$here/../../examples" "$stage/examples"
"$here/make-icon.sh" "$stage/wallcalc.ico"
