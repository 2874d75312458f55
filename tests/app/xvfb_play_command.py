"""The README's play command as a new player runs it: `bash scripts/play.sh` from the repository root on
an Xvfb display with the xcb platform and a fresh HOME. Waits for the window and captures it by its
window id after each step; checks that the map shows the generated art (pixel probes found in the art's
terrain sheets, few placeholder colours), that the window is at least 1024 x 700, that the status line
shows text under the mouse, that a click on an own unit changes the unit panel, that U opens the unit
dialog with text in its title area over a background of its own, and that a unit moves; then sends
SIGTERM and checks exit code 0 and the interrupted save in the temporary HOME's Saves folder.

Usage: xvfb_play_command.py [output folder]   (default build-release/play-command)
Every check prints PASS or FAIL with what it saw; the captures (PNG) stay in the output folder.
To try the checks on another build, ZARVONNE_PLAY_PROGRAM names a program run from the repository root
with --play and the sample scenario beside it, in place of play.sh.
Exits 0 when every check passed, 1 otherwise, 77 when Xvfb, xdotool or xwd is missing."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import xvfb_smoke  # noqa: E402
import xwd_image  # noqa: E402

SCREEN = (1600, 1000)
# The release build the command makes may take long on a cold compiler cache.
BUILD_DEADLINE = float(os.environ.get("ZARVONNE_PLAY_BUILD_DEADLINE", "5400"))
DEADLINE = xvfb_smoke.DEADLINE
# The status font's text colour and the dialogs' title colours (gold, light blue-white, white).
TEXT_COLOURS = [(0xEF, 0xD8, 0x14), (0xCE, 0xFF, 0xFF), (0xF8, 0xF8, 0xF8)]

results = []


def say(text):
    print("play command: " + text, flush=True)


def check(name, passed, seen):
    results.append((name, passed))
    say("%s %s: %s" % ("PASS" if passed else "FAIL", name, seen))
    return passed


class Screen:
    """The game's window on the display: captures by window id, input through the X test extension."""

    def __init__(self, env, window, out_dir):
        self.env, self.window, self.out_dir = env, window, out_dir
        self.count = 0

    def capture(self, name):
        self.count += 1
        base = os.path.join(self.out_dir, "%02d-%s" % (self.count, name))
        subprocess.run(["xwd", "-id", self.window, "-silent", "-out", base + ".xwd"], env=self.env, check=True)
        width, height, rows = xwd_image.read_xwd(base + ".xwd")
        xwd_image.write_png(base + ".png", width, height, rows)
        os.remove(base + ".xwd")
        return width, height, rows

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=True, capture_output=True)

    def move(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "click", str(button))

    def key(self, name):
        # Without a window manager nobody gives the window the keyboard: the pointer is over it, so the
        # key goes where the pointer is.
        self.xdotool("key", name)


def poll(what, probe, seconds=30):
    """Polls until `probe` answers true; False (after saying so) when it gives up."""
    try:
        xvfb_smoke.wait_for(what, probe, seconds, prefix="play command")
        return True
    except SystemExit as gave_up:
        print(gave_up, flush=True)
        return False


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def text_pixels(rows, box, colours=TEXT_COLOURS):
    left, top, right, bottom = box
    return sum(1 for y in range(max(0, top), min(len(rows), bottom))
               for x in range(max(0, left), min(len(rows[0]), right))
               if any(near(rows[y][x], c) for c in colours))


def changed_pixels(before, after, box, skip=None):
    left, top, right, bottom = box
    count = 0
    for y in range(max(0, top), min(len(after), len(before), bottom)):
        for x in range(max(0, left), min(len(after[0]), len(before[0]), right)):
            if skip and skip[0] <= x < skip[2] and skip[1] <= y < skip[3]:
                continue
            if before[y][x] != after[y][x]:
                count += 1
    return count


