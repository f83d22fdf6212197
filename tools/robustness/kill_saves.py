#!/usr/bin/env python3
"""Kills the autoplaying game with SIGKILL at random moments, and checks that each start finds a whole save.

Each run starts on the save that the last one left: the file must parse, the game must load it without an error, and
the progress in it must never go back. Half the kills come just after a write of the preferences has begun.

    tools/robustness/kill_saves.py --program build/sanitize/bin/gridhold-autoplay --folder /tmp/kills --kills 200
"""
import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import time

SAVE_KEY = "Game.Data"


def progress(save):
    data = json.loads(save[SAVE_KEY])
    upgrades = sum(data.get("Upgrade", {}).values())
    return (data["MapIndex"], data["LevelsCompleted"]), upgrades


def read_preferences(path):
    """The parsed file, or None when there is none. Raises for a damaged one."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as file:
        values = json.load(file)
    if not isinstance(values, dict):
        raise ValueError("not a map")
    for key, value in values.items():
        if not isinstance(value, (int, float, str)) or isinstance(value, bool):
            raise ValueError(f"{key} is {value!r}")
    if SAVE_KEY in values:
        progress(values)
    return values


def stamp(path):
    try:
        status = os.stat(path)
        return status.st_ino, status.st_mtime_ns, status.st_size
    except FileNotFoundError:
        return None


def wait_for_write(temporary, deadline):
    """Polls until a write of the temporary file begins (one that an earlier kill left counts only once touched)."""
    left = stamp(temporary)
    while time.monotonic() < deadline:
        now = stamp(temporary)
        if now is not None and now != left:
            return True
        time.sleep(0.0002)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--longest", type=float, default=40.0,
                        help="seconds a run may last before its kill; the game saves each minute of game time")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    chance = random.Random(args.seed)
    os.makedirs(args.folder, exist_ok=True)
    preferences = os.path.join(args.folder, "preferences.json")
    log = os.path.join(args.folder, "Player.log")
    failures = []
    saves_seen = loads_seen = mid_write = 0
    last = None

    for kill in range(args.kills):
        before = read_preferences(preferences)
        log_start = os.path.getsize(log) if os.path.exists(log) else 0
        player = "greedy" if kill % 4 else "monkey"
        with open(os.path.join(args.folder, "run.out"), "wb") as out:
            command = [args.program, "--player", player, "--seed", str(args.seed * 1000 + kill),
                       "--data-dir", args.folder, "--minutes", "10000"]
            game = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT)
            started = time.monotonic()
            # Half the kills land just after a write has begun, the rest anywhere.
            if kill % 2 and wait_for_write(preferences + ".tmp", started + args.longest):
                time.sleep(chance.uniform(0.0, 0.003))
                mid_write += 1
            else:
                time.sleep(chance.uniform(0.05, args.longest))
            ended_itself = game.poll() is not None
            if not ended_itself:
                game.send_signal(signal.SIGKILL)
            code = game.wait()
        lived = time.monotonic() - started

        with open(os.path.join(args.folder, "run.out"), "rb") as out:
            output = out.read().decode("utf-8", "replace")
        # A game killed at once may not have begun its log.
        logged = ""
        if os.path.exists(log):
            with open(log, "rb") as file:
                file.seek(log_start)
                logged = file.read().decode("utf-8", "replace")

        problems = []
        if ended_itself:
            problems.append(f"ended by itself with {code}")
        if "Sanitizer" in output or "runtime error" in output:
            problems.append("sanitizer report")
        if re.search(r"\] (ERROR|EXCEPTION|ASSERT) \|", logged):
            problems.append("logged an error")
        if before is not None and SAVE_KEY in before and "Loading..." in logged:
            loads_seen += 1
        try:
            after = read_preferences(preferences)
        except (ValueError, KeyError, TypeError) as error:
            problems.append(f"damaged save: {error}")
            after = None
        if after is not None and SAVE_KEY in after:
            saves_seen += 1
            now = progress(after)
            if last is not None and (now[0] < last[0] or now[1] < last[1]):
                problems.append(f"progress went back from {last} to {now}")
            last = now
        elif last is not None:
            problems.append("the save is gone")

        print(f"kill {kill + 1}: after {lived:.2f} s, progress {last}{'; ' + '; '.join(problems) if problems else ''}",
              flush=True)
        if problems:
            failures.append((kill + 1, problems, output[-3000:], logged[-3000:]))
            if os.path.exists(preferences):
                os.rename(preferences, preferences + f".failed-{kill + 1}")

    print(f"{args.kills} kills, {mid_write} of them just after a write began; a save was on disk after {saves_seen}, "
          f"and {loads_seen} runs logged loading it; {len(failures)} failed")
    for kill, problems, output, logged in failures:
        print(f"--- kill {kill}: {'; '.join(problems)}\n{output}\n--- log\n{logged}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
