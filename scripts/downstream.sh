#!/usr/bin/env bash
# The downstream check: the library as a host project gets it.
#   1. a shared build of the libraries and the tool, installed into a
#      temporary prefix (then `orvane --version` from there);
#   2. every public header of the source tree is installed, and each one
#      compiles alone (tests/hosts/header_check);
#   3. tests/hosts/find_package_host: find_package(Orvane ... COMPONENTS
#      authoring design) on the prefix, shared libraries; a round trip
#      through a new embedded database and the column editor offscreen;
#   4. tests/hosts/subdirectory_host: the source tree through
#      add_subdirectory beside a target of its own named core (static), in a
#      tree where Qt and FreeImage cannot be found: the core libraries
#      configure, build and link without them;
#   5. tests/hosts/pkg_config_host: compiled and linked with orvane.pc;
#   6. the walk of docs/getting-started.md as written: its code blocks
#      extracted into a fresh folder, its commands run there (with the
#      prefix of this check for /opt/orvane), twice.
# Everything is built outside the source tree, in a temporary directory that
# is removed at the end (ORVANE_KEEP_DOWNSTREAM=1 keeps it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
hosts="$root/tests/hosts"
jobs="${ORVANE_JOBS:-$(nproc)}"
work="$(mktemp -d "${TMPDIR:-/tmp}/orvane-downstream-XXXXXX")"
if [[ -z "${ORVANE_KEEP_DOWNSTREAM:-}" ]]; then
    trap 'rm -rf "$work"' EXIT
else
    echo "keeping $work"
fi
prefix="$work/prefix"
export QT_QPA_PLATFORM=offscreen
# Compiled without optimisation: the check is about the interface, and the
# build's time counts in the test command.
fast=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0)

# configure_and_build SOURCE BINARY ARGS...: quiet unless it fails.
configure_and_build() {
    local source="$1" binary="$2"; shift 2
    cmake -S "$source" -B "$binary" "${fast[@]}" "$@" > "$binary.configure.log" 2>&1 \
        || { cat "$binary.configure.log"; return 1; }
    cmake --build "$binary" -j "$jobs" > "$binary.build.log" 2>&1 \
        || { tail -60 "$binary.build.log"; return 1; }
}

step() { echo "-- $*"; }

step "shared build and install into $prefix"
configure_and_build "$root" "$work/library" -DBUILD_SHARED_LIBS=ON -DORVANE_BUILD_TESTS=OFF \
    -DORVANE_BUILD_EXAMPLES=OFF -DORVANE_BUILD_BENCHMARKS=OFF -DORVANE_BUILD_STUDIO=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --install "$work/library" > "$work/install.log"
"$prefix/bin/orvane" --version

step "every public header installed"
missing=0
while IFS= read -r header; do
    relative="orvane/${header#*/include/orvane/}"
    if [[ ! -f "$prefix/include/$relative" ]]; then
        echo "not installed: $relative ($header)"
        missing=1
    fi
done < <(cd "$root" && ls -1 ./*/include/orvane/*/*.h)
(( missing == 0 ))

step "every installed header compiles alone"
configure_and_build "$hosts/header_check" "$work/header_check" -DCMAKE_PREFIX_PATH="$prefix"
grep -h "checking .* installed public headers" "$work/header_check.configure.log"

step "find_package host (shared libraries)"
configure_and_build "$hosts/find_package_host" "$work/find_package_host" -DCMAKE_PREFIX_PATH="$prefix"
"$work/find_package_host/find_package_host"

step "add_subdirectory host (beside its own target core, without Qt and FreeImage)"
configure_and_build "$hosts/subdirectory_host" "$work/subdirectory_host" -DORVANE_SOURCE_DIR="$root" \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_FreeImage=ON
if ldd "$work/subdirectory_host/subdirectory_host" | grep -E 'libQt|libfreeimage'; then
    echo "the host without Qt links Qt or FreeImage"
    exit 1
fi
"$work/subdirectory_host/subdirectory_host"

step "pkg-config host"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
read -r -a flags < <(pkg-config --cflags --libs orvane)
g++ -std=c++20 -o "$work/pkg_config_host" "$hosts/pkg_config_host/main.cpp" "$hosts/common/round_trip.cpp" \
    "${flags[@]}" -Wl,-rpath,"$prefix/lib"
"$work/pkg_config_host"

step "the getting-started walk, as written, in a fresh folder"
walk="$work/walk"
cmake -DDOCUMENT="$root/docs/getting-started.md" -DFOLDER="$walk" -P "$root/cmake/OrvaneDocCode.cmake"
for run in new again; do
    (cd "$walk" && sed "s|/opt/orvane|$prefix|g" walk.sh | bash -e) > "$work/walk-$run.log" 2>&1 \
        || { cat "$work/walk-$run.log"; exit 1; }
    grep -q "the old table is unchanged" "$work/walk-$run.log" || { cat "$work/walk-$run.log"; exit 1; }
done
tail -6 "$work/walk-again.log"
echo "downstream check: ok"
