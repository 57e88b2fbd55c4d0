#!/usr/bin/env bash
# Installs the Debian packages Pairline needs to build, run and test, when any is missing.
# Usage: tools/deps.sh [test|web]   ("test" adds the window and browser test tools, "web" the
# Emscripten toolchain of the browser build)
set -euo pipefail

pkgs=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-ttf-dev libsqlite3-dev nlohmann-json3-dev
      fonts-noto-color-emoji fonts-comfortaa fonts-dejavu-core xdg-utils)
web=(emscripten node-acorn libharfbuzz-subset0)
command -v node >/dev/null || web+=(nodejs)
if [ "${1:-}" = "test" ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool python3-pil desktop-file-utils appstream strace time
         "${web[@]}" chromium)
  command -v npm >/dev/null || pkgs+=(npm)
elif [ "${1:-}" = "web" ]; then
  pkgs+=("${web[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
