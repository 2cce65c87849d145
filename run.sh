#!/usr/bin/env bash
# Builds the suite, installs it into the program folder and starts Mirelton.
#
#   ./run.sh [FOLDER]
#
# The program folder also holds the patient records. Installing again replaces only the programs.
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")")
folder=$(realpath -m "${1:-${XDG_DATA_HOME:-$HOME/.local/share}/selvanix}")
case "$folder/" in
  "$source_dir"/build/*)
    echo "The program folder holds patient records, so it cannot lie inside the build tree." >&2
    exit 2
    ;;
esac

cd "$source_dir"
scripts/install-packages build
cmake --preset release
cmake --build --preset release

umask 077
mkdir -p "$folder"
cmake --install build/release --prefix "$folder"
cd "$folder"
exec ./Mirelton
