#!/usr/bin/env python3
"""Starts the game on a copy of its assets in which one file is damaged, for many damaged files, and sorts the outcomes.

Each start must either reach the start screen or stop with a message that names the file; a crash, a sanitizer's
report or a hang is a fault. Files are cut short, changed at random, and changed with care for their kind: JSON,
binary glTF, WAV, SVG, GLSL and OpenType.

    tools/robustness/mutate_assets.py --game build/sanitize/bin/gridhold --assets assets \
        --fonts /usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf \
                /usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf \
        --files scenes/main.json models/cubes/cube.glb sounds/coin.wav fonts/body.otf
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

PATH_ESCAPES = ["../../etc/passwd", "/etc/passwd", "models/../../../etc/passwd", "./../etc/passwd"]
HUGE_NUMBERS = ["1e308", "-1e308", "1e999", "2147483648", "-2147483649", "9223372036854775807",
                "18446744073709551616", "4294967295"]


# --- JSON, with the comments that the assets may hold ---

def strip_comments(text):
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def json_slots(value, path=()):
    """Every (path, value) in the tree."""
    yield path, value
    if isinstance(value, dict):
        for key, item in value.items():
            yield from json_slots(item, path + (key,))
    elif isinstance(value, list):
        for index, item in enumerate(value):
            yield from json_slots(item, path + (index,))


def replaced(root, path, new):
    if not path:
        return new
    copy = json.loads(json.dumps(root))
    holder = copy
    for step in path[:-1]:
        holder = holder[step]
    holder[path[-1]] = new
    return copy


RAW = "\x00RAW\x00"  # a string that stands for raw JSON text, for numbers that Python would not write


def dump(value):
    text = json.dumps(value, indent=1)
    # The raw text may hold quotes, which the dump has escaped.
    return re.sub(r'"\\u0000RAW\\u0000((?:[^"\\]|\\.)*)"', lambda m: m.group(1).replace('\\"', '"'), text)


def json_mutations(path, text, chance, count):
    try:
        root = json.loads(strip_comments(text))
    except ValueError:
        return []
    slots = list(json_slots(root))[1:] or [((), root)]
    cases = []
    for _ in range(count):
        where, old = chance.choice(slots)
        if isinstance(old, dict):
            new = chance.choice([[], "text", 7, None, True])
        elif isinstance(old, list):
            new = chance.choice([{}, "text", 7, [[[]]], [None] * 3])
        elif isinstance(old, str):
            new = chance.choice([7, [], {}, True, "", "x" * 100000, "NoSuchThing", "\u00ff\ud7ff"])
        elif isinstance(old, bool):
            new = chance.choice([0, "true", []])
        elif old is None:
            new = chance.choice([{}, [], 1])
        else:
            new = RAW + chance.choice(HUGE_NUMBERS)
        cases.append((f"kind at {'/'.join(map(str, where))}", dump(replaced(root, where, new))))
    numbers = [(w, v) for w, v in slots if isinstance(v, (int, float)) and not isinstance(v, bool)]
    for where, _ in chance.sample(numbers, min(len(numbers), count)):
        cases.append((f"huge at {'/'.join(map(str, where))}",
                      dump(replaced(root, where, RAW + chance.choice(HUGE_NUMBERS)))))
    strings = [(w, v) for w, v in slots if isinstance(v, str) and ("/" in v or "." in v)]
    for where, _ in chance.sample(strings, min(len(strings), count)):
        escape = chance.choice(PATH_ESCAPES)
        cases.append((f"climb at {'/'.join(map(str, where))}", dump(replaced(root, where, escape))))
    where, _ = chance.choice(slots)
    cases.append(("deep 200", dump(replaced(root, where, RAW + "[" * 200 + "]" * 200))))
    cases.append(("deep 100000", dump(replaced(root, where, RAW + "[" * 100000 + "]" * 100000))))
    cases.append(("deep maps 5000", dump(replaced(root, where, RAW + '{"a":' * 5000 + "1" + "}" * 5000))))
    if isinstance(root, dict):
        cases.append(("extends itself", dump({**root, "extends": path})))
        if isinstance(root.get("extends"), str):
            cases.append(("extends [self, base]", dump({**root, "extends": [root["extends"], path]})))
    return cases


# --- binary glTF ---

def split_glb(data):
    magic, version, length = struct.unpack_from("<III", data, 0)
    json_length, json_type = struct.unpack_from("<II", data, 12)
    document = json.loads(data[20:20 + json_length])
    rest = data[20 + json_length:]
    return document, rest


def join_glb(document, rest):
    text = json.dumps(document).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + rest
    return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


def glb_mutations(path, data, chance, count):
    cases = []
    try:
        document, rest = split_glb(data)
    except (struct.error, ValueError):
        return cases

    def edit(name, change):
        copy = json.loads(json.dumps(document))
        try:
            change(copy)
        except (KeyError, IndexError, TypeError):
            return
        cases.append((name, join_glb(copy, rest)))

    def set_in(kind, field, values):
        items = document.get(kind, [])
        if not items:
            return
        for value in values:
            index = chance.randrange(len(items))
            edit(f"{kind}[{index}].{field}={value}", lambda d: d[kind][index].__setitem__(field, value))

    set_in("accessors", "count", [2**31, 2**32 - 1, 0, -1])
    set_in("accessors", "bufferView", [len(document.get("bufferViews", [])), -5, 2**31 - 1])
    set_in("accessors", "byteOffset", [2**32, 2**31 - 4])
    set_in("accessors", "componentType", [5130, 0, 5126])
    set_in("accessors", "type", ["MAT4", "SCALAR", "NONSENSE", 7])
    set_in("bufferViews", "byteStride", [255, 2**31, 1])
    set_in("bufferViews", "byteOffset", [2**32 - 1, 2**31])
    set_in("bufferViews", "byteLength", [2**32 - 1, 0])
    set_in("bufferViews", "buffer", [3, -1])
    set_in("buffers", "byteLength", [2**40, 0])
    set_in("buffers", "uri", PATH_ESCAPES[:2] + ["data:application/octet-stream;base64,AAAA"])
    set_in("nodes", "mesh", [len(document.get("meshes", [])), -2])
    set_in("nodes", "skin", [len(document.get("skins", [])) + 1])
    set_in("nodes", "translation", [[1e39, 0, 0], [1, 2], "x"])
    set_in("nodes", "rotation", [[0, 0, 0, 0], [1e308, 1e308, 0, 0]])
    set_in("nodes", "scale", [[0, 0, 0]])
    set_in("nodes", "matrix", [[0] * 16, [1] * 15])
    set_in("nodes", "children", [[0], [10**6], [-1]])
    set_in("skins", "joints", [[10**6], [-1], []])
    set_in("skins", "inverseBindMatrices", [10**6])
    set_in("meshes", "primitives", [[], [{"attributes": {}}], [{"attributes": {"POSITION": 10**6}}]])
    set_in("animations", "channels", [[{"sampler": 99, "target": {"node": 0, "path": "rotation"}}],
                                      [{"sampler": 0, "target": {"node": 10**6, "path": "scale"}}]])
    set_in("animations", "samplers",
           [[{"input": 10**6, "output": 0}], [{"input": 0, "output": 0, "interpolation": "X"}]])
    set_in("images", "uri", PATH_ESCAPES[:2])
    if len(document.get("nodes", [])) >= 2:
        edit("nodes form a cycle", lambda d: (d["nodes"][0].setdefault("children", []).append(1),
                                              d["nodes"][1].setdefault("children", []).append(0)))
        edit("a node is its own child", lambda d: d["nodes"][0].setdefault("children", []).append(0))
    edit("scene names no node", lambda d: d["scenes"][0].__setitem__("nodes", [10**6]))
    edit("scene index out of range", lambda d: d.__setitem__("scene", 99))
    edit("deep extras", lambda d: d.__setitem__("extras", json.loads("[" * 900 + "]" * 900)))
    edit("required extension", lambda d: d.__setitem__("extensionsRequired", ["KHR_draco_mesh_compression"]))
    # The header's and chunks' own lengths.
    for offset, value in [(8, 2**32 - 1), (8, 12), (12, 2**32 - 8), (12, 0), (20 + len(data) // 2 - 20, 0)]:
        if offset + 4 <= len(data):
            broken = bytearray(data)
            struct.pack_into("<I", broken, offset, value % 2**32)
            cases.append((f"u32 at {offset}={value}", bytes(broken)))
    if len(rest) >= 8:
        at = len(data) - len(rest)
        for value in [2**32 - 1, len(rest) * 2, 1]:
            broken = bytearray(data)
            struct.pack_into("<I", broken, at, value)
            cases.append((f"binary chunk length={value}", bytes(broken)))
    return cases


# --- WAV ---

def wav_mutations(path, data, chance, count):
    fields = [(20, "<H", [3, 2, 99, 0xFFFE]), (22, "<H", [0, 255, 65535]), (24, "<I", [0, 1, 2**32 - 1, 2**31]),
              (28, "<I", [0, 2**32 - 1]), (32, "<H", [0, 65535]), (34, "<H", [0, 1, 7, 64, 65535]),
              (16, "<I", [2**32 - 1, 2, 0]), (4, "<I", [2**32 - 1, 0])]
    cases = []
    for offset, form, values in fields:
        for value in values:
            broken = bytearray(data)
            struct.pack_into(form, broken, offset, value)
            cases.append((f"field at {offset}={value}", bytes(broken)))
    data_at = data.find(b"data")
    if data_at >= 0:
        for value in [2**32 - 1, 2**31, 1, 0]:
            broken = bytearray(data)
            struct.pack_into("<I", broken, data_at + 4, value)
            cases.append((f"data length={value}", bytes(broken)))
    return cases


# --- SVG ---

def svg_mutations(path, text, chance, count):
    cases = []
    for attribute in ["width", "height"]:
        for value in ["1e9", "99999", "65536", "-10", "0", "nan", "inf", "abc", ""]:
            cases.append((f"{attribute}={value}",
                          re.sub(rf'(<svg[^>]*\s{attribute}=")[^"]*', rf"\g<1>{value}", text, count=1)))
    opening = text.index(">", text.index("<svg")) + 1
    cases.append(("deep groups 100000", text[:opening] + "<g>" * 100000 + "</g>" * 100000 + text[opening:]))
    for escape in PATH_ESCAPES[:2]:
        cases.append((f"image href {escape}",
                      text[:opening] + f'<image href="{escape}" width="10" height="10"/>' + text[opening:]))
    cases.append(("use cycle", text[:opening] + '<g id="a"><use href="#a"/></g>' + text[opening:]))
    cases.append(("huge path numbers", text[:opening] + '<path d="M 1e38 1e38 L -1e38 -1e38 L 1e38 -1e38 Z"/>' +
                  text[opening:]))
    cases.append(("no closing tag", text.replace("</svg>", "")))
    cases.append(("data-border huge", text.replace("<svg ", '<svg data-border="1e9 0 0 0" ', 1)))
    return cases


# --- GLSL ---

def glsl_mutations(path, text, chance, count):
    first, _, rest = text.partition("\n")
    cases = [(f"include {escape}", f'#include "{escape}"\n' + text) for escape in PATH_ESCAPES]
    cases += [
        ("includes itself", f'#include "{path}"\n' + text),
        ("include without quotes", "#include shaders/include/common.glsl\n" + text),
        ("include one quote", '#include "shaders/include/common.glsl\n' + text),
        ("huge queue", "#pragma queue 99999999999999999999\n" + text),
        ("property huge", "#pragma property _Color 1e999 nan inf -1e999\n" + text),
        ("unknown pragma", "#pragma nonsense\n" + text),
        ("bare pragma", "#pragma \n" + text),
        ("many keywords", "#pragma keywords " + " ".join(f"K{i}" for i in range(1000)) + "\n" + text),
        ("does not compile", text + "\nthis is not GLSL;\n"),
        ("main removed", text.replace("main", "mian")),
    ]
    return cases


# --- fonts ---

def font_mutations(path, data, chance, count):
    cases = []
    table_count = struct.unpack_from(">H", data, 4)[0] if len(data) >= 6 else 0
    for _ in range(count):
        if table_count == 0:
            break
        entry = 12 + 16 * chance.randrange(table_count)
        for field, value in [(8, 0xFFFFFFF0), (12, 0xFFFFFFF0), (8, len(data) - 2), (12, 0)]:
            broken = bytearray(data)
            struct.pack_into(">I", broken, entry + field, value)
            cases.append((f"table {entry} field {field}={value:#x}", bytes(broken)))
    broken = bytearray(data)
    struct.pack_into(">H", broken, 4, 0xFFFF)
    cases.append(("table count 65535", bytes(broken)))
    return cases


def generic_mutations(data, chance, count):
    cases = [(f"cut to {size}", data[:size]) for size in sorted({0, 1, 12, len(data) // 10, len(data) // 2,
                                                               len(data) * 9 // 10, len(data) - 1})]
    for n in range(count):
        broken = bytearray(data)
        for _ in range(chance.choice([1, 4, 32])):
            broken[chance.randrange(len(broken))] = chance.randrange(256)
        cases.append((f"bytes changed #{n}", bytes(broken)))
    return cases


def cases_for(asset_root, relative, chance, count):
    data = open(os.path.join(asset_root, relative), "rb").read()
    cases = generic_mutations(data, chance, count) if data else []
    ending = os.path.splitext(relative)[1]
    text = data.decode("utf-8", "replace")
    if ending == ".json":
        cases += [(n, t.encode()) for n, t in json_mutations(relative, text, chance, count)]
    elif ending == ".glb":
        cases += glb_mutations(relative, data, chance, count)
    elif ending == ".wav":
        cases += wav_mutations(relative, data, chance, count)
    elif ending == ".svg":
        cases += [(n, t.encode()) for n, t in svg_mutations(relative, text, chance, count)]
    elif ending == ".glsl":
        cases += [(n, t.encode()) for n, t in glsl_mutations(relative, text, chance, count)]
    elif ending == ".otf":
        cases += font_mutations(relative, data, chance, count)
    return [(relative, name, content) for name, content in cases]


# --- running ---

def run_case(game, workspace, case, timeout, settle):
    relative, name, content = case
    assets = os.path.join(workspace, "assets")
    target = os.path.join(assets, relative)
    original = open(target, "rb").read()
    data = tempfile.mkdtemp(dir=workspace)
    try:
        with open(target, "wb") as file:
            file.write(content)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null", MESA_GLES_VERSION_OVERRIDE="3.0",
                   ASAN_OPTIONS="detect_leaks=1")
        out_path = os.path.join(data, "out")
        with open(out_path, "wb") as out:
            process = subprocess.Popen([game, "--assets", assets, "--data-dir", data], stdout=out,
                                       stderr=subprocess.STDOUT, env=env)
            started = time.monotonic()
            seen_at = None
            outcome = None
            while outcome is None:
                time.sleep(0.1)
                if process.poll() is not None:
                    break
                text = open(out_path, "rb").read()
                if seen_at is None and b"first picture is on the screen" in text:
                    seen_at = time.monotonic()
                if seen_at is not None and time.monotonic() - seen_at > settle:
                    process.send_signal(signal.SIGTERM)
                    try:
                        process.wait(timeout)
                    except subprocess.TimeoutExpired:
                        outcome = "hang at quit"
                elif time.monotonic() - started > timeout:
                    outcome = "hang"
            if outcome:
                process.kill()
            code = process.wait()
        output = open(out_path, "rb").read().decode("utf-8", "replace")
        logged = ""
        log = os.path.join(data, "Player.log")
        if os.path.exists(log):
            logged = open(log, "rb").read().decode("utf-8", "replace")
        if outcome:
            pass  # a hang
        elif "Sanitizer" in output or "runtime error" in output or code < 0:
            outcome = "crash"
        elif seen_at is not None and code == 0:
            errors = re.findall(r"\] (?:ERROR|EXCEPTION) \| (.*)", logged)
            outcome = "loaded" if not errors else "loaded, logged: " + errors[0][:300]
        else:
            lines = [line for line in output.splitlines() if line.startswith("gridhold:")] or ["(no message)"]
            message = lines[-1]
            named = os.path.basename(relative) in message or relative in message
            outcome = ("error" if named else "error not naming the file") + f" ({code}): " + message[:400]
        return relative, name, outcome, output if outcome.startswith(("crash", "hang")) else ""
    finally:
        with open(target, "wb") as file:
            file.write(original)
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True, help="a folder to copy, which is not changed")
    parser.add_argument("--fonts", nargs=2, metavar=("BODY", "TITLE"), help="fonts to copy in as fonts/*.otf")
    parser.add_argument("--files", nargs="+", required=True, help="paths under the assets to damage")
    parser.add_argument("--per-file", type=int, default=4, help="random mutations of each kind for each file")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=120.0)
    parser.add_argument("--settle", type=float, default=3.0, help="seconds to play on after the first picture")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", default=None, help="a folder for the damaged copies (made if missing)")
    args = parser.parse_args()
    if args.work:
        os.makedirs(args.work, exist_ok=True)

    chance = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="gridhold-mutate-", dir=args.work)
    workspaces = []
    for job in range(args.jobs):
        workspace = os.path.join(work, str(job))
        shutil.copytree(args.assets, os.path.join(workspace, "assets"), symlinks=False)
        if args.fonts:
            os.makedirs(os.path.join(workspace, "assets", "fonts"), exist_ok=True)
            shutil.copy(args.fonts[0], os.path.join(workspace, "assets", "fonts", "body.otf"))
            shutil.copy(args.fonts[1], os.path.join(workspace, "assets", "fonts", "title.otf"))
        workspaces.append(workspace)
    source = os.path.join(workspaces[0], "assets")
    cases = [case for relative in args.files for case in cases_for(source, relative, chance, args.per_file)]
    print(f"{len(cases)} cases over {len(args.files)} files", flush=True)

    free = list(workspaces)
    counts = {}
    faults = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        def job(case):
            workspace = free.pop()
            try:
                return run_case(args.game, workspace, case, args.timeout, args.settle)
            finally:
                free.append(workspace)

        for relative, name, outcome, output in pool.map(job, cases):
            kind = outcome.split(" (")[0].split(":")[0]
            counts[kind] = counts.get(kind, 0) + 1
            print(f"{relative} | {name} | {outcome}", flush=True)
            if kind in ("crash", "hang", "hang at quit", "error not naming the file"):
                faults.append((relative, name, outcome, output[-4000:]))
    shutil.rmtree(work, ignore_errors=True)
    print("outcomes:", ", ".join(f"{kind} {count}" for kind, count in sorted(counts.items())))
    for relative, name, outcome, output in faults:
        print(f"=== {relative} | {name} | {outcome}\n{output}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
