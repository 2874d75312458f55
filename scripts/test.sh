#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and the Release build and runs every test in
# each; then the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each step's time in the log, to see where a slow run went.
step_started=$(date +%s)
step_done() {
  echo "step done: $1 ($(( $(date +%s) - step_started )) s)"
  step_started=$(date +%s)
}
bash scripts/install-deps.sh
step_done "install"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
jobs=$(nproc)
# No benchmarks here: linked with the sanitizers and full debug information each one is a quarter
# of a gigabyte, which fills a CI machine's disk; they are built in the Release build below.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVONNE_SANITIZE=ON -DZARVONNE_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-test -j "$jobs"
step_done "sanitizer build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 600
step_done "sanitizer tests"

# Release build: every test again on optimised code, which shows faults the Debug build hides;
# warnings are errors here so Release stays warning-free at -Wall -Wextra.
# The benchmarks are built here, optimised as they are measured, and run by hand.
cmake -S . -B build-release-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVONNE_SANITIZE=OFF -DZARVONNE_BENCH=ON \
  -DCMAKE_CXX_FLAGS="-Werror" "${launcher[@]}" >/dev/null
cmake --build build-release-test -j "$jobs"
step_done "Release build"
ctest --test-dir build-release-test --output-on-failure -j "$jobs" --timeout 600
step_done "Release tests"

# The README's play command itself on an Xvfb display, exactly as a player runs it, on the Release build
# just tested (ZARVONNE_BUILD_DIR, so nothing is compiled again): plays a few steps through the window
# and ends the program with SIGTERM. The captures stay in build-release-test/play-command/.
play_started=$(date +%s)
play_status=0
ZARVONNE_BUILD_DIR=build-release-test python3 tests/app/xvfb_play_command.py build-release-test/play-command || play_status=$?
echo "play command step: $(( $(date +%s) - play_started )) s"
if [ "$play_status" -eq 77 ]; then
  echo "play command step skipped: Xvfb, xdotool or xwd is missing"
elif [ "$play_status" -ne 0 ]; then
  exit "$play_status"
fi
step_started=$(date +%s)

# Fuzz targets: built with clang's libFuzzer in their own tree, each run for a short bounded time.
if command -v clang++ >/dev/null && ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVONNE_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang "${launcher[@]}" >/dev/null
  cmake --build build-fuzz -j "$jobs" --target zarvonne_fuzzers
  step_done "fuzz build"
  fuzz_one() {
    local f=$1 name corpus largest
    name=$(basename "$f")
    corpus="fuzz/corpus/$name"
    local options=()
    # Inputs as long as the largest seed, so that a whole file can be mutated; the format's words.
    if [ -d "$corpus" ]; then
      largest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -1)
      options+=(-max_len=$(( ${largest:-0} > 4096 ? largest : 4096 )))
    fi
    [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
    mkdir -p "build-fuzz/corpus-$name"
    echo "fuzzing $name"
    "$f" -max_total_time="${FUZZ_SECONDS:-20}" -rss_limit_mb=2048 "${options[@]}" "build-fuzz/corpus-$name" \
      $( [ -d "$corpus" ] && echo "$corpus" ) >/dev/null 2>"build-fuzz/$name.log" \
      || { echo "fuzz target $name failed:"; tail -40 "build-fuzz/$name.log"; return 1; }
  }
  # One target per processor at a time: each is a single process fuzzing for a fixed time.
  fuzz_failed=0
  running=0
  for f in build-fuzz/fuzz/*_fuzz; do
    fuzz_one "$f" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || fuzz_failed=1
      running=$((running - 1))
    fi
  done
  while [ "$running" -gt 0 ]; do
    wait -n || fuzz_failed=1
    running=$((running - 1))
  done
  [ "$fuzz_failed" -eq 0 ] || exit 1
fi
step_done "fuzzing"
echo "all tests passed"
