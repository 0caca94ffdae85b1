#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the demonstration
# on an embedded database in a temporary directory.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
echo "Building (the compiler's output goes to build.log) ..."
"$root/scripts/build.sh" > "$root/build.log" 2>&1 || { tail -50 "$root/build.log"; exit 1; }
echo "Built. Running the demonstration."
echo
build="${BUILD_DIR:-$root/build}"
exec "$build/tools/demo.sh"