def changed_box(before, after):
    """The bounding box of the pixels that differ, or None."""
    xs, ys = [], []
    for y in range(min(len(before), len(after))):
        a, b = before[y], after[y]
        if a == b:
            continue
        for x in range(min(len(a), len(b))):
            if a[x] != b[x]:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def dense_changed_box(before, after, share=0.5):
    """The box of the columns and then the rows where at least `share` as many pixels differ as in
    the busiest one: a closed window's rectangle, without the status line's new text or an edge
    marker drawn again elsewhere. None when nothing differs."""
    height = min(len(before), len(after))
    width = min(len(before[0]), len(after[0])) if height else 0
    changed = [[x for x in range(width) if before[y][x] != after[y][x]] if before[y] != after[y] else []
               for y in range(height)]
    columns = [0] * width
    for xs in changed:
        for x in xs:
            columns[x] += 1
    if not any(columns):
        return None
    wide = [x for x, n in enumerate(columns) if n >= share * max(columns)]
    left, right = min(wide), max(wide) + 1
    rows = [sum(1 for x in xs if left <= x < right) for xs in changed]
    tall = [y for y, n in enumerate(rows) if n >= share * max(rows)]
    return (left, min(tall), right, max(tall) + 1)


def is_placeholder(colour):
    # The stand-in sheets colour every cell 4 + 8 x column green and 4 + 8 x row blue.
    r, g, b = colour
    return r not in (0, 255) and g % 8 == 4 and b % 8 == 4


def art_colours(graphics):
    """The opaque colours of the 2d Large terrain, water, forest and town sheets the manifest lists."""
    colours = set()
    sheets = 0
    with open(os.path.join(graphics, "art-manifest.tsv")) as manifest:
        for line in manifest:
            fields = line.rstrip("\n").split("\t")
            if len(fields) > 2 and fields[0].startswith("tiles_") and fields[2] == "png" and \
                    fields[1] in ("terrain", "water", "forest", "urban"):
                colours |= xwd_image.png_colours(os.path.join(graphics, fields[0]))
                sheets += 1
    return colours, sheets


def map_probes(rows, width, height):
    """Pixels on a grid over the middle of the window, where the map shows between the side panels."""
    return [rows[y][x] for y in range(int(height * 0.15), int(height * 0.85), 14)
            for x in range(int(width * 0.25), int(width * 0.62), 14)]


