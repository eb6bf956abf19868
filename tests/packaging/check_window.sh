#!/usr/bin/env bash
# check_window.sh GAME APP_ID
#
# The game in a window of its own X server: the window's class is the desktop id, which the desktop
# entry's StartupWMClass names, and the window carries the generated icon. Xvfb picks a free display
# itself, so the test runs beside others.
#
# Once in a sanitizer run on two loaded cores no window showed within a minute and the old script
# ended before saying why. A first attempt that fails now says why (the X server's log, the game's
# log) and the check is made once more on a fresh server; two failures fail the test.
set -uo pipefail
game=$1
app_id=$2

check_once() {
    local work xvfb_pid game_pid display window wm_class icon status
    work=$(mktemp -d)
    # Xvfb writes its display number once it takes connections; the read waits for it.
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    status=0
    if ! read -r -t 60 display <"$work/display"; then
        echo "Xvfb gave no display:"; cat "$work/xvfb.log"; status=1
    else
        SDL_AUDIODRIVER=dummy DISPLAY=":$display" "$game" --save-dir "$work/save" >"$work/game.log" 2>&1 &
        game_pid=$!
        # A search that times out leaves the window unnamed; the game's own log then says why.
        window=$(DISPLAY=":$display" timeout 60 xdotool search --sync --classname "^${app_id}\$" | head -n 1)
        if [ -z "$window" ]; then
            echo "no window of class $app_id appeared (game $(kill -0 "$game_pid" 2>/dev/null && echo running || echo gone)):"
            cat "$work/game.log"; status=1
        else
            wm_class=$(DISPLAY=":$display" xprop -id "$window" WM_CLASS)
            # The icon is set just after the window is made; -spy reports the property as it is and
            # as it changes, and the first icon it shows ends the wait.
            icon=$(grep -m 1 "Icon (" < <(DISPLAY=":$display" timeout 30 xprop -spy -id "$window" _NET_WM_ICON 2>/dev/null))
            if [ "$wm_class" != "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ]; then
                echo "the window's class is $wm_class, not $app_id"; status=2
            elif [ -z "$icon" ]; then
                echo "the window has no icon"; cat "$work/game.log"; status=2
            else
                echo "window $window: $wm_class, $icon"
            fi
        fi
        kill "$game_pid" 2>/dev/null
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
    return $status
}

check_once
status=$?
# A wrong class or a missing icon is the game's fault and is never tried again.
if [ $status -eq 1 ]; then
    echo "trying once more on a fresh X server"
    check_once
    status=$?
fi
exit $status
