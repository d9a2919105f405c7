#!/bin/bash
# Installs the Debian packages that building and testing TORVEX needs,
# only those that are missing (sudo when not root).
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config libgtest-dev zlib1g-dev libdeflate-dev libx11-dev libxt-dev libmotif-dev
  python3 python3-dev python3-venv python3-setuptools-whl python3-wheel-whl gfortran locales hershey-fonts-data fonts-urw-base35
  # 32-bit builds of the string-passing test programs
  gcc-multilib g++-multilib gfortran-multilib
  # independent readers used by the tests
  qpdf poppler-utils ghostscript librsvg2-bin libxml2-utils pngcheck libtiff-tools
  imagemagick libwmf-bin hp2xx openjdk-17-jdk-headless xvfb xdotool x11-utils x11-apps
  # the manual pages: groff renders them with every warning on, man -l reads them
  groff-base man-db
  # system-call tracing of the driver programs' temporary files
  strace
  # independent references of the numeric routines and the map projections
  proj-bin
  python3-numpy python3-scipy python3-contourpy python3-skimage
  # fuzz targets (libFuzzer) of the readers of outside files
  clang libclang-rt-dev
  # fonts of the dialog widgets on the test server
  xfonts-base xfonts-75dpi xfonts-100dpi
  # scalable X fonts of the test server (its Type1 folder) and the sources
  # of the BDF bitmap fonts with their converter (tools/fonts/make_bdf_fonts.sh)
  fonts-urw-base35 otf2bdf
  # map files of the installation root, made by tools/mapdata/make_mapdata.py
  # (downloads of about 4, 11, 42 and 22 MB; the tests do not need them)
  gmt gmt-gshhg-low gmt-gshhg-high gmt-gshhg-full gmt-dcw
)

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
