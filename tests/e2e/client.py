# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The end-to-end run's hands and eyes on the X display.

Desktop: what goes through the X server and the window manager (xdotool for
keys, clicks, activation and the window search; xwininfo and xprop for frames
and states; ImageMagick's import for screenshots; the _NET_CLOSE_WINDOW
request through libX11).

Program: one start of the real program with the test driver
(packaging/check/DriverPlugin.cpp) taking commands on its standard input, one
a line, each answered with one line.

Every call to an X tool has 5 s; every driver command 20 s.
"""

import ctypes
import os
import queue
import re
import signal
import subprocess
import threading
import time

TOOL_SECONDS = 5
DRIVER_SECONDS = 20


def poll(seconds, condition, interval=0.1):
    """Asks condition() every interval until it is true or seconds have passed;
    returns its last answer."""
    deadline = time.monotonic() + seconds
    while True:
        answer = condition()
        if answer or time.monotonic() >= deadline:
            return answer
        time.sleep(interval)


def read_text(path):
    """A log's text so far; empty when there is none."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


class Desktop:
    """The X display in env["DISPLAY"], seen and used as the player does."""

    def __init__(self, env, shots, artifacts):
        self.env = env
        self.shots = shots  # working screenshots (PPM)
        self.artifacts = artifacts  # the kept ones (PNG), for people
        self.shot_count = 0
        self.last_shot = None  # path of the newest PPM
        self.last_kept = None  # path of the newest PNG

    # ------------------------------------------------------------ tools
    def run(self, *argv, seconds=TOOL_SECONDS):
        """(exit code, stdout, stderr) of an X tool; 124 when it timed out."""
        try:
            done = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=seconds)
        except subprocess.TimeoutExpired:
            return 124, "", "timed out"
        return done.returncode, done.stdout, done.stderr

    def xdo(self, *args):
        """xdotool ARGS; true when it succeeded."""
        return self.run("xdotool", *args)[0] == 0

    def key(self, *keys):
        return self.xdo("key", *keys)

    def type(self, text):
        return self.xdo("type", "--delay", "30", text)

    def alt_f4(self):
        """Alt+F4 through XTEST, so that openbox sees it and closes the active
        window; Alt is let go on its own, as the window may be gone by then."""
        self.xdo("keydown", "alt")
        self.xdo("key", "F4")
        self.xdo("keyup", "alt")

    def right_click(self, x, y):
        self.xdo("mousemove", "--sync", str(x), str(y))
        self.xdo("click", "3")

    def search(self, *args):
        """Window ids of an xdotool search. A window that goes away while
        xdotool walks the tree (a box just closed) ends the search with an X
        error and nothing listed: then it is made again, up to 5 times."""
        found = ""
        for _ in range(5):
            _, found, errors = self.run("xdotool", "search", *args)
            if "X Error" not in errors:
                break
        return found.split()

    def visible_windows(self, pid):
        return self.search("--onlyvisible", "--pid", str(pid))

    def name(self, window):
        code, out, _ = self.run("xdotool", "getwindowname", window)
        return out.rstrip("\n") if code == 0 else None

    def names(self, windows):
        return " ".join(f'"{self.name(w)}"' for w in windows)

    def named_window(self, name):
        """The first window (of any program) with exactly this name."""
        found = self.search("--name", f"^{re.escape(name)}$")
        return found[0] if found else None

    def active_window(self):
        return self.run("xdotool", "getactivewindow")[1].strip()

    def focus_window(self):
        return self.run("xdotool", "getwindowfocus")[1].strip()

    def activate(self, window):
        """Activates the window; true once the window manager says it is active."""
        self.xdo("windowactivate", window)
        return poll(5, lambda: self.active_window() == window)

    def minimize(self, window):
        self.xdo("windowminimize", window)

    def dpi(self):
        match = re.search(r"resolution: *(\d+x\d+) dots", self.run("xdpyinfo")[1])
        return match.group(1) if match else None

    def wm_class(self, window):
        return self.run("xprop", "-id", window, "WM_CLASS")[1].strip()

    def state(self, window):
        """The ICCCM and EWMH states, as xprop prints them."""
        return self.run("xprop", "-id", window, "WM_STATE", "_NET_WM_STATE")[1]

    def maximized(self, window):
        state = self.state(window)
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def iconic(self, window):
        return "window state: Iconic" in self.state(window)

    def normal(self, window):
        return "window state: Normal" in self.state(window) and not self.maximized(window)

    def mapped(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", window)[1]

    def outer_frame(self, window):
        """(left, top, width, height) of the frame the window manager puts
        around the client: its geometry grown by _NET_FRAME_EXTENTS; None
        when the window has none (yet)."""
        code, info, _ = self.run("xwininfo", "-id", window)
        if code != 0:
            return None
        fields = {}
        for label in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            match = re.search(rf"^\s*{label}:\s*(-?\d+)", info, re.M)
            if not match:
                return None
            fields[label] = int(match.group(1))
        extents = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")[1]
        match = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
        if not match:
            return None
        left, right, top, bottom = (int(v) for v in match.groups())
        return (fields["Absolute upper-left X"] - left, fields["Absolute upper-left Y"] - top,
                fields["Width"] + left + right, fields["Height"] + top + bottom)

    def close_window(self, window):
        """Asks the window manager to close the window, as its Close command
        does (the _NET_CLOSE_WINDOW request, which xdotool has no command
        for); true when the request was sent."""
        return _send_close_request(self.env["DISPLAY"], int(window, 0))

    # ------------------------------------------------------------ screenshots
    def shot(self, name):
        """A screenshot of the whole screen (PPM, for the pixel checks);
        its path, also in last_shot."""
        self.shot_count += 1
        self.last_shot = os.path.join(self.shots, f"{self.shot_count:02d}-{name}.ppm")
        self.run("import", "-window", "root", "-depth", "8", self.last_shot)
        return self.last_shot

    def keep(self):
        """Keeps a PNG copy of the newest screenshot for people to look at."""
        base = os.path.splitext(os.path.basename(self.last_shot))[0]
        self.last_kept = os.path.join(self.artifacts, base + ".png")
        if self.run("convert", self.last_shot, self.last_kept)[0] != 0:
            self.last_kept = os.path.join(self.artifacts, os.path.basename(self.last_shot))
            subprocess.run(["cp", self.last_shot, self.last_kept], check=False)
        return self.last_shot

    def shot_until(self, name, seconds, condition):
        """Takes screenshots until condition(path) is true or seconds have
        passed; keeps the last one and returns condition's last answer."""
        deadline = time.monotonic() + seconds
        while True:
            path = self.shot(name)
            answer = condition(path)
            if answer or time.monotonic() >= deadline:
                self.keep()
                return answer
            os.remove(path)
            self.shot_count -= 1
            time.sleep(0.1)


class Program:
    """One run of the real program. With driver=True it loads the test driver
    with its commands from standard input, and the first line it prints
    names it; otherwise its output goes to the log alone."""

    def __init__(self, argv, env, log, cwd=None, driver=True):
        self.log = log
        self.lines = queue.Queue()
        self.code = None
        self.first_line = None
        with open(log, "ab") as out:
            self.process = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.PIPE if driver else None,
                                            stdout=subprocess.PIPE if driver else out, stderr=out,
                                            text=driver or None, encoding="utf-8" if driver else None,
                                            bufsize=1 if driver else -1)
        self.pid = self.process.pid
        if driver:
            threading.Thread(target=self._read, daemon=True).start()
            self.first_line = self._answer()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def _answer(self):
        try:
            return self.lines.get(timeout=DRIVER_SECONDS)
        except queue.Empty:
            return None

    def driver_ready(self):
        return bool(self.first_line) and self.first_line.startswith("zarn-driver: program ")

    def drive(self, command):
        """Sends one command; (passed, answer without "zarn-driver: ")."""
        try:
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
        except (OSError, ValueError, AttributeError):
            return False, ""
        answer = self._answer()
        if answer is None:
            return False, ""
        answer = answer.removeprefix("zarn-driver: ")
        return not answer.startswith("FAILED:"), answer

    def drive_all(self, *commands):
        """Sends the commands until one fails; (passed, last answer)."""
        answer = ""
        for command in commands:
            passed, answer = self.drive(command)
            if not passed:
                return False, answer
        return True, answer

    def rect(self, control, inset=0):
        """(x, y, width, height) of a window's frame or a control on the
        screen, as the driver reports it; inset pixels less all round."""
        passed, answer = self.drive(f"geometry {control}")
        prefix = f"geometry {control} "
        if not passed or not answer.startswith(prefix):
            return (0, 0, 0, 0)
        x, y, w, h = (int(v) for v in answer[len(prefix):].split())
        return (x + inset, y + inset, w - 2 * inset, h - 2 * inset)

    def focus(self):
        """WINDOW.CONTROL that has the keyboard focus."""
        return self.drive("focus")[1].removeprefix("focus ")

    def running(self):
        return self.code is None and self.process.poll() is None

    def ended(self):
        return not self.running()

    def exit_code(self):
        """The exit code once it has ended (a signal as a negative number)."""
        if self.code is None:
            self.code = self.process.wait()
        return self.code

    def output(self):
        return read_text(self.log)

    def stop(self):
        """Ends it if it still runs."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.process.stdin:
            try:
                self.process.stdin.close()
            except OSError:
                pass
        self.exit_code()


# ---------------------------------------------------------------- libX11
class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _send_close_request(display_name, window):
    client_message = 33
    substructure_notify_and_redirect = (1 << 19) | (1 << 20)
    source_pager = 2
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        return False
    event = _Event()
    event.xclient.type = client_message
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0)
    event.xclient.format = 32
    event.xclient.data[1] = source_pager
    sent = x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0, substructure_notify_and_redirect,
                          ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return bool(sent)
