"""Shots and pickups. Those that fly are centred on the origin and point along +z."""

import random

from .kit import ball, blade, blob, darker, decal, join, lathe, lighter, patch, post, star, tube
from .palette import ALLY_BLUE, CUT_WOOD, DARK_WOOD, EMBER, FLAME, GOLD, IRON, STEEL, WHITE


def arrow():
    head = blade([(0, 0.2), (0.16, 0.15), (0, 0.55), (-0.16, 0.15)], 0.12, STEEL, WHITE)
    vane = blade([(0, -0.45), (0.16, -0.58), (0.16, -0.34), (0, -0.18)], 0.03, ALLY_BLUE)
    return (post(0.04, 0.72, DARK_WOOD, 4).at(y=-0.48) + head + vane.around(4)).turned(x=90)


def cannon_ball():
    fuse = tube([(0, 0.3, 0, 0.03), (0.06, 0.46, 0, 0.025)], CUT_WOOD, 4)
    spark = ball(0.07, EMBER, 4, 2).glowing().at(0.07, 0.48, 0)
    cap = post(0.09, 0.08, IRON).at(y=0.26)
    return ball(0.3, 0x3A3852, 10, 6).shaded(0.5, 0.2) + (cap + fuse + spark).turned(x=-35)


def flame(radius, height):
    """Stands on the origin."""
    tongue = tube([(0, 0, 0, 0.6), (0, 0.6, 0, 1), (0.2, 1.5, 0, 0.6), (-0.15, 2.6, 0, 0)], FLAME)
    return tongue.painted(lambda p, c: EMBER if p[1] < 1 else c).scaled(radius, height / 2.6, radius).glowing()


def fire_pot():
    clay = 0xC9602E
    profile = [(0, -0.28), (0.18, -0.26), (0.3, -0.06), (0.29, 0.06), (0.15, 0.2), (0.2, 0.28), (0, 0.26)]
    pot = lathe(profile, [clay, clay, GOLD, clay, lighter(clay, 0.25), DARK_WOOD]).smoothed()
    return pot.shaded() + flame(0.16, 0.5).at(y=0.25)


def lightning_bolt():
    """Strikes the origin from 5 m up."""
    def fork(points):
        core = tube([(x, y, 0, radius * 0.5) for x, y, radius in points], WHITE, 4).at(0, 0.1, -0.14)
        return tube([(x, y, 0, radius) for x, y, radius in points], 0xFFE23D, 4) + core

    main = fork([(0, 0, 0), (0.3, 1.2, 0.14), (-0.3, 1.6, 0.19), (0.4, 2.9, 0.22), (-0.3, 3.4, 0.25), (0.2, 5, 0.1)])
    return (main + fork([(-0.9, 1.7, 0), (-0.85, 2.6, 0.08), (-0.3, 3.4, 0.13)])).glowing()


def burning_patch():
    """Its radius is 1."""
    chance = random.Random(4)
    layers = ((1, 0x5A2420, 0x5A2420), (0.88, 0xE5401E, FLAME), (0.55, 0xFF9A24, EMBER))
    bed = join(patch(blob(radius, i, 14, 0.08), rim, centre).at(y=0.04 + 0.012 * i)
               for i, (radius, rim, centre) in enumerate(layers))
    flames = join(flame(0.14, chance.uniform(0.45, 0.75)).at(z=chance.uniform(0.5, 0.7)).turned(y=72 * i)
                  for i in range(5))
    return bed.glowing() + flames + flame(0.2, 0.9)


def coin():
    """Stands on edge, with a star on each side."""
    side = lathe([(0.3, 0), (0.3, 0.04), (0.23, 0.06), (0.21, 0.03), (0, 0.03)],
                 [darker(GOLD, 0.2), lighter(GOLD, 0.3), darker(GOLD, 0.3), 0xF5A81C], 10).turned(x=90)
    side += decal(star(0.17, 0.08), lighter(GOLD, 0.45), 0.04).at(z=0.035)
    return side + side.turned(y=180)


def models():
    for make in (arrow, cannon_ball, fire_pot, lightning_bolt, burning_patch, coin):
        yield f"projectiles/{make.__name__}", make()
