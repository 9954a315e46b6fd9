#!/usr/bin/env python3
"""Brenlow with the Orca screen reader and the keyboard alone.

Run inside a D-Bus session of its own (the CTest entry does):
    dbus-run-session -- python3 orca.py BRENLOW

It starts a private desktop (Xvfb, the accessibility bus, openbox,
speech-dispatcher with espeak-ng playing into libao's null driver) and Orca
with its debug log on a pseudo-terminal, so that every utterance is written at
once as "SPEECH OUTPUT: '...'". Then it drives Brenlow with keys and checks
what Orca says. A second run starts Brenlow before Orca.

With BRENLOW_ORCA_TRANSCRIPT=FILE it also writes to FILE all that Orca said
in each run, one utterance a line, so that two builds' speech can be compared
(bench/compare-speech). What depends on timing is left out or made one: blank
utterances, Orca's echo of the keys, immediate repeats, what it said of the
places the focus passed while several keys were pressed in a row (the place
reached stays), and in the second run what came before Orca found the
program; a state that Orca got a moment after the name ("Row 1, column 6: 1."
then "selected") is joined to it.

It leaves nothing running and no files behind, also when a check fails."""

import os
import re
import shutil
import signal
import subprocess
import sys
import ctypes

from e2e import Failure, clipboard_owner, solve
import tempfile
import time


class Desktop:
    """A private X server with the accessibility bus, a window manager and speech."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
        os.makedirs(runtime, mode=0o700)
        # Speech through espeak-ng into libao's null driver: no sound card needed.
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "libao"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n')
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        LANG="C.UTF-8", GTK_A11Y="atspi")
        for name in ("QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)

        try:
            self.start_all()
        except BaseException:
            self.close()
            raise

    def start_all(self):
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # Programs started before the window manager has taken the screen
        # would not get the keyboard focus.
        log = os.path.join(self.folder, "openbox.log")
        for attempt in range(3):
            with open(log, "w") as f:
                openbox = self.start(["openbox"], stderr=f)
            end = time.monotonic() + 30
            while openbox.poll() is None and "window id #" not in subprocess.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True, text=True,
                    timeout=20).stdout:
                if time.monotonic() > end:
                    raise Failure("openbox did not start")
                time.sleep(0.05)
            if openbox.poll() is None:
                break
            with open(log) as f:
                print("note: openbox ended at start (status %s: %s); again" % (openbox.returncode, f.read().strip()),
                      flush=True)
        else:
            raise Failure("openbox did not start")
        self.start(["speech-dispatcher", "-s", "-t", "0"])

    def start(self, command, **options):
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def stop(self, process):
        # Orca runs on script's terminal in a session of its own. All of the
        # family goes, and is reaped (this test is their subreaper), before
        # another Orca starts: Orca refuses to run beside another one of the
        # same user, even a zombie.
        family = [process.pid] + descendants(process.pid)
        for pid in family:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        end = time.monotonic() + 10
        while any(os.path.exists("/proc/%d" % pid) for pid in family) and time.monotonic() < end:
            try:
                os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                pass
            time.sleep(0.02)
        try:
            process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            pass

    def close(self):
        for process in reversed(self.processes):
            self.stop(process)


def descendants(pid):
    """The processes below pid, read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class Orca:
    """Orca with its debug log; what it has said so far."""

    def __init__(self, desktop):
        self.log = os.path.join(desktop.folder, "orca.log")
        # On a terminal Orca's log is line-buffered: each utterance arrives at once.
        self.process = desktop.start(["script", "-qfc", "orca --debug-file=/dev/tty", self.log])
        self.heard = 0  # utterances already matched
        self.wait_for("Screen reader on.", timeout=30)

    def said(self):
        try:
            with open(self.log, "rb") as f:
                text = f.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return []
        return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", text)

    def wait_for(self, pattern, timeout=10):
        """Waits until Orca says something matching pattern after what was matched before; returns it."""
        end = time.monotonic() + timeout
        while True:
            utterances = self.said()
            for i in range(self.heard, len(utterances)):
                if re.search(pattern, utterances[i]):
                    self.heard = i + 1
                    print("orca said: %r" % utterances[i], flush=True)
                    return utterances[i]
            if time.monotonic() > end:
                recent = utterances[self.heard:][-12:]
                try:
                    with open(self.log, "rb") as f:
                        tail = f.read().decode("utf-8", "replace").splitlines()[-15:]
                except FileNotFoundError:
                    tail = ["(no log)"]
                raise Failure("Orca did not say %r; it said %r; its log ends:\n%s" % (pattern, recent, "\n".join(tail)))
            time.sleep(0.05)


