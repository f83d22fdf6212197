"""A small modelling kit: immutable triangle soups, the primitives that make them, and colour helpers.

Angles are in degrees. A colour is 0xRRGGBB in sRGB. Front faces wind counter-clockwise.
"""

import math
import random
from collections import defaultdict
from typing import NamedTuple

UP = (0.0, 1.0, 0.0)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def subtract(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def times(a, factor):
    return (a[0] * factor, a[1] * factor, a[2] * factor)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    return times(a, 1 / math.sqrt(dot(a, a)))


def sin(degrees):
    return math.sin(math.radians(degrees))


def cos(degrees):
    return math.cos(math.radians(degrees))


def rotate(point, x=0, y=0, z=0):
    """Rolls about z, then pitches about x, then yaws about y."""
    px, py, pz = point
    px, py = px * cos(z) - py * sin(z), px * sin(z) + py * cos(z)
    py, pz = py * cos(x) - pz * sin(x), py * sin(x) + pz * cos(x)
    return (px * cos(y) + pz * sin(y), py, pz * cos(y) - px * sin(y))


def channels(colour):
    return (colour >> 16, colour >> 8 & 255, colour & 255)


def mix(first, second, amount):
    red, green, blue = (round(a + (b - a) * amount) for a, b in zip(channels(first), channels(second)))
    return red << 16 | green << 8 | blue


def darker(colour, amount):
    """Shades lean to violet rather than black, which keeps them lively."""
    return mix(colour, 0x24123C, amount)


def lighter(colour, amount):
    return mix(colour, 0xFFFDF0, amount)


class Vertex(NamedTuple):
    position: tuple
    normal: tuple
    colour: int
    joint: str = "Root"
    glows: bool = False


class Shape:
    """Triangles of three vertices each. Every method returns a new shape, and `+` joins two."""

    def __init__(self, triangles=()):
        self.triangles = tuple(triangles)

    def __add__(self, other):
        return Shape(self.triangles + other.triangles)

    def vertices(self):
        return (vertex for triangle in self.triangles for vertex in triangle)

    def _mapped(self, change):
        return Shape(tuple(change(vertex) for vertex in triangle) for triangle in self.triangles)

    def at(self, x=0, y=0, z=0):
        return self._mapped(lambda v: v._replace(position=add(v.position, (x, y, z))))

    def turned(self, x=0, y=0, z=0):
        return self._mapped(
            lambda v: v._replace(position=rotate(v.position, x, y, z), normal=rotate(v.normal, x, y, z)))

    def scaled(self, x, y=None, z=None):
        """Scales evenly by one factor, or by three. Negative factors mirror."""
        factors = (x, x, x) if y is None else (x, y, z)
        shape = self._mapped(lambda v: v._replace(position=tuple(p * f for p, f in zip(v.position, factors)),
                                                  normal=unit([n / f for n, f in zip(v.normal, factors)])))
        return shape if math.prod(factors) > 0 else Shape(triangle[::-1] for triangle in shape.triangles)

    def mirrored(self):
        return self.scaled(-1, 1, 1)

    def paired(self):
        """The shape and its mirror image across x = 0."""
        return self + self.mirrored()

    def around(self, count, start=0):
        """Copies spread evenly about the y axis."""
        return join(self.turned(y=start + 360 * i / count) for i in range(count))

    def warped(self, move):
        """Moves every point through a function, and shades the result flat."""
        moved = self._mapped(lambda v: v._replace(position=move(v.position)))
        return Shape(tuple(v._replace(normal=unit(_area_normal([w.position for w in triangle]))) for v in triangle)
                     for triangle in moved.triangles)

    def wrapped(self, radius):
        """Bends a drawing in the xy plane onto the front of a ball; z becomes the height above it."""
        def bend(vertex):
            x, y, z = vertex.position
            normal = rotate((0, 0, 1), x=-math.degrees(y / radius), y=math.degrees(x / radius))
            return vertex._replace(position=times(normal, radius + z), normal=normal)
        return self._mapped(bend)

    def smoothed(self, crease=75):
        """Blends the normals of flat faces that meet at less than the crease angle."""
        def place(vertex):
            return tuple(round(p, 5) for p in vertex.position)

        meeting = defaultdict(dict)
        for vertex in self.vertices():
            meeting[place(vertex)][tuple(round(n, 3) for n in vertex.normal)] = vertex.normal

        def blend(vertex):
            near = [n for n in meeting[place(vertex)].values() if dot(n, vertex.normal) > cos(crease)]
            return vertex._replace(normal=unit([sum(axis) for axis in zip(*near)]))
        return self._mapped(blend)

    def painted(self, paint):
        """Recolours by a function of position and colour. What glows keeps its colour."""
        return self._mapped(lambda v: v if v.glows else v._replace(colour=paint(v.position, v.colour)))

    def shaded(self, depth=0.25, shine=0.08):
        """Bakes a gradient over the shape's height: darker at the bottom, lighter at the top."""
        heights = [vertex.position[1] for vertex in self.vertices()]
        low, span = min(heights), max(heights) - min(heights) or 1

        def paint(position, colour):
            height = (position[1] - low) / span
            return lighter(darker(colour, depth * (1 - height) ** 1.5), shine * height)
        return self.painted(paint)

    def capped(self, colour, slope=45):
        """Paints the faces that lie flatter than the slope, as snow or moss would settle."""
        def is_top(triangle):
            return unit(_area_normal([v.position for v in triangle]))[1] > cos(slope)
        return Shape(tuple(v._replace(colour=colour) for v in t) if is_top(t) else t for t in self.triangles)

    def glowing(self):
        """Points the normals at the sky, so that every side is lit alike and seems to shine."""
        return self._mapped(lambda v: v._replace(normal=UP, glows=True))

    def bound(self, joint):
        return self._mapped(lambda v: v._replace(joint=joint))


def join(shapes):
    return Shape(triangle for shape in shapes for triangle in shape.triangles)


def _area_normal(points):
    return cross(subtract(points[1], points[0]), subtract(points[2], points[0]))


def face(points, colour):
    """A flat convex polygon, in one colour or a list of one for each point. Collapsed triangles are dropped."""
    colours = colour if isinstance(colour, list) else [colour] * len(points)
    triangles = []
    for i in range(1, len(points) - 1):
        corners = (0, i, i + 1)
        normal = _area_normal([points[k] for k in corners])
        if dot(normal, normal) > 1e-14:
            triangles.append(tuple(Vertex(tuple(points[k]), unit(normal), colours[k]) for k in corners))
    return Shape(triangles)


def loft(rings, colour):
    """Skins a stack of equally long rings, in one colour or a list of one for each band."""
    colours = colour if isinstance(colour, list) else [colour] * (len(rings) - 1)
    return join(face([low[j - 1], low[j], high[j], high[j - 1]], band)
                for low, high, band in zip(rings, rings[1:], colours) for j in range(len(low)))


def circle(radius, y, sides):
    """A level ring with a flat side towards +z."""
    return [(radius * sin(360 * (j + 0.5) / sides), y, radius * cos(360 * (j + 0.5) / sides)) for j in range(sides)]


def rounded_rectangle(width, depth, radius, y, steps=2):
    """A level ring with `steps` segments in each corner."""
    corners = ((1, 1), (1, -1), (-1, -1), (-1, 1))
    return [(sx * (width / 2 - radius) + radius * sin(90 * (quarter + k / steps)), y,
             sz * (depth / 2 - radius) + radius * cos(90 * (quarter + k / steps)))
            for quarter, (sx, sz) in enumerate(corners) for k in range(steps + 1)]


def lathe(profile, colour, sides=8):
    """Spins (radius, y) points, listed from the bottom up, about the y axis. A radius of 0 closes an end."""
    return loft([circle(radius, y, sides) for radius, y in profile], colour)


def ball(radius, colour, sides=8, bands=4):
    profile = [(radius * sin(180 * i / bands), -radius * cos(180 * i / bands)) for i in range(bands + 1)]
    return lathe(profile, colour, sides).smoothed(100)


def dome(radius, colour, sides=8, bands=2):
    profile = [(radius * cos(90 * i / bands), radius * sin(90 * i / bands)) for i in range(bands + 1)]
    return lathe(profile, colour, sides).smoothed(100)


def cone(radius, height, colour, sides=5):
    return lathe([(radius, 0), (0, height)], colour, sides)


def post(radius, height, colour, sides=6, top=None):
    """A cylinder standing on the origin, open underneath."""
    return lathe([(radius, 0), (radius, height), (0, height)], [colour, top or colour], sides).smoothed()


def box(width, height, depth, colour, bevel=0.0, taper=1.0):
    """A box standing on the origin. Its top edges are bevelled and catch a highlight."""
    def ring(scale, inset, y):
        x, z = width * scale / 2 - inset, depth * scale / 2 - inset
        return [(x, y, z), (x, y, -z), (-x, y, -z), (-x, y, z)]

    rings = [ring(1, 0, 0), ring(taper, 0, height - bevel), ring(taper, bevel, height)]
    return loft(rings, [colour, lighter(colour, 0.22)]) + face(rings[-1], colour) + face(rings[0][::-1], colour)


def tube(path, colour, sides=5):
    """A limb, horn or branch through (x, y, z, radius) points."""
    points = [point[:3] for point in path]
    rings, across = [], (0.8, 0.01, 0.6)
    for i, (*centre, radius) in enumerate(path):
        along = unit(subtract(points[min(i + 1, len(path) - 1)], points[max(i - 1, 0)]))
        ahead = unit(cross(across, along))
        across = cross(along, ahead)
        rings.append([add(centre, add(times(across, x), times(ahead, z))) for x, _, z in circle(radius, 0, sides)])
    return loft(rings, colour).smoothed(100)


def oval(width, height=None, sides=8):
    """An outline with these two radii."""
    return [(width * sin(360 * j / sides), (height or width) * cos(360 * j / sides)) for j in range(sides)]


def star(outer, inner, points=5):
    return [((inner if j % 2 else outer) * sin(180 * j / points), (inner if j % 2 else outer) * cos(180 * j / points))
            for j in range(2 * points)]


def decal(outline, colour, bulge=0.0, centre=None):
    """A one-sided outline facing +z: a fan about its middle, which may bulge and have a colour of its own."""
    if sum(a[0] * b[1] - a[1] * b[0] for a, b in zip(outline, outline[1:] + outline[:1])) < 0:
        outline = outline[::-1]
    points = [(x, y, 0) for x, y in outline]
    if len(points) <= 4 and not bulge and centre is None:
        return face(points, colour)
    middle = (*(sum(axis) / len(outline) for axis in zip(*outline)), bulge)
    return join(face([middle, points[j - 1], points[j]], [centre or colour, colour, colour])
                for j in range(len(points)))


def blade(outline, thickness, colour, centre=None):
    """A two-sided outline in the xy plane, thickest in the middle: a blade, leaf, ear or wing."""
    front = decal(outline, colour, thickness / 2, centre)
    return front + front.scaled(1, 1, -1)


def patch(outline, colour, centre=None):
    """An outline lying on the ground."""
    return decal(outline, colour, centre=centre).turned(x=-90)


def blob(radius, seed, sides=9, roughness=0.2):
    """An uneven round outline."""
    chance = random.Random(seed)
    reaches = [1 + chance.uniform(-roughness, roughness) for _ in range(sides)]
    return [(x * reach, y * reach) for (x, y), reach in zip(oval(radius, sides=sides), reaches)]


def roughened(shape, amount, seed):
    """Shifts each corner at random, keeping the surface closed."""
    chance = random.Random(seed)
    shifts = defaultdict(lambda: [chance.uniform(-amount, amount) for _ in range(3)])
    return shape.warped(lambda point: add(point, shifts[tuple(round(p, 4) for p in point)]))


def boulder(radius, colour, seed, sides=6):
    """A faceted rock, sunk a little into the ground."""
    rock = lathe([(0.85, -0.15), (1, 0.4), (0.62, 0.92), (0, 1.05)], colour, sides)
    return roughened(rock, 0.11, seed).scaled(radius)


def crystal(radius, height, colour):
    return lathe([(radius * 0.7, 0), (radius, height * 0.7), (0, height)], [colour, lighter(colour, 0.45)], 5)
