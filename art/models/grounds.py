"""The ground of each map, in map space: a cross-section drawn along z with wandering edges, then marked with patches.

The lane is level at y = 0. Patches lie at most 2.5 cm above it, under anything that the battle draws on the ground.
"""

import math
import random
from typing import NamedTuple

from .kit import blob, boulder, darker, face, join, lighter, mix, patch, rounded_rectangle
from .layout import BOARD_WIDTH, BOARD_Z, GATE_Z, LANE_HALF_WIDTH

ROWS = [-20, -16] + [-13 + 0.8 * i for i in range(42)] + [22, 25, 28, 32]
FAR_SIDE = 20


class Strip(NamedTuple):
    """A band of a bank, from the edge of the one before it out to `reach` beyond the lane."""

    reach: float
    height: float
    inner: int
    outer: int = None  # the same as `inner` unless given
    glows: bool = False


class Land(NamedTuple):
    field: int
    path: int
    paving: int
    left: list  # the banks, as the player sees them
    right: list


def _terraces(top, cliff):
    return [Strip(0.3, 0.45, darker(cliff, 0.2), cliff), Strip(0.42, 0.58, darker(top, 0.12), lighter(top, 0.2)),
            Strip(2.3, 0.58, top, darker(top, 0.08)), Strip(2.65, 1.15, darker(cliff, 0.2), cliff),
            Strip(2.8, 1.3, darker(top, 0.12), lighter(top, 0.2)), Strip(FAR_SIDE, 1.3, top, darker(top, 0.15))]


def _channel(shore, foam, shallow, deep, beyond, width=1.5, glows=False):
    return [Strip(0.14, -0.04, lighter(shore, 0.1)), Strip(0.34, -0.3, shore, darker(shore, 0.25)),
            Strip(0.46, -0.3, foam, glows=glows), Strip(0.4 + width / 2, -0.3, shallow, deep, glows),
            Strip(0.3 + width, -0.3, deep, shallow, glows), Strip(0.42 + width, -0.3, foam, glows=glows),
            Strip(0.7 + width, 0.15, darker(shore, 0.25), shore), Strip(0.85 + width, 0.25, lighter(beyond, 0.15)),
            Strip(FAR_SIDE, 0.25, beyond, darker(beyond, 0.15))]


LANDS = {
    "meadow": Land(0x86CF4A, 0xEBCF94, 0xF6E3B8, _terraces(0x6FC244, 0xB9834F),
                   _channel(0xD9B878, 0xE6FBFF, 0x5FD8F0, 0x2FA8E8, 0x6FC244, 1.2)),
    "desert": Land(0xF5CE7E, 0xE6B572, 0xF5D69C, _channel(0xA9C752, 0xF0FFF5, 0x55E3D5, 0x1FB3C4, 0xF2C270, 1.0),
                   _terraces(0xF0B566, 0xD2693C)),
    "snow": Land(0xEDF4FD, 0xB9CDEA, 0xCFDEF3, _terraces(0xF4F9FF, 0x7F93C2),
                 _channel(0xC8DDF5, 0xFFFFFF, 0xA3EBFA, 0x5CBDEE, 0xF4F9FF, 1.3)),
    "marsh": Land(0x62AC74, 0xB9AC88, 0xCDC29E, _channel(0x6B6650, 0x8FD9B8, 0x3A9C9C, 0x33628F, 0x58A070, 1.3),
                  _channel(0x6B6650, 0x8FD9B8, 0x3A9C9C, 0x33628F, 0x58A070, 1.0)),
    "volcano": Land(0x66586F, 0xA39294, 0xB8A8A6, _channel(0x463850, 0xE5381E, 0xFF7A14, 0xFFD23D, 0x7A6278, 0.8, True),
                    _channel(0x463850, 0xE5381E, 0xFF7A14, 0xFFD23D, 0x7A6278, 1.1, True)),
}


def _wander(z, phase):
    """A smooth wobble between -1 and 1."""
    return 0.6 * math.sin(z * 0.62 + phase) + 0.4 * math.sin(z * 1.7 + phase * 2.3)


def _ease(z, start, end):
    t = min(1, max(0, (z - start) / (end - start)))
    return t * t * (3 - 2 * t)


def lane_edge(z, side):
    """How far the level ground reaches on a side (+1 is the player's left); it widens round the board and the gate."""
    return LANE_HALF_WIDTH + 0.25 * (1 + _wander(z, side)) + 0.7 * (1 - _ease(z, 0.5, 3)) + 0.9 * _ease(z, 10, 13)


def _path_edge(z, side):
    return 2.35 + 0.28 * _wander(z, 4 + side) - 0.9 * (1 - _ease(z, -4, 0)) - 0.9 * _ease(z, 10, 13.5)


