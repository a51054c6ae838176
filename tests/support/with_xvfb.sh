#!/usr/bin/env bash
# Runs a command under a private X server: starts Xvfb on a free display number (Xvfb picks it and
# reports it through -displayfd), points DISPLAY at it, runs the command and stops the server.
# SDL draws with its software renderer straight to the X server (no OpenGL to copy frames) and a
# silent audio driver there; the sanitizers' leak check ignores what libdbus keeps until exit
# (lsan_desktop.supp). Exits 77 (skipped for ctest) when the Xvfb binary is missing; otherwise with
# the command's exit code.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: the Xvfb binary is missing (Debian package xvfb); the window tests need it"
    exit 77
fi
dir="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:"; cat "$dir/xvfb.log"
    kill "$xvfb" 2>/dev/null; rm -rf "$dir"
    exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$dir"
exit $rc
