#!/usr/bin/env bash
# Three runs of the game's autopilot (`--bot deliver`) one after the other on one fresh save:
# each run delivers an order and levels a port, and ends cleanly (under the sanitizers a report
# ends the run with a failure and is shown here). Usage: three_deliveries.sh GAME_EXECUTABLE
set -uo pipefail
game="$1"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
levels() { grep -o '"level":[0-9]*' "$1" | awk -F: '{ sum += $2 } END { print sum + 0 }'; }
before=7  # a fresh save: every one of the seven ports at level 1
for seed in 1 2 3; do
  "$game" --headless --bot deliver --seconds 900 --print-state --seed "$seed" --save-dir "$save" \
    >"$save/state.json" 2>"$save/log.txt"
  status=$?
  fail() { echo "delivery with seed $seed: $1"; cat "$save/log.txt"; exit 1; }
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
  ! grep -qE 'Sanitizer|runtime error' "$save/log.txt" || fail "a sanitizer reported"
  grep -q '"stage":"done"' "$save/state.json" || fail "the autopilot did not finish"
  grep -q '"completedOrders":1,' "$save/state.json" || fail "no order completed"
  after=$(levels "$save/state.json")
  [ "$after" -gt "$before" ] || fail "no port levelled (levels $before, then $after)"
  echo "delivery with seed $seed: $(grep -o 'Autopilot: delivery complete.*' "$save/log.txt"); port levels $before -> $after"
  before=$after
done
