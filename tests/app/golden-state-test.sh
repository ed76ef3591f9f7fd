#!/usr/bin/env bash
# golden-state-test.sh PINFLOW REPLAY DIR EXPECTED: plays REPLAY from empty saves with --state-hash and compares the
# world's fingerprint (every node's placement but the UI's, every particle; every 30 frames and at the end) with
# EXPECTED, the golden value kept in tests/app/CMakeLists.txt.
set -euo pipefail
pinflow=$1 replay=$2 dir=$3 expected=$4
rm -rf "$dir" && mkdir -p "$dir"
summary=$("$pinflow" --headless --seed 7 --replay "$replay" --data-dir "$dir/saves" --summary --state-hash \
  2>"$dir/log.txt" | tail -n 1)
actual=$(sed -n 's/.*"stateHash":"\([0-9a-f]*\)".*/\1/p' <<<"$summary")
if [ "$actual" = "$expected" ]; then
  echo "state hash $actual, as expected"
  exit 0
fi
cat >&2 <<MESSAGE
The simulation changed: $(basename "$replay") now ends with state hash ${actual:-(none)}; the golden value is $expected.
  Summary: $summary
  Log: $dir/log.txt
If you changed what the simulation does on purpose (contacts, rocks, fluid, level layouts, timings), set
PINFLOW_GOLDEN_STATE_HASH in tests/app/CMakeLists.txt to $actual in the same commit, and say why in its message.
If you did not mean to, something now plays differently: find what before you change the constant.
To see the value yourself:
  $pinflow --headless --seed 7 --replay $replay --data-dir \$(mktemp -d) --summary --state-hash
MESSAGE
exit 1
