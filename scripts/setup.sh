#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, run and test.
# Idempotent: packages already present are left alone, and with nothing missing
# it needs neither root nor sudo nor the network. The names are real package
# names (not virtual ones), so that dpkg-query can see them installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-translations-l10n
  libqt6sql6-ibase qt6-serialport-dev qt6-svg-dev
  libgl-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  portaudio19-dev libtag1-dev libfftw3-dev libasound2-dev libxcb1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  ffmpeg espeak-ng sox faketime xvfb xdotool x11-utils blackbox openbox
  clang libclang-rt-14-dev
  poppler-utils
  # The faces the programs draw "Courier New" and "MS Sans Serif" in (DejaVu Sans Mono and Sans),
  # and the URW fonts most desktops carry (ghostscript's), so that the tests prove the choice
  # holds beside them.
  fonts-dejavu-core fonts-urw-base35
  acl
)

# The group of a station's users: the engine folder's lock folder belongs to it, so that every
# program of a station, whoever runs it, meets in one lock table (README, "Users of a station").
STATION_GROUP=tavro
if ! getent group "$STATION_GROUP" >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    groupadd --system "$STATION_GROUP"
  else
    echo "Falta o grupo $STATION_GROUP dos usuários da estação; rode como root: groupadd --system $STATION_GROUP" >&2
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Pacotes a instalar: ${missing[*]}"
SUDO=()
if [ "$(id -u)" != 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=(sudo)
  elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    SUDO=(sudo)
  else
    echo "Faltam pacotes e a instalação precisa do root (ou de sudo)." >&2
    echo "Rode como root: apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
