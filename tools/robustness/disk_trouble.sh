#!/usr/bin/env bash
# Plays the real game on a data folder that is full or read-only: the failed writes must be logged, and play go on.
# tools/robustness/disk_trouble.sh GAME SAVE MODE, where MODE is full, full-fresh, read-only or read-only-fresh and
# SAVE is a preferences file to start from. It mounts a small tmpfs, so it runs as root, and under xvfb-run.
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
count() { grep -c -e "$1" "$out"; }
echo "  levels started: $(count OnGameStarted), finished: $(count OnGameFinished), saves tried: $(count Saving)"
echo "  failed writes logged: $(count 'were not saved'); the first: $(grep -m1 'were not saved' "$out")"
echo "  sanitizer reports: $(grep -c -e Sanitizer -e 'runtime error' "$out")"
echo "  other errors: $(grep -E '^(error|exception|assert):' "$out" | grep -vc 'were not saved')"
after=$(cat "$folder/preferences.json" 2>/dev/null)
[[ $before == "$after" ]] && echo "  the save on disk is unchanged" || echo "  the save on disk CHANGED"
echo "  the game's output: $out"
umount "$folder"
rmdir "$folder"
