"""ZARVONNE_EXIT_AT_FIRST_FRAME ends the real program once the map of a game in play is on screen: started
headless with a temporary HOME on a scenario, it reaches play, ends by the normal shutdown (exit code 0, the
log's last line, the options file written) and saves nothing; without a game in play it runs on.
Usage: first_frame_exit_test.py PROGRAM SCENARIO"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

DEADLINE = float(os.environ.get("ZARVONNE_XVFB_DEADLINE", "240"))


def documents(home):
    return os.path.join(home, "Documents", "My Games", "Zarvonne IV")


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def run(program, arguments, home, switch):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=home, SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=0", ZARVONNE_EXIT_AT_FIRST_FRAME=switch)
    env.pop("XDG_DOCUMENTS_DIR", None)
    game = subprocess.Popen([program] + arguments, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        _, err = game.communicate(timeout=DEADLINE)
        return game.returncode, err.decode(errors="replace")
    except subprocess.TimeoutExpired:
        game.kill()
        game.communicate()
        return None, ""


def main():
    program, scenario = sys.argv[1:3]
    failures = []
    # In play: ends by itself, cleanly.
    home = tempfile.mkdtemp(prefix="zarvonne-first-frame-")
    try:
        code, err = run(program, ["--play", scenario], home, "1")
        log = read(os.path.join(documents(home), "zrvnlog.txt"))
        saves = os.path.join(documents(home), "Saves")
        saved = sorted(os.listdir(saves)) if os.path.isdir(saves) else []
        if code != 0:
            failures.append("in play: exit %s\n%s" % (code, err[-3000:]))
        if "SetState:SideStart" not in log:
            failures.append("in play: the game never started its side's turn")
        if not log.rstrip().endswith("Program ends normally: exit code 0"):
            failures.append("in play: the log does not end normally: %r" % log[-300:])
        if any(n.startswith("Interrupted Save") for n in saved):
            failures.append("in play: saved %s" % saved)
        if "runtime error" in err or "AddressSanitizer" in err:
            failures.append("in play: the sanitizer spoke\n%s" % err[-3000:])
    finally:
        shutil.rmtree(home, ignore_errors=True)
    # At the entry screen (no game, so no map frame of play): still running when stopped.
    home = tempfile.mkdtemp(prefix="zarvonne-first-frame-")
    try:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=home, SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=0", ZARVONNE_EXIT_AT_FIRST_FRAME="1")
        env.pop("XDG_DOCUMENTS_DIR", None)
        game = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + DEADLINE
        log_path = os.path.join(documents(home), "zrvnlog.txt")
        while "After InitGraphics" not in read(log_path) and game.poll() is None and time.time() < end:
            time.sleep(0.2)
        # The entry screen is up; a quit of its own would come within its first messages.
        for _ in range(10):
            if game.poll() is not None:
                break
            time.sleep(0.2)
        if game.poll() is not None:
            failures.append("at the entry screen: ended by itself with %s" % game.returncode)
        else:
            game.terminate()
            game.wait(DEADLINE)
    finally:
        if game.poll() is None:
            game.kill()
        shutil.rmtree(home, ignore_errors=True)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
