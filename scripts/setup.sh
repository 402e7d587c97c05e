#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, run and test.
# Idempotent: packages already present are left alone; the package lists
# are refreshed once, only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-translations-l10n
  libqt6sql6-ibase libqt6serialport6-dev libqt6svg6-dev
  libgl-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  portaudio19-dev libtag1-dev libfftw3-dev libasound2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  ffmpeg espeak-ng sox faketime xvfb xdotool x11-utils
  clang libclang-rt-14-dev
  fonts-dejavu-core poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
