"""The skeleton that all characters share, and a character made of rigid pieces bound to it."""

from dataclasses import dataclass

from .kit import Shape, join, times

# Each joint's parent, parents first. The left side is +x. "Back" swings capes, wings and tails.
PARENTS = {
    "Root": None, "Hips": "Root", "Chest": "Hips", "Head": "Chest", "Back": "Chest",
    "ArmL": "Chest", "HandL": "ArmL", "ArmR": "Chest", "HandR": "ArmR", "LegL": "Hips", "LegR": "Hips",
}


@dataclass(frozen=True)
class Build:
    """A body's proportions, as places in model space. Sided ones are given for the left."""

    hip: tuple
    shoulder: tuple
    hand: tuple
    neck: tuple
    girth: float  # the torso's radius

    def joints(self):
        places = {"Root": (0, 0, 0), "Hips": (0, self.hip[1], 0), "Chest": (0, self.hip[1] + 0.05, 0),
                  "Head": self.neck, "Back": (0, self.shoulder[1], -self.girth * 0.7)}
        for name, (x, y, z) in (("Arm", self.shoulder), ("Hand", self.hand), ("Leg", self.hip)):
            places[name + "L"], places[name + "R"] = (x, y, z), (-x, y, z)
        return places


@dataclass(frozen=True)
class Character:
    shape: Shape
    joints: dict  # places in model space; no joint is rotated at rest
    clips: list


class Figure:
    """A character being put together."""

    def __init__(self, build):
        self.build = build
        self._joints = build.joints()
        self._pieces = []

    def wear(self, joint, shape):
        """Adds a shape that was modelled about the joint."""
        self.add(joint, shape.at(*self._joints[joint]))

    def wear_pair(self, limb, left):
        self.wear(limb + "L", left)
        self.wear(limb + "R", left.mirrored())

    def add(self, joint, shape):
        """Adds a shape that is already in model space."""
        self._pieces.append(shape.bound(joint))

    def finish(self, size, clips):
        shape = join(self._pieces).shaded(0.22, 0.05).scaled(size)
        joints = {name: times(place, size) for name, place in self._joints.items()}
        return Character(shape, joints, [clip.resized(size) for clip in clips])
