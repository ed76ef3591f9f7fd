#!/usr/bin/env python3
"""Runs pinflow on one bad input after another, as a player or a designer could hand it over: options, replays,
data files, project settings, stored values and preference files. Each row checks the exit code (0 for a game
that must start anyway, 1 for data, 2 for an option or a replay), that the message names what was wrong and
where, and that nothing saved before the run was lost.

usage: bad_inputs.py PINFLOW ASSETS_DIR WORK_DIR"""
import base64
import gzip
import json
import os
import re
import shutil
import subprocess
import sys

# What every row starts from: a player on the second level with money in the bank.
SAVED_LEVEL = 1
SAVED_MONEY = "250"
BUCKET = "BUCKET_GAMEPLAYSUBMODULE"


def bucket_entry(table):
    data = base64.b64encode(gzip.compress(json.dumps(table).encode("utf-8"))).decode("ascii")
    return json.dumps({"version": "0.0.1.0", "compressed": True, "data": data})


def prefs_file(entries):
    return json.dumps({"format": "pinflow-prefs", "version": 1, "entries": entries}, indent=2) + "\n"


def saved_prefs(level=SAVED_LEVEL):
    table = {"progress_manager_level": level, "progress_manager_stage": 0, "simple_bank_money": SAVED_MONEY}
    return prefs_file({BUCKET: {"type": "string", "value": bucket_entry(table)},
                       "current_xp": {"type": "int", "value": 40}})


def read_progress(path):
    """The saved level and money in a preference file."""
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)["entries"]
    document = json.loads(entries[BUCKET]["value"])
    table = json.loads(gzip.decompress(base64.b64decode(document["data"])).decode("utf-8"))
    return table.get("progress_manager_level"), table.get("simple_bank_money"), entries["current_xp"]["value"]


def nested(open_, inner, close, depth):
    return open_ * depth + inner + close * depth


class Assets:
    """A copy of the shipped assets that rows may change for one run."""

    def __init__(self, source, root):
        self.root = root
        shutil.rmtree(root, ignore_errors=True)
        shutil.copytree(source, root)
        self.originals = {}

    def json(self, relative):
        with open(os.path.join(self.root, relative), encoding="utf-8") as f:
            return json.load(f)

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        if relative not in self.originals:
            with open(path, "rb") as f:
                self.originals[relative] = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def edit(self, relative, change):
        document = self.json(relative)
        change(document)
        self.write(relative, json.dumps(document))

    def restore(self):
        for relative, data in self.originals.items():
            with open(os.path.join(self.root, relative), "wb") as f:
                f.write(data)
        self.originals = {}


def set_path(path, value):
    """A change that sets document[path[0]][path[1]]... to value."""
    def change(document):
        target = document
        for key in path[:-1]:
            target = target[key]
        target[path[-1]] = value
    return change


def first_node(scene, name):
    for node in scene["nodes"]:
        if node.get("name") == name:
            return node
    raise KeyError(name)


