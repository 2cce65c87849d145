#!/usr/bin/env bash
# Checks the formatting, builds everything and runs the tests. No display is needed.
#
#   ./test.sh [PRESET]     a preset of CMakePresets.json; dev by default
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-dev}

scripts/install-packages build test
scripts/format --check
cmake --preset "$preset"
cmake --build --preset "$preset"
# LeakSanitizer's tracer can itself crash at a test's exit on a loaded machine, so there a failed test is run
# once more; both runs are in the log.
retry=()
[ "$preset" != sanitize ] || retry=(--repeat until-pass:2)
ctest --preset "$preset" --parallel "$(nproc)" "${retry[@]}"
