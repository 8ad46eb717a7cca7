#!/usr/bin/env bash
# Builds the benchmarks (release) and prints each figure as "name: value unit".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target water_bench physics_bench core_bench hold_bench port_view_bench frame_bench quality_bench content_bench tidewright -j"$(nproc)"
# Only the figure lines, without the colour codes the benchmark tables bring.
for bench in water_bench physics_bench core_bench hold_bench; do
  "./build/release/bench/$bench" --benchmark_color=false 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' | grep -E '^[a-z0-9_]+: '
done
# The busiest port view: draw figures offscreen, then the frame's CPU time headless on one core.
taskset -c 0 ./build/release/bench/port_view_bench 2>/dev/null | grep -E '^[a-z0-9_]+: '
# Steady frames headless on one core: allocations, the sail's time and what orders and cargo add.
taskset -c 0 ./build/release/bench/frame_bench 2>/dev/null | grep -E '^[a-z0-9_]+: '
# Building the game scene: each asset parsed once, and how long the build takes.
./build/release/bench/content_bench 2>/dev/null | grep -E '^[a-z0-9_]+: '
# Low quality over high, side by side offscreen, and the 30 fps cap's CPU time over none.
./build/release/bench/quality_bench 2>/dev/null | grep -E '^[a-z0-9_]+: '

# Whole runs of the game, measured by GNU time: "<user s> <system s> <peak resident KiB>".
game=./build/release/app/tidewright
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
measure() {  # measure NAME COMMAND...: writes the run's figures to $scratch/NAME
  local name=$1
  shift
  rm -rf "$scratch/save"
  /usr/bin/time -f '%U %S %M' -o "$scratch/$name" "$@" --save-dir "$scratch/save" >/dev/null 2>&1 || true
}
# A headless 60 s sail on every core over the same on one: helpers must not burn more than
# they save.
sail=(--headless --seconds 60 --no-tutorial --script scripts/demo/sail.txt)
measure all "$game" "${sail[@]}"
measure one taskset -c 0 "$game" "${sail[@]}"
awk 'NR==FNR { all = $1 + $2; next } { one = $1 + $2 }
     END { if (one > 0) printf "sail60_cpu_all_over_one_core: %.2f x\n", all / one }' "$scratch/all" "$scratch/one"
# The speed test: every ship's mean speed over the last 10 s of a 60 s run at full throttle,
# against the top speed its stats give at its level (goal <= 0.03).
"$game" --scene BoatSpeeds --headless --seconds 60 --print-state --save-dir "$scratch/speeds" 2>/dev/null |
  grep -o '"worstError":[0-9.eE+-]*' | tail -1 | awk -F: '{ printf "boat_speeds_worst_error: %.4f\n", $2 }'
# Memory of a 60 s offscreen run that ends in a screenshot: it must stay flat.
measure shot "$game" --screenshot "$scratch/shot.png" --size 1280x720 --seconds 60
awk '{ printf "screenshot60_peak_rss_mb: %.0f MB\n", $3 / 1024 }' "$scratch/shot"
