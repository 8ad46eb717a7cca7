#!/usr/bin/env bash
# Builds and runs the whole test suite twice: the debug build, then the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any memory error or undefined behaviour
# fails its test. The presets are built one after the other, each followed by its suite, so a
# small machine (CI has two cores) compiles one build at a time. Arguments pick presets
# ("scripts/test.sh debug"); CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL override the
# number of jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(debug sanitize)
bash scripts/setup.sh
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
for preset in "${presets[@]}"; do
  echo "test.sh: building and testing the $preset preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
