"""The board of each map: a frame around sixteen hollows, centred on the origin. Its colours stay quiet under cubes."""

from typing import NamedTuple

from .kit import box, darker, face, join, lathe, lighter, loft, mix, rounded_rectangle
from .layout import BOARD_WIDTH, CELL, CELLS_PER_SIDE
from .palette import GOLD, ICE, SNOW

FLOOR = 0.04
LATTICE = 0.11
FRAME = 0.3


class Style(NamedTuple):
    frame: int
    lattice: int
    hollow: int
    corner: int
    stud: int


STYLES = {
    "meadow": Style(0xB9783F, 0xF3DDB0, 0xD2B080, 0x9BA3B8, GOLD),
    "desert": Style(0xD9814A, 0xFBE8C0, 0xDDB583, 0x1FB5A5, GOLD),
    "snow": Style(0x6F8FC4, 0xE4F0FC, 0xA9C3E6, SNOW, ICE),
    "marsh": Style(0x8F6A4C, 0xC4D4B4, 0x7FA68E, 0x6FA84A, 0xFFD36B),
    "volcano": Style(0x54486A, 0xBDB0C4, 0x7F7498, 0xD9A032, 0xFF5A1F),
}


def _cell(style, floor):
    """The square of lattice around a hollow is a ring with the same number of points, drawn into sharp corners."""
    rings = [rounded_rectangle(CELL, CELL, 0, LATTICE), rounded_rectangle(CELL - 0.14, CELL - 0.14, 0.28, LATTICE),
             rounded_rectangle(CELL - 0.24, CELL - 0.24, 0.24, FLOOR)]
    return loft(rings, [style.lattice, darker(floor, 0.16)]) + face(rings[-1], floor)


def _frame(style):
    def ring(width, radius, y):
        return rounded_rectangle(width, width, radius, y, 3)

    inner = CELL * CELLS_PER_SIDE
    rings = [ring(BOARD_WIDTH, 0.4, 0), ring(BOARD_WIDTH, 0.4, FRAME - 0.07), ring(BOARD_WIDTH - 0.14, 0.34, FRAME),
             ring(inner + 0.16, 0.1, FRAME), ring(inner + 0.06, 0.05, FRAME - 0.06), ring(inner, 0, LATTICE)]
    shade, shine = darker(style.frame, 0.25), lighter(style.frame, 0.25)
    middle = (inner + BOARD_WIDTH) / 4
    corner = box(0.62, FRAME + 0.12, 0.62, style.corner, 0.08).shaded()
    corner += lathe([(0.18, 0), (0.11, 0.1), (0, 0.12)], style.stud, 6).at(y=FRAME + 0.12)
    rivets = join(lathe([(0.09, 0), (0, 0.07)], style.stud, 6).at(CELL * i, FRAME, middle) for i in (-1, 0, 1))
    return loft(rings, [shade, shine, style.frame, shine, shade]) + (corner.at(middle, 0, middle) + rivets).around(4)


def board(style):
    floors = (style.hollow, mix(style.hollow, style.lattice, 0.22))
    first = -CELL * (CELLS_PER_SIDE - 1) / 2
    cells = join(_cell(style, floors[(row + column) % 2]).at(first + CELL * column, 0, first + CELL * row)
                 for row in range(CELLS_PER_SIDE) for column in range(CELLS_PER_SIDE))
    return _frame(style) + cells


def models():
    for land, style in STYLES.items():
        yield f"boards/{land}", board(style)
