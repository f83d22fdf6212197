"""Turns a recipe's signal into a file, and refuses one that would click."""

import math
import struct
import wave

from .synth import RATE, count, fade, high_pass, in_loop, normalise

FULL_SCALE = 32767
MAX_OFFSET = 0.001  # of full scale
SILENCE = 0.002  # of the peak


def _remove_rumble(signal):
    return high_pass(signal, 35)


def _trim(signal):
    floor = SILENCE * max(map(abs, signal))
    last = max(i for i, value in enumerate(signal) if abs(value) > floor)
    return signal[:last + 1]


def finish(signal, peak, loops):
    """Returns 16-bit samples at the given peak, with no offset."""
    if loops:
        signal = in_loop(_remove_rumble, signal)
    else:
        signal = fade(_trim(_remove_rumble(signal)), 0.001, 0.01)
    return [round(value * FULL_SCALE) for value in normalise(signal, peak)]


def _rms(values):
    return math.sqrt(sum(value * value for value in values) / len(values))


def check(name, samples, loops):
    if abs(sum(samples)) / len(samples) > MAX_OFFSET * FULL_SCALE:
        raise ValueError(f"{name} has a DC offset")
    if loops:
        # The step across the seam must be no different from the steps around it.
        around = samples[-count(0.02):] + samples[:count(0.02)]
        if abs(samples[0] - samples[-1]) > 3 * _rms([b - a for a, b in zip(around, around[1:])]):
            raise ValueError(f"{name} clicks where it loops")
    elif samples[0] or samples[-1]:
        raise ValueError(f"{name} does not start and end in silence")


def describe(samples):
    peak, rms = (20 * math.log10(level / FULL_SCALE) for level in (max(map(abs, samples)), _rms(samples)))
    return f"{len(samples) / RATE:5.2f} s  peak {peak:5.1f} dB  rms {rms:5.1f} dB"


def write(path, samples):
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(struct.pack(f"<{len(samples)}h", *samples))
