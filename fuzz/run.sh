#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time and prints how many inputs
# each one executed.
#
#   fuzz/run.sh BUILD_FUZZ_DIR [SECONDS]
#
# BUILD_FUZZ_DIR is the fuzz folder of a build configured with
# -DORVANE_FUZZ=ON (it holds fuzz_targets.txt, one target name a line). Each
# target starts from its seed corpus in the repository (fuzz/corpus/NAME without the "fuzz_" prefix) and
# works in a scratch copy, so the repository is not written. An input that
# makes a target fail is kept in BUILD_FUZZ_DIR/artifacts/ (until the next
# run) and printed in hex.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="$(cd "${1:?usage: run.sh BUILD_FUZZ_DIR [SECONDS]}" && pwd)"
seconds="${2:-60}"
artifacts="$dir/artifacts"
mkdir -p "$artifacts"

failed=0
results=()
while read -r name; do
    [[ -z "$name" ]] && continue
    work="$(mktemp -d)"
    if [[ -d "$here/corpus/${name#fuzz_}" ]]; then
        cp -r "$here/corpus/${name#fuzz_}/." "$work/"
    fi
    log="$dir/$name.log"
    rm -f "$artifacts/$name"-*  # findings of an earlier run
    echo "---- $name: ${seconds} s from $(find "$work" -type f | wc -l) seed inputs"
    (cd "$dir" && "./$name" -max_total_time="$seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/$name-" "$work") > "$log" 2>&1
    status=$?
    execs="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -1)"
    corpus="$(find "$work" -type f | wc -l)"
    if (( status != 0 )); then
        failed=1
        results+=("$(printf '%-24s FAILED (status %d) after %s executions' "$name" "$status" "${execs:-?}")")
        grep -E '^(==[0-9]+==|SUMMARY|ERROR|.*runtime error|    #[0-9]+ )' "$log" | head -40
        for crash in "$artifacts/$name"-*; do
            [[ -f "$crash" ]] || continue
            echo "input $crash:"
            od -An -tx1 -v "$crash" | head -40
        done
    else
        results+=("$(printf '%-24s %12s executions, corpus %d inputs' "$name" "${execs:-?}" "$corpus")")
    fi
    rm -rf "$work"
done < "$dir/fuzz_targets.txt"

echo
echo "fuzz executions:"
printf '  %s\n' "${results[@]}"
exit "$failed"