def key(desktop, *keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], env=desktop.env, check=True, timeout=20)


# The utterances (first, last) heard while several keys were pressed in a row:
# what Orca says of the places the focus passes depends on timing.
passing = []


def check(orca, desktop, keys, pattern, what):
    """Presses keys and waits until Orca says pattern; returns all it said on the way."""
    start = len(orca.said())
    key(desktop, *keys)
    orca.wait_for(pattern)
    if len(keys) > 1:
        passing.append((start, orca.heard - 1))
    print("ok:", what, flush=True)
    return orca.said()[start:orca.heard]


def expect(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def only(orca, desktop, keys, pattern, what):
    """As check, and then, a second later, Orca has said nothing more."""
    check(orca, desktop, keys, pattern, what)
    time.sleep(1.0)
    extra = [u for u in orca.said()[orca.heard:] if u.strip()]
    expect(not extra, "and nothing more (%r)" % extra)


def once(orca, desktop, keys, pattern, what):
    """As check, and a second and a half later Orca has said pattern once only."""
    start = len(orca.said())
    check(orca, desktop, keys, pattern, what)
    time.sleep(1.5)
    heard = [u for u in orca.said()[start:] if re.search(pattern, u)]
    expect(len(heard) == 1, "and once only (%r)" % heard)


def write_transcript(orca, title, start):
    """Appends what orca said from utterance start on to the file BRENLOW_ORCA_TRANSCRIPT names, if any."""
    path = os.environ.get("BRENLOW_ORCA_TRANSCRIPT")
    if not path or orca is None:
        return
    key_echo = re.compile(r"^(.|tab|escape|return|delete|backspace|space|(left|right) (shift|control|alt))$")
    lines = []
    for i, utterance in enumerate(orca.said()):
        utterance = utterance.strip()
        if i < start or any(first <= i < last for first, last in passing):
            continue
        if utterance == "selected" and lines:
            lines[-1] = lines[-1].rstrip(".") + ", selected."
        elif utterance and not key_echo.match(utterance) and (not lines or lines[-1] != utterance):
            lines.append(utterance)
    with open(path, "a") as f:
        f.write("# %s\n" % title + "".join(u + "\n" for u in lines))


def main():
    if len(sys.argv) != 3:
        print("usage: dbus-run-session -- orca.py BRENLOW PUZZLE_TABLE")
        return 2
    program = sys.argv[1]
    with open(sys.argv[2]) as f:
        puzzles = re.findall(r'"([0-9]{81})"', f.read())
    # Orphaned processes of the desktop become this test's children, to be reaped.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    folder = tempfile.mkdtemp(prefix="brenlow-orca-")
    if os.environ.get("BRENLOW_ORCA_TRANSCRIPT"):
        open(os.environ["BRENLOW_ORCA_TRANSCRIPT"], "w").close()
    try:
        for late in (False, True):
            desktop = Desktop(folder if not late else tempfile.mkdtemp(prefix="late-", dir=folder))
            orca, heard_from = None, 0
            passing.clear()
            try:
                if late:
                    # Brenlow first; Orca, started afterwards, must still find it.
                    desktop.start([program])
                    subprocess.run(["xdotool", "search", "--sync", "--name", "^Brenlow$"], env=desktop.env, check=True,
                                   timeout=30, stdout=subprocess.DEVNULL)
                    orca = Orca(desktop)
                    # Orca may still be finding the program: out of the grid and back in until it speaks.
                    for attempt in range(6):
                        key(desktop, "shift+Tab", "Tab")
                        try:
                            orca.wait_for(r"^Row 1, column 1: empty, selected", timeout=4)
                            heard_from = orca.heard - 1
                            break
                        except Failure:
                            if attempt == 5:
                                raise
                    print("ok: a screen reader started after Brenlow hears it", flush=True)
                    continue
                orca = Orca(desktop)
                desktop.start([program])
                # The grid has the focus at start and says the puzzle's name once.
                orca.wait_for(r"^Sudoku grid, Sudoku #1", timeout=30)  # a loaded machine: Orca may still be starting
                print("ok: at start the grid has the focus and names the puzzle", flush=True)
                check(orca, desktop, ["shift+Tab"], r"^About link", "Shift+Tab leaves the grid for the About link")
                check(orca, desktop, ["Tab"], r"^Row 1, column 1: empty, selected",
                      "Tab comes back into the grid and selects row 1, column 1")
                # One utterance per arrow: the cell, its row only when the row changes.
                only(orca, desktop, ["Right"], r"^column 2: empty, selected", "along a row an arrow says the column")
                only(orca, desktop, ["Down"], r"^Row 2, column 2: empty, selected", "into another row it says the row too")
                check(orca, desktop, ["9"], r"^notification 9, in conflict with row 2, column 3\.",
                      "a typed digit that clashes says with which cell")
                check(orca, desktop, ["r"], r"^notification Row 2, 5 empty: 8, 9, 9, empty, empty, empty, empty, 1, empty\.",
                      "R says the row")
                check(orca, desktop, ["v"], r"^notification Column 2, 5 empty: empty, 9, 6, empty, empty, empty, empty, 4, 8\.",
                      "V says the column")
                check(orca, desktop, ["b"], r"^notification Box 1, 4 empty: empty, empty, empty, 8, 9, 9, 1, 6, empty\.",
                      "B says the box")
                check(orca, desktop, ["Delete"], r"^notification empty\.", "Delete clears the field")
                check(orca, desktop, ["w"], r"^notification Row 2, column 2: candidates 2, 3, 5, 7; 1, 8 and 9 are in "
                      r"row 2; 4 and 6 are in column 2", "W says what the cell may hold and why not the rest")
                only(orca, desktop, ["e"], r"^column 4: empty, selected", "E jumps to the next empty cell")
                only(orca, desktop, ["ctrl+Right"], r"^column 7: empty, selected", "Ctrl+Right moves a box")
                only(orca, desktop, ["Right"], r"^column 8: 1, given, selected", "a given is named as such")
                said = check(orca, desktop, ["h"], r"^notification Hint: r1c6 = 1\. Box 2 needs a 1",
                             "a hint in the words of brenlow-solve --explain")
                expect(not any(re.search(r"table|Sudoku grid", u) for u in said),
                       "and the grid's name is not said again: the focus stays on a cell (%r)" % said)
                check(orca, desktop, ["Right"], r"^notification Row 1, column 6: empty, selected, hint: place 1",
                      "the first arrow after H selects the hint's cell, where the screen reader is, and is heard")
                check(orca, desktop, ["l"], r"^notification 1 of 2: r1c6 = 1\.", "L reads the hint a part at a time")
                check(orca, desktop, ["l"], r"^notification 2 of 2: Box 2 needs a 1", "and L the next part")
                check(orca, desktop, ["h"], r"Cross-hatching r1c6 = 1\. Box 2 needs a 1",
                      "a second H shows the hint's words, spoken as an alert")
                check(orca, desktop, ["Escape"], r"^Brenlow", "Escape ends the words; the main window is back")
                check(orca, desktop, ["s"], r"^notification Step: r1c6 = 1", "a step in words")
                check(orca, desktop, ["k"], r"So far, so good", "K runs Verify; its message is spoken")
                check(orca, desktop, ["Escape"], r"^Brenlow", "Escape ends the message")
                check(orca, desktop, ["Down"], r"Row 1, column 6: 1, selected", "the first arrow after S starts from "
                      "the step's cell and is heard")
                # Under a standing message the keys of the key table act, leave it standing and are heard.
                check(orca, desktop, ["k"], r"So far, so good", "K again")
                check(orca, desktop, ["Right"], r"^notification Row 1, column 7: .*selected",
                      "an arrow under the message is heard")
                check(orca, desktop, ["7"], r"^notification 7", "a digit typed under the message is heard")
                check(orca, desktop, ["Delete"], r"^notification empty\.", "and so is Delete")
                check(orca, desktop, ["k"], r"So far, so good", "the message shown again is spoken again")
                check(orca, desktop, ["Escape"], r"^Brenlow", "Escape ends it")
                # The coach: a nudge, a question about the selected cell, a check of a typed digit.
                once(orca, desktop, ["n"], r"Look for ", "N says where to look")
                check(orca, desktop, ["Escape"], r"^Brenlow", "Escape ends the nudge's words")
                check(orca, desktop, ["e"], r"column \d: empty, selected", "E selects an empty cell")
                once(orca, desktop, ["a"], r"(For|Nothing decides) row \d, column \d", "A says what decides the cell")
                check(orca, desktop, ["e"], r"column \d: empty, selected", "E selects an empty cell again")
                check(orca, desktop, ["4"], r"^notification 4", "a digit typed to check")
                once(orca, desktop, ["j"], r"^alert (Proven|Not proven)", "J says whether the digit follows")
                check(orca, desktop, ["Delete"], r"^notification empty\.", "and the digit goes again")
                check(orca, desktop, ["Escape"], r"^Brenlow", "Escape ends the words")
                # Verify: Shift+Tab from the grid passes the links, Solve, Step and Hint.
                check(orca, desktop, ["Tab", "shift+Tab"] + ["shift+Tab"] * 6, r"^Verify push button",
                      "Verify is reached by Shift+Tab")
                check(orca, desktop, ["Return"], r"So far, so good", "Return presses Verify; its message is spoken")
                check(orca, desktop, ["Escape"], r"^Brenlow", "Escape ends the message; the main window is back")
                # From Verify back past Set restore point and Clear Sudoku (Restore is not yet enabled).
                check(orca, desktop, ["shift+Tab"] * 3, r"^Select Sudoku push button", "Select Sudoku is reached")
                check(orca, desktop, ["Return"], r"^Sudoku 1, expert push button", "Return opens the Select window")
                check(orca, desktop, ["Right"], r"^Sudoku 2, hard push button", "Right goes to the next tile, named with its grade")
                check(orca, desktop, ["Down", "Down"], r"^Sudoku 12, medium push button", "Down goes a row down")
                check(orca, desktop, ["Return"], r"^notification Sudoku #12", "Return loads puzzle 12 and says so")
                orca.wait_for(r"^Row \d, column \d: .*selected")
                print("ok: after the choice the keyboard is back in the grid, on a cell", flush=True)
                # The About window: its version, its text, and its link by Tab.
                check(orca, desktop, ["shift+Tab"], r"^About link", "the status line's About link")
                check(orca, desktop, ["Return"], r"^About Brenlow V\d+\.\d+\.\d+\.\d+",
                      "the About window says its version")
                orca.wait_for(r"^Brenlow helps you solving Sudokus")
                check(orca, desktop, ["Tab"], r"^brenlow\.example\.org link", "Tab reaches the link in its text")
                check(orca, desktop, ["Escape"], r"^Brenlow", "Escape closes it")
                # Finishing by hand: puzzle 1's solution without its last digit, then that digit typed.
                solution = solve(puzzles[1])
                os.environ["DISPLAY"] = desktop.env["DISPLAY"]  # the clipboard of the private desktop
                owner = clipboard_owner("".join(map(str, solution[:80])) + "0")
                try:
                    check(orca, desktop, ["ctrl+v"], r"^notification Your Sudoku", "the nearly solved grid is pasted")
                finally:
                    owner.kill()
                    owner.wait()
                check(orca, desktop, ["e"], r"Row 9, column 9: empty, selected", "E finds its one empty cell")
                check(orca, desktop, [str(solution[80])],
                      r"^notification %d\. Sudoku successfully solved\." % solution[80],
                      "the digit that finishes the puzzle says so")
            finally:
                write_transcript(orca, "Brenlow started before Orca" if late else "Orca started before Brenlow",
                                 heard_from)
                desktop.close()
    except (Failure, subprocess.SubprocessError, OSError) as e:
        print("FAILED:", e, flush=True)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("all screen-reader checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
