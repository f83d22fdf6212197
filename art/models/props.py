"""Scenery. Each prop stands on the origin, and any that has a front shows it to -z."""


from . import gear
from .kit import (ball, blade, blob, boulder, box, cone, crystal, darker, decal, dome, face, join, lathe, lighter, oval,
                  patch, roughened, star, tube)
from .palette import BLACK_STEEL, BONE, CUT_WOOD, DARK_WOOD, EMBER, FLAME, GOLD, ICE, INK, RED, SNOW, WHITE, WOOD
from .projectiles import flame

LEAF = 0x45B03C
CACTUS = 0x3FB066
SANDSTONE = 0xF3D9A0
BASALT = 0x584A70
BOG_WOOD = 0x7A5862


def _puff(radius, colour, seed):
    return roughened(ball(radius, colour, 7, 4), radius * 0.08, seed).scaled(1, 0.85, 1).shaded(0.32, 0.2)


def _trunk(radius, height, colour=DARK_WOOD):
    return lathe([(radius * 1.6, 0), (radius, height * 0.25), (radius * 0.8, height)], colour, 5)


def tree(leaves, fruit=None):
    crown = _puff(0.85, leaves, 1).at(y=1.75) + _puff(0.58, leaves, 2).at(0.6, 1.25, -0.25)
    crown += _puff(0.55, leaves, 3).at(-0.58, 1.3, -0.2)
    if fruit:
        spots = ((0.3, 2.2, -0.55), (-0.42, 1.95, -0.62), (0.7, 1.5, -0.66), (-0.25, 2.44, -0.05), (-0.75, 1.55, -0.55))
        crown += join(ball(0.13, fruit, 5, 3).at(*spot) for spot in spots)
    return _trunk(0.19, 1.2) + crown


def pine(needles, snowy=False):
    def tier(radius, y):
        profile = [(0, 0.08), (radius, 0), (radius * 0.72, 0.3), (0, 1.0)]
        return lathe(profile, [needles, needles, SNOW if snowy else lighter(needles, 0.14)], 7).turned(y=y * 50).at(y=y)
    return (_trunk(0.15, 0.6) + tier(0.9, 0.45) + tier(0.7, 1.05) + tier(0.48, 1.65)).shaded(0.25, 0.05)


def bush(leaves, berries=None):
    shape = _puff(0.42, leaves, 4).at(y=0.25) + _puff(0.3, leaves, 5).at(0.42, 0.17, -0.1)
    if berries:
        spots = ((0.05, 0.58, -0.15), (-0.24, 0.44, -0.22), (0.42, 0.4, -0.2))
        shape += join(ball(0.075, berries, 4, 2).at(*spot) for spot in spots)
    return shape


def rocks(colour, cap=None):
    shape = boulder(0.55, colour, 1) + boulder(0.3, colour, 2, 5).at(0.58, 0, -0.25)
    return (shape.capped(cap) if cap else shape).shaded(0.3, 0.12)


def grass(colour, height=0.42):
    leaves = join(cone(0.07, height * (1 - 0.12 * (i % 3)), colour, 3).turned(x=26).at(z=0.04).turned(y=72 * i)
                  for i in range(5))
    return leaves.shaded(0.15, 0.3)


def flowers(petals):
    bloom = decal(oval(0.055, 0.085, 5), petals).at(y=0.1).turned(x=-90).around(5) + cone(0.06, 0.05, GOLD)
    spots = ((0, 0.3, 0.1), (0.27, 0.2, -0.12), (-0.22, 0.23, -0.16))
    return grass(LEAF, 0.28) + join(bloom.turned(x=-15).at(*spot) for spot in spots)


def fence(wood, cap=None):
    """1.6 long, along z."""
    posts = join(box(0.28, 0.68, 0.26, wood, 0.06).at(z=z) for z in (-0.7, 0.7))
    rails = join(box(0.09, 0.13, 1.6, lighter(wood, 0.15)).at(y=y) for y in (0.18, 0.44))
    return ((posts + rails).capped(cap, 55) if cap else posts + rails).shaded()