def counter_cells(rows, width, height):
    """Squares of 16 pixels over the map holding many pixels of the red or of the blue counter faces,
    the fullest first, as (count, x, y) of the square's middle, per colour."""
    found = {"red": {}, "blue": {}}
    for y in range(int(height * 0.08), int(height * 0.85), 2):
        row = rows[y]
        for x in range(int(width * 0.05), int(width * 0.62), 2):
            r, g, b = row[x]
            kind = "red" if r > 170 and g < 70 and b < 70 else "blue" if b > 150 and r < 80 and g < 120 else None
            if kind:
                cell = (x // 16, y // 16)
                found[kind][cell] = found[kind].get(cell, 0) + 1
    return {kind: sorted(((n, cx * 16 + 8, cy * 16 + 8) for (cx, cy), n in cells.items() if n >= 12), reverse=True)
            for kind, cells in found.items()}


def documents(home):
    return os.path.join(home, "Documents", "My Games", "Zarvonne IV")


def run_checks(screen, game, home, graphics):
    # The window, drawn with the art, at least 1024 x 700 (maximised on a screen without a window
    # manager). Probes are compared with the colours of the art's sheets; a placeholder's cell colour
    # at a probe counts against it.
    colours, sheets = art_colours(graphics)
    say("the art's 2d Large ground sheets hold %d colours (%d sheets)" % (len(colours), sheets))
    state = {}

    def drawn():
        if game.poll() is not None:
            raise SystemExit("play command: the program ended early with code %d" % game.returncode)
        width, height, rows = screen.capture("window")
        probes = map_probes(rows, width, height)
        state.update(width=width, height=height, rows=rows, probes=len(probes),
                     art=sum(1 for p in probes if bytes(p) in colours),
                     placeholder=sum(1 for p in probes if is_placeholder(p)),
                     distinct=len(set(probes)))
        # The entry screen shows the map before the game is in play: wait for the counters too.
        counters = counter_cells(rows, width, height)
        state["counters"] = len(counters["red"]) + len(counters["blue"])
        return width >= 1024 and height >= 700 and state["art"] * 3 >= state["probes"] and state["counters"] > 0

    # Loading the scenario reads every sheet of the art: on a machine at load 30 that alone took more
    # than four minutes after the window showed.
    poll("the map drawn with the art and the counters in a window of at least 1024 x 700", drawn, 3 * DEADLINE)
    width, height, rows = state["width"], state["height"], state["rows"]

    # The turn opens with its "Begin Turn" notice, a modal box over the map: Enter answers it, as the
    # player's click on its button would. Then the picture without the box is the one to compare with.
    centre = (int(width * 0.3), int(height * 0.3), int(width * 0.7), int(height * 0.7))
    screen.move(int(width * 0.45), int(height * 0.5))
    screen.key("Return")
    seen = {"changed": 0}

    def notice_answered():
        _, _, after = screen.capture("begun")
        seen["changed"] = changed_pixels(rows, after, centre)
        seen["rows"] = after
        return seen["changed"] >= 500

    if poll("the turn's notice answered", notice_answered, 20):
        say("the turn's notice was answered: %d pixels changed in the middle of the window" % seen["changed"])
        _, _, rows = screen.capture("window")
    else:
        say("no notice box went away after Enter (%d pixels changed)" % seen["changed"])

    # Then the side's situation briefing opens over the map, and the news summary after it when the
    # side has news it has not seen: Escape closes each. Each Escape waits for the box before it to
    # go (input queued before a box opens is dropped); Escape over the bare map does nothing.
    for box in ("situation briefing", "news summary"):
        _, _, shown = screen.capture("before-escape")
        screen.key("Escape")

        def closed():
            _, _, after = screen.capture("escape")
            seen["changed"] = changed_pixels(shown, after, centre)
            return seen["changed"] >= 500

        if not poll("the %s closed with Escape" % box, closed, 10):
            say("no %s went away after Escape: the map is up" % box)
            break
        say("the %s was closed with Escape: %d pixels changed" % (box, seen["changed"]))
        _, _, rows = screen.capture("window")
    check("window size", width >= 1024 and height >= 700, "%dx%d on a %dx%d screen" % (width, height, *SCREEN))
    check("map art", state["art"] * 3 >= state["probes"] and state["placeholder"] * 5 <= state["probes"],
          "%d of %d map probes hold colours of the art's sheets, %d a placeholder's colour, %d distinct colours"
          % (state["art"], state["probes"], state["placeholder"], state["distinct"]))

    # An empty modal box would swallow every click: the following steps show it.
    counters = counter_cells(rows, width, height)
    side = max(counters, key=lambda kind: len(counters[kind]))
    own = counters[side]
    say("counter faces found: %d red, %d blue squares; taking the %s ones as the side to move's"
        % (len(counters["red"]), len(counters["blue"]), side))

    # The status line (bottom left) under the mouse over a hex.
    status_box = (0, height - 90, int(width * 0.6), height)
    before_text = text_pixels(rows, status_box)
    hover = (int(width * 0.45), int(height * 0.5))
    screen.move(*hover)
    seen = {"text": before_text}

    def status_text():
        _, _, after = screen.capture("hover")
        seen["text"] = text_pixels(after, status_box)
        return seen["text"] >= 20

    poll("status line text", status_text)
    check("status line text", seen["text"] >= 20,
          "%d pixels of the text colours in the status area with the mouse over a hex (%d before)"
          % (seen["text"], before_text))

    # A click on an own unit changes the unit panel (the right side's panels).
    _, _, before = screen.capture("before-click")
    unit = None
    if own:
        _, ux, uy = own[0]
        unit = (ux, uy)
        screen.click(ux, uy)
        panel_box = (int(width * 0.62), 0, width, height)
        seen = {"changed": 0}

        def panel_changed():
            _, _, after = screen.capture("clicked-unit")
            seen["changed"] = changed_pixels(before, after, panel_box)
            return seen["changed"] >= 500

        poll("the unit panel to change", panel_changed)
        check("click on an own unit", seen["changed"] >= 500,
              "%d pixels of the right-side panels changed after a click on the counter at %d,%d"
              % (seen["changed"], ux, uy))
    else:
        check("click on an own unit", False, "no counter face found on the map")

    # U opens the unit dialog: text in its title strip, and a background of its own (the map must not
    # show through: most pixels inside its box differ from the picture once it is closed again). The
    # dialog may scroll the map to keep its unit in view, so its box is what changes when Escape
    # closes it, not what changed when it opened.
    _, _, before = screen.capture("before-u")
    windows_before_u = visible_windows(screen)
    screen.move(*hover)
    screen.key("u")
    seen = {"box": None, "title": 0, "through": 1.0, "shown": None}

    def dialog_opened():
        _, _, after = screen.capture("unit-dialog")
        box = changed_box(before, after)
        seen["shown"] = after
        return box is not None and (box[2] - box[0]) >= 150 and (box[3] - box[1]) >= 100

    opened = poll("the unit dialog drawn", dialog_opened)
    if opened:
        # Drawn whole once two captures in a row agree.
        def settled():
            _, _, again = screen.capture("unit-dialog")
            same = again == seen["shown"]
            seen["shown"] = again
            return same

        poll("the unit dialog drawn whole", settled)
        shown = seen["shown"]
        # The pointer rests over one of the dialog's buttons: its tooltip is a popup window of its
        # own, captured by its id (over the game's window a capture shows what it covers as black).
        # The default balloon is dark and translucent with light text: painted once the text shows.
        tip = {"colours": 0, "text": 0, "seen": []}

        def tooltip_painted():
            for candidate in visible_windows(screen) - windows_before_u - {screen.window}:
                path = os.path.join(screen.out_dir, "%02d-tooltip.xwd" % screen.count)
                if subprocess.run(["xwd", "-id", candidate, "-silent", "-out", path], env=screen.env).returncode:
                    continue
                w, h, rows = xwd_image.read_xwd(path)
                os.remove(path)
                tip["seen"].append((w, h))
                if w < 20 or h < 10 or w > width // 2:
                    continue
                tip["colours"] = xwd_image.distinct_colours(rows)
                tip["text"] = sum(1 for row in rows for px in row if min(px) > 180)
                if tip["colours"] >= 4 and tip["text"] >= 20:
                    xwd_image.write_png(os.path.join(screen.out_dir, "%02d-tooltip.png" % screen.count), w, h, rows)
                    return True
            return False

        poll("a button's tooltip painted", tooltip_painted)
        check("button tooltip", tip["colours"] >= 4 and tip["text"] >= 20,
              "%d colours, %d light text pixels in the tooltip's own window (popup sizes seen: %s)"
              % (tip["colours"], tip["text"], sorted(set(tip["seen"]))))
        # The pointer over the dialog brings up a button's tooltip window, and without a window
        # manager a key goes to the window under the pointer: Escape is pressed over the menu bar's
        # empty end, where hovering changes nothing the game draws.
        screen.move(width - 20, 8)
        poll("the unit dialog drawn whole without a tooltip", settled)
        shown = seen["shown"]
        screen.key("Escape")

        # The panels may be drawn again before the map under the dialog is: measured once two
        # captures in a row agree, so a half-redrawn window is not taken for the map showing through.
        seen["gone"] = None

        def dialog_closed():
            _, _, gone = screen.capture("unit-dialog-closed")
            previous, seen["gone"] = seen["gone"], gone
            if gone != previous:
                return False
            box = dense_changed_box(gone, shown)
            if box is None or (box[2] - box[0]) < 150 or (box[3] - box[1]) < 100:
                return False
            left, top, right, bottom = box
            seen["box"] = box
            seen["title"] = text_pixels(shown, (left, top, right, top + 40))
            inner = (left + 10, top + 40, right - 10, bottom - 10)
            area = max(1, (inner[2] - inner[0]) * (inner[3] - inner[1]))
            seen["through"] = 1.0 - changed_pixels(gone, shown, inner) / area
            return True

        poll("the unit dialog closed with Escape", dialog_closed)
    check("unit dialog opens", seen["box"] is not None and seen["box"][2] - seen["box"][0] >= 150,
          "the dialog's box %s (what Escape uncovered)" % (seen["box"],))
    check("unit dialog title text", seen["title"] >= 20,
          "%d pixels of the title colours in the top 40 rows of the dialog" % seen["title"])
    check("unit dialog background", seen["through"] < 0.3,
          "%.0f %% of the dialog's inside shows the picture under it" % (100 * seen["through"]))

    # Move the unit: select it, then a right click on the hex beside it gives the move order.
    if unit:
        screen.click(*unit)
        _, _, before = screen.capture("before-move")
        target = (unit[0] + 60, unit[1])
        screen.click(*target, button=3)
        seen = {"changed": 0}
        where = (unit[0] - 30, unit[1] - 30, unit[0] + 30, unit[1] + 30)

        def moved():
            _, _, after = screen.capture("moved")
            seen["changed"] = changed_pixels(before, after, where)
            return seen["changed"] >= 200

        poll("the unit to leave its hex", moved)
        check("unit moves", seen["changed"] >= 200,
              "%d pixels changed around %d,%d after a right click at %d,%d" % (seen["changed"], *unit, *target))

    load_saved_game(screen, home)


def toolkit_box(screen, known, what):
    """Polls for a new visible window other than the game's (a file dialog or a question of the
    toolkit), puts the pointer over its middle, where keys go without a window manager, and returns
    its id; None after saying what was seen when it gives up."""
    found = {}

    def shown():
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=screen.env,
                                 capture_output=True, text=True).stdout.split()
        for candidate in windows:
            if candidate in known or candidate == screen.window:
                continue
            name = subprocess.run(["xdotool", "getwindowname", candidate], env=screen.env, capture_output=True,
                                  text=True).stdout.strip()
            # The game's own windows and its untitled popups (the tooltip carries the program's
            # name) are not the box being waited for.
            if name and not name.lower().startswith("zarvonne"):
                found["id"], found["name"] = candidate, name
                return True
        return False

    if not poll(what, shown):
        return None
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found["id"]], env=screen.env,
                              capture_output=True, text=True).stdout
    g = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
    screen.xdotool("mousemove", str(int(g["X"]) + int(g["WIDTH"]) // 2), str(int(g["Y"]) + int(g["HEIGHT"]) // 2))
    say("%s: window %s \"%s\"" % (what, found["id"], found["name"]))
    return found["id"]


def visible_windows(screen):
    return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=screen.env,
                              capture_output=True, text=True).stdout.split())


