#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as .clang-format says; lists the files
# that are not and the command that formats them. With --fix it formats them in place.
# Debian 12's clang-format (14) is the reference: another version may format differently.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
                                     'tools/*.h' 'tools/*.cpp')
[[ ${#files[@]} -eq 0 ]] && exit 0

if [[ "${1:-}" == --fix ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi

# One run over every file; clang-format names each file it would change in its warnings.
mapfile -t unformatted < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
                               sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' |
                               sort -u)
if [[ ${#unformatted[@]} -gt 0 ]]; then
    echo "check-format: ${#unformatted[@]} file(s) not formatted as .clang-format says:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Format them with:  scripts/check-format.sh --fix   (or: clang-format -i <file>)" >&2
    exit 1
fi
