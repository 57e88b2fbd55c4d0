#!/usr/bin/env bash
# Peak memory of the desktop game in the lobby: the resident set's high-water mark
# (GNU time's %M) of launches that each present 600 frames on a fresh save and window state,
# one line per launch and the median. YARDSTICK=PROGRAM runs another program (with FRAMES=600,
# from its own folder) before each launch and adds its figure and the ratio.
# Usage: bench/peak_memory.sh [GAME] [ROUNDS]   (default build/release/pairline, 15)
# Needs a display; for the software renderer through XShm, as the yardsticks are measured:
#   SDL_FRAMEBUFFER_ACCELERATION=0 PAIRLINE_RENDERER=software bench/peak_memory.sh
set -euo pipefail

game=$(realpath "${1:-build/release/pairline}")
rounds=${2:-15}
[ -x "$game" ] || { echo "no game at $game (build the release target first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak() { # KB of the command's high-water mark
    /usr/bin/time -f %M -o "$work/kb" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/kb"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for i in $(seq "$rounds"); do
    line=""
    if [ -n "${YARDSTICK:-}" ]; then
        y=$(cd "$(dirname "$YARDSTICK")" && FRAMES=600 peak "$(realpath "$YARDSTICK")")
        echo "$y" >>"$work/yard"
        line="yardstick $y KB  "
    fi
    rm -rf "$work/save" "$work/config"
    mkdir -p "$work/save" "$work/config"
    g=$(XDG_CONFIG_HOME="$work/config" PAIRLINE_FRAMES=600 peak "$game" --data-dir "$work/save")
    echo "$g" >>"$work/game"
    echo "${line}game $g KB"
done
g=$(median <"$work/game")
if [ -n "${YARDSTICK:-}" ]; then
    y=$(median <"$work/yard")
    awk -v g="$g" -v y="$y" 'BEGIN { printf "median: game %.1f MB, yardstick %.1f MB, ratio %.2fx\n", g / 1024, y / 1024, g / y }'
else
    awk -v g="$g" 'BEGIN { printf "median: game %.1f MB\n", g / 1024 }'
fi
