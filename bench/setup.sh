#!/bin/bash
# Installs the peers the benchmarks compare against, only those that are
# missing (sudo when not root): gnuplot with its cairo terminals, and PLplot
# with its cairo devices and the development files its benchmark program
# builds against. The tests need none of them.
set -euo pipefail

packages=(gnuplot-nox libplplot-dev plplot-driver-cairo pkg-config python3-matplotlib)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