def open_file_menu(screen, key):
    """File menu by a click on its title, then an item by its underlined letter: the open menu
    takes the keyboard."""
    known = visible_windows(screen)
    screen.click(20, 9)
    poll("the File menu", lambda: bool(visible_windows(screen) - known))
    screen.key(key)


def load_saved_game(screen, home):
    """Saves the game through File > Save Game As, then opens it through File > Load Saved Game
    (its question answered "Open", the file typed into the file dialog) and, without moving the
    mouse, waits for the loaded game's notice over the map and the map-side panels drawn: what the
    toolkit's boxes uncovered must be drawn again without an input event to prompt it."""
    path = os.path.join(home, "loaded.sal")
    width, height, rows = screen.capture("before-save")
    known = visible_windows(screen)
    open_file_menu(screen, "a")
    save_dialog = toolkit_box(screen, known, "the save file dialog")
    if save_dialog is None:
        return check("load a saved game", False, "no file dialog after File > Save Game As")
    screen.xdotool("type", "--delay", "20", path)
    # As with the load below: on a busy machine the file box's completion may take the first Return.
    for _ in range(3):
        screen.key("Return")
        if poll("the save file dialog closed", lambda: save_dialog not in visible_windows(screen), 10):
            break
    if not poll("the game saved", lambda: os.path.isfile(path) and os.path.getsize(path) > 0):
        return check("load a saved game", False, "%s was not written" % path)
    _, _, before = screen.capture("before-load")
    known = visible_windows(screen)
    open_file_menu(screen, "l")
    question = toolkit_box(screen, known, "the question before leaving the game")
    if question is None:
        return check("load a saved game", False, "no question after File > Load Saved Game")
    # Its buttons are Cancel, Save and open, Open: the third, by the keyboard.
    screen.key("Tab")
    screen.key("Tab")
    screen.key("space")
    dialog = toolkit_box(screen, known | {question}, "the load file dialog")
    if dialog is None:
        return check("load a saved game", False, "no file dialog after the question")
    screen.xdotool("type", "--delay", "20", path)
    # The first Return may only take the name the file box's completion offers: Return again
    # while the dialog stays open.
    for _ in range(3):
        screen.key("Return")
        if poll("the load file dialog closed", lambda: dialog not in visible_windows(screen), 10):
            break
    else:
        return check("load a saved game", False, "the file dialog stayed open")
    # The pointer stays where the file dialog was, over the game's window.
    panels = (int(width * 0.62), 0, width, height)
    seen = {"box": None, "text": 0, "panels": 0}

    def notice_drawn():
        _, _, after = screen.capture("loaded")
        box = changed_box(before, after)
        seen["box"] = box
        if box is None or box[2] - box[0] < 120 or box[3] - box[1] < 60:
            return False
        # The notice's gold and blue-white letters; the toolkit's white boxes hold neither.
        seen["text"] = text_pixels(after, box, TEXT_COLOURS[:2])
        # The right-hand panels as before the load, not the map where they stood.
        area = max(1, (panels[2] - panels[0]) * (panels[3] - panels[1]))
        seen["panels"] = 1.0 - changed_pixels(before, after, panels, skip=box) / area
        return seen["text"] >= 20 and seen["panels"] > 0.5

    poll("the loaded game's notice and the panels drawn without the mouse moving", notice_drawn)
    check("notice after loading, without a mouse move", seen["box"] is not None and seen["text"] >= 20,
          "the picture changed in %s, %d pixels of the text colours there" % (seen["box"], seen["text"]))
    check("panels after loading, without a mouse move", seen["panels"] > 0.5,
          "%.0f %% of the right-hand panels' area as before the load" % (100 * seen["panels"]))
    screen.key("Return")


