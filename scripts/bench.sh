#!/usr/bin/env bash
# Builds the benchmarks (release) and prints each figure as "name: value unit".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target water_bench physics_bench -j"$(nproc)"
# Only the figure lines, without the colour codes the benchmark tables bring.
for bench in water_bench physics_bench; do
  "./build/release/bench/$bench" --benchmark_color=false 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' | grep -E '^[a-z0-9_]+: '
done
