"""The game's sounds: a small synthesis kit, and one recipe for each file.

Everything pitched is in C major pentatonic, so whatever overlaps in a battle stays consonant.
"""

from . import ambience, battle, interface  # Importing them registers their recipes.
from .recipe import RECIPES

__all__ = ["RECIPES"]
