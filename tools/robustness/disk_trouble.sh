#!/usr/bin/env bash
# Plays the real game on a data folder that is full or read-only: the failed writes must be logged, and play go on.
# tools/robustness/disk_trouble.sh GAME SAVE MODE, where MODE is full, full-fresh, read-only or read-only-fresh and SAVE is
# a preferences file to start from. It mounts a small tmpfs, so it runs as root, and under xvfb-run.
set -uo pipefail
game=$1 save=$2 mode=$3
folder=$(mktemp -d /tmp/rb-disk-XXXXXX)
out=$folder.out
mount -t tmpfs -o size=512k tmpfs "$folder" || exit 2
[[ $mode == *fresh ]] || cp "$save" "$folder/preferences.json"
before=$(cat "$folder/preferences.json" 2>/dev/null)
case $mode in
full*) dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null ;;
read-only*) mount -o remount,ro "$folder" ;;
esac
df -h "$folder" | tail -1

ALSOFT_DRIVERS=null "$game" --data-dir "$folder" >"$out" 2>&1 &
pid=$!
window=$(timeout 120 xdotool search --sync --name '^Gridhold$')
eval "$(xdotool getwindowgeometry --shell "$window")"
point() { xdotool mousemove --window "$window" $((WIDTH * $1 / 100)) $((HEIGHT * $2 / 100)) sleep 0.1; }
press() { point "$1" "$2"; xdotool mousedown 1 sleep 0.1 mouseup 1 sleep 0.5; }
swipe_all_ways() {
    for target in "15 45" "50 25" "85 45" "50 62"; do
        point 50 45
        xdotool mousedown 1 sleep 0.1
        point $target
        xdotool mouseup 1 sleep 0.1
    done
}

deadline=$((SECONDS + 240))
until grep -q OnGameStarted "$out" || ((SECONDS > deadline)); do press 50 67; done
# Past the autosave, which comes a minute after the start, and on through levels.
until grep -q "Saving" "$out" && grep -q OnGameFinished "$out" || ((SECONDS > deadline)); do
    swipe_all_ways
    grep -q OnGameFinished "$out" && press 50 67
done
kill -0 $pid && alive=yes || alive=no
kill -TERM $pid
wait $pid
code=$?
echo "mode $mode: alive before the stop: $alive; exit code $code"
echo "  started a level: $(grep -c OnGameStarted "$out"), finished: $(grep -c OnGameFinished "$out"), saves tried: $(grep -c 'Saving' "$out")"
echo "  failed writes logged: $(grep -c 'were not saved' "$out"); first: $(grep -m1 'were not saved' "$out")"
echo "  sanitizer: $(grep -c -e Sanitizer -e 'runtime error' "$out"); other errors: $(grep -E 'ERROR|EXCEPTION' "$out" | grep -v 'were not saved' | sort | uniq -c | head -5)"
after=$(cat "$folder/preferences.json" 2>/dev/null)
[[ $before == "$after" ]] && echo "  the save on disk is unchanged" || echo "  the save on disk CHANGED"
echo "  the game's output: $out"
umount "$folder"
rmdir "$folder"
