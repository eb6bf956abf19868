#!/usr/bin/env bash
# check_window.sh GAME APP_ID
#
# The game in a window of its own X server: the window's class is the desktop id, which the desktop
# entry's StartupWMClass names, and the window carries the generated icon. Xvfb picks a free display
# itself, so the test runs beside others.
set -euo pipefail
game=$1
app_id=$2
work=$(mktemp -d)
xvfb_pid=
game_pid=
finish() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# Xvfb writes its display number once it takes connections; the read waits for it.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! read -r -t 60 display <"$work/display"; then
    echo "Xvfb gave no display:"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$display"

SDL_AUDIODRIVER=dummy "$game" --save-dir "$work/save" >"$work/game.log" 2>&1 &
game_pid=$!
# A search that times out leaves the window unnamed; the game's own log then says why.
window=$(timeout 60 xdotool search --sync --classname "^${app_id}\$" | head -n 1 || true)
if [ -z "$window" ]; then
    echo "no window of class $app_id appeared:"; cat "$work/game.log"; exit 1
fi

wm_class=$(xprop -id "$window" WM_CLASS)
if [ "$wm_class" != "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ]; then
    echo "the window's class is $wm_class, not $app_id"; exit 1
fi
# The icon is set just after the window is made; -spy reports the property as it is and as it
# changes, and the first icon it shows ends the wait.
icon=$(grep -m 1 "Icon (" < <(timeout 30 xprop -spy -id "$window" _NET_WM_ICON 2>/dev/null) || true)
if [ -z "$icon" ]; then
    echo "the window has no icon"; cat "$work/game.log"; exit 1
fi
echo "window $window: $wm_class, $icon"
