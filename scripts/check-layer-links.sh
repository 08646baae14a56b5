#!/usr/bin/env bash
# Fails when a layer's library uses a symbol that only a higher layer defines:
# the include roots stop upward includes, this stops the calls that could
# still reach up through a declaration (the libraries' own symbols; those of
# header-only packages that two layers both use are left out).
# Arguments: the libraries, bottom to top.
set -euo pipefail
libs=("$@")
status=0
for ((i = 0; i < ${#libs[@]}; ++i)); do
  lower="${libs[$i]}"
  nm -C --undefined-only "$lower" 2>/dev/null | awk '$1 == "U" {sub(/^ *U /, ""); print}' | sort -u >"${TMPDIR:-/tmp}/layer-undef.$$"
  for ((j = i + 1; j < ${#libs[@]}; ++j)); do
    higher="${libs[$j]}"
    nm -C --defined-only "$higher" 2>/dev/null | awk '$2 ~ /^[TWBDRV]$/ {$1 = ""; $2 = ""; sub(/^  /, ""); print}' |
      grep -Ev '^(std::|toml::|nlohmann::|boost::|spdlog::|fmt::|CLI::|__gnu_cxx::|typeinfo|vtable for (std|boost|toml)|guard variable)' |
      sort -u | comm -12 "${TMPDIR:-/tmp}/layer-undef.$$" - | while read -r sym; do
        echo "$(basename "$lower") uses $sym, defined above it in $(basename "$higher")"
      done
  done
done | tee "${TMPDIR:-/tmp}/layer-report.$$"
[ -s "${TMPDIR:-/tmp}/layer-report.$$" ] && status=1
rm -f "${TMPDIR:-/tmp}/layer-undef.$$" "${TMPDIR:-/tmp}/layer-report.$$"
exit $status
