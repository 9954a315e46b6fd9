#!/usr/bin/env python3
"""The advanced hints of the built program as a user sees them, on a real X
server big enough for the words to stand beside the marks:
    xvfb-run -a -s "-screen 0 1600x1100x24" python3 hints.py BRENLOW BRENLOW_SOLVE POSITIONS EXPERT XPROBE

POSITIONS is the header of the advanced rules' positions (tests/model), EXPERT
a file of expert puzzles. Checked from screenshots: the stuck message with
its offer is no wider than the window; the words of each first advanced hint
leave every marked cell in view; a chain's links lie between its
candidates; and the mark colours differ under simulated colour blindness
(the table of ΔE00 is printed)."""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import e2e
from e2e import Failure, check, clipboard_owner, visible_windows, xdotool

SCREEN_W, SCREEN_H = 1600, 1100
WX, WY = (SCREEN_W - 486) // 2, (SCREEN_H - 720) // 2
GX, GY = WX + 16 + 2, WY + 52 + 2

# The colours of the marks, as the painter draws them.
ELEVEN = {"orange (reason)": (0xFF, 0x99, 0x2D), "blue (struck, digit to place)": (0x9A, 0xD7, 0xFF),
          "light blue (changed)": (0xC3, 0xE8, 0xFF), "yellow (same digit)": (0xFF, 0xFF, 0x00),
          "unit tint": (0xFF, 0xFF, 0xB4), "unit tint, grey box": (0xE8, 0xE8, 0xC2)}
ADVANCED = {"violet (false, second colour)": (0x96, 0x69, 0xFF), "teal (first colour)": (0x2D, 0x87, 0x78),
            "link ink": (0x1A, 0x23, 0x6E), "cover lines": (0xA0, 0x3C, 0x00), "fin ring": (0x5A, 0x00, 0x82),
            "first set": (0x00, 0x46, 0x32), "second set": (0x8C, 0x00, 0x8C), "third set": (0x5A, 0x3C, 0x00)}
# The fills must differ by colour alone; lines, rings and frames have their shape too.
FILLS = {"violet (false, second colour)", "teal (first colour)"}


