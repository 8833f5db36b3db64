#!/usr/bin/env python3
"""Plays random input on random, partly hostile content folders through roseheart-preview, and
checks what every run must hold whatever the folder and the input:

- the preview finishes in time, with status 0 and nothing on standard error (no crash and no
  sanitizer report), and its log ends with `end`;
- at most one message box is open at a time, and there is no run-time error box;
- every message box follows a click on its own rose, with that rose's message or the closing
  wish: at once, or while the opening sequence runs no later than one step's wait after it;
- the show ends only by the menu's item, or by Esc once the heart is complete, and an Esc then
  with nothing open does end it;
- the highlight lights one rose at a time and goes round the heart in order.

Each run is made from its own seed. A failing run prints its seed, keeps its folder, and prints
the shortest input that still fails the same way, in the preview's input format.

usage: soak.py --preview PATH [--runs N] [--seed S | --fresh] [--keep DIR] [--time-limit SEC]
"""

import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
SAMPLE = os.path.join(SOURCE, "sample", "Default")
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from show_content import rose_positions  # noqa: E402  (where the show puts each rose)

SCREENS = [(640, 480), (800, 600), (1024, 768)]
ROSE = 100
BLOCK = 24  # the side of the opaque square in the middle of the soak's own rose pictures
NORMAL, FOCUS, KEY = (0x30, 0x40, 0xC0), (0xF0, 0xD0, 0x00), (0xFF, 0x00, 0xFF)
WISH_TITLE = "Love"
POPUP_OFFSET = 3  # the popup menu's corner lies this far right of and below the pointer
MENU_ITEM = (2, 2, 96, 22)  # the menu's one item inside the popup, at the narrowest popup


class Failure(Exception):
    """A run broke an invariant; `kind` names which, so that a shorter input can be compared."""

    def __init__(self, kind, detail):
        super().__init__("%s: %s" % (kind, detail))
        self.kind = kind


def c_string(header, name):
    """The bytes of a C string constant of the show's own headers."""
    with open(os.path.join(SOURCE, header), encoding="utf-8") as f:
        body = re.search(name + r"\[\] =\s*((?:\"[^\"]*\"\s*)+);", f.read()).group(1)
    literal = "".join(re.findall(r"\"([^\"]*)\"", body))
    return re.sub(r"\\x([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), literal).encode(
        "latin-1")


WISH_HEX = c_string("content/show_literals.h", "kClosingWish").hex()


def bmp(pixel_at, size=ROSE):
    """A bottom-up 24-bit BMP, pixel_at(x, y) giving (R, G, B)."""
    rows = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b = pixel_at(x, y)
            rows += bytes((b, g, r))
    header = b"BM" + (54 + len(rows)).to_bytes(4, "little") + bytes(4) + (54).to_bytes(4, "little")
    info = ((40).to_bytes(4, "little") + size.to_bytes(4, "little") + size.to_bytes(4, "little") +
            (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24))
    return header + info + bytes(rows)