def _section(land, z, side):
    """The (x, y) corners from the middle of the path outward."""
    path, lane = _path_edge(z, side), lane_edge(z, side)
    bank = [(lane + strip.reach + 0.3 * _ease(strip.reach, 0.5, 2) * _wander(z, 7 + side), strip.height)
            for strip in (land.left if side > 0 else land.right)]
    return [(0, 0), (path - 0.5, 0), (path, 0), (path + 0.1, 0), (lane, 0)] + bank


def _half(land, side):
    strips = [Strip(0, 0, lighter(land.path, 0.08), land.path), Strip(0, 0, land.path, darker(land.path, 0.07)),
              Strip(0, 0, darker(land.field, 0.1)), Strip(0, 0, lighter(land.field, 0.06), darker(land.field, 0.03))]
    strips += land.left if side > 0 else land.right
    rows = [[(x, y, z) for x, y in _section(land, z, side)] for z in ROWS]

    def band(i, strip):
        colours = [strip.inner] * 2 + [strip.outer or strip.inner] * 2
        shape = join(face([near[i], far[i], far[i + 1], near[i + 1]], colours) for near, far in zip(rows, rows[1:]))
        return shape.glowing() if strip.glows else shape
    return join(band(i, strip) for i, strip in enumerate(strips)).scaled(side, 1, 1)


def _paving(land, chance):
    """Worn flagstones, a few of which still show through the path."""
    def stone(x, z):
        ring = rounded_rectangle(chance.uniform(0.5, 0.75), chance.uniform(0.42, 0.6), 0.12, 0, 1)
        shape = face(ring, mix(land.path, land.paving, chance.uniform(0.6, 1))).at(y=0.02)
        shape += face(ring, darker(land.path, 0.1)).at(0, 0.01, -0.05)
        return shape.turned(y=chance.uniform(-9, 9)).at(x, 0, z)

    spots = [(0.82 * (column + row % 2 / 2), -12.5 + 0.72 * row) for row in range(36) for column in range(-3, 3)]
    return join(stone(x, z) for x, z in spots
                if not BOARD_Z - BOARD_WIDTH / 2 < z < 0.6 and abs(x) < _path_edge(z, math.copysign(1, x)) - 0.5
                and chance.random() < (0.8 if z < 0 else 0.3 + 0.3 * _wander(z * 1.5 + x * 2, 1)))


def _verge(land, side, chance):
    """Mottling and pebbles beside the path."""
    marks = []
    for step in range(26):
        z = -12.5 + step * 1.15
        near, far = _path_edge(z, side) + 0.55, lane_edge(z, side) - 0.4
        colour = lighter(land.field, 0.13) if step % 2 else darker(land.field, 0.07)
        marks.append(patch(blob(chance.uniform(0.2, 0.4), step), colour).at(chance.uniform(near, far), 0.012, z))
        if step % 3 == 0 and 1 < z < GATE_Z:
            marks.append(boulder(chance.uniform(0.07, 0.12), land.paving, step, 4).at(near - 0.7, 0, z + side * 0.5))
    return join(marks).scaled(side, 1, 1)


def _bank_marks(land, side, chance):
    """Ripples on water, crust on lava and mottling on the high ground: one in each wide, level strip now and then."""
    strips, marks = land.left if side > 0 else land.right, []
    for step in range(24):
        z = -10 + step * 1.3
        corners = _section(land, z, side)[-len(strips) - 1:]
        for strip, (near, low), (far, high) in zip(strips, corners, corners[1:]):
            if low != high or far - near < 0.45 or chance.random() < 0.45:
                continue
            size = min(0.55, (far - near) * 0.2) * chance.uniform(0.6, 1)
            x = chance.uniform(near + size * 1.5, min(far, near + 4) - size * 1.5)
            colour = 0xD9421E if strip.glows else lighter(strip.inner, 0.3 if high < 0 else 0.1)
            mark = patch(blob(size, step, 7), colour).scaled(1, 1, 2.2 if high < 0 else 1)
            marks.append(mark.at(x, high + 0.015, z + chance.uniform(-0.3, 0.3)))
    return join(marks).scaled(side, 1, 1)


def _contact_shade(land):
    """Seats the board in the ground."""
    ring = rounded_rectangle(BOARD_WIDTH + 0.45, BOARD_WIDTH + 0.45, 0.6, 0.025, 3)
    return face(ring, darker(land.path, 0.15)).at(z=BOARD_Z)


def ground(name):
    land, chance = LANDS[name], random.Random(name)
    halves = join(_half(land, side) + _verge(land, side, chance) + _bank_marks(land, side, chance) for side in (1, -1))
    return halves + _paving(land, chance) + _contact_shade(land)


def models():
    for name in LANDS:
        yield f"grounds/{name}", ground(name)
