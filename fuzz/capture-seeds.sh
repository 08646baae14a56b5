#!/usr/bin/env bash
# Makes the dispatch target's seeds from the development server's own texts:
# the real client, headless, signs in as a guest, opens the lobby, takes a seat and sits out a hand in
# a three-card, a two-card and a one-card room; every text the server sent is
# taken from the client's log with the guest's identity spelled "ADfuzz" (the
# one the target signs in with), and each session becomes one seed (the lobby
# part alone becomes another). Run from the repository after a default build:
#   fuzz/capture-seeds.sh [OUT_DIR]     (default fuzz/corpus/dispatch)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-fuzz/corpus/dispatch}
bin=build/default
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$out" "$work/data"

"$bin/harlowpine-devserver" --port 0 --ports-file "$work/ports" --deal --seed 3 --think 0.1 \
  --hand-pause 1 --ping-interval 3600 </dev/null >/dev/null 2>"$work/devserver.log" &
for _ in $(seq 100); do grep -q '^ready' "$work/ports" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^first //p' "$work/ports")

# name, class button (under DialogRoom/PanelList), room id, its row in the list,
# seconds to sit there (the guest never acts: its 12-s turns run out)
sessions=(
  "three SetRoom3/ButtonRoomType3 305 5 75"
  "two ButtonTab2Card 605 5 95"
  "one ButtonTab1Card 1102 4 70"
)
for s in "${sessions[@]}"; do
  read -r name button room row stay <<<"$s"
  item="DialogRoom/PanelList/Content/GridRoom/ItemRoom[$row]"
  cat >"$work/$name.script" <<EOF
until DialogLogoGame active
click DialogLogoGame/GoogleButton/ButtonLoginGuest
until DialogLogoGame inactive 15
click DialogTopBar/Bar/ButtonRoom
until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15
wait 1.2
click DialogRoom/PanelList/$button
wait 1.2
until $item/BadgeID/LabelID text=$room 15
click $item
click $item
until DialogGame active 15
until DialogGame/Seats/ItemPlayer1/ButtonSit active 10
click DialogGame/Seats/ItemPlayer1/ButtonSit
until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10
wait $stay
quit
EOF
  HARLOWPINE_DATA_DIR="$work/data" "$bin/harlowpine" --headless --server "127.0.0.1:$port" \
    --script "$work/$name.script" --log "$work/$name.log" >/dev/null 2>&1 || echo "capture: $name ended early"
  # The server's texts, one a line; a blank line between two texts more than
  # half a second apart lets a second pass there.
  awk '
    / WsTextMessage\(\) : / {
      split($1, t, ":"); now = t[1] * 3600 + t[2] * 60 + t[3]
      if (seen && now - last > 0.5) print ""
      sub(/^.* WsTextMessage\(\) : /, ""); print; last = now; seen = 1
    }' "$work/$name.log" |
    sed -E 's/(AD|Guest)[0-9a-f]{32}/\1fuzz/g' >"$work/$name.seed"
  cp "$work/$name.seed" "$out/hand-$name"
  sed '/^ROOMJOIN#/q' "$work/$name.seed" >"$out/lobby-$name"
done
ls -l "$out"