def cell_rect(i):
    return GX + 50 * (i % 9), GY + 50 * (i // 9), 50, 50


def slot_centre(i, d):
    x, y, _, _ = cell_rect(i)
    return x + 1 + 16 * ((d - 1) % 3) + 8, y + 1 + 16 * ((d - 1) // 3) + 8


def window_rect(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window], check=True, timeout=20, capture_output=True,
                         text=True).stdout
    x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", out).groups())
    w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", out).groups())
    return x, y, w, h


def meets(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


# ---- colour: Machado et al. 2009 at full severity, and CIEDE2000

MACHADO = {
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}


def linear(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def simulated(rgb, kind):
    if kind == "normal":
        return rgb
    lin = [linear(v) for v in rgb]
    out = []
    for row in MACHADO[kind]:
        v = min(1.0, max(0.0, sum(m * l for m, l in zip(row, lin))))
        out.append(255 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055))
    return tuple(out)


def lab(rgb):
    r, g, b = (linear(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e00(c1, c2):
    (l1, a1, b1), (l2, a2, b2) = lab(c1), lab(c2)
    cb = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(cb ** 7 / (cb ** 7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p, h2p = math.degrees(math.atan2(b1, a1p)) % 360, math.degrees(math.atan2(b2, a2p)) % 360
    dlp, dcp = l2 - l1, c2p - c1p
    dhp = 0 if c1p * c2p == 0 else (h2p - h1p if abs(h2p - h1p) <= 180 else
                                    h2p - h1p - 360 if h2p - h1p > 180 else h2p - h1p + 360)
    dhp2 = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dhp / 2))
    lbp, cbp = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hbp = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hbp = (h1p + h2p) / 2
    else:
        hbp = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hbp - 30)) + 0.24 * math.cos(math.radians(2 * hbp)) +
         0.32 * math.cos(math.radians(3 * hbp + 6)) - 0.20 * math.cos(math.radians(4 * hbp - 63)))
    dth = 30 * math.exp(-((hbp - 275) / 25) ** 2)
    rc = 2 * math.sqrt(cbp ** 7 / (cbp ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lbp - 50) ** 2 / math.sqrt(20 + (lbp - 50) ** 2)
    sc, sh = 1 + 0.045 * cbp, 1 + 0.015 * cbp * t
    rt = -math.sin(math.radians(2 * dth)) * rc
    return math.sqrt((dlp / sl) ** 2 + (dcp / sc) ** 2 + (dhp2 / sh) ** 2 + rt * (dcp / sc) * (dhp2 / sh))


# ---- the program

class Program:
    def __init__(self, brenlow, folder):
        env = dict(os.environ, XDG_RUNTIME_DIR=folder, XDG_STATE_HOME=os.path.join(folder, "state"))
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([brenlow], env=env)
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Brenlow$"], check=True, timeout=15,
                       stdout=subprocess.DEVNULL)
        self.folder = folder
        e2e.wait_for("the first paint", lambda s: s.at(GX + 151, GY + 1) == e2e.GREY_BOX, folder)
        self.main = visible_windows(self.process)[0]

    def shot(self):
        e2e.ping(self.main)
        return e2e.Screen(self.folder)

    def message(self, timeout=5.0):
        """The message window on screen, once it stands."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            others = [w for w in visible_windows(self.process) if w != self.main]
            if others:
                time.sleep(0.2)
                return others[0]
            time.sleep(0.05)
        raise Failure("no message came")

    def close_message(self):
        if len(visible_windows(self.process)) > 1:
            xdotool("key", "Escape")
            e2e.message_gone(self.process)

    def paste(self, text):
        owner = clipboard_owner(text)
        try:
            xdotool("key", "ctrl+v")
            e2e.ping(self.main)
            time.sleep(0.3)
        finally:
            owner.kill()
            owner.wait()
        self.close_message()

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def marked_cells(screen):
    """The cells that carry a mark: a fill of a mark colour or a mark's line."""
    marks = list(ELEVEN.values())[:2] + list(ADVANCED.values())
    cells = []
    for i in range(81):
        x, y, w, h = cell_rect(i)
        if any(screen.count(x + 1, y + 1, w - 2, h - 2, c) > 3 for c in marks):
            cells.append(i)
    return cells


def pencil_marks(tokens):
    cells = tokens.split()
    lines = []
    for r in range(9):
        lines.append(" | ".join(" ".join(cells[9 * r + 3 * b:9 * r + 3 * b + 3]) for b in range(3)))
        if r in (2, 5):
            lines.append("------+-------+------")
    return "\n".join(lines)


def marks_digit(tokens, i):
    """Whether cell i of a position holds a single digit whose other places hold it too."""
    cells = tokens.split()
    return len(cells[i]) == 1 and sum(c == cells[i] for c in cells) > 1


def chain_nodes(sentence):
    """A chain sentence's candidates in order: (cells, digit) for each node."""
    body = sentence.split(": ", 1)[1].split(". So ")[0]
    return [(names.split("/"), int(d)) for names, d in re.findall(r"(r\dc\d(?:/r\dc\d)*) is (?:not )?(\d)", body)]


def is_link_ink(p):
    """The links' dark blue, also blended into its ground at an edge; not black text on blue."""
    return p[2] - p[0] > 40 and p[0] < 110 and p[1] - p[0] < 15


def first_advanced(solver, puzzles):
    """For each puzzle, the sentence of the first advanced move, as brenlow-solve -a --explain says it."""
    out = subprocess.run([solver, "-a", "--explain", "-j", "1"], input="\n".join(puzzles) + "\n", capture_output=True,
                         text=True, timeout=120).stdout
    firsts, first = [], None
    for line in out.splitlines():
        move = re.match(r"^move \d+: (.*)$", line)
        if move:
            if first is None and re.match(r"^[A-Z2][^:]{0,60}:", move.group(1)) and not move.group(1).startswith("In "):
                first = move.group(1)
        elif line.strip() and not line.startswith("No digit"):
            firsts.append(first)
            first = None
    return firsts


def check_links(screen, what, sentence):
    """Every link of the chain drawn between its two candidates, and no link ink elsewhere."""
    nodes = chain_nodes(sentence)
    points = []
    for names, d in nodes:
        centres = [slot_centre(9 * (int(n[1]) - 1) + int(n[3]) - 1, d) for n in names]
        points.append((sum(c[0] for c in centres) / len(centres), sum(c[1] for c in centres) / len(centres), centres))
    drawn = 0
    for (ax, ay, _), (bx, by, _) in zip(points, points[1:]):
        hits = 0
        for k in range(3, 8):
            t = k / 10
            x, y = round(ax + (bx - ax) * t), round(ay + (by - ay) * t)
            hits += any(is_link_ink(screen.at(x + dx, y + dy)) for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2))
        drawn += hits > 0
    check(drawn == len(points) - 1, "%s: all %d links drawn between their candidates" % (what, len(points) - 1))
    segments = [(a[0], a[1], b[0], b[1]) for a, b in zip(points, points[1:])]
    for _, _, centres in points:  # a group's outline runs along its candidates
        segments += [(c[0], c[1], e[0], e[1]) for c, e in zip(centres, centres[1:])] + [(c[0], c[1], c[0], c[1]) for c in centres]

    def near(x, y):
        for x1, y1, x2, y2 in segments:
            dx, dy = x2 - x1, y2 - y1
            t = 0 if dx == dy == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= 13:
                return True
        return False
    stray = [(x, y) for y in range(GY, GY + 450) for x in range(GX, GX + 450)
             if is_link_ink(screen.at(x, y)) and not near(x, y)]
    check(not stray, "%s: no link ink away from the chain (%d pixels: %s)" % (what, len(stray), [(x - GX, y - GY, screen.at(x, y)) for x, y in stray[:5]]))


