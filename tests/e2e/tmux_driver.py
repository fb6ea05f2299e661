"""Drives a program of the suite in a real terminal: a detached tmux session
of exactly 80x25, as the arbiter's screen.

Typical use in a tests/e2e/test_*.py file (run by ctest, which passes the
build's directories in the environment):

    import tmux_driver as td

    class RoundTest(td.E2ETestCase):
        def test_start(self):
            wd = self.make_workdir()               # fresh, removed afterwards
            t = self.start("borventa", wd)         # SORVENTI_BIN_DIR/borventa
            t.wait_for("CODICE")                   # polls the screen
            t.send_text("AB1")
            t.send_key("Enter")
            t.wait_for("MENU")
            t.send_text("0")
            self.assertEqual(t.wait_exit(), 0)

    if __name__ == "__main__":
        td.main()                                  # exits 77 without tmux

Environment given by ctest: SORVENTI_BIN_DIR (the programs),
SORVENTI_BUILD_DIR, SORVENTI_SOURCE_DIR, SORVENTI_DATA_DIR (shipped tables).
Every wait polls the screen; nothing sleeps for a fixed time.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests


def stat_fields(pid):
    """The fields of /proc/<pid>/stat after the command name (field 1 is
    the parent's id, 11 and 12 the user and system time); None once the
    process is gone."""
    try:
        with open("/proc/%s/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def children(pid):
    """Process ids of the direct children of `pid`."""
    out = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        fields = stat_fields(entry)
        if fields is not None and int(fields[1]) == pid:
            out.append(int(entry))
    return out

# Names accepted by send_key, as tmux spells them.
KEYS = {
    "Enter": "Enter", "Esc": "Escape", "Escape": "Escape",
    "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right",
    "Home": "Home", "End": "End", "Backspace": "BSpace", "BSpace": "BSpace",
    "Tab": "Tab", "Delete": "DC", "PageUp": "PPage", "PageDown": "NPage",
}
KEYS.update({"F%d" % n: "F%d" % n for n in range(1, 13)})

_CONFIG = """\
set -g status off
set -g remain-on-exit on
set -g default-terminal screen-256color
set -g escape-time 0
set -g history-limit 2000
"""


def have_tmux():
    return shutil.which("tmux") is not None


def bin_dir():
    return os.environ.get("SORVENTI_BIN_DIR", "")


def program_path(name):
    """The path of a built program of the suite (lower-case name)."""
    return os.path.join(bin_dir(), name.lower())


class Timeout(AssertionError):
    pass


class Terminal:
    """One program in one tmux session of its own (its own tmux server)."""

    def __init__(self, argv, cwd, env=None, width=80, height=25,
                 term="screen-256color"):
        self._tmp = tempfile.mkdtemp(prefix="sorventi-tmux-")
        self.socket = os.path.join(self._tmp, "socket")
        config = os.path.join(self._tmp, "tmux.conf")
        with open(config, "w") as f:
            f.write(_CONFIG)
        environment = {"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        # A sanitizer build's settings reach the program inside tmux too.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                environment[name] = os.environ[name]
        environment.update(env or {})
        exports = " ".join(
            "%s=%s" % (k, shlex.quote(v)) for k, v in environment.items())
        # The shell waits for the program and keeps its exit status in a
        # file: tmux itself does not always learn it.
        self._status_file = os.path.join(self._tmp, "status")
        command = "cd %s && env %s %s; echo $? > %s" % (
            shlex.quote(str(cwd)), exports,
            " ".join(shlex.quote(str(a)) for a in argv),
            shlex.quote(self._status_file))
        self._base = ["tmux", "-S", self.socket, "-f", config]
        self._tmux("new-session", "-d", "-x", str(width), "-y", str(height),
                   "-s", "e2e", command)
        shell = int(self._tmux("display-message", "-p", "-t", "e2e",
                               "#{pane_pid}").strip())
        self.pid = self._child_of(shell)

    def _child_of(self, parent, timeout=10):
        """The program's process id: the shell's child."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = children(parent)
            if found:
                return found[0]
            if os.path.exists(self._status_file):
                return None  # it has ended already
            time.sleep(0.01)
        return None

    def child_pid(self):
        """The process id of the program's own child (a program started
        under a shell)."""
        pid = self._child_of(self.pid)
        if pid is None:
            raise AssertionError("the program has no child")
        return pid

    def _tmux(self, *args):
        done = subprocess.run(self._base + list(args), capture_output=True,
                              text=True, check=False)
        if done.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (args[0], done.stderr.strip()))
        return done.stdout

    # -- keys ------------------------------------------------------------
    def send_text(self, text):
        """Types the characters of `text` literally (UTF-8)."""
        self._tmux("send-keys", "-t", "e2e", "-l", text)

    def send_key(self, *names):
        """Presses named keys: "Enter", "Esc", "Up", "Down", "F1", ..."""
        for name in names:
            self._tmux("send-keys", "-t", "e2e", KEYS.get(name, name))

    def send_line(self, text):
        self.send_text(text)
        self.send_key("Enter")

    def resize(self, width, height):
        """Resizes the terminal, as an arbiter dragging the window would."""
        self._tmux("resize-window", "-t", "e2e", "-x", str(width),
                   "-y", str(height))

    # -- screen ----------------------------------------------------------
    def screen(self, escapes=False):
        """The 25 rows of the screen as text (with -e: colour escapes)."""
        args = ["capture-pane", "-p", "-t", "e2e", "-N"]
        if escapes:
            args.append("-e")
        return self._tmux(*args)

    def output(self):
        """Everything the terminal showed, the rows that scrolled off too:
        after the program ends, the lines it left on the terminal."""
        return self._tmux("capture-pane", "-p", "-t", "e2e", "-S", "-")

    def rows(self):
        lines = self.screen().split("\n")
        return [l.ljust(80) for l in lines[:25]]

    def wait_for(self, text, timeout=30):
        """Polls the screen every 0.1 s until `text` appears on it."""
        deadline = time.monotonic() + timeout
        while True:
            shown = self.screen()
            if text in shown:
                return shown
            if time.monotonic() > deadline:
                raise Timeout("%r not on the screen after %ss:\n%s"
                              % (text, timeout, shown))
            time.sleep(0.1)

    def wait_gone(self, text, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            shown = self.screen()
            if text not in shown:
                return shown
            if time.monotonic() > deadline:
                raise Timeout("%r still on the screen after %ss:\n%s"
                              % (text, timeout, shown))
            time.sleep(0.1)

    # -- the process -----------------------------------------------------
    def exit_status(self):
        """None while the program runs, else its exit status (128 + the
        signal's number when a signal ended it)."""
        try:
            with open(self._status_file) as f:
                text = f.read().strip()
        except OSError:
            return None
        return int(text) if text else None

    def wait_exit(self, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            status = self.exit_status()
            if status is not None:
                return status
            if time.monotonic() > deadline:
                raise Timeout("still running after %ss:\n%s"
                              % (timeout, self.screen()))
            time.sleep(0.1)

    def cpu_seconds(self, pid=None):
        """User plus system CPU time used so far by the process."""
        if not (pid or self.pid):
            raise AssertionError("the program is not running")
        fields = stat_fields(pid or self.pid)
        if fields is None:
            raise AssertionError("process %d has ended" % (pid or self.pid))
        ticks = int(fields[11]) + int(fields[12])  # utime, stime
        return ticks / os.sysconf("SC_CLK_TCK")

    def cpu_over(self, seconds):
        """CPU seconds the program uses while `seconds` of time pass."""
        before = self.cpu_seconds()
        time.sleep(seconds)
        return self.cpu_seconds() - before

    def close(self):
        subprocess.run(self._base + ["kill-server"], capture_output=True,
                       check=False)
        shutil.rmtree(self._tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class E2ETestCase(unittest.TestCase):
    """A test case whose terminals and working directories are cleaned up."""

    def setUp(self):
        self._terminals = []
        self._dirs = []

    def tearDown(self):
        for t in self._terminals:
            t.close()
        for d in self._dirs:
            shutil.rmtree(d, ignore_errors=True)

    def make_workdir(self, files=()):
        """A fresh working directory; `files` are copied into it."""
        d = tempfile.mkdtemp(prefix="sorventi-e2e-")
        self._dirs.append(d)
        for f in files:
            shutil.copy(f, d)
        return d

    def start(self, program, cwd, env=None, argv=(), **kw):
        """Starts a program: a name of the suite or a path; `argv` are its
        arguments."""
        path = program if os.sep in program else program_path(program)
        if not os.path.exists(path):
            self.skipTest("%s is not built" % path)
        environment = {"SORVENTI_NOW": "1996-01-01T10:00:00"}
        if os.environ.get("SORVENTI_DATA_DIR"):
            environment["SORVENTI_DATA"] = os.environ["SORVENTI_DATA_DIR"]
        environment.update(env or {})
        t = Terminal([path] + list(argv), cwd, environment, **kw)
        self._terminals.append(t)
        return t


def main():
    """unittest's main, but a missing tmux skips the whole file."""
    if not have_tmux():
        print("tmux is not installed: skipped")
        sys.exit(SKIP)
    unittest.main()
