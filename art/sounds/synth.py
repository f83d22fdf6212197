"""Oscillators, filters and envelopes.

A signal is a list of floats at RATE. Times are seconds and frequencies hertz. A `curve` argument is a
number, or a function of the signal's progress from 0 to 1.
"""

import math

RATE = 22050

# Harmonics and overtones as (multiple of the pitch, level).
SINE = ((1, 1.0),)
ROUND = ((1, 1.0), (2, 0.4), (3, 0.15))
HOLLOW = ((1, 1.0), (3, 0.25), (5, 0.07))
BRASS = ((1, 1.0), (2, 0.65), (3, 0.42), (4, 0.24), (5, 0.12), (6, 0.05))

_SEMITONES = {"C": -9, "D": -7, "E": -5, "G": -2, "A": 0}
_HIGHEST_PARTIAL = 0.42 * RATE


def note(name):
    """The frequency of a pentatonic note such as "G5"."""
    return 440 * 2 ** (_SEMITONES[name[0]] / 12 + int(name[1:]) - 4)


def count(seconds):
    return round(seconds * RATE)


def glide(start, end, speed=1):
    """A curve that moves evenly in pitch; a speed above 1 does most of the moving early."""
    return lambda progress: start * (end / start) ** (1 - (1 - progress) ** speed)


def _sample(curve, length):
    return [curve(i / length) for i in range(length)] if callable(curve) else [curve] * length


def tone(seconds, curve, partials=SINE, vibrato=0.0, vibrato_rate=6.0):
    """A pitched signal. Partials that would alias are left out."""
    pitches = _sample(curve, count(seconds))
    highest = max(pitches)
    partials = [partial for partial in partials if partial[0] * highest < _HIGHEST_PARTIAL]
    signal, phase = [], 0.0
    for i, pitch in enumerate(pitches):
        signal.append(sum(level * math.sin(multiple * phase) for multiple, level in partials))
        phase += math.tau * pitch / RATE * (1 + vibrato * math.sin(math.tau * vibrato_rate * i / RATE))
    return signal


def noise(rng, seconds):
    return [rng.uniform(-1, 1) for _ in range(count(seconds))]


def _state_variable_filter(signal, curve, resonance):
    """Yields (low, band) pairs. The trapezoidal form stays stable however fast the cutoff moves."""
    band_state = low_state = 0.0
    for value, cutoff in zip(signal, _sample(curve, len(signal))):
        gain = math.tan(math.pi * cutoff / RATE)
        band = (band_state + gain * (value - low_state)) / (1 + gain * (gain + 1 / resonance))
        low = low_state + gain * band
        band_state, low_state = 2 * band - band_state, 2 * low - low_state
        yield low, band


def low_pass(signal, curve, resonance=0.7):
    return [low for low, _ in _state_variable_filter(signal, curve, resonance)]


def band_pass(signal, curve, resonance=1.0):
    return [band for _, band in _state_variable_filter(signal, curve, resonance)]


def high_pass(signal, curve, resonance=0.7):
    filtered = _state_variable_filter(signal, curve, resonance)
    return [value - low - band / resonance for value, (low, band) in zip(signal, filtered)]


def shape(signal, curve):
    return [value * level for value, level in zip(signal, _sample(curve, len(signal)))]


def fade(signal, attack, release):
    """Eases a signal in from silence and out to it."""

    def ease(position, length):
        return math.sin(math.pi / 2 * position / length) ** 2 if position < length else 1.0

    rise, fall, last = count(attack), count(release), len(signal) - 1
    return [value * ease(i, rise) * ease(last - i, fall) for i, value in enumerate(signal)]


def strike(signal, attack=0.004, damping=5.0):
    """The envelope of something hit: a soft attack, then a decay by e^-damping over the signal."""
    return fade(shape(signal, lambda progress: math.exp(-damping * progress)), attack, len(signal) / RATE / 5)


def swell(signal, crest=0.5):
    """Rises until the given share of the signal, then falls."""
    seconds = len(signal) / RATE
    return fade(signal, seconds * crest, seconds * (1 - crest))


def normalise(signal, peak=1.0):
    return shape(signal, peak / max(map(abs, signal)))


def mix(*layers):
    """Sums layers given as (start, peak, signal)."""
    total = [0.0] * max(count(start) + len(signal) for start, _, signal in layers)
    for start, peak, signal in layers:
        for i, value in enumerate(normalise(signal, peak), count(start)):
            total[i] += value
    return total


def reverb(signal, amount=0.2, tail=0.4):
    """Adds a small, dull room that dies away within `tail`."""
    dry = signal + [0.0] * count(tail)
    source = low_pass(dry, 3200)
    wet = [0.0] * len(dry)
    for delay in (557, 683, 811, 941, 1087):
        feedback = 0.002 ** (delay / count(tail))
        line = source[:]
        for i in range(delay, len(line)):
            wet[i] += line[i - delay]
            line[i] += line[i - delay] * feedback
    for delay in (113, 37):  # All-passes smear the separate echoes.
        line = [0.0] * delay
        for i, value in enumerate(wet):
            line.append(value + 0.6 * line[i])
            wet[i] = line[i] - 0.6 * line[-1]
    return mix((0, 1, dry), (0, amount, wet))


def wrap(signal, seconds):
    """Folds whatever lies beyond `seconds` back onto the start, as it would sound in a loop."""
    loop = [0.0] * count(seconds)
    for i, value in enumerate(signal):
        loop[i % len(loop)] += value
    return loop


def in_loop(process, loop):
    """Runs a filter of fixed cutoff over a loop, settled on the loop's end so that no seam appears."""
    lead = count(0.5)
    return process(loop[-lead:] + loop)[lead:]
