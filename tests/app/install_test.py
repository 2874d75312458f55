"""`cmake --install` into a temporary PREFIX: the programs in bin, their data in share/zarvonne, the desktop
entry, the game files' types and the icons where the desktop looks; the desktop entry passes
desktop-file-validate and the types package xmllint and update-mime-database. The installed program,
started by a relative path from another folder, names share/zarvonne as its data folder, and started
headless it finds its window icon and pictures there. Usage: install_test.py BUILD_DIR"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

DEADLINE = float(os.environ.get("ZARVONNE_XVFB_DEADLINE", "240"))
ICON_SIZES = (48, 128, 256)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def main():
    build = sys.argv[1]
    failures = []

    def expect(ok, text):
        print("%s %s" % ("ok  " if ok else "FAIL", text))
        if not ok:
            failures.append(text)

    prefix = tempfile.mkdtemp(prefix="zarvonne-prefix-")
    home = tempfile.mkdtemp(prefix="zarvonne-install-home-")
    try:
        run = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
        if run.returncode != 0:
            raise SystemExit("cmake --install failed:\n" + run.stdout[-2000:] + run.stderr[-2000:])
        data = os.path.join(prefix, "share", "zarvonne")
        for relative in ["bin/zarvonne", "bin/zarvonne-check", "share/zarvonne/Graphics/ZRVN2_ICON.png",
                         "share/zarvonne/Graphics/art-manifest.tsv", "share/zarvonne/Sound/sound-manifest.tsv",
                         "share/zarvonne/Scenarios/Tutorials/Verrin Crossing.sce", "share/zarvonne/Credits.txt",
                         "share/zarvonne/assets/fonts/DejaVuSans.ttf", "share/applications/zarvonne.desktop",
                         "share/mime/packages/zarvonne.xml"]:
            expect(os.path.isfile(os.path.join(prefix, relative)), "installed " + relative)
        for size in ICON_SIZES:
            icon = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/zarvonne.png" % (size, size))
            expect(png_size(icon) == (size, size) if os.path.isfile(icon) else False,
                   "icon %dx%d (%s)" % (size, size, png_size(icon) if os.path.isfile(icon) else "missing"))
        expect(not os.path.exists(os.path.join(prefix, "Graphics")), "nothing of the data at the PREFIX's top")

        desktop = os.path.join(prefix, "share/applications/zarvonne.desktop")
        if shutil.which("desktop-file-validate"):
            check = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
            expect(check.returncode == 0 and not check.stdout.strip(),
                   "desktop-file-validate: %s" % (check.stdout.strip() or "clean"))
        else:
            expect(False, "desktop-file-validate is not installed (scripts/install-deps.sh installs it)")
        types = os.path.join(prefix, "share/mime/packages/zarvonne.xml")
        check = subprocess.run(["xmllint", "--noout", types], capture_output=True, text=True)
        expect(check.returncode == 0, "xmllint: %s" % (check.stderr.strip() or "well formed"))
        if shutil.which("update-mime-database"):
            # The install ran it already; a types file it could not read would have left no entries.
            for kind in ("scenario", "saved-game", "turn"):
                expect(os.path.isfile(os.path.join(prefix, "share/mime/application/x-zarvonne-%s.xml" % kind)),
                       "update-mime-database knows application/x-zarvonne-" + kind)

        # A relative argv[0] from another folder: the program names the installed data folder.
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, ASAN_OPTIONS="detect_leaks=0")
        env.pop("DISPLAY", None)
        env.pop("XDG_DOCUMENTS_DIR", None)
        helped = subprocess.run(["bin/zarvonne", "--help"], cwd=prefix, env=dict(env, QT_QPA_PLATFORM="xcb"),
                                capture_output=True, text=True, timeout=60)
        expect(helped.returncode == 0 and "Game data: " + os.path.realpath(data) in helped.stdout,
               "--help from a relative path names %s (exit %d)" % (data, helped.returncode))
        version = subprocess.run(["./zarvonne", "--version"], cwd=os.path.join(prefix, "bin"),
                                 env=dict(env, QT_QPA_PLATFORM="xcb"), capture_output=True, text=True, timeout=60)
        expect(version.returncode == 0 and version.stdout.startswith("Zarvonne IV Version"),
               "--version without a display: %r (exit %d)" % (version.stdout.strip(), version.returncode))

        # Started headless from the installed layout: the window icon and the pictures are found.
        env["QT_QPA_PLATFORM"] = "offscreen"
        scenario = os.path.join(data, "Scenarios", "Tutorials", "Verrin Crossing.sce")
        game = subprocess.Popen(["../bin/zarvonne", "--play", scenario, "nointro", "nosound"],
                                cwd=os.path.join(prefix, "share"), env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        log_path = os.path.join(home, "Documents", "My Games", "Zarvonne IV", "zrvnlog.txt")
        log = ""
        end = time.time() + DEADLINE
        while "SetState:SideStart" not in log and time.time() < end and game.poll() is None:
            time.sleep(0.3)
            log = open(log_path, errors="replace").read() if os.path.isfile(log_path) else ""
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(DEADLINE)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait(10)
        log = open(log_path, errors="replace").read() if os.path.isfile(log_path) else ""
        expect("SetState:SideStart" in log, "the installed program played the scenario")
        expect("Window icon not found" not in log, "the installed program found its window icon")
        missing = [line for line in log.splitlines() if line.startswith("UberBitmap") and "(missing)" in line]
        expect(not missing, "the installed program found its pictures (%d missing%s)"
               % (len(missing), ": " + missing[0] if missing else ""))
        expect(game.returncode == 0, "ended with code 0 on SIGTERM (%s)" % game.returncode)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(home, ignore_errors=True)
    if failures:
        raise SystemExit("%d failed: %s" % (len(failures), "; ".join(failures)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
