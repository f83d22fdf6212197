"""The list of sounds to make."""

from typing import Callable, NamedTuple


class Recipe(NamedTuple):
    make: Callable  # takes a random.Random, returns the samples
    peak: float  # of full scale; the more often a sound plays, the lower
    loops: bool


RECIPES = {}


def sound(peak, loops=False):
    """Registers a function as the recipe of the file that bears its name."""

    def register(make):
        RECIPES[make.__name__] = Recipe(make, peak, loops)
        return make

    return register