def stump(bark, top=CUT_WOOD):
    profile = [(0.46, 0), (0.33, 0.15), (0.31, 0.42), (0.25, 0.44), (0.13, 0.44), (0, 0.44)]
    return lathe(profile, [bark, bark, lighter(bark, 0.2), top, darker(top, 0.12)], 7).shaded()


def mushrooms(cap, spots=WHITE):
    spot = decal(oval(0.2, sides=5), spots).at(z=0.02).wrapped(1)
    dots = spot.turned(x=-42).around(4, 20) + spot.turned(x=-90)
    one = _trunk(0.11, 0.45, BONE) + (dome(1, cap, 8, 2).shaded(0.2) + dots).scaled(0.42, 0.3, 0.42).at(y=0.38)
    return one + one.scaled(0.58).turned(z=-14).at(0.45, 0, -0.25)


def lily_pads(bloom):
    def pad(radius, turn):
        return patch([(0, radius * 0.15)] + oval(radius, sides=10)[1:], 0x5FC45A, 0x8FDD6B).turned(y=turn)

    petals = blade([(0, 0), (0.07, 0.13), (0, 0.24), (-0.07, 0.13)], 0.03, bloom).turned(x=52).around(6)
    return (pad(0.32, 20) + pad(0.2, 150).at(0.18, 0, 0.55) + petals + cone(0.06, 0.1, GOLD)).at(y=0.03)


def cottage():
    def slope(side):
        return box(1.2, 0.14, 1.75, 0xE5573F, 0.04).at(x=0.55).turned(z=-38).at(y=1.62).scaled(side, 1, 1)

    gable = decal([(-0.75, 0.95), (0.75, 0.95), (0, 1.6)], BONE) + decal(oval(0.14, sides=6), ICE).at(0, 1.15, 0.02)
    front = (gable + box(0.44, 0.68, 0.08, DARK_WOOD)).at(z=0.7)
    chimney = box(0.3, 0.7, 0.3, 0xA9AEC0, 0.04).at(0.45, 1.2, 0.3)
    return (box(1.5, 0.95, 1.4, BONE) + front.around(2) + slope(1) + slope(-1) + chimney).shaded()


def cactus():
    def limb(path):
        return tube(path, CACTUS, 6)

    stem = limb([(0, 0, 0, 0.22), (0, 1.2, 0, 0.27), (0, 1.45, 0, 0.18), (0, 1.53, 0, 0)])
    arm = limb([(0.1, 0, 0, 0.13), (0.5, 0.06, 0, 0.15), (0.58, 0.5, 0, 0.15), (0.58, 0.63, 0, 0)])
    bloom = patch(star(0.17, 0.08), 0xFF6B9E, EMBER).at(y=1.55)
    return (stem + arm.at(y=0.45) + arm.mirrored().at(y=0.7)).shaded(0.3, 0.2) + bloom


def barrel_cactus():
    one = ball(0.3, CACTUS, 7, 4).at(y=0.22).shaded(0.3, 0.2) + patch(star(0.15, 0.07), 0xFF6B9E, EMBER).at(y=0.53)
    return one + one.scaled(0.6).at(0.4, 0, -0.15)


def palm():
    curve = [(0, 0, 0, 0.2), (0.1, 0.7, 0, 0.14), (0.25, 1.4, 0, 0.12), (0.3, 2, 0, 0.11)]
    trunk = tube(curve, [WOOD, DARK_WOOD, WOOD])
    spine = [(0, 0, 0), (0, 0.3, 0.6), (0, -0.15, 1.25)]
    half = face([spine[0], spine[1], (0.3, 0.14, 0.62)], LEAF) + face([spine[1], spine[2], (0.3, 0.14, 0.62)], 0x6FCB45)
    nuts = ball(0.12, DARK_WOOD, 5, 3).at(0, -0.1, 0.17).around(3)
    return trunk + (half.paired().around(7) + nuts).at(0.3, 2, 0)


