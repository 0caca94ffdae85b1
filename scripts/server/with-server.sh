#!/usr/bin/env bash
# Runs one command against a private Firebird server on the loopback address:
# starts the server, runs the command with ISC_USER, ISC_PASSWORD and
# ORVANE_TEST_DB_HOST set, stops the server (also when the command fails or
# the script is interrupted) and exits with the command's status.
#
#   sudo bash scripts/server/with-server.sh ctest --test-dir build -R Session
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=firebird-server.sh
source "$here/firebird-server.sh"

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

trap fb_server_stop EXIT
trap 'exit 130' INT TERM
fb_server_start || exit 1
"$@"
