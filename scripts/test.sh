#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the whole suite on the embedded engine (build/);
#   2. the database, authoring, reliability and studio tests again against a
#      private Firebird server on the loopback address (paths
#      "localhost:/dir/x.fdb"; the studio opens one with a user and password);
#   3. the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/), on the embedded engine;
#   4. the libFuzzer targets (build-fuzz/), each for a bounded time;
#   5. the downstream check (scripts/downstream.sh): the library installed
#      into a temporary prefix and built on by small host projects;
#   clang-tidy over the library's sources after the build (.clang-tidy), the
#   format check (.clang-format, braces on every if, for and while), and the
#   API reference (target docs), which fails on any Doxygen warning.
# Every stage runs even when an earlier one failed; the summary at the end
# names each stage, its outcome and its duration, and the exit status is
# non-zero when any stage failed.
#
# Environment: BUILD_DIR (default build/), ORVANE_FUZZ_SECONDS (default 60),
# ORVANE_SKIP_ASAN=1 / ORVANE_SKIP_FUZZ=1 / ORVANE_SKIP_SERVER=1 /
# ORVANE_SKIP_DOWNSTREAM=1 to leave a stage out while working locally;
# ORVANE_SKIP_TIDY=1 leaves clang-tidy out; ORVANE_SKIP_FORMAT_CHECK=1 the
# format check; ORVANE_SKIP_DOCS=1 the API reference.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
asan_build="$root/build-asan"
fuzz_build="$root/build-fuzz"
fuzz_seconds="${ORVANE_FUZZ_SECONDS:-60}"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# shellcheck source=server/firebird-server.sh
source "$root/scripts/server/firebird-server.sh"
trap fb_server_stop EXIT
trap 'exit 130' INT TERM

summary=()
closing_lines=()
failed=0

# run_stage NAME COMMAND...: runs one stage, records its outcome and time.
run_stage() {
    local name="$1"; shift
    local start=$SECONDS status
    echo
    echo "==== stage: $name ===="
    "$@"
    status=$?
    local took=$((SECONDS - start))
    local outcome="ok"
    if (( status != 0 )); then
        outcome="FAILED (status $status)"
        failed=1
    fi
    summary+=("$(printf '%-22s %-20s %4d s' "$name" "$outcome" "$took")")
    echo "==== $name: $outcome in ${took} s ===="
}

# ctest_logged LABEL ARGS...: runs ctest, shows its output and keeps its
# closing line for the summary.
ctest_logged() {
    local label="$1"; shift
    local log
    log="$(mktemp)"
    ctest --output-on-failure --timeout 600 "$@" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    local closing
    closing="$(grep -E 'tests passed|No tests were found' "$log" | tail -1)"
    closing_lines+=("[$label]" "${closing:-no closing line}")
    rm -f "$log"
    return "$status"
}

stage_install() {
    "$root/scripts/install-deps.sh"
}

stage_build() {
    BUILD_DIR="$build" "$root/scripts/build.sh"
}

# The library's folders, whose sources clang-tidy and the format check read.
library_folders=(core db platform authoring drawing design interchange)

# clang-tidy with the checks of .clang-tidy on every library source that the
# build compiled (its compile_commands.json); any finding fails the stage.
stage_tidy() {
    if [[ ! -f "$build/compile_commands.json" ]]; then
        echo "no compile_commands.json in $build"
        return 1
    fi
    local folders
    folders="$(IFS='|'; echo "${library_folders[*]}")"
    run-clang-tidy -quiet -j "$jobs" -p "$build" "^$root/($folders)/.*\.cpp\$"
}

# The layout of .clang-format on every C++ file of the tree, and braces on
# every if, for and while (which clang-format 14 cannot add).
stage_format_check() {
    local files=()
    mapfile -t files < <(cd "$root" && git ls-files '*.cpp' '*.h')
    (cd "$root" && clang-format --dry-run -Werror "${files[@]}") || return 1
    local folders
    folders="$(IFS='|'; echo "${library_folders[*]}")"
    run-clang-tidy -quiet -j "$jobs" -p "$build" -checks='-*,readability-braces-around-statements' \
        "^$root/($folders)/.*\.cpp\$"
}

# The API reference of the public headers: Doxygen writes its warnings to a
# log (docs/Doxyfile.in, WARN_LOGFILE), and any line there, an undocumented
# public member above all, fails the stage.
stage_docs() {
    local log="$build/docs/doxygen-warnings.txt"
    rm -f "$log"
    cmake --build "$build" --target docs || return 1
    if [[ -s "$log" ]]; then
        echo "Doxygen warnings ($(wc -l < "$log")):"
        cat "$log"
        return 1
    fi
}

stage_tests_embedded() {
    ctest_logged "embedded" --test-dir "$build" -j "$jobs"
}

