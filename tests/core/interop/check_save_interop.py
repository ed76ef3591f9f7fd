#!/usr/bin/env python3
"""Checks the save store's on-disk form with Python's own json, base64 and gzip modules, in both directions."""
import base64
import gzip
import json
import os
import struct
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def expect(actual, expected, what):
    if actual != expected:
        fail(f"{what}: expected {expected!r}, got {actual!r}")


def read_prefs(data_dir):
    with open(os.path.join(data_dir, "prefs.json"), encoding="utf-8") as f:
        return json.load(f)["entries"]


def decode_bucket(entry):
    expect(entry["type"], "string", "bucket entry type")
    document = json.loads(entry["value"])
    expect(list(document.keys()), ["version", "compressed", "data"], "bucket document members")
    expect(document["version"], "0.0.1.0", "version")
    expect(document["compressed"], True, "compressed")
    return json.loads(gzip.decompress(base64.b64decode(document["data"], validate=True)).decode("utf-8"))


def as_float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def check_written_store(tool, data_dir):
    subprocess.run([tool, "write", data_dir], check=True)
    entries = read_prefs(data_dir)
    submodule = decode_bucket(entries["BUCKET_GAMEPLAYSUBMODULE"])
    expect(submodule["simple_bank_money"], "9007199254740993", "long as decimal text")
    expect(submodule["progress_manager_level"], 42, "int")
    expect(submodule["upgrade_manager_upgradeSpeed"], 3, "sub-key by concatenation")
    expect(submodule["upgrade_purchasedSpeed"], 1, "bool as integer 1")
    expect(as_float32(submodule["progress_reward_current_progressClient"]), as_float32(0.1), "float")
    expect(submodule["current_cosmeticHats"], "Crown \u00e9", "string")
    expect(json.loads(submodule["unlocked_itemsHats"]), {"savedList": ["Crown", "Cap"]}, "list")
    expect(json.loads(submodule["seen_cosmetics"]), {"key": ["Cap", "Crown"], "value": [2, 1]}, "dictionary")
    expect(decode_bucket(entries["Audio"]), {"MUSIC_ENABLED": 0}, "audio bucket")
    for untouched in ("BUCKET_DEVICE", "BUCKET_GAMEPLAY", "BUCKET_HAPTIC_MANAGER"):
        if untouched in entries:
            fail(f"{untouched} was never written and should not be on disk")


def check_foreign_store(tool, data_dir):
    table = {
        "simple_bank_money": "-9007199254740993",
        "progress_manager_level": 7,
        "upgrade_manager_upgradeSpeed": 2,
        "progress_reward_current_progressClient": 0.5,
        "current_cosmeticHats": "Cap",
        "unlocked_itemsHats": json.dumps({"savedList": ["Cap"]}),
    }
    data = base64.b64encode(gzip.compress(json.dumps(table).encode("utf-8"))).decode("ascii")
    # The uncompressed form: a document without "compressed" is the table itself.
    audio = json.dumps({"MUSIC_ENABLED": 0})
    prefs = {
        "format": "pinflow-prefs",
        "version": 1,
        "entries": {
            "BUCKET_GAMEPLAYSUBMODULE": {
                "type": "string",
                "value": json.dumps({"version": "0.0.1.0", "compressed": True, "data": data}),
            },
            "Audio": {"type": "string", "value": audio},
        },
    }
    with open(os.path.join(data_dir, "prefs.json"), "w", encoding="utf-8") as f:
        json.dump(prefs, f)
    result = subprocess.run([tool, "read", data_dir], check=True, capture_output=True, text=True)
    read = json.loads(result.stdout)
    expect(read["simple_bank_money"], -9007199254740993, "long read back")
    expect(read["progress_manager_level"], 7, "int read back")
    expect(read["upgrade_manager_upgradeSpeed"], 2, "sub-key read back")
    expect(read["progress_reward_current_progressClient"], 0.5, "float read back")
    expect(read["current_cosmeticHats"], "Cap", "string read back")
    expect(read["unlocked_itemsHats"], ["Cap"], "list read back")
    expect(read["MUSIC_ENABLED"], False, "uncompressed bucket read back")


def main():
    if len(sys.argv) != 2:
        fail("usage: check_save_interop.py TOOL")
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="pinflow-interop-") as written:
        check_written_store(tool, written)
    with tempfile.TemporaryDirectory(prefix="pinflow-interop-") as foreign:
        check_foreign_store(tool, foreign)
    print("save store interop: OK")


if __name__ == "__main__":
    main()
