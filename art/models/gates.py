"""The enemy's gate at the far end of each map. Modelled facing +z, and turned to face the player."""

from . import anatomy, gear
from .kit import blade, boulder, box, cone, cos, darker, decal, join, lathe, lighter, post, roughened, sin, tube
from .palette import BONE, CUT_WOOD, DARK_WOOD, EMBER, FLAME, GOLD, INK, RED, SNOW, WOOD
from .projectiles import flame
from .props import BASALT, BOG_WOOD, SANDSTONE, brazier, crystals, mushrooms


def _doorway(rim, centre, width=1.3, height=2.0):
    arch = [(width * cos(angle), height * (0.55 + 0.45 * sin(angle))) for angle in range(0, 181, 30)]
    return decal([(-width, 0), (width, 0)] + arch, rim, centre=centre).glowing()


def _skull(size, y, z, eyes=INK, horns=None):
    badge = gear.skull_badge(eyes)
    if horns:
        badge += anatomy.horns(1, horns, 1.3, 5)
    return badge.scaled(size).turned(x=-35).at(0, y, z)


def _banner(colour):
    cloth = blade([(-0.3, 0), (0.3, 0), (0.3, -0.95), (0, -0.75), (-0.3, -0.95)], 0.04, colour)
    return (cloth + decal([(0, -0.15), (0.15, -0.38), (0, -0.6), (-0.15, -0.38)], BONE).at(z=0.03)).turned(x=-14)


def _arch(width, height, make):
    """Pieces along a half ellipse; `make` takes the piece's index."""
    return join(make(i).at(width * cos(angle), height * sin(angle), 0) for i, angle in enumerate(range(0, 181, 30)))


def war_camp():
    def stake(height, i):
        return lathe([(0.24, 0), (0.24, height), (0, height + 0.45)], [darker(WOOD, 0.1 * (i % 3)), CUT_WOOD], 5)

    palisade = join(stake(1.2 + 0.15 * (i % 2), i).at(2.7 + 0.42 * i, 0, 0.02 * i * i - 0.1) for i in range(5))
    tower = box(1.1, 1.9, 1.1, WOOD, taper=0.85) + box(1.35, 0.35, 1.35, DARK_WOOD, 0.05).at(y=1.8)
    tower += lathe([(1.05, 2.15), (0.45, 2.65), (0, 3.3)], [RED, lighter(RED, 0.15)], 4)
    tower += _banner(RED).at(0, 1.75, 0.68)
    tent = lathe([(1.1, 0), (0.75, 0.6), (0.55, 0.95), (0, 1.8)], [RED, BONE, RED], 7) + post(0.04, 2.15, DARK_WOOD, 4)
    tent += decal([(-0.35, 0), (0.35, 0), (0, 0.75)], INK).turned(x=-28).at(z=1.03)
    lintel = join(tube([(-1.6, 2.05, z, 0.22), (1.6, 2.05, z, 0.22)], DARK_WOOD, 6) for z in (0.2, -0.2))
    sides = (palisade + tower.at(x=1.9) + tent.at(3.3, 0, -2.6)).paired()
    return (sides + lintel).shaded() + _doorway(0x4A2A38, INK, 1.45, 2.1) + _skull(0.55, 2.3, 0.45, horns=GOLD)


def tomb():
    jade = 0x1FB5A5
    steps = join(box(6.4 - 1.2 * i, 0.62, 4.6 - 0.85 * i, darker(0xF2C983, 0.05 * (i % 2)), 0.07, 0.95).at(y=0.6 * i)
                 for i in range(4))
    pyramid = (steps + cone(1.35, 1.0, GOLD, 4).at(y=2.4)).at(z=-2.5)
    pylon = box(0.8, 2.0, 1.3, SANDSTONE, taper=0.85) + box(0.8, 0.2, 1.3, jade).at(y=0.5)
    pylon += _banner(RED).at(0, 1.85, 0.62)
    lintel = box(3.9, 0.2, 1.4, jade).at(y=1.95) + box(4.1, 0.3, 1.55, SANDSTONE, 0.08).at(y=2.15)
    obelisk = box(0.75, 0.25, 0.75, jade, 0.05) + box(0.55, 2.0, 0.55, SANDSTONE, taper=0.7)
    obelisk += cone(0.28, 0.45, GOLD, 4).at(y=2)
    wing = blade([(0.3, -0.1), (1.0, -0.2), (1.6, 0.3), (0.3, 0.3)], 0.14, GOLD).turned(x=-50).at(0, 2.55, 0.5)
    sides = (pylon.at(x=1.5) + obelisk.at(3.7, 0, 0.2) + wing + brazier().at(2.55, 0, 0.6)).paired()
    return (pyramid + lintel + sides).shaded() + _doorway(0x17544F, INK, 1.2, 2.3).at(z=0.2) + _skull(0.48, 2.6, 0.7)


