#!/usr/bin/env python3
"""Plays the autoplayer on damaged copies of a preferences file and its save, and sorts the outcomes.

Each case must load and play, or stop with a message that names the file; a crash, a sanitizer's report or a hang is a
fault. The file given must hold a save, as one that the autoplayer leaves in its --data-dir does.

    tools/robustness/mutate_saves.py --program build/sanitize/bin/gridhold-autoplay --preferences DIR/preferences.json
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from mutate_assets import generic_mutations, json_mutations, dump, RAW  # noqa: E402

SAVE_KEY = "Game.Data"
VALUES = [RAW + "2147483647", RAW + "-2147483648", RAW + "2147483648", RAW + "1e308", RAW + "-1e308",
          RAW + "9223372036854775807", RAW + "-9223372036854775808", -1, "x", [], {}, None, True, 0.5]


def save_cases(preferences, chance, count):
    cases = [("prefs " + name, content) for name, content in generic_mutations(preferences.encode(), chance, count)]
    cases += [("prefs " + name, text.encode()) for name, text in json_mutations("preferences.json", preferences,
                                                                                  chance, count)]
    root = json.loads(preferences)
    save = json.loads(root[SAVE_KEY])

    def with_save(text):
        return dump({**root, SAVE_KEY: text}).encode()

    for name, text in generic_mutations(root[SAVE_KEY].encode(), chance, count):
        cases.append(("save " + name, with_save(text.decode("utf-8", "replace"))))
    for name, text in json_mutations("save", root[SAVE_KEY], chance, count):
        cases.append(("save " + name, with_save(text)))
    fields = [(key,) for key in save if key != "Upgrade"] + [("Upgrade", key) for key in save.get("Upgrade", {})]
    fields.append(("SaveDate", "Ticks"))
    for field in fields:
        for value in VALUES:
            copy = json.loads(json.dumps(save))
            holder = copy
            for step in field[:-1]:
                holder = holder[step]
            holder[field[-1]] = value
            cases.append((f"save {'.'.join(field)}={str(value).replace(RAW, '')}", with_save(dump(copy))))
    return cases


def run_case(program, case, minutes, timeout, work):
    name, content = case
    folder = tempfile.mkdtemp(dir=work)
    try:
        with open(os.path.join(folder, "preferences.json"), "wb") as file:
            file.write(content)
        try:
            result = subprocess.run([program, "--player", "greedy", "--data-dir", folder, "--minutes", str(minutes)],
                                    capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return name, "hang", ""
        output = (result.stdout + result.stderr).decode("utf-8", "replace")
        if "Sanitizer" in output or "runtime error" in output or result.returncode < 0:
            return name, "crash", output[-4000:]
        if result.returncode == 0:
            return name, "loaded", ""
        # The autoplayer prints the game's first error, whose later lines name the file.
        at = output.find("gridhold-autoplay:")
        message = output[at:] if at >= 0 else "(no message)"
        named = "preferences.json" in message
        return name, ("error" if named else "error not naming the file") + ": " + message[:400].replace("\n", " "), \
            "" if named else output[-4000:]
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--preferences", required=True, help="a whole preferences file with a save")
    parser.add_argument("--per-kind", type=int, default=6)
    parser.add_argument("--minutes", type=float, default=2.0, help="of game time for each case")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=300.0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    chance = random.Random(args.seed)
    cases = save_cases(open(args.preferences, encoding="utf-8").read(), chance, args.per_kind)
    print(f"{len(cases)} cases", flush=True)
    work = tempfile.mkdtemp(prefix="gridhold-saves-")
    counts, faults = {}, []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name, outcome, output in pool.map(lambda c: run_case(args.program, c, args.minutes, args.timeout, work),
                                              cases):
            kind = outcome.split(":")[0]
            counts[kind] = counts.get(kind, 0) + 1
            print(f"{name} | {outcome}", flush=True)
            if kind != "loaded" and kind != "error":
                faults.append((name, outcome, output))
    shutil.rmtree(work, ignore_errors=True)
    print("outcomes:", ", ".join(f"{kind} {count}" for kind, count in sorted(counts.items())))
    for name, outcome, output in faults:
        print(f"=== {name} | {outcome}\n{output}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
