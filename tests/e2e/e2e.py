#!/usr/bin/env python3
"""Brenlow from the outside: the built program on a real X server, driven with
xdotool and looked at through screenshots, as a user would see it.

Run under xvfb-run (the CTest entry does):
    xvfb-run -a -s "-screen 0 1024x768x24" python3 e2e.py BRENLOW PUZZLE_TABLE PART XPROBE

PART is input or windows; the two parts run side by side, each on its own server.

It leaves nothing running and no files behind, also when a check fails."""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1024, 768
# The main window, 486 x 720, centred.
WX, WY = (SCREEN_W - 486) // 2, (SCREEN_H - 720) // 2
# The grid's paint box inside the window.
GX, GY = WX + 16 + 2, WY + 52 + 2

CAPTION_BLUE = (0x00, 0x72, 0xC6)
GREY_BOX = (0xD0, 0xD0, 0xD0)
WHITE = (0xFF, 0xFF, 0xFF)
LIME = (0x00, 0xFF, 0x00)
HINT_BLUE = (0x9A, 0xD7, 0xFF)
ORANGE = (0xFF, 0x99, 0x2D)
# An expert puzzle that the eleven rules leave stuck and the advanced rules finish.
EXPERT = "2....8.......1.....4..5.9..92...1..85...7.1...3.....5.........38..74..1..572...8."
# No solution; plain depth-first search takes minutes to prove it.
# The puzzle of bench/data/hardest-known.txt that the advanced rules take longest over.
HARDEST = ".......39.....1..5..3.5.8....8.9...6.7...2...1..4.......9.8..5..2....6..4..7....."
HARD_FOR_SEARCH = ".....5.8....6.1.43..........1.5........1.6...3.......553.....61........4........."
CHANGED_BLUE = (0xC3, 0xE8, 0xFF)
BUTTON_AREA = (0xE8, 0xE8, 0xE8)
MESSAGE = (0xF8, 0xF0, 0xC4)
PANEL = (0x1D, 0x1D, 0x1D)


class Failure(Exception):
    pass


DARK = "dark"  # any pixel whose channels are all below 100


def _tables(test):
    """Per channel, a byte table that maps a matching value to 1 and any other to 0."""
    if test == DARK:
        table = bytes(1 if v < 100 else 0 for v in range(256))
        return table, table, table
    return tuple(bytes(1 if v == c else 0 for v in range(256)) for c in test)


class Screen:
    """One screenshot of the whole X screen."""

    def __init__(self, folder):
        data = subprocess.run([XPROBE, "shot"], check=True, capture_output=True, timeout=20).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def rows(self, left, top, width, height):
        for y in range(top, top + height):
            i = 3 * (y * self.width + left)
            yield self.pixels[i:i + 3 * width]

    def count(self, left, top, width, height, test):
        """The pixels in the rectangle that are DARK or of the colour test (an RGB tuple)."""
        tables = _tables(test)
        total = 0
        for row in self.rows(left, top, width, height):
            # Each channel as one big number of 0 and 1 bytes: a pixel matches where all three hold a 1.
            bits = [int.from_bytes(row[c::3].translate(tables[c]), "big") for c in range(3)]
            total += (bits[0] & bits[1] & bits[2]).bit_count()
        return total


def cell(col, row):
    """The inside of a grid cell on the screen: left, top, width, height."""
    return GX + 50 * col + 1, GY + 50 * row + 1, 48, 48


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=20)


def click(x, y):
    xdotool("mousemove", x, y, "click", "1")


def wait_for(what, test, folder, timeout=5.0):
    end = time.monotonic() + timeout
    while True:
        screen = Screen(folder)
        if test(screen):
            return screen
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


XPROBE = None  # the X11 probe (screenshots and pings), from the command line


def ping(window, timeout_ms=5000):
    """Waits until the program has handled every event sent to it so far; the round trip in ms."""
    out = subprocess.run([XPROBE, "ping", str(window), str(timeout_ms)], capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        raise Failure("the program did not answer a ping: " + (out.stdout + out.stderr).strip())
    return float(out.stdout)


def window_position(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window], check=True, timeout=20,
                         capture_output=True, text=True).stdout
    x, y = re.search(r"Position: (-?\d+),(-?\d+)", out).groups()
    return int(x), int(y)


