#!/usr/bin/env bash
# A print server for the printing tests: CUPS with the cups-pdf queue "PDF" as the default
# printer, writing each job as a PDF into one folder.
#
#   scripts/print-server.sh start   start cupsd unless one runs, add and default the "PDF" queue,
#                                   send its output to $WALLCALC_PRINT_OUT (default build/print-out)
#   scripts/print-server.sh stop    undo what start did: stop the cupsd it started, restore the
#                                   cups-pdf settings it changed
#
# Both are idempotent. Needs root (cupsd, lpadmin, /etc/cups); without it start fails with a
# one-line reason and the printing tests skip.
set -euo pipefail
cd "$(dirname "$0")/.."

state=build/print-server
out=${WALLCALC_PRINT_OUT:-$PWD/build/print-out}
conf=/etc/cups/cups-pdf.conf

fail() { echo "print-server: $*" >&2; exit 1; }

scheduler_up() { LC_ALL=C lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

start() {
    [[ $(id -u) -eq 0 ]] || fail "needs root to run cupsd and lpadmin"
    command -v cupsd >/dev/null && command -v lpadmin >/dev/null || fail "CUPS is not installed (scripts/install-deps.sh)"
    [[ -f $conf ]] || fail "cups-pdf is not installed ($conf missing)"
    mkdir -p "$state" "$out"

    if ! scheduler_up; then
        cupsd -f >"$state/cupsd.log" 2>&1 &
        echo $! >"$state/cupsd.pid"
        for _ in $(seq 50); do scheduler_up && break; sleep 0.1; done
        scheduler_up || fail "cupsd did not come up (see $state/cupsd.log)"
    fi

    if ! LC_ALL=C lpstat -v PDF >/dev/null 2>&1; then
        lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o printer-is-shared=no -o PageSize=A4 \
            || fail "cannot add the PDF queue"
    fi
    cupsenable PDF && cupsaccept PDF
    lpadmin -d PDF || fail "cannot make PDF the default printer"

    # cups-pdf reads its settings for every job: the next job already lands in $out.
    [[ -f $state/cups-pdf.conf.orig ]] || cp -p "$conf" "$state/cups-pdf.conf.orig"
    sed -i "s|^Out .*|Out $out|" "$conf"
    echo "print-server: default printer PDF, jobs land in $out"
}

stop() {
    if [[ -f $state/cups-pdf.conf.orig ]]; then
        cp -p "$state/cups-pdf.conf.orig" "$conf"
        rm -f "$state/cups-pdf.conf.orig"
    fi
    if [[ -f $state/cupsd.pid ]]; then
        pid=$(cat "$state/cupsd.pid")
        rm -f "$state/cupsd.pid"
        if kill "$pid" 2>/dev/null; then
            for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        fi
    fi
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