def block_rose(colour):
    low, high = (ROSE - BLOCK) // 2, (ROSE + BLOCK) // 2
    return bmp(lambda x, y: colour if low <= x < high and low <= y < high else KEY)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Show:
    """One random content folder and what the soak expects of it."""

    def __init__(self, rng, folder):
        self.folder = folder
        self.screen = rng.choice(SCREENS)
        os.makedirs(folder)
        self.own_roses = rng.random() < 0.8
        self.subtitle_ms = rng.choice([-3, 0, 1, 2, 5])
        self.painting_ms = rng.choice([-1, 0, 10, 50, 150])
        self.flicker_ms = rng.choice([-1, 0, 30, 70, 120, 200])
        self.lines = self.write_subtitle(rng)
        self.messages = self.write_messages(rng)
        self.write_config(rng)
        self.write_pictures(rng)
        steps = self.lines * 21 + self.screen[1]
        # Where the heart is complete with nobody touching anything; boxes opened meanwhile
        # hold the sequence, so the run goes on well beyond it.
        self.nominal_heart = steps * max(self.subtitle_ms, 0) + 29 * max(self.painting_ms, 0)
        # A highlight without a delay steps every millisecond, each step a repaint: a few seconds
        # of it are enough, and keep a sanitizer build's run short.
        tail = rng.randint(500, 2000) if self.flicker_ms <= 0 else rng.randint(3000, 12000)
        self.until = self.nominal_heart + tail

    def write(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def write_subtitle(self, rng):
        lines = [bytes(rng.choice(b"abc xyz\xb0\xa1\xc4\xe3|\t") for _ in range(rng.randint(0, 60)))
                 for _ in range(rng.randint(0, 30))]
        kind = rng.random()
        if kind < 0.1:
            return 0  # no subtitle at all
        if kind < 0.2:
            # Bytes of anything; only an upper bound on the lines is known.
            data = bytes(rng.randrange(256) for _ in range(rng.randint(0, 3000)))
            self.write("Subtitle.txt", data)
            return data.split(b"\0")[0].count(b"\r\n") + 1
        self.write("Subtitle.txt", b"\r\n".join(lines))
        return len(lines)

    def write_messages(self, rng):
        """The message file; gives the (text, title) that each line shows, as hex."""
        count = rng.choice([0, 1, 5, 29, 30, 35])
        lines, shown = [], []
        for k in range(1, count + 1):
            form = rng.choice(["plain", "plain", "extra", "untitled"])
            text, title = ("m%d" % k).encode(), ("t%d" % k).encode()
            if form == "plain":
                lines.append(text + b"|" + title)
            elif form == "extra":
                lines.append(text + b"|" + title + b"|more|fields")
            else:
                lines.append(b"|" + title)
                text = b""
            shown.append((text.hex(), title.decode()))
        if count or rng.random() < 0.5:
            end = rng.choice([b"", b"\r\n"])
            self.write("MsgBox.txt", b"\r\n".join(lines) + end)
            if not count and end:
                shown.append(("", ""))  # a file of one line end holds one empty line
        return shown

    def write_config(self, rng):
        name = bytes(rng.choice(b"\xc4\xe3\xba\xc3abc") for _ in range(rng.randint(0, 12)))
        text = (b"[Love]\r\nName=" + name + b"\r\n[Color]\r\nColor=%d\r\n[Delay]\r\n"
                b"Subtitle=%d\r\nFlicker=%d\r\nPainting=%d\r\n") % (
                    rng.choice([255, 0, 16711935, -1, 2 ** 31 - 1]), self.subtitle_ms,
                    self.flicker_ms, self.painting_ms)
        self.write("Config.ini", text)

    def write_pictures(self, rng):
        background = read(os.path.join(SAMPLE, "1111.jpg"))
        self.write("1111.jpg", hostile(rng, background, rng.random() < 0.6))
        if self.own_roses:
            self.write("MGH_Default.bmp", block_rose(NORMAL))
            self.write("MGH_Focus.bmp", block_rose(FOCUS))
        else:
            for name in ("MGH_Default.bmp", "MGH_Focus.bmp"):
                self.write(name, hostile(rng, read(os.path.join(SAMPLE, name)), False))

    def hit(self, k, point, rects):
        """Whether a click at `point` lands on rose k, shown at rects[k]."""
        x, y, w, h = rects[k]
        if self.own_roses:
            x, y, w, h = x + (ROSE - BLOCK) // 2, y + (ROSE - BLOCK) // 2, BLOCK, BLOCK
        return x <= point[0] < x + w and y <= point[1] < y + h

    def expected_box(self, k):
        if k <= len(self.messages):
            return self.messages[k - 1]
        return WISH_HEX, WISH_TITLE


def hostile(rng, good, keep):
    """`good` itself, or something a picture file should not be."""
    if keep:
        return good
    kind = rng.randrange(6)
    if kind == 0:
        return b""
    if kind == 1:
        return good[:rng.randint(1, len(good) - 1)]  # truncated
    if kind == 2:
        broken = bytearray(good)
        for _ in range(rng.randint(1, 20)):
            broken[rng.randrange(len(broken))] = rng.randrange(256)
        return bytes(broken)
    if kind == 3:
        return good + bytes(rng.randint(1, 2_000_000))  # followed by a lot of nothing
    if kind == 4:
        return bytes(rng.randrange(256) for _ in range(rng.randint(1, 5000)))
    # A BMP header that promises far more than follows.
    return b"BM" + bytes(8) + (54).to_bytes(4, "little") + (40).to_bytes(4, "little") + \
        rng.randrange(1, 60000).to_bytes(4, "little") + rng.randrange(1, 60000).to_bytes(
            4, "little") + (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24)


def random_input(rng, show):
    """A list of (time, words...) in the preview's input format, times strictly growing."""
    w, h = show.screen
    roses = rose_positions(SOURCE, *show.screen)
    menu_picks = rng.random() < 0.3
    escapes = rng.random() < 0.3

    def on_screen(point):
        return 0 <= point[0] < w and 0 <= point[1] < h

    def rose_point():
        x, y = rng.choice(roses)
        point = (x + ROSE // 2 + rng.randint(-8, 8), y + ROSE // 2 + rng.randint(-8, 8))
        return point if on_screen(point) else anywhere()

    def anywhere():
        return (rng.randrange(w), rng.randrange(h))

    events = []
    times = sorted(rng.sample(range(1, show.until), min(show.until - 1, rng.randint(5, 60))))
    # Some input falls where it matters most: around the end of the opening sequence.
    for t in times:
        roll = rng.random()
        if roll < 0.25:
            events.append((t, "move") + anywhere())
        elif roll < 0.5:
            events.append((t, "click") + rose_point())
        elif roll < 0.6:
            events.append((t, "dblclick") + anywhere())
        elif roll < 0.7:
            x, y = rng.randrange(w - 120), rng.randrange(h - 40)
            events.append((t, "rclick", x, y))
            if menu_picks and rng.random() < 0.3:
                events.append((t + 1, "click", x + POPUP_OFFSET + 50, y + POPUP_OFFSET + 12))
        elif roll < 0.9:
            events.append((t, "key", "Enter"))
        elif escapes:
            events.append((t, "key", "Esc"))
        else:
            events.append((t, "click") + anywhere())
    # Strictly growing times keep the order of events on the same moment out of the question.
    unique, last = [], 0
    for event in events:
        if event[0] > last:
            unique.append(event)
            last = event[0]
    return unique


def script_text(events):
    return "".join(" ".join(str(part) for part in event) + "\n" for event in events)


def sample_times(show, rng):
    """Moments at which the highlight is looked at: consecutive middles of its steps, from where
    the heart may be complete on."""
    if not show.own_roses or show.flicker_ms < 30:
        return []
    start = show.nominal_heart + show.flicker_ms // 2 + rng.randrange(show.flicker_ms)
    return [t for t in range(start, show.until, show.flicker_ms)][:12]


def run_preview(preview, show, events, shots, work, time_limit):
    """Runs the preview; returns the log entries and the lit roses at each sampled time."""
    script = os.path.join(work, "input.txt")
    with open(script, "w") as f:
        f.write(script_text(events))
    log = os.path.join(work, "log.json")
    shot_dir = os.path.join(work, "shots")
    shutil.rmtree(shot_dir, ignore_errors=True)
    command = [preview, "--content", show.folder, "--screen", "%dx%d" % show.screen,
               "--until", str(show.until), "--input", script, "--log", log]
    if shots:
        command += ["--shot-at", ",".join(map(str, shots)), "--shots", shot_dir]
    try:
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=time_limit)
    except subprocess.TimeoutExpired:
        raise Failure("time", "the preview did not finish within %d s" % time_limit)
    error = done.stderr.decode(errors="replace").strip()
    if done.returncode != 0 or error:
        raise Failure("crash", "status %d, standard error:\n%s" % (done.returncode, error))
    with open(log, encoding="utf-8") as f:
        entries = json.load(f)
    return entries, lit_roses(show, entries, shot_dir)


def lit_roses(show, entries, shot_dir):
    """For each screenshot, the roses that show the focus colour in their middle."""
    rects = {int(e["tag"]): (e["x"], e["y"], e["width"], e["height"])
             for e in entries if e["event"] == "rose-shown"}
    names = sorted(os.listdir(shot_dir)) if os.path.isdir(shot_dir) else []
    if not names or not rects:
        return {}
    points = [(k, x + w // 2, y + h // 2) for k, (x, y, w, h) in sorted(rects.items())
              if 0 <= x + w // 2 < show.screen[0] and 0 <= y + h // 2 < show.screen[1]]
    fmt = "".join("%%[hex:p{%d,%d}] " % (x, y) for _, x, y in points) + "\\n"
    out = subprocess.run(["convert"] + [os.path.join(shot_dir, n) for n in names] +
                         ["-format", fmt, "info:"], stdout=subprocess.PIPE, check=True).stdout
    focus = "%02X%02X%02X" % FOCUS
    lit = {}
    for name, line in zip(names, out.decode().splitlines()):
        colours = line.split()
        lit[int(name[5:12])] = {k for (k, _, _), c in zip(points, colours) if c[:6] == focus}
    return lit


def check(show, events, entries, lit):
    if not entries or entries[-1]["event"] != "end":
        raise Failure("log", "the log does not end with `end`")
    rects = {}
    heart = None
    box_open = None
    used_clicks = set()
    popups = []
    max_wait = max(show.subtitle_ms, show.painting_ms, 0)
    for e in entries:
        t = e["t"]
        kind = e["event"]
        if kind == "rose-shown":
            rects[int(e["tag"])] = (e["x"], e["y"], e["width"], e["height"])
        elif kind == "heart-complete":
            heart = t
        elif kind == "error-box":
            raise Failure("error-box", "run-time error %s at %d" % (e.get("code"), t))
        elif kind == "popup-menu":
            popups.append((t, e["x"], e["y"]))
        elif kind == "message-box":
            if box_open is not None:
                raise Failure("two-boxes", "a box opened at %d while the one of %d is open"
                              % (t, box_open))
            box_open = t
            cause = box_cause(show, events, e, rects, heart, used_clicks, max_wait)
            if cause is None:
                raise Failure("box-cause", "the box %r at %d follows no click on its rose"
                              % (e.get("title"), t))
            used_clicks.add(cause)
        elif kind == "message-box-closed":
            box_open = None
        elif kind == "exit":
            check_exit(events, e, heart, popups, max_wait)
    check_escapes(events, entries, heart, popups)
    check_highlight(show, events, lit, rects, heart)


def box_cause(show, events, box, rects, heart, used, max_wait):
    """The index of the click that opened `box`, or None."""
    t = box["t"]
    for i in reversed(range(len(events))):
        at, word = events[i][0], events[i][1]
        if at > t or i in used or word not in ("click", "dblclick"):
            continue
        during_sequence = heart is None or at < heart
        if t - at > (max_wait if during_sequence else 0):
            return None
        point = events[i][2:4]
        for k, rect in rects.items():
            if show.hit(k, point, {k: rect}) and show.expected_box(k) == (box["text_hex"],
                                                                         box["title"]):
                return i
    return None


def check_exit(events, exit_entry, heart, popups, max_wait):
    t = exit_entry["t"]
    if exit_entry["code"] != 0:
        raise Failure("exit", "exit code %d at %d" % (exit_entry["code"], t))
    for event in events:
        # An Esc pressed during the opening sequence's last wait is taken once the heart is
        # complete, since the sequence takes no events after its last step.
        if event[1:] == ("key", "Esc") and heart is not None and t >= heart and \
                (event[0] == t or (t == heart and 0 <= heart - event[0] <= max_wait)):
            return
        if event[0] != t:
            continue
        # The menu is worked with either button; a double click's first click picks its item.
        if event[1] in ("click", "dblclick", "rclick"):
            for opened, x, y in popups:
                left, top, width, height = MENU_ITEM
                if opened <= t and x + left <= event[2] < x + left + width and \
                        y + top <= event[3] < y + top + height:
                    return
    raise Failure("exit", "the show ended at %d by neither the menu nor Esc after the heart" % t)


def check_escapes(events, entries, heart, popups):
    """An Esc after the heart, with no box or menu open, ends the show there and then."""
    if heart is None or popups:
        return
    boxes = [(e["t"], e["event"]) for e in entries if e["event"].startswith("message-box")]
    exits = [e["t"] for e in entries if e["event"] == "exit"]
    for event in events:
        t = event[0]
        if event[1:] != ("key", "Esc") or t < heart or (exits and t > exits[0]):
            continue
        # An Esc that closes a box is logged at its own moment as the box closing.
        before = [kind for at, kind in boxes if at < t]
        if (before and before[-1] == "message-box") or any(at == t for at, _ in boxes):
            continue
        if not exits or exits[0] != t:
            raise Failure("esc", "Esc at %d after the heart did not end the show" % t)


def check_highlight(show, events, lit, rects, heart):
    """One rose at a time, and the next one a step later, while nobody touches anything, once the
    heart is complete: a box opened during the sequence holds it past the nominal time."""
    previous = None
    for t in sorted(lit):
        if heart is None or t < heart:
            continue
        pointer = pointer_at(events, t)
        hovered = {k for k in rects if pointer is not None and show.hit(k, pointer, rects)}
        seen = lit[t] - hovered
        if len(seen) > 1:
            raise Failure("highlight", "roses %s lit at once at %d" % (sorted(seen), t))
        if previous is not None:
            before_t, before = previous
            quiet = not any(before_t <= e[0] <= t for e in events)
            if quiet and len(before) == 1 and len(seen) == 1:
                step = (min(before) - 2 + 1) % 29 + 2
                if seen != {step}:
                    raise Failure("highlight", "rose %d lit at %d after rose %d at %d"
                                  % (min(seen), t, min(before), before_t))
        previous = (t, seen)


def pointer_at(events, t):
    """Where the pointer is in a screenshot at t, which shows the screen before t's input."""
    point = None
    for event in events:
        if event[0] >= t:
            break
        if event[1] != "key":
            point = event[2:4]
    return point


def soak_one(preview, seed, work, time_limit, keep):
    rng = random.Random(seed)
    folder = os.path.join(work, "Default")
    shutil.rmtree(folder, ignore_errors=True)
    show = Show(rng, folder)
    events = random_input(rng, show)
    shots = sample_times(show, rng)
    try:
        check(show, events, *run_preview(preview, show, events, shots, work, time_limit))
        return True
    except Failure as failure:
        print("FAIL seed %d: %s" % (seed, failure), flush=True)
        shortest = shorten(preview, show, events, shots, work, time_limit, failure.kind)
        kept = os.path.join(keep, "seed-%d" % seed)
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(folder, kept)
        print("  content folder (%dx%d): %s" % (show.screen + (kept,)))
        print("  the shortest input that fails the same way (%d of %d lines):"
              % (len(shortest), len(events)))
        sys.stdout.write("".join("    " + line + "\n"
                                 for line in script_text(shortest).splitlines()))
        return False


def shorten(preview, show, events, shots, work, time_limit, kind):
    """Drops input, chunk by chunk and then line by line, while the run still fails as `kind`."""

    def fails(candidate):
        try:
            check(show, candidate, *run_preview(preview, show, candidate, shots, work,
                                                time_limit))
        except Failure as failure:
            return failure.kind == kind
        return False

    chunk = max(1, len(events) // 2)
    while chunk >= 1:
        i = 0
        while i < len(events):
            candidate = events[:i] + events[i + chunk:]
            if fails(candidate):
                events = candidate
            else:
                i += chunk
        chunk //= 2
    return events


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", required=True)
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--fresh", action="store_true", help="start from a random seed")
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "roseheart-soak"))
    parser.add_argument("--time-limit", type=int, default=120, help="seconds a run may take")
    args = parser.parse_args()
    first = random.SystemRandom().randrange(2 ** 31) if args.fresh else args.seed
    print("soak: %d runs from seed %d" % (args.runs, first), flush=True)
    failed = 0
    with tempfile.TemporaryDirectory(prefix="roseheart-soak-") as work:
        for done, seed in enumerate(range(first, first + args.runs), 1):
            failed += not soak_one(args.preview, seed, work, args.time_limit, args.keep)
            if done % 100 == 0:
                print("soak: %d runs, %d failed" % (done, failed), flush=True)
    print("soak: %d of %d runs failed (seeds %d to %d)"
          % (failed, args.runs, first, first + args.runs - 1))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
