#!/usr/bin/env bash
# Prints which folders of src/ include which (from their #include "…" lines):
# the top-level folders, then the rooms of app/ and platform/ (a room's files
# counted under it, the rest of its folder as the folder's own top). Exits 1
# and names them when the arrows close a circle.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The folder a path under src/ counts under: app/ and platform/ by room.
unit() {
  case "$1" in
    app/*/* | platform/*/*) echo "${1%/*}" | cut -d/ -f1-2 ;;
    *) echo "${1%%/*}" ;;
  esac
}

edges=$(
  grep -rEo '^#include "[a-z]+/[^"]*"' src --include='*.h' --include='*.cpp' | while IFS=: read -r file line; do
    from=$(unit "${file#src/}")
    to=${line#\#include \"}
    to=$(unit "${to%\"}")
    if [ "$from" != "$to" ]; then echo "$from $to"; fi
  done | sort -u
)

print() { # $1: a pattern of the folders to show
  for f in $(echo "$edges" | awk '{print $1}' | sort -u | grep -E "$1"); do
    echo "$f -> $(echo "$edges" | awk -v f="$f" '$1 == f {print $2}' | tr '\n' ' ')"
  done
}
echo "top-level folders (rooms folded in):"
echo "$edges" | awk '{split($1, a, "/"); split($2, b, "/"); if (a[1] != b[1]) print a[1], b[1]}' | sort -u |
  awk '{d[$1] = d[$1] " " $2} END {for (k in d) print k " ->" d[k]}' | sort
echo
echo "rooms of app/ and platform/:"
print '^(app|platform)(/|$)'

# tsort reports the folders on a circle.
if ! circle=$(echo "$edges" | tsort 2>&1 >/dev/null) || [ -n "$circle" ]; then
  echo
  echo "circle: $circle"
  exit 1
fi
