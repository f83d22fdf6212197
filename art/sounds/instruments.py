"""The voices that the recipes are played on. Each returns a signal that starts and ends in silence."""

from .synth import (BRASS, ROUND, band_pass, fade, glide, low_pass, mix, noise, note, strike, swell, tone)


def _struck(pitch, seconds, modes):
    """Modes are (multiple of the pitch, level, share of the length)."""
    return mix(*((0, level, strike(tone(seconds * share, pitch * multiple)))
                 for multiple, level, share in modes if pitch * multiple < 7500))


def marimba(pitch, seconds=0.3):
    return _struck(pitch, seconds, ((1, 1, 1), (2, 0.12, 0.6), (4, 0.25, 0.25)))


def bell(pitch, seconds=0.5):
    return _struck(pitch, seconds, ((1, 1, 1), (2, 0.3, 0.7), (3, 0.12, 0.45), (4.2, 0.06, 0.25)))


def knock(pitch, seconds=0.08):
    """Wood or stone, by its pitch."""
    return _struck(pitch, seconds, ((1, 1, 1), (1.58, 0.55, 0.7), (2.71, 0.3, 0.45)))


def horn(pitch, seconds=0.3):
    voices = mix((0, 1, tone(seconds, pitch, BRASS, vibrato=0.004)), (0, 0.3, tone(seconds, pitch * 1.004, BRASS)))
    return fade(low_pass(voices, glide(pitch * 5, pitch * 2.2)), 0.02, seconds * 0.5)


def thump(start, end, seconds):
    """A drum. Its harmonics carry it on a phone's speaker, which has no bass."""
    return strike(tone(seconds, glide(start, end, 3), ROUND))


def bloop(start, end, seconds):
    return strike(tone(seconds, glide(start, end, 2)), 0.006, 3)


def whoosh(rng, start, end, seconds, crest=0.35):
    return swell(low_pass(band_pass(noise(rng, seconds), glide(start, end), 2), 4000), crest)


def burst(rng, start, end, seconds):
    """Noise that darkens as it dies."""
    return strike(low_pass(noise(rng, seconds), glide(start, end, 2)), 0.005, 4)


def scatter(rng, voice, pitches, seconds, pieces):
    """Debris or crackle: strokes at random pitches within a range, growing fainter."""
    return mix(*((seconds * (i + rng.random()) / pieces, 1 - 0.85 * i / pieces, voice(rng.uniform(*pitches)))
                 for i in range(pieces)))


def crackle(pitch):
    return knock(pitch, 0.025)


def run(voice, names, step, seconds):
    """Notes such as "C5 E5 G5", one every `step`; a step of 0 gives a chord."""
    return mix(*((i * step, 1, voice(note(name), seconds)) for i, name in enumerate(names.split())))