def column(height, capital=True):
    shape = box(0.8, 0.22, 0.8, SANDSTONE, 0.05)
    shape += lathe([(0.29, 0.2), (0.28, height - 0.3), (0.28, height - 0.15), (0.27, height), (0, height)],
                   [SANDSTONE, 0x1FB5A5, SANDSTONE, SANDSTONE])
    if capital:
        return (shape + box(0.72, 0.22, 0.72, SANDSTONE, 0.06).at(y=height)).shaded()
    return (shape + roughened(box(0.5, 0.35, 0.4, SANDSTONE, 0.06), 0.04, 1).turned(y=30).at(0.6, 0, -0.45)).shaded()


def pots():
    clay = 0xD2693C
    profile = [(0.15, 0), (0.3, 0.25), (0.28, 0.38), (0.14, 0.52), (0.19, 0.6), (0, 0.52)]
    pot = lathe(profile, [clay, BONE, clay, clay, darker(clay, 0.55)], 7).shaded()
    return pot + pot.scaled(0.7).at(0.45, 0, -0.18)


def bones():
    ribs = join(tube([(0.32, 0, 0, 0.06), (0.3, height * 0.7, 0, 0.055), (0.06, height, 0, 0)], BONE, 4).at(z=z)
                for z, height in ((0.15, 0.55), (0.42, 0.5), (0.69, 0.38)))
    return (ribs.paired() + gear.skull_badge(INK).scaled(0.26).turned(x=-40, y=170).at(0, 0.2, -0.3)).shaded(0.15)


def mesa():
    profile = [(0.95, 0), (0.8, 0.5), (0.82, 0.8), (0.62, 1.05), (0.66, 1.55), (0.5, 1.7), (0, 1.72)]
    bands = [0xC95F38, 0xF0B078, 0xD2693C, 0xDD7C45, 0xF0B078, 0xEBA060]
    return roughened(lathe(profile, bands, 6), 0.06, 2).shaded(0.2)


def snowman():
    eyes = decal(oval(0.13, sides=5), INK).at(0.36, 0.2, 0.03).paired().wrapped(1)
    hat = lathe([(0.95, 0.7), (0.6, 0.78), (0.6, 1), (0.66, 1.6), (0, 1.6)],
                [BLACK_STEEL, RED, BLACK_STEEL, BLACK_STEEL], 6)
    head = ball(1, SNOW, 7, 4) + eyes + cone(0.18, 0.8, FLAME, 4).turned(x=98).at(0, -0.1, 0.85) + hat
    scarf = lathe([(0.35, 0.66), (0.26, 0.82)], RED, 7)
    arms = tube([(0.35, 0.5, 0, 0.04), (0.8, 0.85, 0, 0.025)], DARK_WOOD, 3).paired()
    shape = ball(0.45, SNOW, 8, 4).at(y=0.36) + scarf + arms + head.scaled(0.3).turned(x=-25).at(y=1.0)
    return shape.shaded(0.18).turned(y=180)


def crystals(colour):
    shards = ((0.24, 1.25, 4, 0), (0.17, 0.8, 32, 70), (0.16, 0.7, 36, 200), (0.13, 0.55, 42, 300))
    cluster = join(crystal(radius, height, colour).turned(x=tilt, y=turn) for radius, height, tilt, turn in shards)
    return cluster.shaded()


def drift():
    heaps = dome(0.6, SNOW, 8).scaled(1, 0.5, 0.8) + dome(0.36, SNOW, 7).scaled(1, 0.6, 1).at(0.55, 0, -0.2)
    return heaps.shaded(0.1)


