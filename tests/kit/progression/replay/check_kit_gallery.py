"""Plays the kit gallery's progression rows headless from an empty save folder and checks what they report.

Usage: check_kit_gallery.py PINFLOW REPLAY WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path


def run(pinflow, data_dir, log_file, *extra):
    command = [pinflow, "--headless", "--scene", "KitGallery", "--data-dir", str(data_dir), "--summary",
               "--log-file", str(log_file), *extra]
    # Numbers are checked as the default culture (en-US) shows them.
    environment = dict(os.environ, LC_ALL="C")
    done = subprocess.run(command, capture_output=True, text=True, timeout=300, env=environment)
    if done.returncode != 0:
        sys.exit(f"pinflow failed ({done.returncode}): {done.stderr}")
    summary = json.loads(done.stdout.strip().splitlines()[-1])
    return summary, Path(log_file).read_text().splitlines()


def expect(what, actual, wanted, problems):
    if actual != wanted:
        problems.append(f"{what}: expected {wanted!r}, got {actual!r}")


def main():
    pinflow, replay, work = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    data = work / "data"
    problems = []

    summary, log = run(pinflow, data, work / "first.log", "--replay", replay)
    # 390 earned, spent and paid for time away, and 20 of the level-up's reward.
    expect("money", summary.get("money"), 410, problems)
    expect("upgrade levels", summary.get("upgradeLevels"), {"Speed": 1, "Idle Income": 0}, problems)
    expect("experience level", summary.get("xpLevel"), 2, problems)
    expect("best score", summary.get("bestScore"), 30, problems)
    expect("equipped", summary.get("equipped"), "cap", problems)
    expect("progress reward", summary.get("progressReward"), "PopupNotShown", problems)
    expect("labels", summary.get("labels"), {
        "CoinLabel": "$410", "Level": "Level 2", "Cost": "$150", "Value": "$2.5/min", "LevelLabel": "Lv 2 ",
        "GemsLabel": "Gems 1,500", "ScoreLabel": "0pts", "BestLabel": "30pts", "RunScore": "30pts", "EquippedLabel": "Wearing Cap",
        "ResultLabel": "No pop-up: progress rewards are switched off in this game"}, problems)
    for line in ["Social SDK: app activation", "Analytics SDK: initialise",
                 "Kit gallery: spending 250 succeeded, balance 50", "Kit gallery: spending 250 was refused, balance 50",
                 "Kit gallery: upgrade Speed to level 1", "Kit gallery: experience level 2, reward 20",
                 "Kit gallery: unlocked crown", "Kit gallery: wearing crown", "Kit gallery: wearing cap",
                 "Kit gallery: progress reward PopupNotShown", "Kit gallery: away for 10800 s",
                 "Kit gallery: money 410"]:
        if line not in log:
            problems.append(f"log lacks {line!r}")
    if any("error" in line.lower() for line in log):
        problems.append("log has errors: " + "; ".join(l for l in log if "error" in l.lower()))

    # A second launch finds what the first one saved.
    summary, _ = run(pinflow, data, work / "second.log", "--frames", "5")
    expect("money after relaunch", summary.get("money"), 410, problems)
    expect("levels after relaunch", summary.get("upgradeLevels"), {"Speed": 1, "Idle Income": 0}, problems)
    expect("experience after relaunch", summary.get("xpLevel"), 2, problems)

    if problems:
        sys.exit("\n".join(problems))
    print("kit gallery progression replay: ok")


if __name__ == "__main__":
    main()
