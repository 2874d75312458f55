"""Smoke test of the real program on its own Xvfb display: starts it with the sample scenario, opens
the first menu with a synthetic click, captures the main window and the popup menu each by its
window id, keeps both pictures as PNG in the output folder and checks that neither is one flat
colour. Exits 77 (skipped) when Xvfb, xdotool or xwd is not installed."""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwd_image  # noqa: E402

SKIP = 77


def wait_for(what, probe, seconds):
    end = time.time() + seconds
    while time.time() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.2)
    raise SystemExit("smoke test: timed out waiting for " + what)


def visible_windows(env):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=env,
                         capture_output=True, text=True).stdout
    return [w for w in out.split() if w]


def capture(window, env, out_dir, name):
    xwd_path = os.path.join(out_dir, name + ".xwd")
    subprocess.run(["xwd", "-id", window, "-silent", "-out", xwd_path], env=env, check=True)
    width, height, rows = xwd_image.read_xwd(xwd_path)
    xwd_image.write_png(os.path.join(out_dir, name + ".png"), width, height, rows)
    return width, height, rows


def start_xvfb():
    """Starts Xvfb on a display it picks itself (so two runs never share one) and waits until a
    client can connect to it."""
    for _ in range(3):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=(write_end,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = None
        with os.fdopen(read_end, "rb") as announced:
            if select.select([announced], [], [], 20)[0]:
                line = announced.readline().strip()
                number = int(line) if line.isdigit() else None
        if number is not None:
            env = dict(os.environ, DISPLAY=":%d" % number)
            end = time.time() + 20
            while time.time() < end and xvfb.poll() is None:
                probe = subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True)
                if probe.returncode == 0:
                    return xvfb, number
                time.sleep(0.2)
        xvfb.terminate()
        xvfb.wait(10)
    raise SystemExit("smoke test: Xvfb did not start")


def main():
    program, scenario, out_dir = sys.argv[1:4]
    if not all(shutil.which(t) for t in ("Xvfb", "xdotool", "xwd")):
        print("smoke test skipped: Xvfb, xdotool or xwd is not installed")
        return SKIP
    os.makedirs(out_dir, exist_ok=True)
    xvfb, number = start_xvfb()
    home = tempfile.mkdtemp(prefix="zarvonne-smoke-")
    env = dict(os.environ, DISPLAY=":%d" % number, QT_QPA_PLATFORM="xcb", HOME=home,
               XDG_RUNTIME_DIR=home, ASAN_OPTIONS="detect_leaks=0")
    game = None
    try:
        before = set(visible_windows(env))
        log = open(os.path.join(out_dir, "program.log"), "w")
        game = subprocess.Popen([program, scenario, "nointro"], env=env, stdout=log, stderr=subprocess.STDOUT)

        def main_window():
            if game.poll() is not None:
                raise SystemExit("smoke test: the program ended early with code %d" % game.returncode)
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zarvonne"], env=env,
                                   capture_output=True, text=True).stdout.split()
            return found[0] if found else None

        window = wait_for("the main window", main_window, 60)
        # The first screen is drawn a while after the window shows (longer on a busy machine): wait
        # for the map's many colours, and only then click, so the click reaches a running menu bar.
        shot = {"colours": 0}

        def drawn_screen():
            _, _, rows = capture(window, env, out_dir, "main_window")
            shot["colours"] = xwd_image.distinct_colours(rows)
            return shot["colours"] >= 8

        try:
            wait_for("the first screen", drawn_screen, 60)
        except SystemExit:
            if shot["colours"] < 2:
                raise SystemExit("smoke test: the main window is one flat colour")
        colours = shot["colours"]
        time.sleep(1)

        shown = set(visible_windows(env)) | before | {window}

        # The window that opens on the click is not always the menu (the custom tooltip is a popup
        # window of its own), and a popup may still be unpainted when it first shows: look at every
        # new window until one shows menu items. Menu items are text: many shades of the font's
        # anti-aliasing, never one flat colour.
        best = {"colours": 0}

        def painted_menu():
            for candidate in sorted(set(visible_windows(env)) - shown):
                try:
                    _, _, rows = capture(candidate, env, out_dir, "first_menu")
                except subprocess.CalledProcessError:
                    continue  # closed between the search and the capture
                colours = xwd_image.distinct_colours(rows)
                best["colours"] = max(best["colours"], colours)
                if colours >= 8:
                    return colours
            return None

        # A click that lands while the window is still settling is lost: click again until the menu shows.
        popup_colours = None
        for attempt in range(6):
            subprocess.run(["xdotool", "mousemove", "--window", window, "20", "9", "click", "1"], env=env,
                           check=True)
            try:
                popup_colours = wait_for("the menu popup", painted_menu, 10)
                break
            except SystemExit:
                if attempt == 5:
                    raise SystemExit("smoke test: the menu popup shows no items (%d colours)" % best["colours"])
        print("smoke test passed: main window %d colours, menu %d colours; pictures in %s"
              % (colours, popup_colours, out_dir))
        return 0
    finally:
        if game is not None and game.poll() is None:
            game.terminate()
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