def igloo():
    shell = lathe([(1, 0), (0.94, 0.36), (0.74, 0.7), (0.42, 0.92), (0, 1)], [0xCFE6FA, SNOW, 0xDDEEFC, SNOW], 9)
    porch = lathe([(0.48, 0), (0.48, 0.6), (0.33, 0.6), (0, 0.55)], [SNOW, ICE, 0x3A4A80]).turned(x=-90)
    return shell + porch.at(0, 0.12, -0.65)


def dead_tree(bark, tips=None):
    limbs = ([(0, 0, 0, 0.32), (0.06, 0.4, 0, 0.19), (-0.1, 1.1, 0, 0.15), (0.12, 1.7, 0, 0.09), (0, 2.2, 0, 0)],
             [(0, 0.8, 0, 0.11), (0.6, 1.15, -0.1, 0.08), (0.75, 1.75, -0.1, 0)],
             [(-0.08, 1.1, 0, 0.1), (-0.6, 1.35, 0.1, 0.07), (-0.8, 1.9, 0, 0)])
    shape = join(tube(limb, bark) for limb in limbs).shaded(0.25, 0.15)
    if tips:
        shape += join(ball(0.1, tips, 4, 2).at(*limb[-1][:3]) for limb in limbs).glowing()
    return shape


def willow():
    leaves = 0x35B096
    fronds = blade([(-0.24, 0), (0.24, 0), (0.16, -0.6), (0, -0.9), (-0.16, -0.6)], 0.12, leaves).turned(x=-10)
    crown = _puff(0.6, leaves, 6).at(y=0.55) + _puff(0.52, leaves, 7).at(0, 0.1, 0.48).around(3)
    crown += fronds.at(0, 0.05, 0.78).around(7).shaded(0.2, 0.15)
    return _trunk(0.22, 1.6, BOG_WOOD) + crown.at(y=1.55)


def reeds():
    def cattail(height):
        head = lathe([(0, 0), (0.065, 0.04), (0.065, 0.26), (0, 0.3)], 0x9A5A36, 4)
        return cone(0.03, height + 0.2, 0x9CC455, 3) + head.at(y=height - 0.15)
    return grass(0x7FB84E, 0.7) + join(cattail(0.75 + 0.14 * i).turned(x=13, y=120 * i + 30) for i in range(3))


def lantern():
    pole = tube([(0, 0, 0, 0.09), (0.04, 1.2, 0, 0.06), (0, 1.55, -0.2, 0.05), (0, 1.5, -0.55, 0.03)], BOG_WOOD, 4)
    light = lathe([(0, 0), (0.17, 0.04), (0.24, 0.25), (0.13, 0.48)], [FLAME, 0xFFC23D, 0xFFF08A], 6).glowing()
    return pole + (light + cone(0.15, 0.14, BLACK_STEEL, 6).at(y=0.46)).at(0, 0.9, -0.55)


def gravestone():
    stone = 0xA9A6C4
    cross = box(0.08, 0.4, 0.03, BOG_WOOD).at(y=0.22) + box(0.28, 0.08, 0.03, BOG_WOOD).at(y=0.43)
    slab = box(0.56, 0.8, 0.2, stone, 0.08) + cross.at(z=-0.1)
    return (slab.turned(x=14, z=6) + box(0.72, 0.12, 0.42, stone, 0.04)).shaded(0.3)


def basalt_columns():
    columns = ((0, 0.1, 1.35), (0.55, 0.3, 0.9), (-0.5, -0.1, 0.7), (0.2, -0.45, 0.45))
    return join(lathe([(0.34, 0), (0.34, h - 0.06), (0.28, h), (0, h)], [BASALT, 0x9A88AA, 0x7D6C90], 6).at(x, 0, z)
                for x, z, h in columns).shaded(0.3)


