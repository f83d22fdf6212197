"""The four kinds of enemy in four ranks each, and the allied minion.

A kind is told by its outline and skin, a rank by its size, its colours and its gear.
"""

from typing import NamedTuple

from . import gear
from .anatomy import angry_eyes, body, fangs, features, grin, horns, kind_eyes, pointed_ears, put_head, skull, tusks
from .clips import Gait, clips
from .kit import Shape, blade, cone, darker, decal, dome, join, lighter, oval, tube
from .palette import ALLY_BLUE, BLACK_STEEL, BONE, DARK_WOOD, EMBER, GOLD, INK, IRON, RED, STEEL, WHITE, WOOD
from .rig import Build


class Rank(NamedTuple):
    number: int
    size: float
    cloth: int
    metal: int
    trim: int

    def pick(self, *choices):
        return choices[self.number - 1]


RANKS = (Rank(1, 1.0, 0xA8683A, WOOD, DARK_WOOD), Rank(2, 1.1, 0xFF9D1F, IRON, 0x5F6478),
         Rank(3, 1.21, RED, STEEL, RED), Rank(4, 1.34, 0x8F2FD6, BLACK_STEEL, GOLD))
SOLDIER = Build(hip=(0.13, 0.26, 0), shoulder=(0.26, 0.6, 0), hand=(0.46, 0.42, 0.16), neck=(0, 0.68, 0), girth=0.27)


def _dress_for_rank(figure, rank, shoulder):
    if rank.number >= 3:
        figure.wear_pair("Arm", gear.pauldron(shoulder, rank.pick(None, None, STEEL, GOLD), BONE))
    if rank.number == 4:
        figure.wear("Back", gear.cape(figure.build.girth * 1.9, figure.build.shoulder[1] * 0.85, rank.cloth))


def grunt(rank):
    """A big-eared goblin."""
    skin, radius = 0x6FCB2E, 0.36
    figure = body(SOLDIER, rank.cloth, DARK_WOOD, skin, darker(DARK_WOOD, 0.3))
    helmet = gear.helmet(rank.metal, rank.trim)
    tuft = join(cone(0.24, 0.65, 0xE8642C, 4).at(y=0.85).turned(x=tilt) for tilt in (12, -16, -44))
    hat = rank.pick(tuft, helmet + cone(0.2, 0.6, rank.cloth, 4).at(y=1.05).turned(x=-15), helmet + gear.crest(RED),
                    helmet + horns(1, GOLD, 1.15))
    nose = cone(0.17, 0.4, darker(skin, 0.12), 4).turned(x=95).at(0, -0.14, 0.92)
    head = skull(radius, skin) + pointed_ears(radius, skin) + (hat + nose).scaled(radius)
    put_head(figure, head + features(radius, angry_eyes(), grin(), fangs()), radius)
    gear.wield(figure, rank.pick(gear.club(), gear.sword(STEEL, rank.cloth), gear.axe(STEEL), gear.axe(GOLD, True)))
    _dress_for_rank(figure, rank, 0.16)
    return figure.finish(rank.size * 0.95, clips(Gait()))


def quick(rank):
    """A little red imp, all head and wings."""
    skin, radius = 0xFF5238, 0.33
    build = Build(hip=(0.1, 0.24, 0), shoulder=(0.17, 0.48, 0), hand=(0.36, 0.38, 0.16), neck=(0, 0.54, 0), girth=0.19)
    figure = body(build, rank.pick(skin, rank.cloth, STEEL, BLACK_STEEL), 0x6B2440, skin, INK, 0.045, 0.08)
    helmet = gear.helmet(rank.metal, rank.trim)
    hat = rank.pick(Shape(), gear.headband(EMBER), helmet, helmet + cone(0.22, 0.8, GOLD, 4).at(y=1).turned(x=-5))
    head = skull(radius, skin) + hat.scaled(radius)
    head += horns(radius, rank.pick(BONE, BONE, RED, GOLD), rank.pick(0.65, 0.8, 1, 1.2))
    put_head(figure, head + features(radius, angry_eyes(0xFFF27A), grin(0.5), fangs(0.28)), radius)

    wing = rank.pick(0xB8335A, 0xFF9D1F, 0x8A1F3D, rank.cloth)
    tail = tube([(0, -0.2, 0, 0.045), (0, -0.2, -0.3, 0.035), (0, 0.12, -0.5, 0.02)], skin, 3)
    tail += blade([(-0.1, 0), (0.1, 0), (0, 0.2)], 0.05, wing).turned(x=-40).at(0, 0.1, -0.49)
    figure.wear("Back", gear.bat_wings(wing, darker(wing, 0.3)).scaled(0.9 + 0.06 * rank.number).at(y=0.08) + tail)
    dagger = gear.sword(STEEL, rank.trim, 0.7)
    gear.wield(figure, rank.pick(dagger, dagger, gear.trident(STEEL), gear.trident(GOLD)), 0.75)
    if rank.number == 2:
        figure.wear("HandL", dagger.scaled(0.75).turned(x=-8, z=-20))
    return figure.finish(rank.size * 0.85, clips(Gait(cycle=0.4, stride=58, bounce=0.14, lean=12)))


