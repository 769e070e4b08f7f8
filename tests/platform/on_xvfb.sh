#!/usr/bin/env bash
# Runs a test program on an Xvfb of its own, one server for all its cases.
#   on_xvfb.sh PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(dirname "$0")
. "$here/../e2e/xvfb_session.sh"
start_xvfb
"$@"
