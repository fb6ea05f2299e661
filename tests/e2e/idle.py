"""What the arbiter feels of a program while it waits: its screen comes at
once, and it uses no processor time until a key arrives."""

import time

from tmux_driver import children

FIRST_SCREEN_SECONDS = 2.0   # "at once", with room for a loaded machine
IDLE_SECONDS = 3.0           # the wait over which the processor time is taken
IDLE_CPU_LIMIT = 0.15        # seconds of processor time in that wait (5 %)


def command_name(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except OSError:
        return ""


def child_named(pid, name, timeout=10):
    """The child of `pid` running the program `name` (a child program)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for child in children(pid):
            if command_name(child).lower() == name.lower():
                return child
        time.sleep(0.05)
    raise AssertionError("no child program %s of process %d" % (name, pid))


def time_to_screen(term, text, started):
    """Seconds from `started` until `text` is on the screen."""
    term.wait_for(text, timeout=30)
    return time.monotonic() - started


def assert_idle(test, term, what, pid=None, also=None):
    """The program (or its child `pid`) takes almost no processor time
    while IDLE_SECONDS pass with nobody at the keyboard; `also` names other
    processes ({what: pid}) watched over the same seconds, such as the
    program that waits for a child."""
    watched = {what: pid}
    watched.update(also or {})
    before = {w: term.cpu_seconds(p) for w, p in watched.items()}
    time.sleep(IDLE_SECONDS)
    for w, p in watched.items():
        used = term.cpu_seconds(p) - before[w]
        test.assertLess(used, IDLE_CPU_LIMIT,
                        "%s used %.2f s of processor time in %.0f s of "
                        "waiting for a key:\n%s"
                        % (w, used, IDLE_SECONDS, term.screen()))


def assert_first_screen(test, term, text, started, what):
    elapsed = time_to_screen(term, text, started)
    test.assertLess(elapsed, FIRST_SCREEN_SECONDS,
                    "%s: %r took %.1f s to appear:\n%s"
                    % (what, text, elapsed, term.screen()))
