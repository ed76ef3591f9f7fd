#!/usr/bin/env python3
"""Plays the browser build in headless Chromium, as a player on a phone would.

Serves the build folder on 127.0.0.1 (a free port), opens index.html in a phone-sized headless Chromium driven
through its DevTools protocol, and checks:
  - the first frame comes (its time and the page's size are reported);
  - a tap with a finger on PLAY starts the level, and a screenshot shows the level;
  - a tap on a pin removes it (the game's console names the pin, the phone buzzes, and the pin slides out) and the
    level's outcome comes (the level-complete screen);
  - sound starts with the first touch and is heard;
  - hiding the page pauses the game and stores the saves; showing it resumes;
  - after a reload, the stored level counter has survived (the next level is loaded);
  - dragging and pinching neither scroll nor zoom the page; the mouse opens the settings pop-up, its sound switch
    turns the sound off and stays off after a reload, and the back gesture closes the pop-up;
  - turned sideways, the game keeps its 9:16 area with bars at the sides;
  - a save file that cannot be read is set aside and the game starts afresh.

Exit status: 0 passed, 1 failed, 77 skipped (no Chromium, or Chromium cannot start here).

Usage: browser_test.py BUILD_DIR [--screenshots DIR]
  PINFLOW_CHROMIUM  the browser to run (default: chromium, chromium-browser or google-chrome on PATH)
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SKIP = 77
# A phone held upright: CSS pixels and device pixels per CSS pixel.
PHONE_WIDTH, PHONE_HEIGHT, PHONE_SCALE = 390, 844, 2
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def first_level_winning_pin():
    """The first pin of the first shipped level's solution, as the level list and that level's data name it."""
    with open(os.path.join(SOURCE_DIR, "src", "game", "flow", "Chunks.cpp"), encoding="utf-8") as f:
        listing = re.search(r'ShippedLevels\(\)\s*\{[^{]*\{\s*"([^"]+)"', f.read())
    if not listing:
        raise RuntimeError("src/game/flow/Chunks.cpp: no level list in Chunks::ShippedLevels")
    scene = os.path.join(SOURCE_DIR, "assets", "scenes", listing.group(1) + ".json")
    with open(scene, encoding="utf-8") as f:
        found = re.search(r'"m_solution"\s*:\s*\[\s*\{\s*"node"\s*:\s*"([^"]+)"', f.read())
    if not found:
        raise RuntimeError("%s: the level names no m_solution" % scene)
    return found.group(1).split("/")[-1]


# The state of the game's audio context (OpenAL's, in the page), and a listener on its output that keeps the
# loudest sample heard in window.pinflowPeak.
AUDIO_STATE = ("(function() { if (typeof AL === 'undefined') return null;"
               " for (var id in AL.contexts) if (AL.contexts[id]) return AL.contexts[id].audioCtx.state;"
               " return null; })()")
AUDIO_EAR = ("(function() { for (var id in AL.contexts) { var c = AL.contexts[id]; if (!c) continue;"
             " var ear = c.audioCtx.createAnalyser(); ear.fftSize = 2048; c.gain.connect(ear);"
             " var samples = new Float32Array(ear.fftSize); window.pinflowPeak = 0;"
             " setInterval(function() { ear.getFloatTimeDomainData(samples);"
             " for (var i = 0; i < samples.length; i++)"
             " window.pinflowPeak = Math.max(window.pinflowPeak, Math.abs(samples[i])); }, 20); } })()")


class Failure(Exception):
    pass


def find_chromium():
    wanted = os.environ.get("PINFLOW_CHROMIUM")
    if wanted:
        return shutil.which(wanted) or (wanted if os.path.isfile(wanted) else None)
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every load reads the build as it is now.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(binary, profile):
    """The browser process and its DevTools address; None (and the reason) when it cannot start."""
    flags = [
        "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--no-default-browser-check",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
        "--autoplay-policy=user-gesture-required", "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
        "--user-data-dir=" + profile, "about:blank",
    ]
    # Chromium's sandbox refuses to run as root; other users keep it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.insert(0, "--no-sandbox")
    process = subprocess.Popen([binary] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = []
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        line = process.stderr.readline()
        if not line:
            if process.poll() is not None:
                break
            continue
        lines.append(line.rstrip())
        found = re.search(r"DevTools listening on (ws://\S+)", line)
        if found:
            # Keep reading its output so the browser never blocks on a full pipe.
            threading.Thread(target=lambda: process.stderr.read(), daemon=True).start()
            return process, found.group(1), None
    process.kill()
    return None, None, "\n".join(lines[-15:]) or "no output"


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.seen = 0

    def command(self, method, params=None, timeout=30.0):
        return self.browser.command(method, params, self.session, timeout)

    def evaluate(self, expression, timeout=30.0):
        result = self.command("Runtime.evaluate", {"expression": expression, "returnByValue": True}, timeout)
        if "exceptionDetails" in result:
            raise Failure("the page could not evaluate %s: %s" % (expression, result["exceptionDetails"]))
        return result.get("result", {}).get("value")

    def console_lines(self):
        lines = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            if event["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]))
            elif event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                lines.append("Uncaught: " + details.get("exception", {}).get("description", details.get("text", "")))
        return lines

    def wait_for_line(self, pattern, timeout, after=0):
        """The first console line from index `after` on that matches `pattern`, and its index."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            lines = self.console_lines()
            for index in range(after, len(lines)):
                if regex.search(lines[index]):
                    return lines[index], index
            crashed = [line for line in lines[after:] if line.startswith("Uncaught") or "Aborted(" in line]
            if crashed:
                raise Failure("the game stopped: " + crashed[0])
            if time.monotonic() > deadline:
                raise Failure("no console line matching %r within %.0f s; the last lines:\n  %s"
                              % (pattern, timeout, "\n  ".join(lines[-25:])))
            self.browser.pump(0.1)

    def tap(self, x, y):
        """A finger down and up at (x, y) in CSS pixels, a frame or so apart."""
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.command("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.browser.pump(0.1)
        self.command("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y):
        """The mouse moved to (x, y), pressed and released."""
        for kind, button in (("mouseMoved", "none"), ("mousePressed", "left"), ("mouseReleased", "left")):
            self.command("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button, "clickCount": 1})
            self.browser.pump(0.05)

    def touch_path(self, fingers, steps=8):
        """Fingers dragged along straight lines: `fingers` is a list of ((x0, y0), (x1, y1))."""
        def points(t):
            return [{"x": a[0] + (b[0] - a[0]) * t, "y": a[1] + (b[1] - a[1]) * t, "id": i + 1}
                    for i, (a, b) in enumerate(fingers)]
        self.command("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": points(0)})
        for step in range(1, steps + 1):
            self.browser.pump(0.03)
            self.command("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": points(step / steps)})
        self.command("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def frame_rate(self, seconds=2.0):
        """How often the page draws (requestAnimationFrame) over `seconds`, and the milliseconds of script (the
        game's frame in WebAssembly, and the page's) in each of those frames."""
        def script_seconds():
            metrics = self.command("Performance.getMetrics")["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "ScriptDuration")
        self.command("Performance.enable")
        self.evaluate("window.pinflowFrames = 0; (function count() { window.pinflowFrames++;"
                      " requestAnimationFrame(count); })()")
        script = script_seconds()
        self.browser.pump(seconds)
        frames = self.evaluate("window.pinflowFrames")
        script = script_seconds() - script
        self.command("Performance.disable")
        return frames / seconds, 1000.0 * script / max(frames, 1)

    def find(self, name):
        """Where the game shows `name` now, in CSS pixels, or None."""
        where = self.evaluate("Module.pinflowLocate(%s)" % json.dumps(name))
        return (where["x"], where["y"]) if where else None

    def locate(self, name, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            where = self.find(name)
            if where:
                return where
            if time.monotonic() > deadline:
                raise Failure("the game shows nothing named %s" % name)
            self.browser.pump(0.2)

    def screenshot(self, path):
        data = base64.b64decode(self.command("Page.captureScreenshot", {"format": "png"})["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data


def png_pixels(data):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, chunks, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack("!I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack("!IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise Failure("unexpected screenshot format")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def game_area(rows):
    """The box (left, top, right, bottom) of what is not the page's background, which fills the corners."""
    height, width = len(rows), len(rows[0])
    bar = rows[0][0]
    xs, ys = [], []
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            if rows[y][x] != bar:
                xs.append(x)
                ys.append(y)
    if not xs:
        raise Failure("the screenshot shows only the page's background")
    return min(xs), min(ys), max(xs), max(ys)


def check_level_shows(data, portrait=True):
    """The level fills a 9:16 game area with bars beside or above it, and shows a scene of many colours."""
    width, height, rows = png_pixels(data)
    left, top, right, bottom = game_area(rows)
    area_width, area_height = right - left + 4, bottom - top + 4
    fills = area_width >= width * 0.95 if portrait else area_height >= height * 0.95
    if not fills or abs(area_width * 16 / 9 - area_height) > area_height * 0.05:
        raise Failure("the game area is %dx%d in a %dx%d page, not a 9:16 area filling it" % (area_width, area_height,
                                                                                              width, height))
    colours = set()
    for y in range(top + area_height // 8, bottom - area_height // 8, 8):
        for x in range(left, right, 8):
            r, g, b = rows[y][x]
            colours.add((r // 32, g // 32, b // 32))
    if len(colours) < 12:
        raise Failure("the game area shows only %d colours: no level is drawn" % len(colours))
    return area_width, area_height, len(colours)


def stored_values(page):
    """Every value of the save buckets as the browser keeps them (its copy of prefs.json, one character a byte)."""
    kept = page.evaluate("localStorage.getItem('pinflow:/data/prefs.json')")
    values = {}
    if not kept:
        return values
    text = kept.encode("latin-1").decode("utf-8")
    for entry in json.loads(text).get("entries", {}).values():
        if entry.get("type") != "string":
            continue
        try:
            bucket = json.loads(entry["value"])
        except ValueError:
            continue
        if not isinstance(bucket, dict):
            continue
        if bucket.get("compressed"):
            bucket = json.loads(gzip.decompress(base64.b64decode(bucket["data"])).decode())
        values.update(bucket)
    return values


def stored_level(page):
    return stored_values(page).get("progress_manager_level")


def page_size(folder):
    total = 0
    for name in sorted(os.listdir(folder)):
        if name.startswith("index."):
            with open(os.path.join(folder, name), "rb") as f:
                total += len(gzip.compress(f.read(), 9))
    return total


def run(args, page, url):
    started = time.monotonic()
    page.command("Page.navigate", {"url": url})
    line, _ = page.wait_for_line(r"First frame drawn (\d+) ms", 90)
    first_frame_ms = int(re.search(r"(\d+) ms", line).group(1))
    print("first frame after %d ms (%.1f s with the browser's start); page %.2f MB compressed"
          % (first_frame_ms, time.monotonic() - started, page_size(args.build) / 1e6))

    start_level = stored_level(page)
    page.wait_for_line(r"^Level loaded: 1$", 30)
    if args.screenshots:
        page.screenshot(os.path.join(args.screenshots, "start.png"))
    # Browsers keep sound off until the first touch (a headless one may not): as a phone's would, the context
    # waits suspended, and the touch on PLAY must start it.
    page.evaluate("(function() { for (var id in AL.contexts) if (AL.contexts[id]) AL.contexts[id].audioCtx.suspend();"
                  " })()")
    page.browser.pump(0.3)
    if page.evaluate(AUDIO_STATE) != "suspended":
        raise Failure("the audio is %s, not waiting for a touch" % page.evaluate(AUDIO_STATE))
    page.evaluate(AUDIO_EAR)
    x, y = page.locate("PlayButton")
    mark = len(page.console_lines())
    page.tap(x, y)
    page.wait_for_line(r"^Game started$", 15, mark)
    page.browser.pump(0.5)
    shot = page.screenshot(os.path.join(args.screenshots, "level.png") if args.screenshots else None)
    print("the level shows: a %dx%d game area with %d colours" % check_level_shows(shot))
    heard = page.evaluate("window.pinflowPeak")
    if page.evaluate(AUDIO_STATE) != "running" or not heard or heard < 0.001:
        raise Failure("no sound after the first touch (audio %s, peak %s)" % (page.evaluate(AUDIO_STATE), heard))
    print("sound plays after the first touch (peak %.3f)" % heard)

    # The phone's motor, as the page sees it: every buzz the game asks for is kept.
    page.evaluate("window.pinflowBuzzes = []; navigator.vibrate = function(ms) { pinflowBuzzes.push(ms); return true; }")
    winning_pin = first_level_winning_pin()
    before = page.locate(winning_pin)
    mark = len(page.console_lines())
    page.tap(*before)
    page.wait_for_line(r"^%s$" % re.escape(winning_pin), 10, mark)
    buzzes = page.evaluate("window.pinflowBuzzes")
    if not buzzes:
        raise Failure("pulling the pin did not buzz the phone")
    page.browser.pump(1.5)
    after = page.find(winning_pin)
    if after and abs(after[0] - before[0]) + abs(after[1] - before[1]) < 10:
        raise Failure("the pin did not move out: %s then %s" % (before, after))
    print("the pin at (%.0f, %.0f) slid out with a %d ms buzz" % (before + (buzzes[0],)))
    print("%.0f frames a second in headless Chromium while the lava pours, %.1f ms of script a frame"
          % page.frame_rate())
    page.wait_for_line(r"^Screen: LevelComplete", 20, mark)
    summary = page.evaluate("Module.pinflowSummary()")
    if summary.get("levelComplete") != 1:
        raise Failure("the level's outcome was not a win: %s" % summary)
    page.wait_for_line(r"^Level loaded: 2$", 20, mark)
    # NEXT pops in after the screen's minimum time.
    page.browser.pump(2.0)
    if args.screenshots:
        page.screenshot(os.path.join(args.screenshots, "complete.png"))
    mark = len(page.console_lines())
    page.tap(*page.locate("NextButton"))
    page.wait_for_line(r"^Screen: StartScreen$", 20, mark)
    print("the level was won; NEXT leads to level 2")

    # A hidden page pauses the game, which stores the saves; showing it again resumes.
    hide_and_show(page)
    level = stored_level(page)
    if level is None or level == start_level:
        raise Failure("the store holds level %s after the win (it held %s before)" % (level, start_level))
    print("hiding the page paused the game and stored level counter %d" % level)

    reload(page, level)
    print("after a reload the game loads level %d from the stored counter" % (level + 1))

    # Dragging or pinching the page neither scrolls nor zooms it.
    page.touch_path([((195, 700), (195, 150))])
    page.touch_path([((180, 420), (60, 420)), ((210, 420), (330, 420))])
    page.browser.pump(0.3)
    moved = page.evaluate("[window.scrollX, window.scrollY, window.visualViewport ? visualViewport.scale : 1]")
    if moved != [0, 0, 1]:
        raise Failure("the page scrolled or zoomed: scroll (%s, %s), scale %s" % tuple(moved))
    print("dragging and pinching neither scroll nor zoom the page")

    # The settings pop-up, opened with the mouse: its sound switch, and the back gesture closing it.
    page.click(*page.locate("SettingsButton"))
    wait_for_summary(page, "popUps", 1)
    page.browser.pump(0.8)
    page.tap(*page.locate("SoundToggle"))
    page.browser.pump(0.3)
    page.evaluate("history.back()")
    wait_for_summary(page, "popUps", 0)
    print("the settings pop-up opened with a click, switched the sound off and closed with the back gesture")

    # Turned sideways, the game keeps its 9:16 area with bars at the sides.
    page.command("Emulation.setDeviceMetricsOverride", {
        "width": PHONE_HEIGHT, "height": PHONE_WIDTH, "deviceScaleFactor": PHONE_SCALE, "mobile": True})
    page.browser.pump(0.8)
    shot = page.screenshot(os.path.join(args.screenshots, "landscape.png") if args.screenshots else None)
    print("turned sideways: a %dx%d game area with %d colours" % check_level_shows(shot, portrait=False))
    page.command("Emulation.setDeviceMetricsOverride", {
        "width": PHONE_WIDTH, "height": PHONE_HEIGHT, "deviceScaleFactor": PHONE_SCALE, "mobile": True})

    # Closing or reloading the page saves as hiding it does, before the page is gone.
    reload(page, level)
    # Saved again from what the reloaded game holds: the switch was read back, not merely left in the storage.
    hide_and_show(page)
    if stored_values(page).get("SFX_ENABLED") not in (False, 0):
        raise Failure("the sound switch was not kept: %s" % stored_values(page).get("SFX_ENABLED"))
    print("the sound switch, saved as the page reloaded, stays off in the reloaded game")

    # A save file that cannot be read is set aside and the game starts afresh. The page saves as it goes, so the
    # broken copy is put in the browser's storage as the next page begins, before the game reads it.
    spoil = page.command("Page.addScriptToEvaluateOnNewDocument", {
        "source": "localStorage.setItem('pinflow:/data/prefs.json', '{ not json')"})["identifier"]
    mark = len(page.console_lines())
    page.command("Page.reload", {"ignoreCache": True})
    page.wait_for_line(r"First frame drawn", 90, mark)
    page.command("Page.removeScriptToEvaluateOnNewDocument", {"identifier": spoil})
    page.wait_for_line(r"could not be read .* moved to .*prefs\.json\.corrupt-1", 90, mark)
    page.wait_for_line(r"^Level loaded: 1$", 30, mark)
    if not page.evaluate("FS.analyzePath('/data/prefs.json.corrupt-1').exists"):
        raise Failure("the unreadable save was not kept beside the new one")
    if page.evaluate("localStorage.getItem('pinflow:/data/prefs.json.corrupt-1')") != "{ not json":
        raise Failure("the browser's storage does not keep the unreadable save beside the new one")
    print("an unreadable save is set aside and the game starts at level 1")


def wait_for_summary(page, key, value, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        summary = page.evaluate("Module.pinflowSummary()")
        if summary.get(key) == value:
            return
        if time.monotonic() > deadline:
            raise Failure("the summary's %s stays %s, not %s" % (key, summary.get(key), value))
        page.browser.pump(0.1)


def hide_and_show(page):
    """Hides the page, which pauses the game and stores the saves, and shows it again."""
    mark = len(page.console_lines())
    page.evaluate("Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                  "document.dispatchEvent(new Event('visibilitychange'))")
    page.wait_for_line(r"^App paused$", 5, mark)
    page.wait_for_line(r"^Saves stored in the browser$", 10, mark)
    mark = len(page.console_lines())
    page.evaluate("Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});"
                  "document.dispatchEvent(new Event('visibilitychange'))")
    page.wait_for_line(r"^App resumed$", 5, mark)


def reload(page, level):
    mark = len(page.console_lines())
    page.command("Page.reload", {"ignoreCache": True})
    page.wait_for_line(r"First frame drawn", 90, mark)
    page.wait_for_line(r"^Level loaded: %d$" % (level + 1), 30, mark)
    if stored_level(page) != level:
        raise Failure("after the reload the store holds level %s, not %s" % (stored_level(page), level))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the folder holding index.html")
    parser.add_argument("--screenshots", help="where to keep the screenshots taken")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.build, "index.html")):
        print("browser test: no %s/index.html; build it with scripts/build-web" % args.build)
        return 1
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)

    binary = find_chromium()
    if not binary:
        print("browser test skipped: no Chromium found (install the chromium package or set PINFLOW_CHROMIUM)")
        return SKIP
    server = serve(args.build)
    profile = tempfile.mkdtemp(prefix="pinflow-chromium-")
    process = None
    try:
        process, ws_url, reason = start_chromium(binary, profile)
        if not process:
            print("browser test skipped: %s cannot start here:\n%s" % (binary, reason))
            return SKIP
        browser = cdp.Browser(ws_url)
        target = browser.command("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.command("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(browser, session)
        page.command("Emulation.setDeviceMetricsOverride", {
            "width": PHONE_WIDTH, "height": PHONE_HEIGHT, "deviceScaleFactor": PHONE_SCALE, "mobile": True})
        page.command("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.command("Runtime.enable")
        page.command("Page.enable")
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
        try:
            run(args, page, url)
        except (Failure, cdp.ProtocolError) as failure:
            print("browser test failed: %s" % failure)
            return 1
        print("browser test passed")
        return 0
    finally:
        if process:
            process.kill()
            process.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
