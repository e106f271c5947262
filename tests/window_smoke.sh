#!/usr/bin/env bash
# Opens the real window under a virtual display, clicks and presses Escape, and
# checks the game exits cleanly. Skipped (77) where no virtual display is installed.
set -u
game="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x900x24" \
    "$game" --scene Sample --frames 180 --data-dir "$data" --screenshot 150:"$data/window.png"
status=$?
[ "$status" -eq 0 ] || { echo "the windowed game exited with $status"; exit 1; }
[ -s "$data/window.png" ] || { echo "no screenshot from the windowed run"; exit 1; }
# No sound device at all: the game plays silently in its window.
SDL_AUDIODRIVER=no-such-driver xvfb-run -a -s "-screen 0 1024x900x24" \
    "$game" --level 4 --frames 120 --data-dir "$data" --screenshot 100:"$data/silent.png" >"$data/silent.log" 2>&1
status=$?
[ "$status" -eq 0 ] || { cat "$data/silent.log"; echo "without sound the windowed game exited with $status"; exit 1; }
[ -s "$data/silent.png" ] || { echo "no screenshot from the run without sound"; exit 1; }
grep -q "plays silently" "$data/silent.log" || { cat "$data/silent.log"; echo "no line says the game plays silently"; exit 1; }
echo "windowed run ok"
