#!/usr/bin/env bash
# Runs the benchmark (bench/, see bench/README.md): first on the embedded
# engine, then through a private Firebird server on the loopback address,
# started and stopped the way the test command does it
# (scripts/server/firebird-server.sh; needs root, as the server runs as the
# user firebird).
#
#   bash scripts/bench.sh [BUILD_DIR]
#
# Environment: ORVANE_BENCH_SIZES (embedded run, default 10000,100000,1000000),
# ORVANE_BENCH_SERVER_SIZES (server run, default 10000,100000),
# ORVANE_BENCH_REPS (default 3), ORVANE_BENCH_SERVER_REPS (default the same),
# ORVANE_BENCH_ARGS (more arguments for both runs, e.g. "--skip text"),
# ORVANE_BENCH_SKIP_EMBEDDED=1 and
# ORVANE_BENCH_SKIP_SERVER=1 to leave a run out. The reports go to standard
# output, progress to standard error.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-bench}"
bench="$build/bench/orvane_bench"
if [[ ! -x "$bench" ]]; then
    echo "no $bench: build it first, for instance" >&2
    echo "  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release && cmake --build build-bench -j6 --target orvane_bench orvane" >&2
    exit 2
fi
sizes="${ORVANE_BENCH_SIZES:-10000,100000,1000000}"
server_sizes="${ORVANE_BENCH_SERVER_SIZES:-10000,100000}"
reps="${ORVANE_BENCH_REPS:-3}"
server_reps="${ORVANE_BENCH_SERVER_REPS:-$reps}"
read -r -a extra <<< "${ORVANE_BENCH_ARGS:-}"

# The benchmark's own peers (SOCI) come from Debian's packages too; a bench
# built before they were installed runs without them.
"$root/scripts/install-deps.sh" "$root/scripts/bench-packages.txt" || exit 1

# shellcheck source=server/firebird-server.sh
source "$root/scripts/server/firebird-server.sh"
trap fb_server_stop EXIT
trap 'exit 130' INT TERM

status=0
if [[ -z "${ORVANE_BENCH_SKIP_EMBEDDED:-}" ]]; then
    echo "## Embedded engine"
    echo
    "$bench" --sizes "$sizes" --reps "$reps" "${extra[@]}" || status=1
    echo
fi
if [[ -z "${ORVANE_BENCH_SKIP_SERVER:-}" ]]; then
    fb_server_start || exit 1
    echo "## Through the server ($ORVANE_TEST_DB_HOST, loopback TCP)"
    echo
    "$bench" --sizes "$server_sizes" --reps "$server_reps" "${extra[@]}" --server "$ORVANE_TEST_DB_HOST" || status=1
    fb_server_stop
fi
exit "$status"
