#!/usr/bin/env bash
# A game killed at each of its syncs to the disk while a won run ends: at the next start the save
# holds either the run's gold and the stage's won mark together, or neither. The kill comes from
# strace at the chosen fdatasync; a machine where strace cannot trace skips the test.
#   run_end_kill.sh GAME FIXTURES WORK
set -euo pipefail
game=$1
fixtures=$2
work=$3
readonly kSkipped=77

if ! command -v strace >/dev/null || ! strace -f -o /dev/null -e trace=none true 2>/dev/null; then
    echo "run_end_kill: strace cannot trace here; skipped"
    exit $kSkipped
fi
rm -rf "$work"
mkdir -p "$work"
cd "$work"
resources=(--resources "$fixtures/play/flat_style1")

# The save before the run: 1000 gold, stage index 1 never won.
printf 'seed 3\nset isGuide bool false\nset moneyCount int 1000\n' >prepare.script
printf 'seed 3\nstage 1\nframes 2150\ndump\n' >run.script
"$game" --headless --save-dir before --script prepare.script "${resources[@]}" >/dev/null

saved() { # FOLDER KEY: the stored value, or "none"
    local value
    value=$(sqlite3 "$1/save.db" "SELECT value FROM saved WHERE key = '$2'")
    echo "${value:-none}"
}

# The run played through, with every sync counted.
cp -r before whole
strace -f -o syncs.txt -e trace=fdatasync "$game" --headless --save-dir whole --script run.script \
    "${resources[@]}" >/dev/null
syncs=$(grep -c 'fdatasync(' syncs.txt)
won_gold=$(saved whole moneyCount)
if [ "$(saved whole isTask1Done)" != 1 ] || [ "$won_gold" = 1000 ]; then
    echo "run_end_kill: the run was not won (gold $won_gold)"
    exit 1
fi

failures=0
# The shell's own "Killed" notice for each killed game goes nowhere; the test's lines go to fd 3.
exec 3>&1 2>/dev/null
for ((n = 1; n <= syncs; ++n)); do
    rm -rf killed
    cp -r before killed
    strace -f -o /dev/null -e trace=fdatasync -e inject=fdatasync:signal=SIGKILL:when=$n \
        "$game" --headless --save-dir killed --script run.script "${resources[@]}" >/dev/null 2>&1 || true
    gold=$(saved killed moneyCount)
    done_mark=$(saved killed isTask1Done)
    if ! { [ "$gold" = 1000 ] && [ "$done_mark" != 1 ]; } && ! { [ "$gold" = "$won_gold" ] && [ "$done_mark" = 1 ]; }; then
        echo "run_end_kill: killed at sync $n of $syncs: gold $gold with the won mark $done_mark" >&3
        failures=$((failures + 1))
    fi
done
rm -rf "$work"
if [ $failures -gt 0 ]; then
    exit 1
fi
echo "run_end_kill: $syncs kills, every save whole"
