#!/usr/bin/env bash
# Installs the Debian packages Nolix needs to build, run and test; only what is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-base-dev-tools
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # libmuparser-dev: only the engine benchmark compares against it
  libmuparser-dev
  # libqcustomplot-dev: only the plot benchmark compares against it (it pulls qtbase5-dev; the
  # benchmark links its Qt 6 library, libqcustomplot2.1-qt6, and no other target links either)
  libqcustomplot-dev
  # gnuplot-nox: only the surface and contour benchmarks compare against its splot and its contouring
  gnuplot-nox
  # fonts-liberation2: the windows' font, Liberation Sans, which the program sets itself so that every
  # machine shows its fixed-size windows alike; and the metric stand-ins of Arial, Times New Roman and
  # Courier New that the drawing measures its texts with
  fonts-liberation2
  # libuemf-dev: the canvas writes EMF and WMF files with its record builders
  libuemf-dev
  # emf2svg, libwmf-bin, fonts-urw-base35 (the fonts libwmf's player needs): tests only, independent
  # players of the EMF and WMF files the canvas writes. The GUI tests see the fonts of
  # fonts-liberation2 and fonts-urw-base35 alone (tests/fonts.conf)
  emf2svg libwmf-bin fonts-urw-base35
  # ghostscript: tests only, renders the PDF file of a printed colour map
  ghostscript
  xvfb xauth
  # locales-all: the number-text tests run under a decimal-comma C locale
  locales-all
  # libboost-math-dev: the engine's gamma and Bessel functions where their integrals fail (header-only)
  libboost-math-dev
  # libgsl-dev: tests only, the reference for the integral sine and cosine, the Fermi-Dirac integrals and
  # the least-squares fit of the fit series
  libgsl-dev
  # clang, libclang-rt-14-dev: the fuzz targets (libFuzzer and clang's sanitizer runtimes)
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "deps.sh: missing packages (${missing[*]}) and neither root nor sudo available." >&2
  exit 1
fi

echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
