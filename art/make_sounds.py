#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/sounds. Every run writes the same bytes."""

import argparse
import random
from pathlib import Path

from sounds import RECIPES, master

OUTPUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", help="the sounds to make (default: all)")
    names = parser.parse_args().names or list(RECIPES)
    unknown = [name for name in names if name not in RECIPES]
    if unknown:
        parser.error(f"no recipe for {', '.join(unknown)}; choose from {', '.join(RECIPES)}")

    OUTPUT.mkdir(parents=True, exist_ok=True)
    for name in names:
        recipe = RECIPES[name]
        # Seeded by name, so that editing one recipe never changes another sound.
        samples = master.finish(recipe.make(random.Random(name)), recipe.peak, recipe.loops)
        master.check(name, samples, recipe.loops)
        master.write(OUTPUT / f"{name}.wav", samples)
        print(f"{name:18} {master.describe(samples)}")


if __name__ == "__main__":
    main()