def shield_bearer(rank):
    """A skeleton peering over a shield."""
    radius = 0.33
    build = Build(hip=(0.13, 0.3, 0), shoulder=(0.26, 0.7, 0), hand=(0.42, 0.5, 0.2), neck=(0, 0.82, 0), girth=0.25)
    figure = body(build, rank.cloth, BLACK_STEEL, BONE, BLACK_STEEL, 0.05, 0.1)
    socket = decal(oval(0.27, 0.29, 7), INK) + decal(oval(0.11, sides=4), 0xFF4D4D).at(-0.03, -0.02, 0.03)
    gaps = join(decal([(x - 0.03, -0.7), (x + 0.03, -0.7), (x + 0.03, -0.44), (x - 0.03, -0.44)], INK)
                for x in (-0.24, 0, 0.24))
    nose = decal([(-0.1, -0.3), (0.1, -0.3), (0, -0.1)], INK)
    helmet = gear.helmet(rank.metal, rank.trim)
    hat = rank.pick(gear.headband(0xC9803C), helmet, helmet + gear.crest(RED), helmet + gear.crown(4).at(y=0.1))
    drawing = (socket.at(0.39, 0.1).paired() + gaps + nose).at(z=0.02)
    put_head(figure, skull(radius, BONE) + features(radius, drawing) + hat.scaled(radius), radius)

    shield = rank.pick(gear.round_shield(WOOD, DARK_WOOD, IRON), gear.round_shield(rank.cloth, IRON, STEEL),
                       gear.kite_shield(RED, STEEL, WHITE), gear.kite_shield(BLACK_STEEL, GOLD, GOLD, 1.08))
    figure.wear("HandL", shield.turned(x=-30, y=6).at(-0.24, -0.04, 0.24))
    gear.wield(figure, gear.spear(rank.pick(IRON, STEEL, STEEL, GOLD)))
    _dress_for_rank(figure, rank, 0.15)
    return figure.finish(rank.size * 0.88, clips(Gait(cycle=0.76, stride=34, bounce=0.05, sway=4, off_hand=0.12)))


def brute(rank):
    """A one-eyed ogre with a small head and huge fists."""
    skin, radius = 0xB07BEA, 0.35
    build = Build(hip=(0.22, 0.28, 0), shoulder=(0.46, 0.84, 0), hand=(0.68, 0.46, 0.2), neck=(0, 0.92, 0.14),
                  girth=0.47)
    figure = body(build, rank.pick(skin, skin, RED, BLACK_STEEL), rank.cloth, skin, darker(skin, 0.35), 0.13, 0.21,
                  belt=rank.pick(DARK_WOOD, DARK_WOOD, INK, GOLD))
    belly = dome(0.27, rank.pick(lighter(skin, 0.45), lighter(skin, 0.45), STEEL, GOLD), 6)
    figure.add("Chest", belly.scaled(1.1, 0.5, 0.85).turned(x=78).at(0, 0.68, 0.33))

    eye = decal(oval(0.42, 0.36), WHITE) + decal(oval(0.18, sides=6), INK).at(0, -0.03, 0.03)
    eye += decal([(0, 0.14), (0.5, 0.3), (0.5, 0.48), (0, 0.34)], INK).at(z=0.07).paired()
    helmet = gear.helmet(rank.metal, rank.trim)
    horn = cone(0.25, 0.8, BONE, 4).at(y=0.85)
    hat = rank.pick(horn, helmet + horn, helmet + horns(1), helmet + horns(1, GOLD, 1.3))
    head = skull(radius, skin) + features(radius, eye.at(0, 0.14, 0.02), grin(0.5)) + tusks(radius)
    put_head(figure, head + hat.scaled(radius), radius)

    weapon = rank.pick(gear.club(), gear.club() + gear.spikes(0.1, 0.2, STEEL).at(y=0.58), gear.hammer(IRON, STEEL),
                       gear.hammer(BLACK_STEEL, GOLD))
    gear.wield(figure, weapon, rank.pick(1.3, 1.3, 1, 1))
    if rank.number == 2:
        figure.wear("ArmL", gear.pauldron(0.26, rank.cloth, BONE))
    _dress_for_rank(figure, rank, 0.25)
    return figure.finish(0.5 + rank.size * 0.62, clips(Gait(cycle=0.9, stride=32, bounce=0.06, sway=9)))


def minion():
    """A cheerful knight. The player mostly sees its back, so that is blue all over."""
    skin, radius = 0xFFD2A8, 0.35
    figure = body(SOLDIER, ALLY_BLUE, WHITE, skin, darker(ALLY_BLUE, 0.35), belt=GOLD)
    hat = gear.helmet(ALLY_BLUE, GOLD).scaled(1.06).turned(x=-8) + gear.crest(WHITE)
    hat += dome(1.12, ALLY_BLUE, 9, 3).turned(x=-100)
    head = skull(radius, skin) + features(radius, kind_eyes(), grin(0.2)) + hat.scaled(radius)
    put_head(figure, head.turned(x=14), radius)
    gear.wield(figure, gear.sword(STEEL, GOLD, 0.9, 0.13))
    figure.wear("HandL", gear.kite_shield(ALLY_BLUE, WHITE, GOLD).scaled(0.62).turned(x=-15, y=40).at(0.06, 0.04, 0.1))
    figure.wear("Back", gear.cape(0.42, 0.46, lighter(ALLY_BLUE, 0.2)))
    return figure.finish(1.05, clips(Gait(cycle=0.54, off_hand=0.4)))


def models():
    for name, make in (("quick", quick), ("shield", shield_bearer), ("brute", brute), ("grunt", grunt)):
        for rank in RANKS:
            yield f"characters/{name}_{rank.number}", make(rank)
    yield "characters/minion", minion()
