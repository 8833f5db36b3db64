"""Ends a show by each signal, and one more by taking its X server away.

SIGTERM, SIGINT and SIGHUP end the show at once: the process dies by the signal itself, with
nothing on its standard error. When the X server goes away, the show says so in one line that
names the display and exits with status 1 within 0.2 s.

The show is started with the default disposition of every signal: a shell that starts a program
in the background without job control has it ignore SIGINT, which the show would inherit.

usage: signal_probe.py ROSEHEART X_SERVER_PID   (DISPLAY names that server)
"""

import os
import signal
import subprocess
import sys
import time

SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
LOST_DISPLAY_SECONDS = 0.2


def fail(message):
    sys.exit("FAIL: " + message)


def default_signals():
    for number in SIGNALS + (signal.SIGQUIT,):
        signal.signal(number, signal.SIG_DFL)


def start(show):
    return subprocess.Popen([show], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            preexec_fn=default_signals)


def wait_shown(process):
    """Waits until the show has a window on the screen, for at most 20 s, and a little more."""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if process.poll() is not None:
            fail("the show ended before it showed a window: status %d, %r"
                 % (process.returncode, process.stderr.read()))
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if found.stdout.strip():
            # Let the opening sequence run a little, with its threads.
            time.sleep(0.3)
            return
        time.sleep(0.05)
    fail("the show showed no window within 20 s")


def ended(process, seconds):
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return False
    return True


def main():
    show, server = sys.argv[1], int(sys.argv[2])
    # One show for each signal and one for the server going away, all at once.
    shows = [start(show) for _ in SIGNALS + (None,)]
    for process in shows:
        wait_shown(process)
    for number, process in zip(SIGNALS, shows):
        name = signal.Signals(number).name
        process.send_signal(number)
        if not ended(process, 5):
            fail("the show did not end on %s" % name)
        error = process.stderr.read()
        if process.returncode != -number:
            fail("on %s the show ended with %d, not by the signal" % (name, process.returncode))
        if error:
            fail("on %s the show wrote %r" % (name, error))

    process = shows[-1]
    display = os.environ["DISPLAY"]
    took_away = time.monotonic()
    os.kill(server, signal.SIGTERM)
    if not ended(process, 5):
        fail("the show did not end when its X server went away")
    seconds = time.monotonic() - took_away
    lines = process.stderr.read().decode(errors="replace").splitlines()
    if process.returncode != 1:
        fail("without its X server the show ended with %d, not 1" % process.returncode)
    if len(lines) != 1 or display not in lines[0]:
        fail("without its X server the show wrote %r, not one line naming %s" % (lines, display))
    if seconds > LOST_DISPLAY_SECONDS:
        fail("the show took %.3f s to end without its X server" % seconds)
    print("ok: %s ended their shows by the signal; without the server: %r after %.3f s"
          % (", ".join(signal.Signals(n).name for n in SIGNALS), lines[0], seconds))


main()
