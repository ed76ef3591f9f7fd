#!/usr/bin/env bash
# win-every-level-test.sh PINFLOW DIR: has the solver write a replay that wins every level in a row by the
# solutions the levels name, plays it twice from empty saves (the same run both times), and checks the level
# counter and coin balance the run stored.
set -euo pipefail
pinflow=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
"$pinflow" --write-win-replay "$dir/replay.json"
levels=$(grep -c '"PlayButton"' "$dir/replay.json")
# Played twice: the same run, log line for line.
for run in 1 2; do
  "$pinflow" --headless --replay "$dir/replay.json" --summary --data-dir "$dir/saves$run" \
    --log-file "$dir/log$run.txt" > "$dir/summary$run.txt" 2> /dev/null
done
diff "$dir/log1.txt" "$dir/log2.txt" > /dev/null || { echo "the two runs of the replay differ"; exit 1; }
summary=$(tail -1 "$dir/summary1.txt")
echo "$summary"
expected="\"levelComplete\":$levels,\"gameOver\":0,\"level\":$levels,"
if [[ "$summary" != *"$expected"* ]]; then
  echo "expected $expected"
  exit 1
fi
# The counter and the coins the levels paid were stored: a new run starts at the level after the last one won, with
# the same balance.
coins=$(sed -n 's/.*"coins":\([0-9]*\).*/\1/p' <<<"$summary")
again=$("$pinflow" --headless --frames 2 --summary --data-dir "$dir/saves1" 2>/dev/null | tail -1)
echo "$again"
[[ "$again" == *"\"level\":$levels,"* ]]
[[ "${coins:-0}" -ge $((10 * levels)) ]] || { echo "expected at least 10 coins a level, found ${coins:-none}"; exit 1; }
[[ "$again" == *"\"coins\":$coins"* ]] || { echo "the balance of $coins coins was not kept"; exit 1; }
