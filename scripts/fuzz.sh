#!/usr/bin/env bash
# Builds the save-record fuzzer (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer
# with float-cast overflow) and runs it for SECONDS (default 60). Replays the regression inputs
# first; new interesting inputs go to build/fuzz/corpus, a crashing one to build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [seconds]" >&2; exit 2; }

bash scripts/setup.sh
bash scripts/setup.sh clang
# The fuzzer runtime ships separately from clang on Debian: install it when a fuzzer cannot link.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  major="$(clang++ -dumpversion | cut -d. -f1)"
  bash scripts/setup.sh "libclang-rt-${major}-dev"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
fuzzer=build/fuzz/fuzz/save_record_fuzzer
mkdir -p build/fuzz/corpus build/fuzz/artifacts

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The sanitizer runtime of older clang cannot map its shadow memory under the randomised
# layouts of newer kernels; run without address randomisation where the system allows it.
run=()
if setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R); fi
"${run[@]}" "$fuzzer" -artifact_prefix=build/fuzz/artifacts/ fuzz/regressions/save_record/*
"${run[@]}" "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus fuzz/corpus/save_record fuzz/regressions/save_record
