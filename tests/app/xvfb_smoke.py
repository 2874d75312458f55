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


# Every wait polls for what it waits for up to a deadline generous enough for a machine under heavy
# load; ZARVONNE_XVFB_DEADLINE scales them (seconds for the longest one).
DEADLINE = float(os.environ.get("ZARVONNE_XVFB_DEADLINE", "240"))


def wait_for(what, probe, seconds, seen=None, prefix="smoke test"):
    """Polls `probe` until it answers something true, up to `seconds`; on giving up, says what it
    waited for, for how long, and what `seen` says it saw last."""
    start = time.time()
    end = start + seconds
    while time.time() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.2)
    raise SystemExit("%s: gave up after %.0f s waiting for %s%s"
                     % (prefix, time.time() - start, what, "; saw " + seen() if seen else ""))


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


def display_free(number):
    return not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists("/tmp/.X11-unix/X%d" % number)


def start_xvfb(screen="1280x1024x24"):
    """Starts Xvfb on a display it picks itself (so two runs never share one), or on the first free
    one from ZARVONNE_XVFB_FIRST_DISPLAY on when that is set, and waits until a client can connect."""
    first = os.environ.get("ZARVONNE_XVFB_FIRST_DISPLAY")
    tried = []
    for attempt in range(3):
        number = None
        if first:
            candidates = [n for n in range(int(first), int(first) + 40) if display_free(n)]
            if not candidates:
                break
            number = candidates[0]
            xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", screen, "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        else:
            read_end, write_end = os.pipe()
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                     "-nolisten", "tcp"], pass_fds=(write_end,),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end, "rb") as announced:
                if select.select([announced], [], [], 60)[0]:
                    line = announced.readline().strip()
                    number = int(line) if line.isdigit() else None
        tried.append(":%s" % number)
        if number is not None:
            env = dict(os.environ, DISPLAY=":%d" % number)
            end = time.time() + 60
            while time.time() < end and xvfb.poll() is None:
                probe = subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True)
                if probe.returncode == 0:
                    return xvfb, number
                time.sleep(0.2)
        xvfb.terminate()
        xvfb.wait(10)
    raise SystemExit("Xvfb did not start (displays tried: %s)" % (", ".join(tried) or "none free"))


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

        window = wait_for("the main window", main_window, DEADLINE,
                          lambda: "no visible window named Zarvonne; windows: %s" % visible_windows(env))
        # The first screen is drawn a while after the window shows (longer on a busy machine): wait
        # for the map's many colours, and only then click, so the click reaches a running menu bar.
        shot = {"colours": 0, "size": None}

        def drawn_screen():
            width, height, rows = capture(window, env, out_dir, "main_window")
            # Below the menu bar: the toolkit draws the bar (and its letters' many shades) long before
            # the program's first screen, and a click before that screen lands in a busy start-up.
            shot["colours"] = xwd_image.distinct_colours(rows[40:])
            shot["size"] = "%dx%d" % (width, height)
            return shot["colours"] >= 8

        wait_for("the first screen drawn (8 colours or more)", drawn_screen, DEADLINE,
                 lambda: "a %s window of %d colours" % (shot["size"], shot["colours"]))
        colours = shot["colours"]

        shown = set(visible_windows(env)) | before | {window}

        # The window that opens on the click is not always the menu (the custom tooltip is a popup
        # window of its own), and a popup may still be unpainted when it first shows: look at every
        # new window until one shows menu items. Menu items are text: many shades of the font's
        # anti-aliasing, never one flat colour.
        seen = {"colours": 0, "windows": 0}

        def new_windows():
            return sorted(set(visible_windows(env)) - shown)

        def painted_menu():
            fresh = new_windows()
            seen["windows"] = max(seen["windows"], len(fresh))
            for candidate in fresh:
                try:
                    _, _, rows = capture(candidate, env, out_dir, "first_menu")
                except subprocess.CalledProcessError:
                    continue  # closed between the search and the capture
                found = xwd_image.distinct_colours(rows)
                seen["colours"] = max(seen["colours"], found)
                if found >= 8:
                    return found
            return None

        # A click that lands while the window is still settling is lost: click again, but only while
        # no popup has opened (a second click would close a menu that is still being painted).
        popup_colours = None
        end = time.time() + DEADLINE
        clicks = 0
        while popup_colours is None:
            if time.time() > end:
                raise SystemExit("smoke test: gave up after %d clicks waiting for the menu popup drawn with "
                                 "8 colours or more; saw %d new windows, the most colourful with %d colours"
                                 % (clicks, seen["windows"], seen["colours"]))
            if not new_windows():
                subprocess.run(["xdotool", "mousemove", "--window", window, "20", "9", "click", "1"], env=env,
                               check=True)
                clicks += 1
            try:
                popup_colours = wait_for("the menu popup", painted_menu, min(20, max(1, end - time.time())))
            except SystemExit:
                pass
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
