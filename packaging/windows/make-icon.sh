#!/usr/bin/env bash
# Makes the program's Windows icon (.ico) from the PNG sizes in resources/icons; the result is kept
# as resources/icons/wallcalc.ico (the executables' icon resource, installed beside them) and made
# again when the pictures change:  packaging/windows/make-icon.sh resources/icons/wallcalc.ico
set -euo pipefail
out=${1:?usage: make-icon.sh OUT.ico}
icons="$(cd "$(dirname "$0")/../../resources/icons" && pwd)"

"$(dirname "$0")/../../scripts/install-deps.sh" --windows
# The sizes Windows asks for in lists, the Start menu, the task bar and large tiles; the 256
# one is kept as PNG inside the file, as Windows expects.
convert "$icons"/wallcalc-{16,24,32,48,64,256}.png "$out"
