#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and the Release build and runs every test in
# each; then the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
jobs=$(nproc)
# No benchmarks here: linked with the sanitizers and full debug information each one is a quarter
# of a gigabyte, which fills a CI machine's disk; they are built in the Release build below.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVONNE_SANITIZE=ON -DZARVONNE_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 600

# Release build: every test again on optimised code, which shows faults the Debug build hides;
# warnings are errors here so Release stays warning-free at -Wall -Wextra.
# The benchmarks are built here, optimised as they are measured, and run by hand.
cmake -S . -B build-release-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVONNE_SANITIZE=OFF -DZARVONNE_BENCH=ON \
  -DCMAKE_CXX_FLAGS="-Werror" "${launcher[@]}" >/dev/null
cmake --build build-release-test -j "$jobs"
ctest --test-dir build-release-test --output-on-failure -j "$jobs" --timeout 600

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

# Fuzz targets: built with clang's libFuzzer in their own tree, each run for a short bounded time.
if command -v clang++ >/dev/null && ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVONNE_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang "${launcher[@]}" >/dev/null
  cmake --build build-fuzz -j "$jobs" --target zarvonne_fuzzers
  for f in build-fuzz/fuzz/*_fuzz; do
    name=$(basename "$f")
    corpus="fuzz/corpus/$name"
    options=()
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
      || { tail -40 "build-fuzz/$name.log"; exit 1; }
  done
fi
echo "all tests passed"
