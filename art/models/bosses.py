"""One boss for each map. They are modelled at the scale of a brute, and then enlarged."""

from . import gear
from .anatomy import angry_eyes, body, fangs, features, grin, horns, pointed_ears, put_head, skull, tusks
from .clips import Gait, clips
from .kit import ball, blade, box, cone, crystal, darker, decal, dome, join, lathe, lighter, oval, star, tube
from .palette import BLACK_STEEL, BONE, DARK_WOOD, EMBER, FLAME, GOLD, ICE, INK, RED, SNOW, WHITE
from .rig import Build

SIZE = 1.55
HEAD = 0.42
GIANT = Build(hip=(0.23, 0.3, 0), shoulder=(0.48, 0.88, 0), hand=(0.74, 0.54, 0.22), neck=(0, 1.0, 0.06), girth=0.5)
STOMP = Gait(cycle=1.1, stride=32, bounce=0.06, sway=8)


def _giant(shirt, trousers, skin, boots, belt):
    return body(GIANT, shirt, trousers, skin, boots, 0.13, 0.2, belt, sides=10)


def _belly(colour):
    return dome(0.32, colour, 8).scaled(1.05, 0.5, 0.85).turned(x=80).at(0, 0.7, 0.35)


def _buckle(colour, gem):
    return (blade(oval(0.17, 0.13, 6), 0.1, colour) + blade(oval(0.08, sides=4), 0.16, gem)).at(0, 0.5, 0.47)


def goblin_king():
    skin = 0x58B82A
    figure = _giant(RED, 0x6B2A8F, skin, DARK_WOOD, GOLD)
    figure.add("Chest", _belly(lighter(skin, 0.3)) + _buckle(GOLD, RED))
    figure.add("Chest", ball(0.16, WHITE, 6, 3).at(0, 0.98, 0.38).around(8, 22))
    nose = ball(0.2, 0xE88A5A, 6, 4).scaled(1, 0.9, 1.3).at(0, -0.14, 1.02)
    jewels = blade(oval(0.13, 0.17, 4), 0.2, 0x2FE0A0).at(0, 1.08, 0.52)
    head = skull(HEAD, skin, 12, 7) + pointed_ears(HEAD, skin) + tusks(HEAD)
    head += (gear.crown(6).scaled(1.2).at(y=-0.2) + nose + jewels).scaled(HEAD)
    put_head(figure, head + features(HEAD, angry_eyes(brow=WHITE), grin(0.5)), HEAD)
    gear.wield(figure, gear.mace(GOLD, WHITE, 8), 1.3)
    figure.wear("Back", gear.cape(0.78, 0.8, RED))
    return figure


def mummy_pharaoh():
    linen, jade = 0xF3E7C6, 0x14A890
    figure = _giant(linen, jade, linen, darker(linen, 0.25), GOLD)
    collar = lathe([(0.56, 0.8), (0.5, 0.9), (0.42, 0.98), (0.2, 1.08)], [RED, GOLD, GOLD], 10).smoothed()
    figure.add("Chest", collar + _buckle(GOLD, jade))
    figure.wear_pair("Hand", lathe([(0.19, 0.08), (0.2, 0.2), (0.1, 0.24)], GOLD, 7).turned(x=-25, z=35))

    wraps = ball(HEAD, [linen, darker(linen, 0.2)] * 4, 10, 8)
    slit = decal([(-0.8, 0.3), (-0.7, -0.14), (0, -0.08), (0.7, -0.14), (0.8, 0.3), (0, 0.26)], INK).at(z=0.08)
    eyes = decal([(-0.2, -0.06), (0.14, -0.1), (0.22, 0.16), (-0.2, 0.06)], 0x6BFFD0).at(0.36, 0.08, 0.13).paired()
    stripes = [(1.2, -0.9), (1.6, -0.6), (1.55, -0.25), (1.45, 0.1), (1.32, 0.45), (1.12, 0.8), (0.75, 1.15), (0, 1.3)]
    headdress = lathe(stripes, [GOLD, jade] * 4, 10).smoothed().scaled(1, 1, 0.55).at(z=-0.2)
    cobra = tube([(0, 0.6, 0.8, 0.1), (0, 1.15, 0.75, 0.2), (0, 1.3, 1.05, 0)], RED)
    beard = box(0.26, 0.55, 0.22, jade, 0.04).at(0, -1.15, 0.75)
    headdress += gear.helmet(GOLD, RED) + cobra + beard
    put_head(figure, wraps + features(HEAD, slit, eyes, grin(0.3, INK)) + headdress.scaled(HEAD), HEAD)
    sun = blade(star(0.36, 0.22, 8), 0.12, GOLD) + ball(0.15, RED, 6, 4)
    gear.wield(figure, gear.shaft(1.05, jade, 0.055) + sun.turned(x=-20).at(y=1.2))
    figure.wear("Back", gear.cape(0.7, 0.8, jade))
    return figure


