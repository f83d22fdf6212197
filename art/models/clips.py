"""The five clips of a character, all in place.

A pose maps a joint to its (x, y, z) angles; what it leaves out is at rest. A positive x tips a spine forward and swings
a hanging limb back. "shift" moves the root, and "stretch" makes it taller and thinner, or squashes it below 1.
"""

from dataclasses import dataclass

from .kit import cos, sin, times


@dataclass(frozen=True)
class Clip:
    name: str
    keys: list  # (seconds, pose)

    def resized(self, size):
        return Clip(self.name, [(time, {**pose, "shift": times(pose.get("shift", (0, 0, 0)), size)})
                                for time, pose in self.keys])


@dataclass(frozen=True)
class Gait:
    cycle: float = 0.66  # seconds for two steps
    stride: float = 42  # degrees
    bounce: float = 0.09  # metres
    sway: float = 6  # degrees
    lean: float = 3  # degrees
    off_hand: float = 1  # how freely the left arm swings: a shield is held still


def _loop(name, duration, steps, pose_at):
    return Clip(name, [(duration * i / steps, pose_at(360 * (i % steps) / steps)) for i in range(steps + 1)])


def _idle(gait):
    def pose(phase):
        breath, lag = sin(phase), sin(phase - 60)
        return {"stretch": 1 + 0.035 * breath, "Chest": (-2 * breath, 4 * cos(phase), 0),
                "Head": (-3 * lag, -7 * cos(phase), 3 * lag), "Back": (6 + 6 * lag, 0, 0),
                "ArmL": (0, 0, 6 * lag * gait.off_hand), "ArmR": (0, 0, -6 * lag), "HandR": (5 * lag, 0, 0)}
    return _loop("Idle", gait.cycle * 2, 8, pose)


def _walk(gait):
    def pose(phase):
        swing, lag, hop = sin(phase), sin(phase - 50), abs(sin(phase))
        return {"shift": (0, gait.bounce * hop, 0), "stretch": 0.95 + 0.1 * hop,
                "Hips": (0, 7 * swing, gait.sway * cos(phase)), "Chest": (gait.lean, -16 * swing, 0),
                "Head": (-gait.lean + 4 * cos(2 * phase - 60), 7 * swing, -gait.sway * 0.8 * cos(phase - 40)),
                "LegL": (gait.stride * swing, 0, 0), "LegR": (-gait.stride * swing, 0, 0),
                "ArmL": (-36 * swing * gait.off_hand, 0, 6 * hop * gait.off_hand), "ArmR": (26 * swing, 0, -6 * hop),
                "HandR": (-18 * lag, 0, 0), "Back": (14 + 12 * sin(2 * phase - 70), 10 * lag, 0)}
    return _loop("Walk", gait.cycle, 12, pose)


def _attack(gait):
    """The blow lands exactly half way through."""
    raised = {"shift": (0, 0.08, -0.1), "stretch": 1.12, "Chest": (-16, -28, 0), "Head": (6, 18, 0),
              "ArmR": (-135, 0, -20), "HandR": (85, 0, 0), "ArmL": (-25, 0, 15), "LegL": (-25, 0, 0)}
    swinging = {**raised, "shift": (0, 0.12, 0.08), "Chest": (0, -5, 0), "ArmR": (-120, 0, -10), "HandR": (120, 0, 0)}
    struck = {"shift": (0, 0, 0.26), "stretch": 0.86, "Chest": (22, 26, 0), "Head": (-16, -18, 0),
              "ArmR": (-55, 0, 10), "HandR": (125, 0, -15), "ArmL": (60 * gait.off_hand - 30, 0, 20),
              "LegL": (-20, 0, 0), "LegR": (30, 0, 0), "Back": (18, 0, 0)}
    held = {**struck, "stretch": 0.97, "shift": (0, 0, 0.22), "Back": (4, 0, 0)}
    return Clip("Attack", [(0, {}), (0.15, raised), (0.21, swinging), (0.25, struck), (0.34, held), (0.5, {})])


def _hurt():
    jolt = {"shift": (0, 0.03, -0.12), "stretch": 0.84, "Chest": (-18, 0, 5), "Head": (-14, 12, 0),
            "ArmL": (-25, 0, 35), "ArmR": (-25, 0, -35), "LegL": (-25, 0, 0), "Back": (25, 0, 0)}
    rebound = {"shift": (0, 0, -0.04), "stretch": 1.07, "Chest": (7, 0, -2), "Head": (8, -6, 0)}
    return Clip("Hurt", [(0, {}), (0.06, jolt), (0.18, rebound), (0.3, {})])


def _death():
    """Knocked off its feet, it bounces once and lies on its back."""
    def sprawl(tilt, lift, back, legs, stretch=1.0):
        return {"Root": (tilt, 0, 0), "shift": (0, lift, back), "stretch": stretch, "Head": (12, tilt * -0.35, 0),
                "ArmL": (0, 0, 55), "ArmR": (0, 0, -55), "HandR": (0, 0, 75),
                "LegL": (legs, 0, 22), "LegR": (legs * 0.6, 0, -22), "Back": (-15, 0, 0)}

    return Clip("Death", [(0, {}), (0.07, {"stretch": 0.78, "Head": (-15, 0, 0)}),
                          (0.2, sprawl(-28, 0.5, -0.05, -30, 1.15)), (0.32, sprawl(-62, 0.58, -0.1, -50)),
                          (0.48, sprawl(-90, 0.18, -0.15, -70, 0.9)), (0.6, sprawl(-84, 0.32, -0.2, -45)),
                          (0.72, sprawl(-88, 0.18, -0.22, -25)), (0.9, sprawl(-88, 0.18, -0.22, -5))])


def clips(gait):
    return [_idle(gait), _walk(gait), _attack(gait), _hurt(), _death()]
