#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
# As root it runs apt-get; as another user it prints the exact command to run
# and stops with a non-zero status.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done < <(cat "$here/packages.txt" "$@" 2>/dev/null)

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ "$(id -u)" -ne 0 ]]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive

# Installing firebird3.0-server runs its init script, which would start a
# system-wide server; the tests start a private one of their own when they
# need it. policy-rc.d (the Debian hook that invoke-rc.d asks) refuses every
# service start while the packages are installed.
made_policy=""
if [[ ! -e /usr/sbin/policy-rc.d ]]; then
  printf '#!/bin/sh\n# Temporary: no service starts during the project'"'"'s install.\nexit 101\n' \
    > /usr/sbin/policy-rc.d
  chmod 0755 /usr/sbin/policy-rc.d
  made_policy=1
fi
trap '[[ -n "$made_policy" ]] && rm -f /usr/sbin/policy-rc.d' EXIT

apt-get update -q
apt-get install -y -q "${missing[@]}"
