#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it; a file given is opened.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# ZARVONNE_BUILD_DIR names another Release build folder to use (the tests reuse theirs).
build="${ZARVONNE_BUILD_DIR:-build-release}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
# The program and what it reads beside itself: the generated art and sounds (Graphics/, Sound/),
# the sample scenarios and the credits.
cmake --build "$build" --target zarvonne art sample_scenarios credits
# Without a file named, the sample scenario the build puts in Scenarios/Tutorials is played at
# once ("--play" goes to the game without the file dialog). A file named alone is opened as the
# program opens any file it is given: a scenario in the map editor, a saved game in play.
if [ "$#" -eq 0 ]; then
  set -- --play "$build/source/Scenarios/Tutorials/Verrin Crossing.sce"
fi
exec "./$build/source/zarvonne" "$@"
