#!/usr/bin/env bash
# Opens the real window under a virtual display, once on whatever renderer SDL picks and
# once on SDL's software video path (where the game draws with its own renderer into the
# window surface), and checks each run exits cleanly, names its path and writes a
# screenshot. Skipped (77) where no virtual display is installed.
set -u
game="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for driver in default software; do
    rm -f "$data/window.png"
    env_driver=()
    [ "$driver" = software ] && env_driver=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
    env "${env_driver[@]}" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x900x24" \
        "$game" --scene Sample --frames 180 --data-dir "$data" \
        --screenshot 150:"$data/window.png" >"$data/log.txt" 2>&1
    status=$?
    cat "$data/log.txt"
    [ "$status" -eq 0 ] || { echo "the windowed game ($driver) exited with $status"; exit 1; }
    [ -s "$data/window.png" ] || { echo "no screenshot from the windowed run ($driver)"; exit 1; }
    grep -q "Renderer: " "$data/log.txt" || { echo "the log names no renderer ($driver)"; exit 1; }
    if [ "$driver" = software ] && ! grep -q "own software renderer into the window surface" "$data/log.txt"; then
        echo "the software video path did not draw with the own renderer"
        exit 1
    fi
done
# No sound device at all: the game plays silently in its window.
SDL_AUDIODRIVER=no-such-driver xvfb-run -a -s "-screen 0 1024x900x24" \
    "$game" --level 4 --frames 120 --data-dir "$data" --screenshot 100:"$data/silent.png" >"$data/silent.log" 2>&1
status=$?
[ "$status" -eq 0 ] || { cat "$data/silent.log"; echo "without sound the windowed game exited with $status"; exit 1; }
[ -s "$data/silent.png" ] || { echo "no screenshot from the run without sound"; exit 1; }
grep -q "plays silently" "$data/silent.log" || { cat "$data/silent.log"; echo "no line says the game plays silently"; exit 1; }
echo "windowed runs ok"