def visible_windows(process):
    """The program's windows on the screen (xdotool lists the root window too)."""
    root = re.search(r"Window id: (0x[0-9a-f]+)", subprocess.run(["xwininfo", "-root"], capture_output=True, text=True,
                                                                 timeout=20).stdout).group(1)
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", ""],
                           capture_output=True, text=True, timeout=20).stdout.split()
    return [w for w in found if int(w) != int(root, 16)]


def cell_pixels(screen, col, row):
    return b"".join(screen.rows(*cell(col, row)))


def opacity_during_fade(window, start_fade):
    """The values of the window's _NET_WM_WINDOW_OPACITY (0..255) while it fades."""
    spy = subprocess.Popen(["xprop", "-spy", "-id", window, "_NET_WM_WINDOW_OPACITY"],
                           stdout=subprocess.PIPE, text=True)
    values = []
    try:
        def read_value(timeout):
            ready, _, _ = select.select([spy.stdout], [], [], timeout)
            line = spy.stdout.readline() if ready else ""
            found = re.search(r"= (\d+)", line)
            return int(found.group(1)) * 255 // 0xFFFFFFFF if found else None
        first = read_value(5)  # the spy prints the value it finds first
        if first is None:
            raise Failure("xprop -spy reported no opacity")
        values.append(first)
        start_fade()
        while values[-1] != 0:
            value = read_value(5)
            if value is None:
                break
            values.append(value)
    finally:
        spy.terminate()
        spy.communicate(timeout=10)
    return values


def clipboard_owner(text):
    """An xclip process that owns the clipboard with text, once the clipboard holds it."""
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write((text + "\n").encode())
    owner.stdin.close()
    end = time.monotonic() + 5
    while subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True,
                         timeout=5).stdout.strip() != text:
        if time.monotonic() > end:
            owner.kill()
            owner.wait()
            raise Failure("xclip did not take the clipboard")
        time.sleep(0.05)
    return owner


def paste(text, what, test, folder):
    """Pastes text into the window by Ctrl+V and waits until the screen shows what test looks for."""
    owner = clipboard_owner(text)
    try:
        click(WX + 240, WY + 30)  # the caption bar: the window takes the keyboard
        xdotool("key", "ctrl+v")
        wait_for(what, test, folder)
    finally:
        owner.kill()
        owner.wait()


def window_size(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window], check=True, timeout=20,
                         capture_output=True, text=True).stdout
    w, h = re.search(r"Geometry: (\d+)x(\d+)", out).groups()
    return int(w), int(h)


