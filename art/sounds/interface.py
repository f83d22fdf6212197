"""Buttons, rewards and jingles."""

from .instruments import bell, bloop, horn, knock, marimba, run, thump, whoosh
from .recipe import sound
from .synth import HOLLOW, fade, mix, note, reverb, tone


@sound(peak=0.18)
def energy(_):
    return mix((0, 0.7, bloop(note("A5"), note("E6"), 0.07)), (0.04, 0.8, bell(note("E6"), 0.18)))


@sound(peak=0.18)
def no_energy(_):
    def hum(pitch, seconds):
        return fade(tone(seconds, pitch, HOLLOW), 0.012, seconds * 0.6)

    return mix((0, 1, hum(note("E4"), 0.1)), (0.12, 1, hum(note("C4"), 0.18)))


@sound(peak=0.32)
def button(_):
    return mix((0, 1, bloop(note("G4"), note("G5"), 0.06)), (0.015, 0.5, marimba(note("G5"), 0.1)))


@sound(peak=0.28)
def toggle(_):
    return mix((0, 0.7, knock(note("D5"), 0.04)), (0.045, 1, marimba(note("A5"), 0.09)))


@sound(peak=0.24)
def coin(_):
    return mix((0, 0.7, bell(note("G6"), 0.09)), (0.055, 1, bell(note("C7"), 0.26)))


@sound(peak=0.42)
def purchase(rng):
    return reverb(mix((0, 0.5, coin(rng)), (0.04, 1, run(marimba, "C5 E5 G5 C6", 0.055, 0.3)),
                      (0.26, 0.7, run(bell, "C6 E6 G6", 0.012, 0.5))), 0.16, 0.3)


@sound(peak=0.55)
def victory(_):
    return reverb(mix((0, 0.6, run(horn, "G4 C5 E5", 0.13, 0.15)), (0.39, 0.75, run(horn, "C5 G5", 0, 0.28)),
                      (0.68, 0.6, run(horn, "E5 G5", 0.13, 0.14)), (0.94, 1, run(horn, "C4 G4 E5 C6", 0, 1.1)),
                      (0.39, 0.45, thump(190, 98, 0.3)), (0.94, 0.6, thump(200, 65, 0.5)),
                      (1.0, 0.3, run(bell, "C6 D6 E6 G6 A6 C7", 0.07, 0.6))), 0.22, 0.6)


@sound(peak=0.45)
def defeat(_):
    return reverb(mix((0, 0.7, run(horn, "E4 D4 C4", 0.28, 0.32)), (0, 0.45, run(marimba, "E5 D5 C5", 0.28, 0.45)),
                      (0.86, 0.85, run(horn, "A2 E3 A3", 0, 1.0)), (0.86, 0.45, marimba(note("A4"), 0.9))), 0.22, 0.5)


@sound(peak=0.42)
def map_change(rng):
    return reverb(mix((0, 0.45, whoosh(rng, 250, 2200, 0.9, 0.6)),
                      (0.1, 0.8, run(marimba, "C4 E4 G4 A4 C5 D5 E5 G5 A5", 0.065, 0.4)),
                      (0.72, 0.9, run(bell, "C5 G5 C6 E6", 0.02, 0.9))), 0.25, 0.5)
