#!/usr/bin/env bash
# solver-fixture-test.sh PINFLOW ASSETS FIXTURES DIR SCENE EXPECTED: solves the fixture level SCENE in a copy of
# the assets that also holds the fixture scenes; the solver must fail (exit 1) and name EXPECTED as a problem.
set -euo pipefail
pinflow=$1 assets=$2 fixtures=$3 dir=$4 scene=$5 expected=$6
rm -rf "$dir" && mkdir -p "$dir"
cp -r "$assets" "$dir/assets"
cp "$fixtures"/*.json "$dir/assets/scenes/"
names=$(cd "$fixtures" && ls *.json | sed 's/\.json$//; s/.*/"&"/' | paste -sd, -)
sed -i "s/\"scenes\": \[/\"scenes\": [$names, /" "$dir/assets/project.json"
status=0
"$pinflow" --assets "$dir/assets" --solve "$scene" --jobs 2 > "$dir/report.txt" || status=$?
cat "$dir/report.txt"
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"
  exit 1
fi
grep -q "\"level\":\"$scene\"" "$dir/report.txt"
grep -qF "$expected" "$dir/report.txt"