def fits(grid, i, d):
    """Whether digit d in cell i clashes with no digit of grid's row, column and box."""
    r, c = divmod(i, 9)
    b = (r // 3) * 27 + (c // 3) * 3
    return all(grid[r * 9 + k] != d and grid[k * 9 + c] != d and grid[b + (k // 3) * 9 + k % 3] != d for k in range(9))


def solve(text):
    """The solution of a puzzle line, by plain search (a test's oracle)."""
    grid = [int(ch) if ch.isdigit() else 0 for ch in text]

    def fill(i):
        while i < 81 and grid[i]:
            i += 1
        if i == 81:
            return True
        for d in range(1, 10):
            if fits(grid, i, d):
                grid[i] = d
                if fill(i + 1):
                    return True
        grid[i] = 0
        return False

    fill(0)
    return grid


def message_gone(process, seconds=5):
    end = time.monotonic() + seconds
    while len(visible_windows(process)) > 1 and time.monotonic() < end:
        time.sleep(0.1)


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def program_env(folder):
    """The program's environment: its runtime and state folders in the test's own."""
    env = dict(os.environ, XDG_RUNTIME_DIR=folder, XDG_STATE_HOME=os.path.join(folder, "state"))
    env.pop("QT_QPA_PLATFORM", None)
    return env


def start_again(program, folder, stderr=None):
    """Starts the program and waits until it shows puzzle 1; returns the process and its window."""
    process = subprocess.Popen([program], env=program_env(folder), stderr=stderr)
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Brenlow$"], check=True, timeout=15,
                   stdout=subprocess.DEVNULL)
    wait_for("the first paint", lambda s: s.at(*cell(3, 0)[:2]) == GREY_BOX and s.count(*cell(3, 0), DARK) > 40
             and s.count(*cell(0, 0), DARK) == 0, folder)
    return process, visible_windows(process)[0]


def kept_history(program, folder):
    """The grid's history survives a close by the close box, a killed process and a damaged file."""
    history = os.path.join(folder, "state", "brenlow", "history")
    check(os.path.exists(history), "the closed program kept its history in $XDG_STATE_HOME/brenlow/history")
    process, window = start_again(program, folder)
    try:
        print("ok: the next start shows built-in puzzle 1", flush=True)
        click(WX + 240, WY + 30)
        xdotool("key", "ctrl+z")
        wait_for("the solved expert puzzle back", lambda s: all(s.count(*cell(c, r), DARK) > 10
                                                                for c in range(9) for r in range(9)), folder)
        print("ok: Ctrl+Z right after the start brings back the grid as the program ended", flush=True)
        # A digit, then the process is killed: soon after a change the file holds it.
        xdotool("key", "ctrl+y")
        wait_for("puzzle 1 again", lambda s: s.count(*cell(0, 0), DARK) == 0, folder)
        click(GX + 25, GY + 25)
        xdotool("key", "4")
        wait_for("the typed 4", lambda s: s.count(*cell(0, 0), DARK) > 40, folder)
        ping(window)
        time.sleep(1.0)
        process.kill()
        process.wait()
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    process, window = start_again(program, folder)
    try:
        click(WX + 240, WY + 30)
        xdotool("key", "ctrl+z")
        wait_for("the 4 back", lambda s: s.count(*cell(0, 0), DARK) > 40, folder)
        print("ok: after the process was killed, Ctrl+Z at the start brings back the digit typed", flush=True)
    finally:
        process.kill()
        process.wait()
    # A damaged file: set aside with one line on standard error; the program starts as ever.
    with open(history, "r+b") as f:
        f.seek(40)
        f.write(b"\x00garbage\xff")
    errors = os.path.join(folder, "stderr.txt")
    with open(errors, "wb") as err:
        process, window = start_again(program, folder, stderr=err)
    try:
        click(WX + 240, WY + 30)
        xdotool("key", "ctrl+z")
        ping(window)
        time.sleep(0.3)
        s = wait_for("puzzle 1 unchanged", lambda s: s.count(*cell(3, 0), DARK) > 40 and s.count(*cell(0, 0), DARK) == 0,
                     folder)
        check(process.poll() is None, "with a damaged file the program starts and Ctrl+Z has nothing to bring back")
    finally:
        process.kill()
        process.wait()
    with open(errors) as f:
        said = [line for line in f.read().splitlines() if "history" in line]
    check(len(said) == 1 and "set aside" in said[0] and os.path.exists(history + ".damaged"),
          "the damaged file was set aside, said in one line: %r" % said)


def run(program, puzzles, folder, part):
    process = subprocess.Popen([program], env=program_env(folder))
    try:
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Brenlow$"], check=True, timeout=15,
                       stdout=subprocess.DEVNULL)
        # The first screen: caption bar, boxes, a given digit, the button panel.
        s = wait_for("the first paint", lambda s: s.at(*cell(3, 0)[:2]) == GREY_BOX, folder)
        check(s.at(WX + 200, WY + 20) == CAPTION_BLUE, "the caption bar is blue")
        check(s.at(*cell(0, 0)[:2]) == WHITE, "r1c1 lies in a white box")
        check(s.at(*cell(3, 1)[:2]) == GREY_BOX, "r2c4 lies in a grey box")
        check(s.count(*cell(3, 0), DARK) > 40, "puzzle 1 gives a 5 in r1c4")
        check(s.count(*cell(0, 0), DARK) == 0, "r1c1 is empty")
        check(s.at(WX + 6, WY + 600) == BUTTON_AREA, "the button panel")
        start_number = 51 * 11 - s.count(WX + 16, WY + 507, 51, 11, WHITE)
        main_window = visible_windows(process)
        check(len(main_window) == 1, "one window shows at start")
        main_window = main_window[0]

        if part == "input":
            # Select r1c1 and type its digit.
            click(GX + 25, GY + 25)
            wait_for("r1c1 selected", lambda s: s.at(*cell(0, 0)[:2]) == LIME, folder)
            xdotool("key", "4")
            s = wait_for("the typed 4", lambda s: s.count(*cell(0, 0), DARK) > 40, folder)
            four = cell_pixels(s, 0, 0)

            # Digit keys go by the key, Shift or not: 3 and Shift+3 (#) toggle 3.
            def after(keys, what):
                before = cell_pixels(Screen(folder), 0, 0)
                xdotool("key", *keys)
                return cell_pixels(wait_for(what, lambda s: cell_pixels(s, 0, 0) != before, folder), 0, 0)
            three_and_four = after(["3"], "3 added")
            check(after(["3"], "3 removed") == four, "a click selects a cell, a key types its digit and toggles it off")
            check(after(["shift+3"], "Shift+3 added") == three_and_four, "Shift+3 toggles 3 like 3")
            check(after(["shift+3"], "Shift+3 removed") == four, "and off again")
            check(after(["shift+KP_Next"], "Shift with the keypad's 3") == three_and_four, "so does Shift with the keypad's 3")
            after(["KP_3"], "the keypad's 3 removed")

            # On a French keyboard the digit row types & \u00e9 " ... unshifted: the same
            # keys toggle the same digits. Some X servers keep their layout.
            subprocess.run(["setxkbmap", "fr"], timeout=20)
            keymap = subprocess.run(["xkbcomp", os.environ["DISPLAY"], "-"], capture_output=True, text=True,
                                    timeout=20).stdout
            if re.search(r"key <AE01> \{\s*\[\s*ampersand", keymap):
                check(after(["ampersand"], "the French 1 key") != four and after(["1"], "its shifted level") == four,
                      "French layout: the 1 key toggles 1 on both levels")
                check(after(["eacute"], "the French 2 key") != four and after(["2"], "its shifted level") == four,
                      "French layout: the 2 key toggles 2 on both levels")
                check(after(["quotedbl"], "the French 3 key") == three_and_four, "French layout: the 3 key is 3")
                after(["3"], "3 removed on the French layout")
                subprocess.run(["setxkbmap", "us"], timeout=20)
            else:
                print("note: this X server did not take the French layout; its rows are covered by the widget test")

            # H shows a hint, S makes it.
            xdotool("key", "h")
            s = wait_for("the hint's marks", lambda s: s.count(GX, GY, 450, 450, HINT_BLUE) > 500, folder)
            check(s.at(*cell(0, 0)[:2]) != LIME, "H shows the hint's blue cell and drops the selection")
            check(len(visible_windows(process)) == 1, "the first H shows no message")
            # A second H: the hint in words, wrapped at the main window's width.
            xdotool("key", "h")
            end = time.monotonic() + 5
            while len(visible_windows(process)) < 2 and time.monotonic() < end:
                time.sleep(0.05)
            words = [w for w in visible_windows(process) if w != main_window]
            check(len(words) == 1, "a second H shows the hint's words")
            width, height = window_size(words[0])
            check(width == 486 and height >= 32 + 4 * 33,
                  "the words wrap at the main window's width, four lines or more: %dx%d" % (width, height))
            xdotool("key", "Escape")  # a key in the message ends it
            message_gone(process)
            check(len(visible_windows(process)) == 1, "Escape ends the words")
            xdotool("key", "s")
            s = wait_for("the step's change", lambda s: s.count(GX, GY, 450, 450, CHANGED_BLUE) > 500, folder)
            check(s.count(GX, GY, 450, 450, HINT_BLUE) == 0, "S makes the step: the hint's cell turns light blue")

            # Ctrl+Z takes the step back, Ctrl+Y makes it again.
            stepped = s.count(GX, GY, 450, 450, DARK)
            xdotool("key", "ctrl+z")
            s = wait_for("the step undone", lambda s: s.count(GX, GY, 450, 450, DARK) < stepped - 30, folder)
            check(s.count(GX, GY, 450, 450, CHANGED_BLUE) == 0, "Ctrl+Z undoes the step")
            xdotool("key", "ctrl+y")
            # (The same digits; a few edge pixels differ with the cell's background.)
            wait_for("the step redone", lambda s: abs(s.count(GX, GY, 450, 450, DARK) - stepped) < 30, folder)
            print("ok: Ctrl+Y makes it again", flush=True)
            # Ctrl+Insert: the position as one line, the typed 4 and the step's digit in it.
            xdotool("key", "ctrl+Insert")
            ping(main_window)
            copied = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True,
                                    timeout=5).stdout
            line = copied.rstrip("\n")
            givens = sum(ch != "0" for ch in puzzles[1])
            check(copied == line + "\n" and len(line) == 81 and all(ch == "." or ch in "123456789" for ch in line)
                  and line[0] == "4" and sum(ch != "." for ch in line) == givens + 2,
                  "Ctrl+Insert copies the position as one line: %r" % copied)

            # Puzzle 1 again, a wrong digit that clashes with nothing given,
            # three right ones, then Verify twice: the second press selects
            # the wrong digit's cell.
            owner = clipboard_owner(puzzles[1])
            try:
                click(WX + 240, WY + 30)
                xdotool("key", "ctrl+v")
                ping(main_window)
            finally:
                owner.kill()
                owner.wait()
            message_gone(process)
            wrong_cell = puzzles[1].index("0")
            solution = solve(puzzles[1])
            givens = [int(ch) for ch in puzzles[1]]
            wrong = next(d for d in range(1, 10) if d != solution[wrong_cell] and fits(givens, wrong_cell, d))
            typed = [(wrong_cell, wrong)] + [(i, solution[i]) for i in range(wrong_cell + 1, 81)
                                             if puzzles[1][i] == "0"][:3]
            for i, digit in typed:
                click(*cell(i % 9, i // 9)[:2])
                xdotool("key", str(digit))
                ping(main_window)
            for press in range(2):
                click(WX + 4 + 405 + 30, WY + 522 + 20 + 16)
                end = time.monotonic() + 5
                while len(visible_windows(process)) < 2 and time.monotonic() < end:
                    time.sleep(0.05)
                check(len(visible_windows(process)) == 2, "Verify's message, press %d" % (press + 1))
                if press == 0:
                    xdotool("key", "Escape")  # a key in the message ends it
                    message_gone(process)
            wait_for("the wrong digit's cell selected",
                     lambda s: s.at(*cell(wrong_cell % 9, wrong_cell // 9)[:2]) == LIME, folder)
            print("ok: Verify twice selects the wrong digit's cell", flush=True)
            xdotool("key", "Escape")
            message_gone(process)

        if part == "windows":
            # Solve ends with the success message centred on the window.
            click(WX + 4 + 405 + 30, WY + 522 + 128 + 16)
            message = lambda s: s.count(WX + 143, WY + 340, 200, 40, MESSAGE) > 2000
            s = wait_for("the message", message, folder)
            check(all(s.count(*cell(c, r), DARK) > 10 for c in range(9) for r in range(9)), "Solve filled every cell")
            popup = [w for w in visible_windows(process) if w != main_window]
            check(len(popup) == 1, "Sudoku successfully solved, in a pop-up of its own")
            values = opacity_during_fade(popup[0], lambda: xdotool("mousemove", 50, 50))
            falling = [v for i, v in enumerate(values) if i == 0 or v < values[i - 1]]
            check(len(set(values)) >= 15 and falling == values and values[-1] == 0,
                  "the message fades when the mouse moves, step by step on the screen: %s" % values)
            wait_for("the message to fade", lambda s: not message(s), folder)

            # Set restore point: its message; the Restore button comes alive.
            restore = (WX + 4 + 12 + 30, WY + 522 + 128 + 16)
            before = s.at(*restore)
            click(WX + 4 + 12 + 30, WY + 522 + 92 + 16)
            s = wait_for("the restore point's message", message, folder)
            check(s.at(*restore) != before, "Set restore point enables Restore Sudoku")
            xdotool("mousemove", 60, 60)

            # Select Sudoku, while the message fades: the panel of tiles; tile 12 loads puzzle 12.
            click(WX + 4 + 12 + 30, WY + 522 + 20 + 16)
            s = wait_for("the Select window", lambda s: s.at(WX + 4 + 202, WY + 40 + 300) == PANEL, folder)
            check(s.at(WX + 4 + 5, WY + 40 + 300) == PANEL and s.at(WX + 4 + 203, WY + 40 + 300) != PANEL,
                  "the Select window is 203 pixels wide")
            click(WX + 4 + 47 + 17, WY + 40 + 107 + 17)  # tile 12: second column, third row
            s = wait_for("the Select window to close and the message to go",
                         lambda s: s.at(WX + 4 + 5, WY + 40 + 300) != PANEL and not message(s), folder)
            givens = puzzles[12]
            for i, ch in enumerate(givens):
                c, r = i % 9, i // 9
                ink = s.count(*cell(c, r), DARK)
                if (ch != "0") != (ink > 30):
                    raise Failure("r%dc%d after choosing puzzle 12: ink %d, given %s" % (r + 1, c + 1, ink, ch))
            number = 51 * 11 - s.count(WX + 16, WY + 507, 51, 11, WHITE)
            check(number > start_number, "puzzle 12 is on the grid and its number, one digit longer, is shown")

            # Verify on puzzle 12 speaks; Restore Sudoku brings the solved grid back.
            click(WX + 4 + 405 + 30, WY + 522 + 20 + 16)
            wait_for("Verify's message", message, folder)
            xdotool("mousemove", 70, 70)
            click(*restore)
            ping(main_window)
            wait_for("the restored grid", lambda s: all(s.count(*cell(c, r), DARK) > 10 for c in range(9) for r in range(9)
                                                        if not (3 <= c <= 5 and 3 <= r <= 5)), folder)
            print("ok: Verify answers and Restore Sudoku brings back the solved grid", flush=True)
            xdotool("mousemove", 80, 80)

            # The About window grows out of the bottom edge: 478 x 200, dark.
            click(WX + 4 + 1 + 224 + 14, WY + 522 + 175 + 3 + 6)
            s = wait_for("the About window", lambda s: s.at(WX + 4 + 470, WY + 516) == PANEL, folder)
            inside = [(WX + 4, WY + 516), (WX + 481, WY + 516), (WX + 4, WY + 715), (WX + 481, WY + 715)]
            outside = [(WX + 4, WY + 514), (WX + 482, WY + 600), (WX + 3, WY + 600), (WX + 243, WY + 716)]
            check(all(s.at(*p) == PANEL for p in inside) and not any(s.at(*p) == PANEL for p in outside),
                  "the About window is dark, 478 x 200, 4 pixels inside the bottom edge")
            click(WX + 240, WY + 620)
            wait_for("the About window to close", lambda s: s.at(WX + 4 + 470, WY + 706) != PANEL, folder)

        if part == "input":
            # Only the caption bar and the background drag the window.
            home = window_position(main_window)
            def drag(x, y, dx, dy):
                xdotool("mousemove", x, y, "mousedown", "1")
                xdotool("mousemove", x + dx // 2, y + dy // 2)
                xdotool("mousemove", x + dx, y + dy)
                ping(main_window)  # the moves have been handled
                moved = window_position(main_window)
                xdotool("mouseup", "1")
                ping(main_window)
                return moved
            check(drag(WX + 243, WY + 522 + 8, 60, 40) == home, "a press on the instruction line drags nothing")
            check(drag(WX + 300, WY + 20, 60, 40) == (home[0] + 60, home[1] + 40), "the caption bar drags the window")
            drag(WX + 300 + 60, WY + 20 + 40, -60, -40)
            check(window_position(main_window) == home, "and back")
            check(drag(WX + 4 + 460 + 8, WY + 4 + 8 + 8, -200, 300) == home and process.poll() is None,
                  "a press on the close box moves nothing, and a release away from it closes nothing")
            # Dragged by hand (no window manager here), the caption bar's first 100 pixels stay on the screen.
            moved = drag(WX + 440, WY + 20, -(WX + 440), 0)
            check(moved == (-4, home[1]),
                  "dragged to the left edge, the window keeps its caption bar's start on the screen: %s" % (moved,))
            drag(50, WY + 20, home[0] + 4, 0)
            check(drag(WX + 300, WY + 20, 0, SCREEN_H - 1 - (WY + 20)) == (home[0], SCREEN_H - 4 - 36),
                  "dragged to the bottom edge, the whole caption bar stays on the screen")
            drag(WX + 300, SCREEN_H - 20, 0, -(SCREEN_H - 4 - 36 - home[1]))
            check(window_position(main_window) == home, "and back")

            # Paste: the clipboard's owner answers and the puzzle loads. An owner that never answers
            # (stopped) leaves the window responsive, and after the time limit the message comes.
            puzzle = puzzles[7]
            first_given = next(i for i, ch in enumerate(puzzle) if ch != "0" and puzzles[1][i] == "0")
            given_cell = (first_given % 9, first_given // 9)
            owner = clipboard_owner(puzzle)
            try:
                click(WX + 240, WY + 30)  # the caption bar: the window takes the keyboard
                xdotool("key", "ctrl+v")
                wait_for("the pasted puzzle", lambda s: s.count(*cell(*given_cell), DARK) > 30, folder)
                print("ok: Ctrl+V loads the puzzle the clipboard's owner sends", flush=True)
                os.kill(owner.pid, signal.SIGSTOP)
                xdotool("key", "ctrl+v")
                # Until the message comes, the window answers every ping at once.
                start = time.monotonic()
                slowest, shown = 0.0, None
                while shown is None and time.monotonic() - start < 6:
                    slowest = max(slowest, ping(main_window, 100))
                    if len(visible_windows(process)) == 2:
                        shown = time.monotonic() - start
                check(shown is not None and slowest < 100,
                      "with a stopped clipboard owner the window answers every ping within 100 ms (slowest %.1f ms) "
                      "until, after %s s, it says that the clipboard holds no Sudoku"
                      % (slowest, "%.1f" % shown if shown is not None else "no"))
            finally:
                os.kill(owner.pid, signal.SIGCONT)
                owner.kill()
                owner.wait()

            # A grid without a solution that is hard for plain search: while its
            # solutions are counted the window answers every ping within 100 ms,
            # then the message comes.
            time.sleep(0.3)
            owner = clipboard_owner(HARD_FOR_SEARCH)
            try:
                click(WX + 240, WY + 30)
                xdotool("key", "ctrl+v")
                start = time.monotonic()
                slowest = ping(main_window)
                while len(visible_windows(process)) < 2 and time.monotonic() - start < 10:
                    slowest = max(slowest, ping(main_window))
            finally:
                owner.kill()
                owner.wait()
            check(len(visible_windows(process)) == 2 and slowest < 100,
                  "a paste hard for plain search: the window answered within %.1f ms, the message came after %.0f ms"
                  % (slowest, 1000 * (time.monotonic() - start)))
            xdotool("key", "Escape")
            message_gone(process)

            # An expert puzzle: Solve stops and offers the advanced rules, H takes them and shows
            # an advanced hint, and Solve then finishes the puzzle.
            time.sleep(0.3)
            paste(EXPERT, "the expert puzzle", lambda s: s.count(*cell(5, 0), DARK) > 30
                  and s.count(*cell(1, 0), DARK) == 0, folder)
            while len(visible_windows(process)) > 1:  # the paste's own message, if any, fades first
                time.sleep(0.1)
            click(WX + 4 + 405 + 30, WY + 522 + 128 + 16)
            s = wait_for("the stuck message", lambda s: len(visible_windows(process)) == 2, folder)
            check(any(s.count(*cell(c, r), DARK) == 0 for c in range(9) for r in range(9)),
                  "Solve stops on the expert puzzle with the eleven rules")
            xdotool("mousemove", WX + 240, WY + 40)  # the message fades
            end = time.monotonic() + 5
            while len(visible_windows(process)) > 1 and time.monotonic() < end:
                time.sleep(0.1)
            xdotool("key", "h")
            s = wait_for("an advanced hint", lambda s: s.count(GX, GY, 450, 450, ORANGE) > 200
                         and s.count(GX, GY, 450, 450, HINT_BLUE) > 100, folder)
            print("ok: H after the offer shows an advanced hint: its pattern in orange, its strikes in blue",
                  flush=True)
            while len(visible_windows(process)) > 1:
                time.sleep(0.1)
            click(WX + 4 + 405 + 30, WY + 522 + 128 + 16)
            s = wait_for("the puzzle solved", lambda s: all(s.count(*cell(c, r), DARK) > 10
                                                            for c in range(9) for r in range(9)), folder)
            check(len(visible_windows(process)) == 2, "Solve with the advanced rules finishes the expert puzzle")

            # The hardest puzzle at hand for the advanced rules: while Solve runs them the window
            # answers every ping within 100 ms; the search runs off the window's thread.
            message_gone(process)
            paste(HARDEST, "the hardest puzzle", lambda s: s.count(*cell(7, 0), DARK) > 30
                  and s.count(*cell(5, 0), DARK) == 0, folder)
            message_gone(process)
            solve_button = (WX + 4 + 405 + 30, WY + 522 + 128 + 16)
            click(*solve_button)
            wait_for("the offer of the advanced rules", lambda s: len(visible_windows(process)) == 2, folder)
            xdotool("mousemove", WX + 240, WY + 40)  # the message fades
            message_gone(process)
            click(*solve_button)
            start = time.monotonic()
            slowest, pings = 0.0, 0
            while len(visible_windows(process)) < 2 and time.monotonic() - start < 60:
                slowest = max(slowest, ping(main_window, 100))
                pings += 1
            s = wait_for("the hardest puzzle solved", lambda s: all(s.count(*cell(c, r), DARK) > 10
                                                                    for c in range(9) for r in range(9)), folder)
            check(slowest < 100, "an advanced Solve of the hardest puzzle took %.1f s; the window answered all %d pings "
                  "within %.1f ms" % (time.monotonic() - start, pings, slowest))

        # The close box ends the program, at once.
        xdotool("mousemove", WX + 4 + 460 + 8, WY + 4 + 8 + 8, "mousedown", "1")
        ping(main_window)
        released = time.monotonic()
        xdotool("mouseup", "1")
        try:
            status = process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after the close box")
        print("the process ended %.0f ms after the close box's release" % (1000 * (time.monotonic() - released)))
        check(status == 0, "the close box ends the program with status 0")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    global XPROBE
    if len(sys.argv) != 5 or sys.argv[3] not in ("input", "windows"):
        print("usage: e2e.py BRENLOW PUZZLE_TABLE PART XPROBE\n"
              "PART is input (keys, hint, step, dragging, closing, the kept history) or windows (Solve, messages, the other windows);\n"
              "XPROBE is the X11 probe built beside the tests (brenlow-xprobe)")
        return 2
    program, table, part, XPROBE = sys.argv[1:5]
    with open(table) as f:
        puzzles = re.findall(r'"([0-9]{81})"', f.read())
    folder = tempfile.mkdtemp(prefix="brenlow-e2e-")
    os.chmod(folder, 0o700)
    try:
        run(program, puzzles, folder, part)
        if part == "input":
            kept_history(program, folder)
    except (Failure, subprocess.SubprocessError) as e:
        print("FAILED:", e, flush=True)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("all end-to-end checks of part %s passed" % part)
    return 0


if __name__ == "__main__":
    sys.exit(main())
