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
ctest --preset "$preset" --parallel "$(nproc)"
