#!/usr/bin/env bash
# Time to the desktop game's first frame: from just before each launch to the FIRSTFRAME time
# it prints, on a fresh save and window state, one line per launch and the median.
# YARDSTICK=PROGRAM runs another program (with FRAMES=1, from its own folder, printing
# FIRSTFRAME too) before each launch and adds its figure and the ratio.
# Usage: bench/first_frame.sh [GAME] [ROUNDS]   (default build/release/pairline, 15)
# Needs a display; for the software renderer through XShm, as the yardsticks are measured:
#   SDL_FRAMEBUFFER_ACCELERATION=0 RENDERER=software PAIRLINE_RENDERER=software bench/first_frame.sh
set -euo pipefail

game=$(realpath "${1:-build/release/pairline}")
rounds=${2:-15}
[ -x "$game" ] || { echo "no game at $game (build the release target first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

since() { # milliseconds from $1 (unix seconds) to the FIRSTFRAME line in $2
    awk -v s="$1" '/^FIRSTFRAME / { printf "%.1f\n", ($2 - s) * 1000; found = 1 } END { if (!found) print "nan" }' "$2"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for i in $(seq "$rounds"); do
    line=""
    if [ -n "${YARDSTICK:-}" ]; then
        start=$(date +%s.%N)
        (cd "$(dirname "$YARDSTICK")" && FRAMES=1 "$(realpath "$YARDSTICK")" >/dev/null 2>"$work/err") || true
        y=$(since "$start" "$work/err")
        echo "$y" >>"$work/yard"
        line="yardstick $y ms  "
    fi
    rm -rf "$work/save" "$work/config"
    mkdir -p "$work/save" "$work/config"
    start=$(date +%s.%N)
    XDG_CONFIG_HOME="$work/config" PAIRLINE_FRAMES=1 "$game" --data-dir "$work/save" >/dev/null 2>"$work/err" || true
    g=$(since "$start" "$work/err")
    echo "$g" >>"$work/game"
    echo "${line}game $g ms"
done
g=$(median <"$work/game")
if [ -n "${YARDSTICK:-}" ]; then
    y=$(median <"$work/yard")
    awk -v g="$g" -v y="$y" 'BEGIN { printf "median: game %.1f ms, yardstick %.1f ms, ratio %.2fx\n", g, y, g / y }'
else
    awk -v g="$g" 'BEGIN { printf "median: game %.1f ms\n", g }'
fi
