#!/usr/bin/env bash
# Builds the benchmarks (release) and prints each figure as "name: value unit".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target water_bench physics_bench -j"$(nproc)"
./build/release/bench/water_bench 2>/dev/null | grep -E '^[a-z0-9_]+: '
./build/release/bench/physics_bench 2>/dev/null | grep -E '^[a-z0-9_]+: '
