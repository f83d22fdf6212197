"""Bodies and faces. Heads are modelled about their centre and tipped back, since the player looks from above."""

from .kit import Shape, ball, blade, darker, decal, lathe, oval, subtract, tube
from .palette import BONE, INK, WHITE
from .rig import Figure

HEAD_TILT = -24


def body(build, shirt, trousers, skin, boots, limb=0.07, fist=0.11, belt=INK, sides=8):
    """A figure with a barrel torso, arms and feet, but no head yet."""
    figure = Figure(build)
    low, span, girth = build.hip[1] - 0.06, build.neck[1] - build.hip[1] + 0.1, build.girth
    profile = [(0, 0), (0.92, 0.04), (1, 0.27), (1.02, 0.42), (0.88, 0.78), (0, 1.05)]
    torso = lathe([(r * girth, low + y * span) for r, y in profile], [trousers, trousers, belt, shirt, shirt], sides)
    figure.add("Chest", torso.smoothed().scaled(1, 1, 0.88))

    x, y, z = build.shoulder
    root = (-limb, limb * 0.4, 0, limb * 1.25)
    figure.wear_pair("Arm", tube([root, (*subtract(build.hand, (x, y, z)), limb)], skin, sides - 3))
    figure.wear_pair("Hand", ball(fist, skin, sides - 2, sides // 2))

    drop = build.hip[1]
    boot = lathe([(0, 0), (1, 0), (0.8, 0.7), (0, 1)], boots, sides - 2).smoothed().scaled(limb + 0.06)
    foot = boot.scaled(1, 1.05, 1.45).at(0.02, -drop, 0.08)
    figure.wear_pair("Leg", tube([(0.02, 0.06 - drop, 0, limb), (0, 0.03, 0, limb * 1.3)], trousers, 4) + foot)
    return figure


def put_head(figure, head, radius, squash=(1.1, 0.95, 1)):
    figure.wear("Head", head.scaled(*squash).turned(x=HEAD_TILT).at(0, radius * 0.72, 0.03))


def skull(radius, colour, sides=11, bands=6):
    return ball(radius, colour, sides, bands).shaded(0.18)


def angry_eyes(white=WHITE, pupil=INK, brow=INK, spread=0.4):
    """This and the other features are drawn for a head of radius 1; `features` fits them to a real one."""
    eye = decal([(-0.26, 0.08), (-0.22, -0.15), (0, -0.27), (0.22, -0.18), (0.29, 0.05), (0.22, 0.27)], white)
    eye += decal(oval(0.12, 0.14, 6), pupil).at(-0.04, -0.03, 0.03)
    eye += decal([(-0.34, 0.02), (0.3, 0.25), (0.3, 0.4), (-0.34, 0.19)], brow).at(z=0.06)
    return eye.at(spread, 0.12, 0.02).paired()


def kind_eyes():
    eye = decal(oval(0.14, 0.2), INK) + decal(oval(0.06, sides=4), WHITE).at(0.03, 0.07, 0.02)
    return (eye.at(0.36, 0.02, 0.02) + decal(oval(0.13, 0.08, 5), 0xFF8E8A).at(0.62, -0.26, 0.02)).paired()


def grin(width=0.42, colour=0x5A1230):
    outline = [(-width, -0.3), (0, -0.36), (width, -0.3), (width * 0.6, -0.58), (-width * 0.6, -0.58)]
    return decal(outline, colour).at(z=0.02)


def fangs(x=0.22):
    return decal([(x - 0.1, -0.32), (x, -0.56), (x + 0.1, -0.3)], WHITE).at(z=0.05).paired()


def features(radius, *drawings):
    return sum(drawings, Shape()).wrapped(1).scaled(radius)


def tusks(radius):
    return tube([(0.4, -0.55, 0.78, 0.14), (0.58, -0.05, 1.12, 0)], BONE, 4).paired().scaled(radius)


def pointed_ears(radius, skin):
    ear = blade([(0.8, -0.25), (1.45, -0.1), (2, 0.55), (0.8, 0.38)], 0.3, skin, centre=darker(0xFF9A7A, 0.1))
    return ear.turned(x=-20).paired().scaled(radius)


def horns(radius, colour=BONE, length=1.0, sides=4):
    path = [(0, 0, 0, 0.25), (0.5 * length, 0.25 * length, 0, 0.2), (0.58 * length, 0.95 * length, 0, 0)]
    return tube(path, colour, sides).at(0.6, 0.6, 0).paired().scaled(radius)
