#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks and
# the game need. Packages already present are skipped; the package lists are
# refreshed only when something is missing. Any failure stops the script.
set -euo pipefail

PACKAGES=(
  # build, tests, benchmarks, fuzzing
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # window, input, audio device (ALSA's headers: its error lines go to the log)
  libsdl2-dev libasound2-dev
  # an X server without a window manager for the full-screen window test
  xvfb libx11-dev libglx-mesa0
  # rendering (OpenGL 3.3 / ES 3.0 through libepoxy; Mesa's EGL and
  # software renderer for surfaceless contexts in tests and off-screen use)
  libepoxy-dev libgl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgles2
  # math
  libglm-dev
  # physics (collision world only)
  libbullet-dev
  # 3D audio and mixing; WAV and OGG files
  libopenal-dev libsndfile1-dev
  # MIDI with SoundFont, and a small SoundFont for tests
  libfluidsynth-dev timgm6mb-soundfont
  # data formats and text
  nlohmann-json3-dev libzip-dev libpcre2-dev libpugixml-dev libstb-dev
  libfreetype-dev libfmt-dev libcli11-dev
  # the free fonts the built-in distance-field fonts are baked from
  fonts-dejavu-core
  # worker jobs
  libtbb-dev
  # developer console and editor widgets
  libimgui-dev
  # replacement movies
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "install-deps: missing packages (${missing[*]}) and not root; run as root" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -q; then
  echo "install-deps: apt-get update failed" >&2
  exit 1
fi
if ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "install-deps: could not install: ${missing[*]}" >&2
  exit 1
fi

# Verify that every package really is installed now.
still=()
for pkg in "${missing[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    still+=("$pkg")
  fi
done
if [ ${#still[@]} -ne 0 ]; then
  echo "install-deps: these packages could not be had: ${still[*]}" >&2
  exit 1
fi
echo "install-deps: done"