def main():
    game, source_assets, work = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(work, exist_ok=True)
    assets = Assets(source_assets, os.path.join(work, "assets"))
    data_dir = os.path.join(work, "saves")
    replay = os.path.join(work, "replay.json")
    home = os.path.join(work, "home")
    start_play = json.dumps({"events": [{"seconds": 0.1, "action": "tap", "target": "PlayButton"}],
                             "endSeconds": 1})

    def with_scene_node(scene, key, value):
        """A change to the root node of a one-root scene (the levels) or to its node `key[0]`."""
        def change(document):
            node = document["nodes"][0]
            if isinstance(key, tuple):
                node = first_node(document, key[0])
            node[key[1] if isinstance(key, tuple) else key] = value
        return lambda: assets.edit(f"scenes/{scene}.json", change)

    def progress_is(level):
        def check():
            found = read_progress(os.path.join(data_dir, "prefs.json"))
            return None if found == (level, SAVED_MONEY, 40) else f"saved progress is {found}"
        return check

    def text_kept(text):
        """The stored text is still on disk: set aside beside the store, or kept inside it."""
        def check():
            for n in os.listdir(data_dir):
                with open(os.path.join(data_dir, n), encoding="utf-8") as f:
                    content = f.read()
                if content == text or json.dumps(text)[1:-1] in content:
                    return None
            return "the stored text is gone"
        return check

    def row(name, args, code, message, setup=None, replay_text=None, stored=None, kept=None):
        return dict(name=name, args=args, code=code, message=message, setup=setup, replay=replay_text,
                    stored=stored if stored is not None else saved_prefs(), kept=kept or progress_is(SAVED_LEVEL))

    headless_replay = ["--headless", "--replay", "REPLAY"]
    with open(os.path.join(source_assets, "project.json"), encoding="utf-8") as f:
        shipped_scenes = json.load(f)["scenes"]
    # The player closes the information pop-up, then starts the level.
    read_the_message_then_play = json.dumps({"events": [{"seconds": 0.3, "action": "tap", "target": "OkButton"},
                                                        {"seconds": 1.5, "action": "tap", "target": "PlayButton"}],
                                             "endSeconds": 2})
    entry_not_a_table = "[1, 2, 3]"
    rows = [
        # Options.
        row("seconds not a number", ["--headless", "--seconds", "nan"], 2,
            r'--seconds: expected a number of seconds, got "nan"'),
        row("infinite seconds", ["--headless", "--seconds", "inf"], 2,
            r'--seconds: expected a number of seconds, got "inf"'),
        row("empty data folder", ["--headless", "--frames", "2", "--data-dir", ""], 2,
            r"--data-dir needs a value, got an empty one"),
        row("empty scene", ["--headless", "--frames", "2", "--scene", ""], 2, r"--scene needs a value, got an empty one"),
        row("scene not in the assets", ["--headless", "--frames", "2", "--scene", "Nowhere"], 2,
            r'no scene named "Nowhere"'),
        row("assets folder that is not there", ["--headless", "--frames", "2", "--assets", "/nonexistent/assets"], 2,
            r'--assets: no assets folder at "/nonexistent/assets"'),
        row("log file that cannot be written", ["--headless", "--frames", "30", "--log-file", "/dev/full"], 2,
            r'--log-file: cannot write "/dev/full": No space left on device'),
        row("log file in a missing folder", ["--headless", "--frames", "2", "--log-file", "/nonexistent/run.log"], 2,
            r'--log-file: cannot write "/nonexistent/run.log": No such file or directory'),
        # Replays.
        row("replay target not text", headless_replay, 2,
            r"replay.json: event 0: field 'target': expected text, found a number",
            replay_text='{"events": [{"frame": 1, "action": "tap", "target": 5}]}'),
        row("replay key state not a boolean", headless_replay, 2,
            r"replay.json: event 0: field 'down': expected true or false, found a number",
            replay_text='{"events": [{"frame": 1, "action": "key", "key": "A", "down": 1}]}'),
        row("replay nested 100,000 deep", headless_replay, 2, r"replay.json: nests deeper than 128 levels",
            replay_text='{"events": ' + nested("[", "", "]", 100000) + "}"),
        row("replay with a negative end frame", headless_replay, 2,
            r"replay.json: field 'endFrame': expected a whole number of frames from 0 to 1000000000, found -5",
            replay_text='{"events": [], "endFrame": -5}'),
        row("replay event before the first frame", headless_replay, 2,
            r"replay.json: event 0: field 'frame': .*the first frame is 1",
            replay_text='{"events": [{"frame": 0, "action": "tap", "target": "PlayButton"}]}'),
        row("replay that is not JSON", headless_replay, 2, r"replay.json: invalid JSON at byte",
            replay_text='{"events": ['),
        row("replay that is not there", ["--headless", "--replay", "/nonexistent/replay.json"], 2,
            r"/nonexistent/replay.json: cannot be opened"),
        # Data files, through --validate.
        row("scene node name not text", ["--validate"], 1,
            r"scenes/Final01.json: field 'name': expected a node name, found a number",
            setup=with_scene_node("Final01", "name", 5)),
        row("template node name not text", ["--validate"], 1,
            r"Resources/Prefabs/Gameplay/Coin.json: field 'name': expected a node name, found a list",
            setup=lambda: assets.edit("Resources/Prefabs/Gameplay/Coin.json", set_path(["name"], ["Coin"]))),
        row("scene nested 10,000 deep", ["--validate"], 1, r"scenes/Template.json: nests deeper than 128 levels",
            setup=lambda: assets.write("scenes/Template.json", '{"name": "Template", "nodes": [' +
                                       nested('{"name": "N", "children": [', '{"name": "Leaf"}', "]}", 10000) + "]}")),
        row("position past the float range", ["--validate"], 1,
            r"scenes/Final02.json: node 'Final02', field 'position': the number 1e\+308 is out of range for this field",
            setup=with_scene_node("Final02", "position", [0, 1e308, 0])),
        row("scale far past any level", ["--validate"], 1,
            r"scenes/Final02.json: node 'Final02', field 'scale': x must be from -10000 to 10000, found 1000000000",
            setup=with_scene_node("Final02", "scale", [1e9, 1, 1])),
        row("rotation past the float range", ["--validate"], 1,
            r"scenes/Final03.json: node 'Final03', field 'rotation': the number 1e\+308 is out of range",
            setup=with_scene_node("Final03", "rotation", [0, 0, 1e308])),
        row("negative collider size", ["--validate"], 1,
            r"Resources/Prefabs/Gameplay/Wall.json: node 'Wall', component 'BoxCollider', field 'm_size': "
            r"y must be from 0 to 100000, found -1",
            setup=lambda: assets.edit("Resources/Prefabs/Gameplay/Wall.json",
                                      set_path(["components", 0, "m_size"], [1, -1, 1]))),
        row("infinite collider size", ["--validate"], 1,
            r"Resources/Prefabs/Gameplay/Wall.json: node 'Wall', component 'BoxCollider', field 'm_size': "
            r"the number 1e\+39 is out of range for this field",
            setup=lambda: assets.edit("Resources/Prefabs/Gameplay/Wall.json",
                                      set_path(["components", 0, "m_size"], [1, 1e39, 1]))),
        row("emitter that makes no particles", ["--validate"], 1,
            r"Resources/Prefabs/Gameplay/Water.json: node 'Water', component 'FluidEmitter', field 'm_size': "
            r"x must be above 0 and at most 100000, found 0",
            setup=lambda: assets.edit("Resources/Prefabs/Gameplay/Water.json",
                                      set_path(["components", 0, "m_size"], [0, 1]))),
        row("negative viscosity", ["--validate"], 1,
            r"FluidHolder.json: node 'Fluid', component 'FluidSolver', field 'm_materials\[1\].viscosity': "
            r"must be at least 0, found -1",
            setup=lambda: assets.edit("Resources/Prefabs/Gameplay/FluidHolder.json",
                                      lambda d: d["components"][0]["m_materials"][1]
                                      .__setitem__("viscosity", -1))),
        row("zero density", ["--validate"], 1,
            r"FluidHolder.json: node 'Fluid', component 'FluidSolver', field 'm_materials\[0\].density': "
            r"must be above 0, found 0",
            setup=lambda: assets.edit("Resources/Prefabs/Gameplay/FluidHolder.json",
                                      lambda d: d["components"][0]["m_materials"][0]
                                      .__setitem__("density", 0))),
        row("build list naming a scene that is not there", ["--validate"], 1,
            r"project.json: field 'scenes\[%d\]': no scene file \"scenes/Final99.json\"" % len(shipped_scenes),
            setup=lambda: assets.edit("project.json", lambda d: d["scenes"].append("Final99"))),
        row("no physics step per frame", ["--validate"], 1,
            r"project.json: field 'time.maximumStepsPerFrame': must be at least 1",
            setup=lambda: assets.edit("project.json", set_path(["time", "maximumStepsPerFrame"], 0))),
        row("project tags not a list", ["--headless", "--frames", "2"], 1,
            r"project.json: field 'tags': expected a list, found a string",
            setup=lambda: assets.edit("project.json", set_path(["tags"], "Person"))),
        row("start scene that fails to load", ["--headless", "--frames", "5"], 1,
            r"Scene 'MainScene' failed to load: scenes/MainScene.json: node 'Canvas', field 'tag': expected a tag",
            setup=with_scene_node("MainScene", ("Canvas", "tag"), False)),
        # Stored values: the game starts normally.
        row("stored level below zero", headless_replay + ["--summary"], 0,
            (r"the stored level -1 is below zero; starting from 0", r'"level":0,'),
            replay_text=start_play, stored=saved_prefs(-1), kept=progress_is(-1)),
        row("stored level at the top of the range", headless_replay + ["--summary"], 0, r'"level":2147483647,',
            replay_text=start_play, stored=saved_prefs(2147483647), kept=progress_is(2147483647)),
        row("preference file nested 100,000 deep", ["--headless", "--frames", "5"], 0,
            r"could not be read \(not valid JSON: nests deeper than 128 levels\); it was moved to",
            stored='{"format": "pinflow-prefs", "version": 1, "entries": ' + nested("[", "", "]", 100000) + "}",
            kept=lambda: text_kept(rows_stored["preference file nested 100,000 deep"])()),
        row("preference entry of the wrong type", ["--headless", "--frames", "5"], 0,
            r'entry \"current_xp\" is not a 32-bit integer\); it was moved to',
            stored=prefs_file({"current_xp": {"type": "int", "value": "forty"}}),
            kept=lambda: text_kept(rows_stored["preference entry of the wrong type"])()),
        row("bucket that is not a table", ["--headless", "--frames", "5"], 0,
            r'could not be loaded \(the entry is not a JSON table\); it starts empty and the unreadable entry was kept',
            stored=prefs_file({BUCKET: {"type": "string", "value": entry_not_a_table}}),
            kept=text_kept(entry_not_a_table)),
        # A level that fails to load in play: the player is told and plays the level before it.
        row("level that fails to load in play", headless_replay + ["--summary"], 0,
            (r"Level 2 failed to load: scenes/Final01.json: node 'Final01', field 'position'(.|\n)*"
             r"Playing level 1 in its place(.|\n)*Game started", r'"level":1,.*"screen":"GameScreen".*"popUpsShown":1'),
            setup=with_scene_node("Final01", "position", [0, 1e308, 0]), replay_text=read_the_message_then_play),
    ]
    rows_stored = {r["name"]: r["stored"] for r in rows}

    failures = 0
    for r in rows:
        shutil.rmtree(data_dir, ignore_errors=True)
        os.makedirs(data_dir)
        with open(os.path.join(data_dir, "prefs.json"), "w", encoding="utf-8") as f:
            f.write(r["stored"])
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        if r["replay"] is not None:
            with open(replay, "w", encoding="utf-8") as f:
                f.write(r["replay"])
        if r["setup"]:
            r["setup"]()
        command = [game, "--assets", assets.root]
        command += [replay if a == "REPLAY" else a for a in r["args"]]
        if "--data-dir" not in r["args"]:
            command += ["--data-dir", data_dir]
        # A refused --data-dir must not fall back to the user's folder: HOME points at an empty one here.
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "share"), ALSOFT_DRIVERS="null")
        env.pop("PINFLOW_DATA_DIR", None)
        run = subprocess.run(command, capture_output=True, text=True, env=env, timeout=120)
        assets.restore()
        output = run.stdout + run.stderr
        problems = []
        if run.returncode != r["code"]:
            problems.append(f"exit code {run.returncode}, expected {r['code']}")
        for message in r["message"] if isinstance(r["message"], tuple) else (r["message"],):
            if not re.search(message, output):
                problems.append(f"no message matching {message!r}")
        if os.listdir(home):
            problems.append(f"wrote into the user's folder: {os.listdir(home)}")
        # Nothing saved is lost: the saved progress is still in the store, or what was stored is kept beside it.
        try:
            lost = r["kept"]()
        except (OSError, KeyError, ValueError) as e:
            lost = f"saved data unreadable: {e}"
        if lost:
            problems.append(lost)
        print(f"{r['name']}: " + ("ok" if not problems else "FAIL: " + "; ".join(problems)))
        if problems:
            failures += 1
            print("  " + output.strip()[-3000:].replace("\n", "\n  "))
    print(f"{len(rows) - failures} of {len(rows)} bad inputs handled")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
