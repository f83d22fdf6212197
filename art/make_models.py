#!/usr/bin/env python3
"""Writes every model of the game to assets/models. Running it twice gives the same bytes."""

from pathlib import Path

from models import boards, bosses, cubes, gates, gltf, grounds, projectiles, props, troops, walls

OUTPUT = Path(__file__).resolve().parent.parent / "assets" / "models"


def main():
    for subject in (troops, bosses, cubes, projectiles, boards, walls, grounds, gates, props):
        for name, model in subject.models():
            path = OUTPUT / f"{name}.glb"
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(gltf.encode(model))


if __name__ == "__main__":
    main()
