"""Weapons and armour. A weapon is gripped at the origin and points up; headgear fits a head of radius 1."""

from .kit import ball, blade, box, cone, cos, darker, decal, dome, face, join, lathe, lighter, oval, sin, star, tube
from .palette import BONE, DARK_WOOD, GOLD, RED, WOOD


def wield(figure, weapon, size=1.0):
    """Weapons lean outward and back, where the body does not hide them from above."""
    figure.wear("HandR", weapon.scaled(size * 1.12).turned(x=-2, z=20))


def shaft(length, colour=DARK_WOOD, radius=0.04):
    return tube([(0, -0.18, 0, radius), (0, length, 0, radius)], colour, 4)


def club(colour=WOOD):
    return lathe([(0.04, -0.15), (0.06, 0.2), (0.16, 0.6), (0.12, 0.74), (0, 0.78)], colour, 6).smoothed().shaded()


def spikes(radius, length, colour, count=4):
    """A level ring of spikes."""
    return cone(length * 0.42, length, colour, 3).turned(x=90).at(z=radius).around(count, 45)


def sword(steel, hilt, length=0.85, width=0.11):
    outline = [(-width * 0.7, 0.14), (width * 0.7, 0.14), (width, length * 0.78), (0, length), (-width, length * 0.78)]
    return blade(outline, 0.09, lighter(steel, 0.3), steel) + box(0.34, 0.07, 0.1, hilt).at(y=0.09)


def axe(steel, double=False):
    bit = blade([(0, 0.52), (-0.14, 0.5), (-0.24, 0.3), (-0.38, 0.46), (-0.41, 0.6), (-0.38, 0.74), (-0.24, 0.9),
                 (-0.14, 0.7), (0, 0.68)], 0.12, steel, darker(steel, 0.25))
    return shaft(0.82) + (bit.paired() if double else bit)


def spear(steel, length=0.9):
    return shaft(length) + blade([(0, -0.08), (0.13, 0.07), (0, 0.4), (-0.13, 0.07)], 0.1, steel).at(y=length)


def trident(steel):
    prong = blade([(0, 0.62), (0.2, 0.68), (0.2, 1.02), (0.09, 0.76)], 0.07, steel)
    return spear(steel, 0.75) + prong.paired()


def hammer(head, band):
    profile = [(0, -0.3), (0.2, -0.3), (0.22, -0.16), (0.22, 0.16), (0.2, 0.3), (0, 0.3)]
    return shaft(0.6, radius=0.055) + lathe(profile, [band, band, head, band, band], 6).turned(z=90).at(y=0.72)


def mace(head, points, sides=6):
    crown = ball(0.22, head, sides, 4) + spikes(0.17, 0.2, points, sides - 1) + cone(0.08, 0.2, points, 3).at(y=0.18)
    return shaft(0.6, radius=0.05) + crown.at(y=0.72)


def round_shield(field, rim, boss):
    profile = [(0, -0.03), (0.44, 0), (0.36, 0.06), (0.12, 0.09), (0, 0.19)]
    return lathe(profile, [darker(rim, 0.3), rim, field, boss], 8).turned(x=90)


def kite_shield(field, rim, emblem, tall=1.0):
    outline = [(-0.42, 0.38), (0, 0.48), (0.42, 0.38), (0.38, -0.2), (0, -0.55), (-0.38, -0.2)]
    shield = blade(outline, 0.1, rim) + decal([(x * 0.8, y * 0.8) for x, y in outline], field, 0.05).at(z=0.025)
    return shield.scaled(1, tall, 1) + decal(star(0.24, 0.1, 4), emblem, 0.06).at(z=0.075)


def helmet(colour, rim, sides=11):
    """Sits far back, to leave the face in view."""
    shell = lathe([(1.05, 0.3), (1.0, 0.52), (0.62, 0.98), (0, 1.16)], [rim, colour, colour], sides).shaded(0.1, 0.15)
    return shell.smoothed().turned(x=-20)


def headband(colour):
    knot = blade([(0, 0), (0.5, 0.7), (0.05, 0.85)], 0.12, colour).paired().turned(x=-35).at(0, 0.7, -0.6)
    return lathe([(0.97, 0.42), (0.7, 0.8)], colour, 11).smoothed().turned(x=-16) + knot


def crest(colour):
    outline = [(-0.5, 0.9), (-0.65, 1.45), (0, 1.85), (0.85, 1.6), (1.3, 0.6), (0.3, 0.7)]
    return blade(outline, 0.85, colour, darker(colour, 0.15)).turned(y=90).turned(x=-12)


def crown(points=5, colour=GOLD):
    tooth = blade([(-0.36, 0), (0.36, 0), (0, 0.6)], 0.16, colour).turned(x=14).at(0, 0.2, 0.55)
    band = lathe([(0.58, 0), (0.68, 0.3), (0, 0.36)], [colour, RED], points)
    return (band + tooth.around(points)).at(y=0.78).turned(x=-8)


def pauldron(radius, colour, spike=None):
    plate = dome(radius, colour, 5)
    if spike:
        plate += cone(radius * 0.4, radius * 1.2, spike, 3).at(y=radius * 0.75)
    return plate.turned(z=-28).at(0.02, -0.02, 0)


def cape(width, length, colour):
    def arc(reach, depth, y, fold):
        return [(reach * sin(angle), y, depth * -cos(angle) - fold * (i % 2)) for i, angle in enumerate((0, 40, 85))]

    collar, hem = arc(width * 0.5, 0.06, 0.08, 0), arc(width, length * 0.8, -length, 0.08)
    panels = [[collar[i], collar[i + 1], hem[i + 1], hem[i]] for i in range(2)]
    return join(face(panel, colour) + face(panel[::-1], darker(colour, 0.15)) for panel in panels).paired()


def bat_wings(skin, ribs):
    outline = [(0.05, -0.1), (0.26, 0), (0.42, -0.22), (0.5, 0.02), (0.7, -0.1), (0.66, 0.14), (0.85, 0.16),
               (0.66, 0.36), (0.36, 0.42), (0.05, 0.1)]
    return blade(outline, 0.06, ribs, skin).turned(x=-35, y=12).paired()


def skull_badge(eyes):
    """A skull of radius 1 facing +z."""
    socket = decal(oval(0.27, 0.3, 6), eyes).at(0.4, -0.05, 0.02)
    marks = (socket.paired() + decal([(-0.12, -0.55), (0.12, -0.55), (0, -0.3)], eyes).at(z=0.02)).wrapped(1)
    teeth = box(0.28, 0.5, 0.4, BONE).at(0.34, -1.15, 0.55).paired() + box(0.28, 0.5, 0.4, BONE).at(0, -1.15, 0.62)
    return ball(1, BONE, 8, 5) + marks + teeth
