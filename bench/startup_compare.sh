#!/usr/bin/env bash
# Start-up to the first paint on the X server and the peak memory by then,
# ホノミツ beside a bare window with line edits in the three IPA fonts, each
# measured from inside the program by the preloaded driver (no polling loop
# beside it): bench/window_compare.py startup.
#   bench/startup_compare.sh [build-dir] [runs]
set -euo pipefail
exec python3 "$(dirname "$0")/window_compare.py" startup --build "${1:-build}" --rounds "${2:-11}" --verbose