def ice_cave():
    rock = 0x7F93C2
    arch = _arch(1.85, 1.9, lambda i: boulder(0.78, rock, i).at(y=-0.2))
    peak = lathe([(2.7, 0), (1.9, 1.5), (1.1, 2.2), (0, 3.3)], [rock, SNOW, SNOW], 9)
    foothills = boulder(1.3, rock, 0).at(3, 0, -1) + boulder(0.8, rock, 1).at(4.2, 0, -0.2)
    hill = roughened(peak, 0.2, 9).at(0, -0.2, -2.7) + foothills.paired()
    icicles = join(cone(0.13, 0.6, 0xBFF0FF, 4).turned(x=165).at(x, 1.85 - 0.3 * x * x, 0.65) for x in (0.45, 0.9))
    sides = (icicles + crystals(0x5CCBF5).scaled(1.25).at(2.8, 0, 0.6)).paired()
    cave = (arch + hill).capped(SNOW, 48).shaded(0.2, 0)
    return cave + sides + _doorway(0x3558A8, INK, 1.5, 2.0).at(z=0.1) + _skull(0.55, 2.45, 0.6, horns=0xE0913F)


def witch_portal():
    trunk = tube([(2, 0, 0, 0.7), (1.65, 0.6, 0, 0.42), (1.7, 1.5, 0, 0.36), (1.1, 2.3, 0, 0.3), (-0.2, 2.6, 0, 0.2)],
                 BOG_WOOD, 6)
    branches = tube([(1.7, 1.4, 0, 0.22), (2.6, 2.0, 0, 0.15), (2.8, 2.9, 0, 0)], BOG_WOOD)
    branches += tube([(1.2, 2.2, 0, 0.2), (1.6, 2.9, 0, 0.13), (1.3, 3.6, 0, 0)], BOG_WOOD)
    thorns = join(tube([(0, 0, 0, 0.2), (0.15, 0.7, 0.1, 0.13), (-0.1, 1.3, 0.2, 0)], BOG_WOOD, 4).at(x, 0, z)
                  for x, z in ((2.9, -0.4), (3.5, -0.6), (4.2, -0.2)))
    side = (trunk + branches + thorns).shaded(0.25, 0.2) + mushrooms(0xD94FD0, 0xFFE9FF).scaled(1.7).at(2.9, 0, 0.6)
    side += lathe([(0, 0), (0.2, 0.2), (0, 0.5)], EMBER, 6).glowing().at(2.55, 1.35, 0.2)
    swirl = tube([(0.09 * i * cos(55 * i), 1.2 + 0.08 * i * sin(55 * i), 0.05, 0.07 * sin(15 * i)) for i in range(13)],
                 0xFFD6FA, 3).glowing()
    return side.paired() + _doorway(0x6A25B8, 0xFF7AE0, 1.55, 2.5) + swirl + _skull(0.52, 2.75, 0.3, 0x8A35C9)


def demon_keep():
    stone = lighter(BASALT, 0.16)
    tower = lathe([(0.9, 0), (0.7, 0.5), (0.65, 1.9), (0.85, 2.1), (0.85, 2.4), (0.65, 2.4), (0, 2.3)],
                  [stone, stone, RED, stone, lighter(stone, 0.25), FLAME], 6)
    tower += cone(0.17, 0.55, BONE, 4).turned(x=14).at(0, 2.35, 0.72).around(6, 30) + flame(0.4, 1.2).at(y=2.3)
    rampart = box(2.2, 1.25, 0.8, stone, 0.08).at(x=3.6)
    rampart += join(cone(0.24, 0.6, RED, 4).at(x, 1.25, 0) for x in (3.1, 3.7, 4.3))
    sides = ((tower + _banner(RED).at(0, 1.8, 0.68)).at(x=2.05) + rampart).paired()
    teeth = join(cone(0.15, 0.55, BONE, 4).turned(x=170).at(x, 1.9, 0.42) for x in (0.6, 1.1)).paired()
    lintel = box(3.2, 0.6, 0.9, stone, 0.1).at(y=1.85)
    return (sides + lintel + teeth).shaded() + _doorway(0xD9281E, EMBER, 1.5, 2.3) + _skull(0.7, 2.65, 0.4, RED, RED)


def models():
    gates = {"meadow": war_camp, "desert": tomb, "snow": ice_cave, "marsh": witch_portal, "volcano": demon_keep}
    for land, make in gates.items():
        yield f"gates/{land}", make().turned(y=180)
