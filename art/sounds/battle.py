"""Shots, hits and deaths. These play by the dozen, so they are short and dry."""

from .instruments import bell, bloop, burst, crackle, horn, knock, marimba, run, scatter, thump, whoosh
from .recipe import sound
from .synth import BRASS, HOLLOW, ROUND, glide, low_pass, mix, noise, note, reverb, strike, swell, tone


@sound(peak=0.25)
def arrow(rng):
    string = strike(tone(0.12, glide(560, note("G4"), 5), ROUND))
    return mix((0, 0.8, string), (0.005, 0.7, whoosh(rng, 2600, 1100, 0.16, 0.2)))


@sound(peak=0.4)
def cannon_shot(rng):
    return mix((0, 1, thump(280, 80, 0.28)), (0, 0.6, burst(rng, 2200, 300, 0.2)),
               (0.04, 0.14, whoosh(rng, 600, 1300, 0.25)))


@sound(peak=0.45)
def blast(rng):
    return mix((0, 0.9, thump(170, 50, 0.45)), (0, 1, burst(rng, 2600, 220, 0.6)),
               (0.1, 0.12, scatter(rng, knock, (400, 1000), 0.35, 6)))


@sound(peak=0.32)
def flame(rng):
    roar = swell(low_pass(noise(rng, 0.75), glide(1100, 350), 1.2), 0.15)
    return mix((0, 1, roar), (0, 0.55, whoosh(rng, 350, 1700, 0.3)),
               (0.12, 0.25, scatter(rng, crackle, (900, 2200), 0.55, 11)))


@sound(peak=0.42)
def lightning(rng):
    zap = strike(tone(0.24, glide(1700, 220, 2), HOLLOW, vibrato=0.3, vibrato_rate=70), damping=3)
    return mix((0, 0.55, zap), (0, 0.7, burst(rng, 4500, 900, 0.16)), (0.04, 0.8, burst(rng, 900, 140, 0.7)),
               (0.02, 0.5, thump(150, 55, 0.35)), (0, 0.3, scatter(rng, crackle, (1200, 2600), 0.22, 9)))


@sound(peak=0.32)
def summon(rng):
    spring = swell(tone(0.26, glide(note("G3"), note("G5")), ROUND, vibrato=0.04, vibrato_rate=24), 0.2)
    return reverb(mix((0, 0.6, spring), (0.12, 0.8, run(bell, "G5 C6 E6", 0.055, 0.3))), 0.15, 0.25)


@sound(peak=0.2)
def melee_swing(rng):
    return whoosh(rng, 1700, 450, 0.17, 0.4)


@sound(peak=0.24)
def hit(rng):
    return mix((0, 1, thump(520, 220, 0.08)), (0, 0.5, burst(rng, 3000, 800, 0.05)))


@sound(peak=0.32)
def hit_heavy(rng):
    return mix((0, 1, thump(300, 110, 0.16)), (0, 0.6, burst(rng, 2000, 400, 0.11)), (0, 0.3, knock(330)))


@sound(peak=0.22)
def hit_shield(rng):
    return mix((0, 1, knock(note("A5"), 0.2)), (0, 0.5, thump(400, 220, 0.06)), (0, 0.3, burst(rng, 3500, 1200, 0.03)))


@sound(peak=0.3)
def enemy_death(rng):
    squeak = strike(tone(0.18, glide(note("G5"), note("C4")), ROUND), 0.008, 2.5)
    return mix((0, 0.8, bloop(300, 800, 0.05)), (0.03, 0.8, squeak), (0.02, 0.45, whoosh(rng, 1400, 400, 0.24, 0.15)))


@sound(peak=0.55)
def boss_death(rng):
    groan = swell(low_pass(tone(0.8, glide(note("A3"), note("A2")), BRASS, vibrato=0.05, vibrato_rate=13), 1100), 0.1)
    return reverb(mix((0, 0.7, hit_heavy(rng)), (0.03, 0.55, groan), (0.28, 0.4, blast(rng)), (0.62, 1, blast(rng)),
                      (0.8, 0.35, run(bell, "C5 G5 C6 E6 G6", 0.07, 0.5))))


@sound(peak=0.36)
def wall_hit(rng):
    return mix((0, 1, thump(190, 85, 0.2)), (0, 0.7, knock(260, 0.12)), (0, 0.5, burst(rng, 1800, 400, 0.12)),
               (0.06, 0.16, scatter(rng, knock, (700, 1300), 0.14, 3)))


@sound(peak=0.58)
def wall_fall(rng):
    return reverb(mix((0, 1, thump(150, 45, 0.6)), (0, 0.9, burst(rng, 1900, 130, 1.4)),
                      (0.05, 0.55, scatter(rng, lambda pitch: knock(pitch, 0.15), (150, 420), 0.9, 14)),
                      (0.2, 0.22, scatter(rng, knock, (500, 1300), 1.1, 18)), (0.38, 0.6, thump(130, 50, 0.4))))


@sound(peak=0.2)
def slide(rng):
    return mix((0, 0.8, whoosh(rng, 450, 1300, 0.14, 0.45)), (0.095, 0.7, knock(note("E4"), 0.07)))


@sound(peak=0.4)
def merge(_):
    return reverb(mix((0, 0.9, bloop(note("C4"), note("C5"), 0.09)), (0.03, 1, run(marimba, "G5 C6", 0.06, 0.3)),
                      (0.1, 0.2, bell(note("G6"), 0.3))), 0.12, 0.25)


@sound(peak=0.24)
def cube_spawn(_):
    return mix((0, 1, bloop(note("E4"), note("E5"), 0.09)), (0.035, 0.35, marimba(note("E5"), 0.13)))


@sound(peak=0.48)
def level_start(_):
    return reverb(mix((0, 0.6, run(horn, "G4 G4", 0.13, 0.12)), (0.26, 0.9, run(horn, "G4 C5 E5", 0, 0.55)),
                      (0, 0.4, thump(190, 98, 0.2)), (0.26, 0.7, thump(200, 65, 0.4))))