def run(brenlow, solver, positions, expert, folder):
    fixtures = dict(re.findall(r'\{TRuleId::(\w+), "([^"]*)"', open(positions).read()))
    puzzles = [l.strip() for l in open(expert) if re.match(r"^[0-9.]{81}$", l.strip())][:150]
    firsts = first_advanced(solver, puzzles)
    chains = {}
    for n, s in enumerate(firsts):
        for kind in ("X-chain", "XY-chain", "Alternating inference chain"):
            if s and s.startswith(kind + (":" if kind != "X-chain" else " on")) and kind not in chains:
                chains[kind] = n
    check(len(chains) == 3, "the expert puzzles start their advanced moves with each kind of chain: %s" % chains)
    program = Program(brenlow, folder)
    solve_button = (WX + 4 + 405 + 20, WY + 720 - 4 - 194 + 128 + 16)
    try:
        # The expert puzzles' first advanced hints: the stuck message with its
        # offer fits the window; the words stand where no marked cell is; a
        # chain's links lie between its candidates.
        for n in list(range(6)) + sorted(chains.values()):
            program.paste(puzzles[n])
            e2e.click(*solve_button)
            stuck = window_rect(program.message())
            check(stuck[2] <= 486, "puzzle %d: the stuck message with its offer is %d pixels wide, no wider than the "
                                   "window" % (n, stuck[2]))
            program.close_message()
            xdotool("key", "h")
            marks = program.shot()
            marked = marked_cells(marks)
            check(marked, "puzzle %d: the advanced hint marks cells (%s)" % (n, firsts[n].split(":")[0]))
            if n in chains.values():
                check_links(marks, "puzzle %d (%s)" % (n, firsts[n].split(":")[0]), firsts[n])
            xdotool("key", "h")
            words = window_rect(program.message())
            hidden = [i for i in marked if meets(words, cell_rect(i))]
            check(not hidden, "puzzle %d: the words (%d,%d %dx%d) leave the %d marked cells in view" %
                  ((n,) + words + (len(marked),)))
            program.close_message()

        # Each kind of structure on the position where the driver first
        # reached its rule; the colours read from the screenshots.
        seen = {}
        for rule in ("AlternatingChain", "ColourTrap", "FinnedSwordfish", "AlsXz", "AlsXyWing"):
            program.paste(pencil_marks(fixtures[rule]))
            xdotool("key", "h")  # the eleven rules find nothing: the offer
            program.message()
            program.close_message()
            xdotool("key", "h")
            screen = program.shot()
            for name, colour in list(ELEVEN.items()) + list(ADVANCED.items()):
                if screen.count(GX, GY, 450, 450, colour) >= 12:
                    seen[name] = colour
        # A step's changed cells, and the cells of a digit a click selects.
        xdotool("key", "s")
        steps = program.shot()
        program.close_message()
        given = next(i for i in range(81) if marks_digit(fixtures["AlsXyWing"], i))
        e2e.click(GX + 50 * (given % 9) + 25, GY + 50 * (given // 9) + 25)
        same = program.shot()
        for name, screen in (("light blue (changed)", steps), ("yellow (same digit)", same)):
            if screen.count(GX, GY, 450, 450, ELEVEN[name]) >= 12:
                seen[name] = ELEVEN[name]
        print("\nΔE00 between the mark colours read from the screenshots (normal, deuteranopia, protanopia, "
              "tritanopia):")
        names = sorted(seen)
        weakest = []
        for a in range(len(names)):
            for b in range(a + 1, len(names)):
                if names[a] in ELEVEN and names[b] in ELEVEN:
                    continue  # the eleven rules keep their colours
                d = [delta_e00(simulated(seen[names[a]], k), simulated(seen[names[b]], k))
                     for k in ("normal", "deuteranopia", "protanopia", "tritanopia")]
                print("  %-30s %-30s %5.1f %5.1f %5.1f %5.1f" % ((names[a], names[b]) + tuple(d)))
                if names[a] in FILLS or names[b] in FILLS:
                    weakest.append((min(d), names[a], names[b]))
        check(set(ADVANCED) | set(ELEVEN) <= set(seen), "the screenshots show every mark colour: %s" % sorted(seen))
        low = min(weakest)
        check(low[0] >= 20, "the advanced fills differ from every other mark colour by ΔE00 %.1f or more under each "
                            "simulation (least: %s against %s)" % low)
    finally:
        program.end()


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    brenlow, solver, positions, expert, e2e.XPROBE = sys.argv[1:6]
    folder = tempfile.mkdtemp(prefix="brenlow-hints-")
    os.chmod(folder, 0o700)
    try:
        run(brenlow, solver, positions, expert, folder)
    except (Failure, subprocess.SubprocessError) as e:
        print("FAILED:", e, flush=True)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("all checks of the advanced hints passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
