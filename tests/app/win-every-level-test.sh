#!/usr/bin/env bash
# win-every-level-test.sh PINFLOW DIR: has the solver write a replay that wins every level in a row by the
# solutions the levels name, plays it from empty saves, and checks the level counter the run stored.
set -euo pipefail
pinflow=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
"$pinflow" --write-win-replay "$dir/replay.json"
levels=$(grep -c '"PlayButton"' "$dir/replay.json")
summary=$("$pinflow" --headless --replay "$dir/replay.json" --summary --data-dir "$dir/saves" 2>/dev/null | tail -1)
echo "$summary"
expected="\"levelComplete\":$levels,\"gameOver\":0,\"level\":$levels,"
if [[ "$summary" != *"$expected"* ]]; then
  echo "expected $expected"
  exit 1
fi
# The counter was stored: a new run starts at the level after the last one won.
again=$("$pinflow" --headless --frames 2 --summary --data-dir "$dir/saves" 2>/dev/null | tail -1)
echo "$again"
[[ "$again" == *"\"level\":$levels,"* ]]