def lava_vent():
    profile = [(0.9, 0), (0.55, 0.45), (0.42, 0.85), (0.3, 0.7)]
    mound = roughened(lathe(profile, [BASALT, 0x6B5068, 0xC4402A], 7), 0.04, 3)
    spill = tube([(0, 0.82, -0.36, 0.1), (0.05, 0.46, -0.54, 0.09), (-0.05, 0, -0.92, 0.15)], FLAME, 4)
    return mound.shaded() + (patch(oval(0.36, sides=7), FLAME, EMBER).at(y=0.76) + spill).glowing()


def lava_rock():
    halves = boulder(0.33, BASALT, 5, 5).scaled(1, 1.5, 1).at(z=0.36).around(3).shaded(0.2, 0.2)
    return halves + patch(blob(0.6, 2), 0xD9421E, EMBER).glowing().at(y=0.03) + dome(0.3, FLAME, 5).glowing()


def brazier():
    stand = lathe([(0.3, 0), (0.12, 0.18), (0.12, 0.55), (0.36, 0.8), (0.3, 0.84), (0, 0.7)],
                  [BLACK_STEEL, BLACK_STEEL, GOLD, GOLD, FLAME], 6)
    return stand + flame(0.24, 0.75).at(y=0.72)


def spires():
    shards = ((0.4, 1.7, 0, 0), (0.28, 1.0, 0.45, -0.2), (0.22, 0.7, -0.4, -0.25))
    spire = lathe([(1, 0), (0.7, 0.5), (0, 1)], [0x5A4678, 0x8A68B0], 5)
    return join(roughened(spire.scaled(radius, height, radius), 0.06, i).at(x, -0.05, z)
                for i, (radius, height, x, z) in enumerate(shards)).shaded(0.35, 0.3)


def models():
    catalogue = {
        "meadow": {"tree": tree(LEAF), "apple_tree": tree(0x7FC93A, RED), "pine": pine(0x2A9A58),
                   "bush": bush(LEAF, 0xFF6B9E), "rocks": rocks(0xB0B6C8), "flowers": flowers(WHITE),
                   "fence": fence(WOOD), "mushrooms": mushrooms(RED), "lily_pads": lily_pads(0xFFB0D0),
                   "cottage": cottage()},
        "desert": {"cactus": cactus(), "barrel_cactus": barrel_cactus(), "palm": palm(), "column": column(1.5),
                   "broken_column": column(0.75, False), "pots": pots(), "bones": bones(), "mesa": mesa(),
                   "rocks": rocks(0xD98852), "grass": grass(0x8FBA48, 0.6) + grass(0xB5C455).at(0.3, 0, -0.15)},
        "snow": {"pine": pine(0x24907A, True), "blue_pine": pine(0x2F8FA0, True), "snowman": snowman(),
                 "crystals": crystals(0x5CCBF5), "rocks": rocks(0x8496BE, SNOW), "drift": drift(), "igloo": igloo(),
                 "fence": fence(WOOD, SNOW), "stump": stump(DARK_WOOD), "holly": bush(0x24907A, RED)},
        "marsh": {"willow": willow(), "dead_tree": dead_tree(BOG_WOOD), "reeds": reeds(), "lantern": lantern(),
                  "mushrooms": mushrooms(0xD94FD0, 0xFFE9FF), "glowcaps": mushrooms(0x3FE0D0, 0xF0FFD0),
                  "lily_pads": lily_pads(0xFF9AE0), "rocks": rocks(0x8588A8, 0x6FB062), "gravestone": gravestone(),
                  "stump": stump(BOG_WOOD, 0xC9A57A)},
        "volcano": {"basalt": basalt_columns(), "vent": lava_vent(), "lava_rock": lava_rock(), "spires": spires(),
                    "crystals": crystals(0xFF4568), "burnt_tree": dead_tree(0x362A40, FLAME), "brazier": brazier(),
                    "bones": bones(), "rocks": rocks(0x76668A)},
    }
    for land, props in catalogue.items():
        for name, shape in props.items():
            yield f"props/{land}_{name}", shape
