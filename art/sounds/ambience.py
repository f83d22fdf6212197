"""One quiet loop for each map: a bed of air, with a few distant voices over it."""

import math

from .instruments import bell, bloop, burst, crackle, marimba, run
from .recipe import sound
from .synth import (BRASS, band_pass, glide, in_loop, low_pass, mix, noise, note, reverb, shape, swell, tone, wrap)

LENGTH = 8.0


def _air(rng, pitch, resonance, gusts, depth=0.5):
    """Wind or rumble. A whole number of gusts keeps the loop seamless."""
    bed = in_loop(lambda signal: low_pass(band_pass(signal, pitch, resonance), pitch * 2), noise(rng, LENGTH))
    offset = rng.random()
    return shape(bed, lambda progress: 1 - depth * math.sin(math.pi * (gusts * progress + offset)) ** 2)


def _distant(*layers):
    return wrap(reverb(mix(*layers), 0.4, 0.9), LENGTH)


def _sprinkle(rng, voice, pitches, pieces):
    return _distant(*((LENGTH * (i + rng.random()) / pieces, rng.uniform(0.25, 1), voice(rng.uniform(*pitches)))
                      for i in range(pieces)))


def _repeat(signal, times, step):
    return mix(*((i * step, 1 - 0.4 * i / times, signal) for i in range(times)))


def _bird(start, end, seconds, times):
    chirp = swell(tone(seconds, glide(note(start), note(end), 2), vibrato=0.02, vibrato_rate=38), 0.3)
    return _repeat(chirp, times, seconds * 1.6)


def _frog(pitch):
    voice = low_pass(tone(0.17, glide(pitch, pitch * 1.25), BRASS), 900, 2)
    return _repeat(swell(shape(voice, lambda progress: math.sin(math.pi * 6 * progress) ** 2), 0.3), 2, 0.24)


def _bubble(pitch):
    return bloop(pitch, pitch * 2.2, 30 / pitch)


@sound(peak=0.22, loops=True)
def ambience_meadow(rng):
    birds = _distant((0.7, 1, _bird("C7", "G7", 0.07, 3)), (2.9, 0.55, _bird("E7", "A6", 0.16, 2)),
                     (5.1, 0.75, _bird("D7", "E7", 0.045, 6)), (6.8, 0.35, _bird("A6", "D7", 0.11, 2)))
    return mix((0, 0.8, _air(rng, 420, 0.7, 1)), (0, 0.2, _air(rng, 1800, 0.8, 3, 0.7)), (0, 0.5, birds))


@sound(peak=0.22, loops=True)
def ambience_desert(rng):
    chimes = _distant((1.6, 1, run(marimba, "D5 A4", 0.21, 0.6)), (5.3, 0.7, run(marimba, "E5 D5 G4", 0.16, 0.6)))
    return mix((0, 1, _air(rng, 300, 1, 1, 0.6)), (0, 0.45, _air(rng, note("D5"), 9, 2, 0.85)),
               (0, 0.18, _air(rng, 2400, 1, 2, 0.9)), (0, 0.25, chimes))


@sound(peak=0.22, loops=True)
def ambience_snow(rng):
    icicles = _distant((1.1, 1, run(bell, "E6 A6", 0.3, 1.2)), (4.6, 0.8, run(bell, "C7 G6 D6", 0.24, 1.2)))
    return mix((0, 0.8, _air(rng, 380, 0.8, 2)), (0, 0.5, _air(rng, note("E5"), 16, 1, 0.9)),
               (0, 0.32, _air(rng, note("A5"), 18, 2, 0.9)), (0, 0.25, icicles))


@sound(peak=0.22, loops=True)
def ambience_marsh(rng):
    cricket = _repeat(swell(tone(0.03, note("G7"))), 4, 0.04)
    crickets = _distant(*((i * LENGTH / 11, rng.uniform(0.4, 1), cricket) for i in range(11)))
    return mix((0, 0.6, _air(rng, 260, 0.7, 1, 0.3)), (0, 0.11, crickets),
               (0, 0.55, _sprinkle(rng, _frog, (130, 210), 3)), (0, 0.3, _sprinkle(rng, _bubble, (380, 700), 6)))


@sound(peak=0.26, loops=True)
def ambience_volcano(rng):
    eruption = _distant((3.2, 1, swell(burst(rng, 500, 110, 2.4), 0.1)))
    return mix((0, 1, _air(rng, 95, 1, 2, 0.35)), (0, 0.45, _air(rng, 320, 0.7, 1)), (0, 0.5, eruption),
               (0, 0.4, _sprinkle(rng, _bubble, (120, 260), 9)), (0, 0.14, _sprinkle(rng, crackle, (900, 2200), 26)))
