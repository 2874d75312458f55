"""SIGINT and SIGTERM end the real program through its close path: started headless with a temporary HOME,
a game in play is saved to Saves/"Interrupted Save.sal" with a line in the log and the exit code is 0;
at the entry screen nothing is saved. With ZARVONNE_EXIT_AT_FIRST_FRAME=1 the program ends by itself the
same way once the map is on screen, past the side start's box. A game in play leaves the turn start's
autosave however soon it ends. Usage: signal_exit_test.py PROGRAM SCENARIO"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE = float(os.environ.get("ZARVONNE_XVFB_DEADLINE", "240"))


def documents(home):
    return os.path.join(home, "Documents", "My Games", "Zarvonne IV")


def log_text(home):
    try:
        with open(os.path.join(documents(home), "zrvnlog.txt"), errors="replace") as log:
            return log.read()
    except OSError:
        return ""


def run_case(program, arguments, signal_number, ready_line, home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=home,
               ASAN_OPTIONS="detect_leaks=0")
    env.pop("XDG_DOCUMENTS_DIR", None)
    env.pop("ZARVONNE_EXIT_AT_FIRST_FRAME", None)
    if signal_number is None:
        env["ZARVONNE_EXIT_AT_FIRST_FRAME"] = "1"
    game = subprocess.Popen([program] + arguments + ["nointro", "nosound"], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        if signal_number is None:
            return game.wait(DEADLINE)
        end = time.time() + DEADLINE
        while ready_line not in log_text(home):
            if game.poll() is not None:
                return "ended with code %d before the log said %r" % (game.returncode, ready_line)
            if time.time() > end:
                return "gave up after %.0f s waiting for %r in the log" % (DEADLINE, ready_line)
            time.sleep(0.2)
        game.send_signal(signal_number)
        code = game.wait(DEADLINE)
        return code
    except subprocess.TimeoutExpired:
        return "still running %.0f s later" % DEADLINE
    finally:
        if game.poll() is None:
            game.kill()
            game.wait(10)


def main():
    program, scenario = sys.argv[1:3]
    cases = [
        # name, arguments, signal, what the log says once the program is there, the save expected,
        # whether the turn start's autosave is left (it is written after the first map frame)
        ("SIGINT in play", ["--play", scenario], signal.SIGINT, "SetState:SideStart", "Interrupted Save.sal", True),
        ("SIGTERM in play", ["--play", scenario], signal.SIGTERM, "SetState:SideStart", "Interrupted Save.sal", True),
        ("SIGTERM at the entry screen", [], signal.SIGTERM, "After InitGraphics", None, False),
        ("first-frame switch in play", ["--play", scenario], None, None, None, True),
    ]
    failures = []
    for name, arguments, signal_number, ready_line, expected, autosave in cases:
        home = tempfile.mkdtemp(prefix="zarvonne-signal-")
        try:
            code = run_case(program, arguments, signal_number, ready_line, home)
            saves = os.path.join(documents(home), "Saves")
            saved = sorted(os.listdir(saves)) if os.path.isdir(saves) else []
            log = log_text(home)
            problems = []
            if code != 0:
                problems.append("exit: %s" % code)
            if expected and expected not in saved:
                problems.append("no %s in Saves (holds %s)" % (expected, saved))
            if expected and "Interrupted: the game was saved to" not in log:
                problems.append("no log line about the save")
            if ("auto.sal" in saved) != autosave:
                problems.append("the turn start's autosave is %s (Saves holds %s)" %
                                ("missing" if autosave else "there", saved))
            if not expected and any(n.startswith("Interrupted Save") for n in saved):
                problems.append("saved although nothing was in play: %s" % saved)
            if signal_number is not None and "Signal %d" % signal_number not in log:
                problems.append("the log does not name signal %d" % signal_number)
            if "Program ends normally" not in log:
                problems.append("the log has no normal end")
            print("%s %s: exit %s, Saves holds %s" % ("ok  " if not problems else "FAIL", name, code, saved))
            if problems:
                failures.append("%s: %s" % (name, "; ".join(problems)))
        finally:
            shutil.rmtree(home, ignore_errors=True)
    if failures:
        raise SystemExit("\n".join(failures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