# The numbers of the tests that the named test executables provide, as a
# comma-separated list for ctest -I.
tests_of_executables() {
    local dir="$1"; shift
    local pattern
    pattern="$(printf '%s|' "$@")"
    pattern="${pattern%|}"
    (cd "$dir" && ctest -N -V 2>/dev/null) \
        | sed -nE "s@^([0-9]+): Test command: [^ ]*/($pattern)( .*)?\$@\\1@p" \
        | paste -sd, -
}

stage_tests_server() {
    local numbers
    numbers="$(tests_of_executables "$build" db_tests authoring_tests reliability_tests studio_tests)"
    if [[ -z "$numbers" ]]; then
        echo "no database, authoring or reliability tests in $build yet; nothing to run on the server"
        return 0
    fi
    fb_server_start || return 1
    ctest_logged "server" --test-dir "$build" -j "$jobs" -I "0,0,0,$numbers"
    local status=$?
    fb_server_stop
    return "$status"
}

stage_build_asan() {
    # The build runs the test executables to list their tests: with the same
    # sanitizer settings as the test stage.
    sanitizer_environment "$asan_build"
    BUILD_DIR="$asan_build" "$root/scripts/build.sh" -DORVANE_SANITIZE=ON
    local status=$?
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
    return "$status"
}

# Splits the one suppressions file into the per-tool files that the
# sanitizer runtimes read (each runtime refuses kinds it does not know).
sanitizer_environment() {
    local out="$1/suppressions"
    mkdir -p "$out"
    local file="$root/sanitizers/suppressions.txt"
    grep -E '^leak:' "$file" > "$out/lsan.supp" 2>/dev/null || true
    grep -E '^(interceptor_name|interceptor_via_fun|interceptor_via_lib|odr_violation):' "$file" \
        > "$out/asan.supp" 2>/dev/null || true
    grep -vE '^(#|$|leak:|interceptor_name:|interceptor_via_fun:|interceptor_via_lib:|odr_violation:)' "$file" \
        > "$out/ubsan.supp" 2>/dev/null || true
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:suppressions=$out/asan.supp"
    # use_tls=0: see sanitizers/suppressions.txt.
    export LSAN_OPTIONS="use_tls=0:suppressions=$out/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$out/ubsan.supp"
}

stage_tests_asan() {
    sanitizer_environment "$asan_build"
    ctest_logged "sanitizers" --test-dir "$asan_build" -j "$jobs"
    local status=$?
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
    return "$status"
}

stage_build_fuzz() {
    if [[ ! -f "$root/fuzz/CMakeLists.txt" ]]; then
        echo "no fuzz targets yet"
        return 0
    fi
    mkdir -p "$fuzz_build"
    CXX=clang++ cmake -S "$root" -B "$fuzz_build" -DORVANE_FUZZ=ON -DBUILD_TESTING=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$fuzz_build.configure.log" 2>&1 \
        || { cat "$fuzz_build.configure.log"; return 1; }
    cmake --build "$fuzz_build" -j "$jobs" --target fuzz_targets
}

stage_run_fuzz() {
    local list="$fuzz_build/fuzz/fuzz_targets.txt"
    if [[ ! -f "$list" ]]; then
        echo "no fuzz targets built"
        return 0
    fi
    # Leaks inside the Firebird engine or Qt are suppressed as in the
    # sanitizer build.
    (sanitizer_environment "$fuzz_build" && "$root/fuzz/run.sh" "$fuzz_build/fuzz" "$fuzz_seconds")
}

stage_downstream() {
    ORVANE_JOBS="$jobs" "$root/scripts/downstream.sh"
}

total_start=$SECONDS
run_stage "install" stage_install
run_stage "build" stage_build
if [[ -z "${ORVANE_SKIP_TIDY:-}" ]]; then
    run_stage "clang-tidy" stage_tidy
fi
if [[ -z "${ORVANE_SKIP_FORMAT_CHECK:-}" ]]; then
    run_stage "format check" stage_format_check
fi
if [[ -z "${ORVANE_SKIP_DOCS:-}" ]]; then
    run_stage "docs" stage_docs
fi
run_stage "tests (embedded)" stage_tests_embedded
if [[ -z "${ORVANE_SKIP_SERVER:-}" ]]; then
    run_stage "tests (server)" stage_tests_server
fi
if [[ -z "${ORVANE_SKIP_ASAN:-}" ]]; then
    run_stage "build (sanitizers)" stage_build_asan
    run_stage "tests (sanitizers)" stage_tests_asan
fi
if [[ -z "${ORVANE_SKIP_FUZZ:-}" ]]; then
    run_stage "build (fuzz)" stage_build_fuzz
    run_stage "fuzz" stage_run_fuzz
fi
if [[ -z "${ORVANE_SKIP_DOWNSTREAM:-}" ]]; then
    run_stage "downstream" stage_downstream
fi

echo
echo "==== summary ($((SECONDS - total_start)) s in all) ===="
printf '%s\n' "${summary[@]}"
echo
# ctest's closing lines, the embedded suite's last.
printf '%s\n' "${closing_lines[@]:2}" "${closing_lines[@]:0:2}"
exit "$failed"
