"""The servers the service scripts start, found again by the pid files they leave."""
import os
import signal
import time


def live_pid(path):
    """The pid the file names while that process runs; None once it has ended or left no file."""
    try:
        with open(path) as f:
            pid = int(f.read().strip())
        os.kill(pid, 0)
        return pid
    except (OSError, ValueError):
        return None


def end(path, seconds, sig=signal.SIGTERM):
    """Sends sig to the process the pid file names and waits for it to end, at most seconds,
    then kills it. A process a test froze is continued, so that it can end."""
    pid = live_pid(path)
    if not pid:
        return
    os.kill(pid, sig)
    if sig != signal.SIGKILL:
        os.kill(pid, signal.SIGCONT)
    deadline = time.monotonic() + seconds
    while live_pid(path) == pid:
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            return
        time.sleep(0.05)