def main():
    out_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        ROOT, os.environ.get("ZARVONNE_BUILD_DIR", "build-release"), "play-command"))
    if not all(shutil.which(t) for t in ("Xvfb", "xdotool", "xwd")):
        print("play command test skipped: Xvfb, xdotool or xwd is not installed")
        return xvfb_smoke.SKIP
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    started = time.time()
    xvfb, number = xvfb_smoke.start_xvfb("%dx%dx24" % SCREEN)
    home = tempfile.mkdtemp(prefix="zarvonne-play-command-")
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_") and k != "QT_QPA_PLATFORM"}
    env.update(DISPLAY=":%d" % number, QT_QPA_PLATFORM="xcb", HOME=home, XDG_RUNTIME_DIR=home)
    game = None
    log_path = os.path.join(out_dir, "play.sh.log")
    try:
        program = os.environ.get("ZARVONNE_PLAY_PROGRAM")
        command = ["bash", "scripts/play.sh"]
        graphics = os.path.join(ROOT, os.environ.get("ZARVONNE_BUILD_DIR", "build-release"), "source", "Graphics")
        if program:
            folder = os.path.dirname(program)
            command = [program, "--play", os.path.join(folder, "Scenarios", "Tutorials", "Verrin Crossing.sce")]
            graphics = os.path.join(ROOT, folder, "Graphics")
            env["ASAN_OPTIONS"] = "detect_leaks=0"
        say("running `%s` in %s on display :%d (output in %s)" % (" ".join(command), ROOT, number, log_path))
        with open(log_path, "w") as log:
            game = subprocess.Popen(command, cwd=ROOT, env=env, stdout=log, stderr=subprocess.STDOUT)

        def window():
            if game.poll() is not None:
                with open(log_path, errors="replace") as log:
                    tail = "".join(log.readlines()[-20:])
                raise SystemExit("play command: play.sh ended with code %d before a window showed:\n%s"
                                 % (game.returncode, tail))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zarvonne"], env=env,
                                   capture_output=True, text=True).stdout.split()
            return found[0] if found else None

        wid = xvfb_smoke.wait_for("the game's window (the build comes first)", window, BUILD_DEADLINE,
                                  prefix="play command")
        say("window %s shown %.0f s after the command started" % (wid, time.time() - started))
        try:
            run_checks(Screen(env, wid, out_dir), game, home, graphics)
        except (subprocess.CalledProcessError, SystemExit) as stopped:
            check("the window stays open through the steps", False,
                  "%s; the program %s" % (stopped, "runs" if game.poll() is None else
                                          "ended with code %d" % game.returncode))

        # SIGTERM: the program saves the game and ends with code 0.
        code = game.poll()
        if code is None:
            game.send_signal(signal.SIGTERM)
            try:
                code = game.wait(DEADLINE)
            except subprocess.TimeoutExpired:
                code = None
        check("SIGTERM ends the program with code 0", code == 0,
              "exit code %s" % ("none: still running after %.0f s" % DEADLINE if code is None else code))
        saved = os.path.join(documents(home), "Saves", "Interrupted Save.sal")
        size = os.path.getsize(saved) if os.path.isfile(saved) else 0
        check("interrupted save", size > 0, "%s: %s" % (saved, "%d bytes" % size if size else "missing"))
        log_file = os.path.join(documents(home), "zrvnlog.txt")
        if os.path.isfile(log_file):
            shutil.copy(log_file, os.path.join(out_dir, "zrvnlog.txt"))
            with open(log_file, errors="replace") as log:
                lines = [line.strip() for line in log if "Interrupted" in line or "Signal" in line]
            check("interrupted save in the log", any("saved to" in line for line in lines),
                  "; ".join(lines) or "no line about the signal")
        failed = [name for name, passed in results if not passed]
        say("%d checks, %d failed%s; %.0f s in all; captures in %s"
            % (len(results), len(failed), (": " + ", ".join(failed)) if failed else "", time.time() - started,
               out_dir))
        return 1 if failed else 0
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
