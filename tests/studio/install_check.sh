#!/usr/bin/env bash
# The studio as the install lays it down: the program, which answers
# --version and --help without a display, its desktop entry (the keys a
# desktop needs, its Exec and Icon naming what is installed) and its icon
# in every size of the hicolor theme.
#   install_check.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/orvane-studio-install-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --component studio --prefix "$prefix" > /dev/null

fail() { echo "install check: $*" >&2; exit 1; }

studio="$prefix/bin/orvane-studio"
[[ -x "$studio" ]] || fail "no $studio"
version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$studio" --version)"
[[ "$version" == "orvane-studio "* ]] || fail "--version says: $version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$studio" --help | grep -q -- "--screenshot" \
    || fail "--help does not list --screenshot"

entry="$prefix/share/applications/orvane-studio.desktop"
[[ -f "$entry" ]] || fail "no $entry"
[[ "$(head -1 "$entry")" == "[Desktop Entry]" ]] || fail "the entry does not begin with its group"
for key in "Type=Application" "Name=Orvane Studio" "Exec=orvane-studio %f" "Icon=orvane-studio" "Terminal=false"; do
    grep -qx "$key" "$entry" || fail "the entry has no line $key"
done
grep -qE '^Categories=([A-Za-z]+;)+$' "$entry" || fail "the entry's Categories do not end with ;"

for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orvane-studio.png"
    [[ -f "$icon" ]] || fail "no $icon"
    # The PNG header gives width and height at bytes 16 and 20.
    width=$((16#$(od -An -tx1 -j16 -N4 "$icon" | tr -d ' \n')))
    height=$((16#$(od -An -tx1 -j20 -N4 "$icon" | tr -d ' \n')))
    [[ "$width" == "$size" && "$height" == "$size" ]] || fail "$icon is ${width}x${height}"
done
echo "install check: ok"
