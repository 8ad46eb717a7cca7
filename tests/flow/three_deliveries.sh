#!/usr/bin/env bash
# Three runs of the game's autopilot (`--bot deliver`) one after the other on one fresh save:
# each run delivers an order and adds to its port's experience, the runs level ports up on the
# way, and each ends cleanly (under the sanitizers a report ends the run with a failure and is
# shown here). Whether one delivery levels a port up depends on its order's experience, which
# the seed draws. Usage: three_deliveries.sh GAME_EXECUTABLE
set -uo pipefail
game="$1"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
sum() { grep -o "\"$1\":[0-9]*" "$save/state.json" | awk -F: '{ s += $2 } END { print s + 0 }'; }
levels=7  # a fresh save: every one of the seven ports at level 1, with no experience
xp=0
for seed in 1 2 3; do
  "$game" --headless --bot deliver --seconds 900 --print-state --seed "$seed" --save-dir "$save" \
    >"$save/state.json" 2>"$save/log.txt"
  status=$?
  fail() { echo "delivery with seed $seed: $1"; cat "$save/log.txt"; exit 1; }
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
  ! grep -qE 'Sanitizer|runtime error' "$save/log.txt" || fail "a sanitizer reported"
  grep -q '"stage":"done"' "$save/state.json" || fail "the autopilot did not finish"
  grep -q '"completedOrders":1,' "$save/state.json" || fail "no order completed"
  [ "$(sum xp)" -gt "$xp" ] || fail "no port gained experience"
  echo "delivery with seed $seed: $(grep -o 'Autopilot: delivery complete.*' "$save/log.txt");" \
       "port levels $levels -> $(sum level), experience $xp -> $(sum xp)"
  levels=$(sum level)
  xp=$(sum xp)
done
[ "$levels" -ge 9 ] || { echo "the three deliveries levelled $((levels - 7)) ports, not at least 2"; exit 1; }
