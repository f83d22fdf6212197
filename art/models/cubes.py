"""The player's cube. The body is near white for a material to tint."""

from .kit import decal, face, loft, mix, oval, rounded_rectangle
from .layout import CUBE_HEIGHT, CUBE_WIDTH
from .palette import INK, WHITE

HALF = CUBE_WIDTH / 2


def _ring(inset, y):
    return rounded_rectangle(CUBE_WIDTH - 2 * inset, CUBE_WIDTH - 2 * inset, 0.27 - inset, y, 3)


def _face():
    """Drawn tall, because the side is seen at a steep angle."""
    eye = decal(oval(0.085, 0.17), INK) + decal(oval(0.035, 0.06, 5), WHITE).at(0.02, 0.06, 0.005)
    smile = decal([(-0.11, 0.06), (0.11, 0.06), (0.08, -0.06), (0, -0.11), (-0.08, -0.06)], INK)
    return (eye.at(0.29, 0.67).paired() + smile.at(y=0.6)).at(z=HALF + 0.005).turned(y=180)


def body():
    rings = [_ring(0.06, 0), _ring(0, 0.12), _ring(0, CUBE_HEIGHT - 0.15), _ring(0.04, CUBE_HEIGHT - 0.04),
             _ring(0.12, CUBE_HEIGHT)]
    sides = loft(rings, WHITE).smoothed().painted(lambda p, c: mix(0xC4C0D0, c, min(1, p[1] / (CUBE_HEIGHT - 0.04))))
    return sides + face(rings[-1], 0xF1F1F1) + _face()


def models():
    yield "cubes/cube", body()
