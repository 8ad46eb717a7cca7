#!/usr/bin/env bash
# Plays one demo script the way its own comment says to replay it ("#   build/.../tidewright
# OPTIONS"), with the game binary given, headless and on a scratch save; the run fails when one
# of the script's `expect` lines does not hold. Options after the script are added (--print-state).
# Used by the test suite:
#   scripts/run-demo.sh build/debug/app/tidewright scripts/demo/dock.txt
set -euo pipefail
game=$1
script=$2
shift 2
line=$(grep -m1 -E '^#[[:space:]]+build/[a-z]+/app/tidewright ' "$script" || true)
if [[ -z $line ]]; then
  echo "$script: no replay line (#   build/<preset>/app/tidewright OPTIONS)" >&2
  exit 2
fi
read -r -a words <<<"${line#\#}"
options=()
headless=0
for ((i = 1; i < ${#words[@]}; i++)); do
  case ${words[i]} in
    --screenshot | --save-dir)  # no picture, and a save of its own ("$(mktemp -d)" is two words)
      ((i += 1))
      if [[ ${words[i]} == '$('* ]]; then
        while [[ ${words[i]} != *')' && i -lt ${#words[@]} ]]; do ((i += 1)); done
      fi
      ;;
    --script) options+=(--script "$script"); ((i += 1)) ;;
    --headless) headless=1; options+=(--headless) ;;
    *) options+=("${words[i]}") ;;
  esac
done
((headless)) || options+=(--headless)
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
"$game" "${options[@]}" "$@" --save-dir "$save"
