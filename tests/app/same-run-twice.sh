#!/usr/bin/env bash
# same-run-twice.sh PINFLOW REPLAY DIR [ARGS...]: plays REPLAY twice from empty saves (ARGS go to pinflow) and
# compares the two logs and summaries.
set -euo pipefail
pinflow=$1 replay=$2 dir=$3
shift 3
rm -rf "$dir" && mkdir -p "$dir"
for run in 1 2; do
  "$pinflow" --headless --seed 7 --replay "$replay" --data-dir "$dir/saves$run" --summary \
    --log-file "$dir/log$run.txt" "$@" > "$dir/summary$run.txt"
done
diff "$dir/log1.txt" "$dir/log2.txt"
diff "$dir/summary1.txt" "$dir/summary2.txt"