def yeti():
    fur, hide = 0xF1EEFA, 0x6E62A8
    figure = _giant(fur, darker(fur, 0.2), fur, hide, DARK_WOOD)
    figure.add("Chest", _belly(lighter(hide, 0.3)) + _buckle(BONE, RED))
    tuft = cone(0.14, 0.34, fur, 4)
    figure.add("Chest", tuft.turned(x=112).at(0, 0.98, 0.36).around(10, 18))
    figure.wear_pair("Hand", ball(0.25, hide, 7, 4))
    icicles = join(crystal(0.09, height, ICE).turned(z=tilt) for height, tilt in ((0.45, -20), (0.36, -58)))
    figure.wear_pair("Arm", dome(0.25, hide, 6).turned(z=-28) + icicles.at(0.06, 0.1, 0))

    mask = dome(0.86, hide, 10, 3).scaled(1, 0.52, 0.92).turned(x=90).at(0, -0.06, 0.6)
    quiff = join(cone(0.26, 0.6, SNOW, 4).at(y=0.85).turned(x=5, z=tilt) for tilt in (-22, 0, 22))
    cheeks = join(cone(0.3, 0.55, fur, 4).at(y=0.85).turned(z=tilt) for tilt in (-90, -120)).paired()
    head = skull(HEAD, fur, 10, 6) + (mask + quiff + cheeks).scaled(HEAD) + horns(HEAD, 0xE0913F, 1.3, 6)
    drawing = features(HEAD * 1.05, angry_eyes(EMBER, brow=SNOW, spread=0.34), grin(0.42), fangs())
    put_head(figure, head + drawing, HEAD)
    gear.wield(figure, gear.shaft(0.4, radius=0.06) + crystal(0.27, 1.0, 0x4FC8F0).at(y=0.25)
               + gear.spikes(0.16, 0.26, SNOW, 5).at(y=0.85))
    return figure


def toad_witch():
    skin, robe, glow = 0xB6D435, 0x8A35C9, 0xFF6BD5
    figure = _giant(robe, darker(robe, 0.25), skin, skin, GOLD)
    figure.add("Chest", _belly(0xFFF0B0) + _buckle(BONE, INK))
    pupil = decal(oval(0.55, 0.3), INK).at(0, 0.1, 0.08).wrapped(1)
    lid = dome(1.18, darker(skin, 0.2), 9, 3).turned(x=-38, z=22)
    eye = (ball(1, 0xFFF6C8, 9, 5) + pupil + lid).scaled(0.34, 0.46, 0.42).at(0.48, 0.45, 0.8)
    lips = join(decal([(x, -0.3 + x * x * 0.2), (x + 0.3, -0.3 + (x + 0.3) ** 2 * 0.2), (x + 0.3, -0.1), (x, -0.1)],
                      0x5A1230) for x in (0, 0.3, 0.6)).at(z=0.03).paired()
    tongue = tube([(0.2, -0.2, 0.9, 0.14), (0.25, -0.3, 1.2, 0.16), (0.3, -0.75, 1.25, 0)], 0xFF6B8E)
    brim = lathe([(0, 0), (1.2, 0), (0.62, 0.16), (0.55, 0.42)], [robe, robe, GOLD], 10).smoothed(40)
    peak = tube([(0, 0.4, 0, 0.56), (0, 1.1, 0, 0.34), (0.25, 1.6, 0, 0.2), (0.8, 1.65, 0, 0)], robe, 7)
    hat = (brim + peak).turned(x=-14).at(0, 0.82, -0.25)
    head = skull(HEAD, skin, 12, 6) + features(HEAD, lips) + (eye.paired() + tongue + hat).scaled(HEAD)
    put_head(figure, head, HEAD, (1.35, 0.9, 1.05))
    crook = tube([(0, -0.3, 0, 0.05), (0.05, 0.5, 0, 0.06), (0, 0.95, 0, 0.07)], DARK_WOOD)
    claws = tube([(0, 0.92, 0, 0.06), (0, 1.05, 0.24, 0.05), (0, 1.36, 0.17, 0)], DARK_WOOD, 4).around(3, 60)
    gear.wield(figure, crook + claws + ball(0.21, glow, 8, 5).shaded(0.2, 0.6).glowing().at(y=1.18))
    figure.wear("Back", gear.cape(0.75, 0.8, darker(robe, 0.2)))
    return figure


def fire_demon():
    skin = 0xF0382E
    figure = _giant(BLACK_STEEL, darker(skin, 0.5), skin, INK, GOLD)
    core = decal(star(0.28, 0.15, 6), FLAME, 0.1, EMBER).glowing().turned(x=-15).at(0, 0.72, 0.44)
    figure.add("Chest", core + _buckle(GOLD, RED))
    figure.wear_pair("Arm", gear.pauldron(0.28, GOLD, BONE))
    flames = join(crystal(0.26, height, FLAME).at(y=0.75).turned(x=-12, z=tilt)
                  for height, tilt in ((0.7, -22), (1.1, 0), (0.7, 22)))
    head = skull(HEAD, skin, 12, 7) + horns(HEAD, BONE, 1.6, 6) + flames.scaled(HEAD).glowing()
    head += pointed_ears(HEAD * 0.8, skin) + cone(0.25, 0.6, INK, 4).turned(x=150).at(0, -0.7, 0.6).scaled(HEAD)
    put_head(figure, head + features(HEAD, angry_eyes(EMBER), grin(0.55, INK), fangs(0.14), fangs(0.38)), HEAD)
    figure.wear("Back", gear.bat_wings(0xFF8A2E, 0x8A1535).scaled(1.5).at(y=0.25))
    gear.wield(figure, gear.sword(0xFFA012, BLACK_STEEL, 1.0, 0.16).glowing(), 1.3)
    return figure


def models():
    bosses = {"meadow": goblin_king, "desert": mummy_pharaoh, "snow": yeti, "marsh": toad_witch, "volcano": fire_demon}
    for land, make in bosses.items():
        yield f"characters/boss_{land}", make().finish(SIZE, clips(STOMP))
