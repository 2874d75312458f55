"""The sample played from the window on a real X display: runs the in-process play test (start with
--play, a click on a unit, the computer's turn after End Turn, save and open) under Xvfb with the
xcb platform, keeping a picture of the window after each step in the output folder. Exits 77
(skipped) when Xvfb is not installed."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_smoke  # noqa: E402


def main():
    tests, out_dir, cases = sys.argv[1:4]
    # Optional: this run's share of the cases (index, count), as ctest splits them.
    shard = sys.argv[4:6]
    if not all(shutil.which(t) for t in ("Xvfb", "xdotool")):
        print("play test skipped: Xvfb or xdotool is not installed")
        return xvfb_smoke.SKIP
    os.makedirs(out_dir, exist_ok=True)
    xvfb, number = xvfb_smoke.start_xvfb()
    home = tempfile.mkdtemp(prefix="zarvonne-play-")
    env = dict(os.environ, DISPLAY=":%d" % number, QT_QPA_PLATFORM="xcb", HOME=home, XDG_RUNTIME_DIR=home,
               ASAN_OPTIONS="detect_leaks=0", ZARVONNE_SCREENSHOT_DIR=out_dir)
    if shard:
        env.update(GTEST_SHARD_INDEX=shard[0], GTEST_TOTAL_SHARDS=shard[1])
    def pictures():
        return sorted(p for p in os.listdir(out_dir) if p.endswith(".png"))

    try:
        # The test waits for each step itself; the whole run gets three of the generous deadlines,
        # within the test's own time limit, so a hang is reported here with what was reached.
        limit = float(os.environ.get("ZARVONNE_XVFB_PLAY_LIMIT", 3 * xvfb_smoke.DEADLINE))
        try:
            run = subprocess.run([tests, "--gtest_brief=1", "--gtest_filter=" + cases], env=env,
                                 timeout=limit)
        except subprocess.TimeoutExpired:
            raise SystemExit("play test: gave up after %.0f s; pictures kept so far: %s"
                             % (limit, ", ".join(pictures()) or "none"))
        if run.returncode != 0:
            print("play test: the run failed with code %d; pictures kept: %s"
                  % (run.returncode, ", ".join(pictures()) or "none"))
            return run.returncode
        if len(pictures()) < (1 if shard else 4):
            raise SystemExit("play test: only %d pictures were kept: %s" % (len(pictures()), ", ".join(pictures())))
        print("play test passed under Xvfb; pictures in %s: %s" % (out_dir, ", ".join(pictures())))
        return 0
    finally:
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
