"""The wall of each map, and the chunks that it bursts into. It is low enough to show the enemies who strike it."""

import random

from .kit import ball, blade, box, cone, crystal, darker, decal, join, lathe, lighter, post, roughened, star
from .layout import WALL_DEPTH, WALL_WIDTH
from .palette import ALLY_BLUE, CUT_WOOD, DARK_WOOD, GOLD, ICE, SNOW, STEEL, WHITE

TOWER_X = (WALL_WIDTH - WALL_DEPTH) / 2
SPAN = WALL_WIDTH - 2 * WALL_DEPTH + 0.3
STONE = {"meadow": 0xD5DAE6, "desert": 0xF2C983, "snow": ICE, "marsh": 0xAD7D4F, "volcano": 0xA29CBC}


def _row(count, make, width=SPAN):
    return join(make(i).at(x=width * ((i + 0.5) / count - 0.5)) for i in range(count))


def _masonry(colour):
    chance = random.Random(colour)

    def course(count, height, depth):
        return _row(count, lambda _: box(SPAN / count - 0.02, height, depth, darker(colour, chance.uniform(0, 0.16)),
                                         0.06))
    return course(7, 0.4, 0.96) + course(8, 0.36, 0.84).at(y=0.38)


def _merlons(merlon, count=7):
    return _row(count, lambda _: merlon).at(0, 0.72, 0.16)


def _turret(colour, sides=8):
    profile = [(0.56, 0), (0.46, 0.35), (0.44, 1.05), (0.56, 1.18), (0.56, 1.4), (0.46, 1.46), (0, 1.46)]
    shade = darker(colour, 0.15)
    return lathe(profile, [shade, colour, shade, colour, lighter(colour, 0.3), colour], sides)


def _flag(height):
    cloth = blade([(0, 0), (0.6, 0.08), (0.45, 0.24), (0.6, 0.42), (0, 0.46)], 0.06, ALLY_BLUE)
    staff = post(0.03, 0.75, DARK_WOOD, 4) + ball(0.07, GOLD, 5, 3).at(y=0.78)
    return (staff + cloth.turned(x=25).at(0, 0.28, -0.12)).at(y=height)


def _crest():
    """The player's arms, leaning on the inner side."""
    outline = [(-0.36, 0.36), (0.36, 0.36), (0.36, -0.12), (0, -0.42), (-0.36, -0.12)]
    arms = blade(outline, 0.06, GOLD) + decal([(x * 0.8, y * 0.8) for x, y in outline], ALLY_BLUE).at(z=0.035)
    return (arms + decal(star(0.2, 0.09), WHITE).at(z=0.045)).turned(x=-28, y=180).at(0, 0.72, -0.36)


def _assemble(curtain, tower):
    return (curtain + tower.at(x=TOWER_X).paired()).shaded(0.14, 0.04) + _crest()


def meadow(stone):
    roof = lathe([(0.54, 1.44), (0.24, 1.85), (0, 2.35)], [ALLY_BLUE, lighter(ALLY_BLUE, 0.2)])
    merlon = box(0.56, 0.34, 0.5, lighter(stone, 0.3), 0.07)
    return _assemble(_masonry(stone) + _merlons(merlon), _turret(stone) + roof + _flag(2.2))


def desert(stone):
    merlon = box(0.66, 0.18, 0.5, lighter(stone, 0.35), 0.04) + box(0.34, 0.2, 0.42, 0x1FB5A5, 0.05).at(y=0.18)
    onion = lathe([(0.34, 1.44), (0.48, 1.7), (0.36, 1.98), (0.08, 2.2), (0, 2.5)], [ALLY_BLUE] * 3 + [GOLD])
    return _assemble(_masonry(stone) + _merlons(merlon), _turret(stone) + onion.smoothed() + _flag(2.3))


def snow(ice):
    merlon = box(0.58, 0.24, 0.5, darker(ice, 0.08), 0.03) + box(0.66, 0.17, 0.58, SNOW, 0.09).at(y=0.22)
    roof = lathe([(0.55, 1.44), (0.36, 1.75), (0.4, 1.76), (0, 2.35)], [ALLY_BLUE, SNOW, SNOW])
    return _assemble(_masonry(0x62BDF0) + _merlons(merlon), _turret(0x8FA6D0) + roof + _flag(2.2))


def marsh(wood):
    chance = random.Random(3)

    def stake(_):
        height, bark = chance.uniform(0.75, 0.95), darker(wood, chance.uniform(0, 0.2))
        return lathe([(0.26, 0), (0.26, height), (0, height + 0.38)], [bark, CUT_WOOD], 6)

    walkway = _row(9, lambda i: box(SPAN / 9 - 0.04, 0.45, 0.55, lighter(wood, 0.1 + 0.1 * (i % 2)), 0.04))
    rope = box(SPAN, 0.1, 0.52, 0xD9C27A).at(0, 0.58, 0.24)
    roof = lathe([(0.58, 1.44), (0.28, 1.8), (0, 2.2)], [ALLY_BLUE, lighter(ALLY_BLUE, 0.2)], 6)
    return _assemble(_row(14, stake).at(z=0.24) + walkway.at(z=-0.24) + rope, _turret(wood, 6) + roof + _flag(2.05))


def volcano(stone):
    merlon = box(0.58, 0.26, 0.5, lighter(stone, 0.2), 0.05) + cone(0.18, 0.34, STEEL, 4).at(y=0.26)
    brazier = lathe([(0.25, 1.44), (0.46, 1.7), (0.38, 1.72), (0, 1.6)], [GOLD, GOLD, ALLY_BLUE])
    fire = join(crystal(0.18, height, 0x4DB5FF).turned(z=tilt) for height, tilt in ((0.55, -25), (0.85, 0), (0.55, 25)))
    return _assemble(_masonry(stone) + _merlons(merlon), _turret(stone) + brazier + fire.glowing().at(y=1.6))


def _debris(land, colour):
    """Three chunks, each centred on its origin so that it tumbles well."""
    if land == "marsh":
        log = lathe([(0, -0.45), (0.22, -0.45), (0.22, 0.25), (0, 0.5)], [CUT_WOOD, colour, CUT_WOOD], 6)
        plank = box(0.7, 0.14, 0.4, lighter(colour, 0.2), 0.03).at(y=-0.07)
        return [log.turned(z=90), plank, log.scaled(0.7, 0.5, 0.7)]
    sizes = ((0.85, 0.4, 0.6), (0.55, 0.36, 0.5), (0.32, 0.28, 0.3))
    return [roughened(box(w, h, d, colour, 0.07).at(y=-h / 2), 0.035, i).shaded() for i, (w, h, d) in enumerate(sizes)]


def models():
    for make in (meadow, desert, snow, marsh, volcano):
        land = make.__name__
        yield f"walls/{land}", make(STONE[land])
        for number, chunk in enumerate(_debris(land, STONE[land]), 1):
            yield f"walls/{land}_debris_{number}", chunk
