#!/usr/bin/env python3
"""Runs the game twice in one data directory and checks that the usage statistics counted two starts."""
import base64
import gzip
import json
import os
import subprocess
import sys
import tempfile


def use_stats(data_dir):
    with open(os.path.join(data_dir, "prefs.json"), encoding="utf-8") as f:
        entry = json.load(f)["entries"]["BUCKET_USE_STATS"]["value"]
    document = json.loads(entry)
    return json.loads(gzip.decompress(base64.b64decode(document["data"])).decode("utf-8"))


def main():
    game = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="pinflow-boot-") as data_dir:
        for run in (1, 2):
            subprocess.run([game, "--headless", "--frames", "5", "--data-dir", data_dir], check=True)
            stats = use_stats(data_dir)
            if stats.get("stats_boot_count") != run:
                print(f"FAIL: after run {run} stats_boot_count is {stats.get('stats_boot_count')!r}")
                return 1
        if stats.get("current_install_version") != "0.0.1.0" or stats.get("stats_boot_count_this_version") != 1:
            print(f"FAIL: unexpected version statistics {stats!r}")
            return 1
    print("boot count: OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
