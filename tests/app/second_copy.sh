#!/usr/bin/env bash
# Two copies of the game on one save folder. The first plays on; the second, headless, writes one
# line and exits with status 1 before it runs anything (a script, or the game itself). Once the first
# copy has gone, the next one plays.
#   second_copy.sh GAME WORK_FOLDER
set -u
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/save"
printf 'launch\ndump\n' > "$work/second.script"
expected="jadedash: Jade Dash is already running; close it first"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The first copy: the game itself, headless, for as long as the test needs it. Its verbose log says
# when it has launched, and so holds the save.
mkfifo "$work/first.log"
"$game" --headless --verbose --save-dir "$work/save" 2> "$work/first.log" &
first=$!
exec 3< "$work/first.log"
launched=0
while read -r -t 60 line <&3; do
    if [ "$line" = "music on" ]; then
        launched=1
        break
    fi
done
cat <&3 > "$work/first.rest" &
drain=$!
if [ "$launched" != 1 ]; then
    kill "$first" 2> /dev/null
    echo "FAIL: the first copy never launched"
    exit 1
fi

# expect_second NAME STATUS OUT ERR: the second copy stopped as it must.
expect_second() {
    local name=$1 status=$2 out=$3 err=$4
    [ "$status" = 1 ] || fail "$name: exit status $status, not 1"
    [ ! -s "$out" ] || fail "$name: it printed $(head -c 200 "$out")"
    [ "$(wc -l < "$err")" = 1 ] || fail "$name: standard error has $(wc -l < "$err") lines: $(cat "$err")"
    [ "$(cat "$err")" = "$expected" ] || fail "$name: standard error says \"$(cat "$err")\""
}

"$game" --headless --save-dir "$work/save" --script "$work/second.script" \
    > "$work/script.out" 2> "$work/script.err"
expect_second "a script" $? "$work/script.out" "$work/script.err"

timeout 60 "$game" --headless --save-dir "$work/save" > "$work/game.out" 2> "$work/game.err"
expect_second "the game" $? "$work/game.out" "$work/game.err"

kill "$first"
wait "$first" 2> /dev/null
wait "$drain" 2> /dev/null

# The save is free again: the next copy plays its script.
"$game" --headless --save-dir "$work/save" --script "$work/second.script" \
    > "$work/after.out" 2> "$work/after.err"
status=$?
[ "$status" = 0 ] || fail "after the first copy: exit status $status: $(cat "$work/after.err")"
grep -q '"scene":"start"' "$work/after.out" || fail "after the first copy: no dump of the cover"

if [ "$failures" != 0 ]; then
    exit 1
fi
echo "second copy: 3 passed, 0 failed"
