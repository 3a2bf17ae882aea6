"""The game's sound effects and jingles, one small generator each.

Every effect is built from arcade parts: pulse, triangle and saw waves,
pitch slides, stepped noise, envelopes, a resonant filter and now and then a
short echo. Each generator gets its own fixed-seed random source, so the
files come out the same on every run.

The three looping effects (fire trail, safe floor, UFO) are built on exact
whole periods of their loop: every frequency is a whole number of cycles per
loop, noise is shaped in the frequency domain over the loop itself, and
grains that run past the end wrap round to the start. Their last sample
therefore leads into their first as smoothly as any two neighbours.
"""

import os
import zlib

import numpy as np

from synth import (SR, adsr, crush, decay, echo, exp_ramp, fade, held_noise, midi_hz,
                   noise, onepole_hp, onepole_lp, phase, place, pulse, ramp, samples,
                   saw, sine, softclip, spectral, svf, times, triangle, write_wav)

# Loudness targets. Every effect is scaled so that its loudest 50 ms reach
# LOUDNESS (RMS) unless its peak would pass PEAK first; so a click and a
# roar end up equally loud, and nothing clips.
PEAK = 0.89       # -1 dBFS
LOUDNESS = 0.20   # about -14 dBFS over the loudest 50 ms


def _rng(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def _loop_grains(n, count, length, rng, hp=2500.0):
    """Short noise pops scattered round a loop, wrapping past its end."""
    out = np.zeros(n)
    g = samples(length)
    for _ in range(count):
        at = int(rng.integers(0, n))
        grain = noise(g, rng) * decay(g, length / 4.0) * rng.uniform(0.3, 1.0)
        idx = (at + np.arange(g)) % n
        out[idx] += grain
    return spectral(out, lo=hp, circular=True)


def _harmonics(ph, amps):
    """Additive wave on a running phase: exact periods for the loops."""
    out = np.zeros(len(ph))
    for k, a in enumerate(amps, start=1):
        if a:
            out += a * np.sin(2.0 * np.pi * k * ph)
    return out


def _blip(freq, dur, duty=0.25, tau=0.05, bright=6000.0, drop=0.0):
    """The menu family's voice: a soft pulse over a triangle, quick decay."""
    n = samples(dur)
    f = freq * (1.0 - drop * (1.0 - decay(n, 0.02)))
    ph = phase(f)
    x = 0.55 * pulse(ph, f, duty) + 0.6 * triangle(ph)
    x *= adsr(n, 0.002, 0.0, 1.0, 0.01) * decay(n, tau)
    return svf(x, bright, 0.7)


def _bell(freq, dur, tau=0.25, ratio=3.5, index=1.8):
    """Two-operator FM bell; the index falls with the note so it mellows."""
    n = samples(dur)
    t = times(n)
    env = decay(n, tau) * adsr(n, 0.001, 0.0, 1.0, 0.02)
    mod = index * decay(n, tau * 0.5) * np.sin(2 * np.pi * freq * ratio * t)
    return env * np.sin(2 * np.pi * freq * t + mod)


def _lead(freq, dur, duty=0.5, vib=0.0, cutoff=3500.0, release=0.04, bend=0.0):
    """Chip lead: pulse through a gentle low-pass, optional late vibrato."""
    n = samples(dur)
    t = times(n)
    f = np.full(n, float(freq))
    if vib:
        depth = vib * np.clip((t - 0.12) / 0.2, 0.0, 1.0)
        f *= 1.0 + depth * np.sin(2 * np.pi * 5.5 * t)
    if bend:
        f *= 2.0 ** (bend * np.clip((t - dur * 0.45) / (dur * 0.55), 0, 1) ** 2 / 12.0)
    ph = phase(f)
    x = 0.6 * pulse(ph, f, duty) + 0.4 * triangle(ph)
    x *= adsr(n, 0.004, 0.08, 0.75, release)
    return svf(x, cutoff, 0.8)


# ---------------------------------------------------------------- the bat

def snd_PlayerHitBall(rng):
    # A bright "tink": a high pulse that snaps into pitch over a warm body.
    n = samples(0.16)
    f = 1318.5 * (1.0 + 0.25 * decay(n, 0.006))
    ph = phase(f)
    top = pulse(ph, f, 0.25) * decay(n, 0.035)
    body = triangle(phase(659.25, n)) * decay(n, 0.06)
    ring = sine(phase(2637.0, n)) * decay(n, 0.02) * 0.4
    click = onepole_hp(noise(n, rng), 3000.0) * decay(n, 0.0015)
    x = 0.5 * top + 0.7 * body + ring + 0.6 * click
    return fade(svf(x, 9000.0, 0.7), 0.0, 0.01)


def snd_PlayerBullet(rng):
    # "Pew": a square falling fast through two octaves.
    n = samples(0.17)
    f = 260.0 + 1700.0 * decay(n, 0.035)
    x = pulse(phase(f), f, 0.5) * decay(n, 0.06)
    x += 0.3 * noise(n, rng) * decay(n, 0.004)
    return fade(svf(x, 7000.0, 0.9), 0.0, 0.01)


def snd_PlayerEnlarge(rng):
    # A rubbery stretch: a rising wobble whose pulse width opens as it grows.
    n = samples(0.52)
    t = times(n)
    f = exp_ramp(n, 170.0, 700.0) * (1.0 + 0.035 * np.sin(2 * np.pi * 13.0 * t))
    duty = 0.12 + 0.35 * t / t[-1]
    ph = phase(f)
    x = 0.6 * pulse(ph, f, duty) + 0.5 * triangle(phase(f * 1.5))
    x *= adsr(n, 0.01, 0.1, 0.8, 0.12)
    x = svf(x, exp_ramp(n, 900.0, 5000.0), 2.0)
    return fade(x, 0.0, 0.02)


def snd_PlayerTransfGun(rng):
    # The bat turns into a cannon: a rising fiery whoosh, then "ka-chunk".
    n = samples(0.62)
    t = times(n)
    env = np.sin(np.pi * np.clip(t / 0.45, 0, 1)) ** 1.5
    whoosh = svf(noise(n, rng), exp_ramp(n, 300.0, 4500.0), 2.5, "bp") * env
    up = np.zeros(n)
    for i, m in enumerate((60, 67, 72, 79)):
        a = samples(0.05 + 0.07 * i)
        note = _blip(midi_hz(m), 0.09, duty=0.5, tau=0.06, bright=4500.0)
        up[a:a + len(note)] += note[: n - a]
    clank = np.zeros(n)
    for at, f in ((0.44, 1800.0), (0.52, 1200.0)):
        g = samples(0.06)
        a = samples(at)
        hit = svf(noise(g, rng), f, 3.0, "bp") * decay(g, 0.012)
        hit += 0.8 * sine(phase(f * 0.1, g)) * decay(g, 0.02)
        clank[a:a + g] += hit[: n - a]
    x = 1.2 * whoosh + 0.35 * up + 1.0 * clank
    return fade(x, 0.0, 0.02)


# ---------------------------------------------------------------- bricks

def snd_BrickBreak(rng):
    # Crunch: stepped noise falling through a resonant band, a dropping
    # square underneath and a few crumbs falling after.
    n = samples(0.3)
    grit = held_noise(n, exp_ramp(n, 9000.0, 1800.0), rng)
    body = svf(grit, exp_ramp(n, 3200.0, 500.0), 1.6, "bp") * decay(n, 0.06)
    f = 240.0 * exp_ramp(n, 1.0, 0.45)
    thud = pulse(phase(f), f, 0.5) * decay(n, 0.035)
    crumbs = np.zeros(n)
    for at in (0.045, 0.085, 0.13, 0.17):
        g = samples(0.025)
        a = samples(at + rng.uniform(-0.008, 0.008))
        c = held_noise(g, 5000.0, rng) * decay(g, 0.006) * rng.uniform(0.4, 0.8)
        crumbs[a:a + g] += c
    crumbs = svf(crumbs, 2500.0, 1.2, "bp")
    x = 1.3 * body + 0.35 * thud + 0.8 * crumbs
    return fade(crush(softclip(x, 1.5), 20), 0.0, 0.02)


def snd_BrickBomb(rng):
    # Boom: a sub-bass drop, a crack on top and a rumble that closes down.
    n = samples(1.0)
    t = times(n)
    f = 38.0 + 120.0 * decay(n, 0.07)
    sub = sine(phase(f)) * decay(n, 0.35)
    rumble = svf(noise(n, rng), exp_ramp(n, 5000.0, 120.0), 0.9) * decay(n, 0.3)
    rumble *= 1.0 - np.exp(-t / 0.002)
    crack = onepole_hp(noise(n, rng), 1500.0) * decay(n, 0.012)
    x = 1.0 * sub + 1.2 * rumble + 0.7 * crack
    x = softclip(x * 1.6, 1.0)
    x = echo(x, 0.09, 0.18, 2, tail=False)
    return fade(x, 0.0, 0.1)


def snd_BrickElectric(rng):
    # Crackle: a buzzing arc that jumps in pitch and flickers, with sparks.
    n = samples(0.56)
    f = 95.0 + 90.0 * (held_noise(n, 45.0, rng) * 0.5 + 0.5)
    buzz = saw(phase(f), f)
    buzz = svf(buzz, 1700.0, 2.5, "bp") + 0.3 * svf(buzz, 5000.0, 1.0, "bp")
    gate = (held_noise(n, 38.0, rng) > -0.45).astype(float)
    gate = onepole_lp(gate, 300.0)
    sparks = np.zeros(n)
    count = 60
    for _ in range(count):
        at = int(n * rng.uniform(0.0, 1.0) ** 1.6)
        g = samples(0.002)
        sparks[at:at + g] += noise(min(g, n - at), rng) * rng.uniform(0.4, 1.0)
    sparks = onepole_hp(sparks, 3000.0)
    env = adsr(n, 0.003, 0.1, 0.8, 0.0) * decay(n, 0.25)
    x = (1.1 * buzz * gate + 1.4 * sparks) * env
    return fade(softclip(x, 1.3), 0.0, 0.03)


def snd_ScorePointIncrease(rng):
    # A small, pleasant coin tick: it is heard a lot, so it stays soft.
    a = _blip(1975.5, 0.03, duty=0.5, tau=0.03, bright=7000.0)
    b = _blip(2637.0, 0.07, duty=0.5, tau=0.025, bright=7000.0)
    return fade(place([(0.0, 0.8 * a), (0.025, b)]), 0.0, 0.01)


# ---------------------------------------------------------------- bonuses

def snd_BonusCollect(rng):
    # Sparkle: a fast rising bell arpeggio with glints above it.
    parts = []
    for i, m in enumerate((84, 88, 91, 96, 100)):
        parts.append((0.035 * i, _bell(midi_hz(m), 0.3, tau=0.09, ratio=2.0, index=1.0)
                      * (0.7 + 0.06 * i)))
    x = place(parts, samples(0.48))
    glints = np.zeros(len(x))
    for _ in range(14):
        g = samples(0.03)
        a = int(rng.integers(samples(0.03), len(x) - g))
        glints[a:a + g] += (sine(phase(rng.uniform(5000.0, 8000.0), g)) * decay(g, 0.006)
                            * rng.uniform(0.1, 0.3))
    x = echo(x + glints, 0.07, 0.3, 3, tail=False)
    return fade(x, 0.0, 0.05)


def snd_BonusCollectLive(rng):
    # Extra life: a little brass-like fanfare, rising, then a held chord.
    parts = []
    run = ((67, 0.0, 0.09), (72, 0.09, 0.09), (76, 0.18, 0.09), (79, 0.27, 0.62))
    for m, at, dur in run:
        parts.append((at, _lead(midi_hz(m), dur, duty=0.3, vib=0.012 if dur > 0.3 else 0.0,
                                cutoff=4000.0, release=0.12)))
    parts.append((0.27, 0.7 * _lead(midi_hz(76), 0.62, duty=0.4, vib=0.01, cutoff=3000.0,
                                    release=0.12)))
    parts.append((0.27, 0.6 * _lead(midi_hz(72), 0.62, duty=0.5, vib=0.008, cutoff=2500.0,
                                    release=0.12)))
    for m, at in ((48, 0.0), (55, 0.18), (60, 0.27)):
        n = samples(0.62 if m == 60 else 0.2)
        parts.append((at, 0.7 * triangle(phase(midi_hz(m), n)) * adsr(n, 0.005, 0.1, 0.7, 0.1)))
    sparkle = [(0.27 + 0.05 * i, 0.25 * _bell(midi_hz(m), 0.25, tau=0.07, ratio=2.0, index=0.8))
               for i, m in enumerate((91, 96, 100, 103))]
    x = place(parts + sparkle)
    x = echo(x, 0.11, 0.22, 2, tail=False)
    return fade(x, 0.0, 0.08)


def snd_BonusFireBall(rng):
    # Fire trail (looped): a breathy roar that flutters, with popping embers.
    n = SR * 2
    t = times(n)
    roar = spectral(noise(n, rng), lo=90.0, hi=1100.0, order=2, circular=True)
    hiss = spectral(noise(n, rng), lo=2500.0, hi=7000.0, order=2, circular=True)
    # Flutter from whole cycles per loop so it joins up.
    flutter = 1.0 + 0.25 * np.sin(2 * np.pi * 3.0 * t) + 0.15 * np.sin(2 * np.pi * 7.5 * t + 1.0)
    flutter += 0.1 * np.sin(2 * np.pi * 11.0 * t + 2.0)
    embers = _loop_grains(n, 36, 0.012, rng, hp=1800.0)
    x = 2.2 * roar * flutter + 0.25 * hiss * flutter + 1.2 * embers
    return x


def snd_BonusElectricSafe(rng):
    # Safe floor (looped): a steady electric hum with a little sizzle.
    n = SR  # one second: 100 Hz fits exactly 100 periods
    t = times(n)
    ph = 100.0 * t
    amps = [1.0 / k if k % 2 else 0.35 / k for k in range(1, 40)]
    hum = _harmonics(ph, amps)
    hum = spectral(hum, lo=150.0, hi=2500.0, order=1, circular=True)
    wobble = 1.0 + 0.2 * np.sin(2 * np.pi * 4.0 * t) + 0.1 * np.sin(2 * np.pi * 9.0 * t)
    sizzle = spectral(noise(n, rng), lo=4000.0, hi=9000.0, circular=True)
    sizzle *= 0.5 + 0.5 * np.sin(2 * np.pi * 100.0 * t) ** 2
    sparks = _loop_grains(n, 10, 0.004, rng, hp=3500.0)
    return hum * wobble + 0.25 * sizzle + 0.9 * sparks


# ---------------------------------------------------------------- robots

def snd_EnemyRobotApproach(rng):
    # A rotor spinning up: whirring saw and whine rising, chopped by blades.
    n = samples(1.3)
    t = times(n)
    f = exp_ramp(n, 70.0, 260.0)
    blades = phase(exp_ramp(n, 18.0, 46.0))
    chop = 0.65 + 0.35 * np.sin(2 * np.pi * blades)
    motor = svf(saw(phase(f), f), f * 3.0, 3.0, "bp")
    whine = 0.35 * sine(phase(f * 6.0))
    whir = svf(noise(n, rng), exp_ramp(n, 700.0, 2600.0), 2.0, "bp") * chop
    env = np.clip(t / 0.35, 0, 1) * adsr(n, 0.0, 0.0, 1.0, 0.22)
    x = (1.0 * motor * chop + whine + 0.9 * whir) * env
    return fade(x, 0.0, 0.02)


def _clank(rng, partials, thump, dur=0.3):
    n = samples(dur)
    x = np.zeros(n)
    for f, tau, a in partials:
        x += a * sine(phase(f * (1.0 + 0.004 * rng.standard_normal()), n)) * decay(n, tau)
    x += 0.6 * onepole_hp(noise(n, rng), 2000.0) * decay(n, 0.004)
    ft = thump * (0.55 + 0.45 * decay(n, 0.03))
    x += 0.8 * sine(phase(ft)) * decay(n, 0.045)
    return x


def snd_EnemyRobotGetHit1(rng):
    # A bright metal clank.
    x = _clank(rng, ((520.0, 0.14, 0.6), (1310.0, 0.08, 0.5), (2150.0, 0.05, 0.35),
                     (3470.0, 0.03, 0.25)), 170.0)
    return fade(x, 0.0, 0.03)


def snd_EnemyRobotGetHit2(rng):
    # A lower, duller bonk with a short electric buzz: hurt circuitry.
    x = _clank(rng, ((390.0, 0.12, 0.6), (1020.0, 0.07, 0.45), (1730.0, 0.045, 0.3),
                     (2890.0, 0.025, 0.2)), 130.0)
    n = samples(0.09)
    f = 150.0 * exp_ramp(n, 1.0, 0.7)
    bz = svf(pulse(phase(f), f, 0.3), 2000.0, 1.5) * decay(n, 0.04)
    a = samples(0.02)
    x[a:a + n] += 0.5 * bz
    return fade(x, 0.0, 0.03)


def _explosion(rng, dur, sub_from, sub_to, tau, grit_time):
    n = samples(dur)
    t = times(n)
    f = sub_to + (sub_from - sub_to) * decay(n, 0.06)
    sub = sine(phase(f)) * decay(n, tau * 0.6)
    body = svf(noise(n, rng), exp_ramp(n, 6500.0, 180.0), 0.9) * decay(n, tau)
    body *= 1.0 - np.exp(-t / 0.001)
    g = samples(grit_time)
    grit = np.zeros(n)
    grit[:g] = (svf(held_noise(g, exp_ramp(g, 4000.0, 600.0), rng), 1800.0, 1.0, "bp")
                * decay(g, grit_time / 3.0))
    return 1.0 * sub + 1.4 * body + 0.8 * grit


def snd_EnemyExplosion1(rng):
    # A robot or the UFO bursting: a crunchy pop and a short rumble.
    main = _explosion(rng, 0.8, 110.0, 40.0, 0.2, 0.22)
    after = _explosion(rng, 0.5, 90.0, 45.0, 0.12, 0.1)
    x = place([(0.0, main), (0.11, 0.5 * after)])
    return fade(crush(softclip(1.4 * x, 1.0), 48), 0.0, 0.08)


def snd_EnemyExplosion2(rng):
    # The boss going down: a chain of bursts, deep and long, with an echo.
    parts = [(0.0, _explosion(rng, 1.0, 120.0, 35.0, 0.28, 0.25)),
             (0.17, 0.75 * _explosion(rng, 0.8, 100.0, 40.0, 0.2, 0.18)),
             (0.38, 0.9 * _explosion(rng, 1.2, 90.0, 28.0, 0.4, 0.3))]
    x = place(parts)
    x = softclip(1.3 * x, 1.0)
    x = echo(x, 0.16, 0.28, 3, tail=False)
    return fade(x, 0.0, 0.25)


# ---------------------------------------------------------------- the boss

def snd_EnemyBossApproach(rng):
    # Warning: two rising "whoop" sirens over a low drone.
    n = samples(1.55)
    t = times(n)
    cyc = np.mod(t, 0.72) / 0.72
    f = 280.0 * 2.0 ** (1.1 * np.sin(np.pi * np.clip(cyc * 1.15, 0, 1)))
    siren = saw(phase(f), f)
    siren = svf(siren, f * 3.5, 2.5) * (cyc < 0.9)
    siren = onepole_lp(siren, 6000.0)
    drone = svf(saw(phase(55.0, n), 55.0) + saw(phase(55.6, n), 55.6), 400.0, 1.5)
    env = adsr(n, 0.02, 0.0, 1.0, 0.25)
    x = (0.9 * siren + 0.8 * drone) * env
    x = echo(x, 0.13, 0.25, 2, tail=False)
    return fade(x, 0.0, 0.05)


def snd_EnemyBossEnter(rng):
    # Roar: a growling saw through shifting vowel formants, breath on top.
    n = samples(1.3)
    t = times(n)
    contour = np.sin(np.pi * np.clip(t / 1.2, 0, 1))
    f = 62.0 + 55.0 * contour
    rough = 1.0 + 0.4 * held_noise(n, 32.0, rng)
    f = f * (1.0 + 0.03 * onepole_lp(held_noise(n, 60.0, rng), 40.0))
    src = saw(phase(f), f) * rough
    vowel1 = ramp(n, 700.0, 450.0)
    vowel2 = ramp(n, 1150.0, 800.0)
    voice = svf(src, vowel1, 4.0, "bp") + 0.7 * svf(src, vowel2, 5.0, "bp") + 0.4 * svf(src, 250.0, 1.0)
    breath = svf(noise(n, rng), 1400.0, 1.2, "bp") * 0.5
    env = adsr(n, 0.12, 0.2, 0.85, 0.35) * (0.4 + 0.6 * contour)
    x = softclip(2.0 * (voice + breath) * env, 1.2)
    x = echo(x, 0.12, 0.2, 2, tail=False)
    return fade(x, 0.0, 0.05)


def snd_EnemyBossGetHit(rng):
    # A heavy thud on armour and a short grunt.
    n = samples(0.42)
    f = 50.0 + 80.0 * decay(n, 0.03)
    thud = sine(phase(f)) * decay(n, 0.09)
    smack = svf(noise(n, rng), 2200.0, 0.8) * decay(n, 0.03)
    metal = sum(a * sine(phase(fr, n)) * decay(n, tau)
                for fr, tau, a in ((310.0, 0.08, 0.4), (735.0, 0.05, 0.3), (1240.0, 0.03, 0.2)))
    g = samples(0.2)
    gf = 95.0 * exp_ramp(g, 1.1, 0.8)
    grunt = svf(saw(phase(gf), gf), 600.0, 3.5, "bp") * adsr(g, 0.02, 0.05, 0.7, 0.08)
    x = 1.1 * thud + 0.7 * smack + metal
    x[samples(0.03):samples(0.03) + g] += 0.9 * grunt
    return fade(softclip(1.3 * x, 1.0), 0.0, 0.04)


# ---------------------------------------------------------------- the UFO

def snd_EnemyUFO(rng):
    # Saucer hum (looped): a warbling tone over a throbbing low hum. Every
    # rate is a whole number of cycles per second, and the loop is a second.
    n = SR
    # Starting a little way into the cycle rather than where every partial
    # is at zero keeps the loop point an ordinary moment of the hum.
    t = times(n) + 0.37
    warble = 6.0
    ph = 520.0 * t + (90.0 / (2 * np.pi * warble)) * np.sin(2 * np.pi * warble * t)
    tone = _harmonics(ph, [1.0, 0.0, 0.25, 0.0, 0.1])
    ph2 = 780.0 * t + (120.0 / (2 * np.pi * warble)) * np.sin(2 * np.pi * warble * t + 0.0)
    tone2 = _harmonics(ph2, [0.5, 0.0, 0.1])
    hum = _harmonics(60.0 * t, [0.6, 0.5, 0.35, 0.2, 0.15, 0.1])
    throb = 0.75 + 0.25 * np.sin(2 * np.pi * 3.0 * t)
    return 0.8 * tone + 0.4 * tone2 + 0.7 * hum * throb


def snd_EnemyUFOGetHit(rng):
    # A zap that wobbles down: the saucer's circuits shorting.
    n = samples(0.36)
    t = times(n)
    f = exp_ramp(n, 1100.0, 180.0) * (1.0 + 0.25 * np.sin(2 * np.pi * 28.0 * t))
    x = pulse(phase(f), f, 0.35) * decay(n, 0.12)
    x += 0.4 * onepole_hp(held_noise(n, 6000.0, rng), 2000.0) * decay(n, 0.05)
    return fade(svf(x, 5500.0, 1.2), 0.0, 0.03)


# ---------------------------------------------------------------- menus

def snd_MenuOk(rng):
    # Menu family: one soft pulse voice; OK rises a fifth.
    return fade(place([(0.0, _blip(783.99, 0.07)), (0.05, _blip(1174.66, 0.11))]), 0.0, 0.01)


def snd_MenuBack(rng):
    # Back falls the same fifth.
    return fade(place([(0.0, _blip(1174.66, 0.07)), (0.05, _blip(783.99, 0.11))]), 0.0, 0.01)


def snd_MenuCancel(rng):
    # Cancel: lower and hollower, a falling "nope" that sags at the end.
    a = _blip(523.25, 0.08, duty=0.5, tau=0.06)
    b = _blip(392.0, 0.15, duty=0.5, tau=0.07, drop=-0.06)
    return fade(place([(0.0, a), (0.07, b)]), 0.0, 0.01)


def snd_MenuLeftRight(rng):
    # Moving between choices: a single short tick of the same voice.
    return fade(_blip(987.77, 0.06, tau=0.025, drop=-0.03), 0.0, 0.008)


def snd_MenuWheelWin(rng):
    # Reward won: a bright arpeggio that lands on a shimmering chord.
    parts = []
    for i, m in enumerate((72, 76, 79, 84, 88)):
        parts.append((0.065 * i, _bell(midi_hz(m), 0.35, tau=0.12, ratio=2.0, index=1.2)))
    hold = 0.33
    for m in (84, 88, 91):
        parts.append((hold, 0.55 * _bell(midi_hz(m), 0.95, tau=0.35, ratio=2.0, index=0.7)))
        parts.append((hold, 0.3 * _lead(midi_hz(m - 12), 0.8, duty=0.25, vib=0.01,
                                       cutoff=3000.0, release=0.3)))
    n = samples(0.7)
    parts.append((0.0, 0.6 * triangle(phase(midi_hz(48), n)) * adsr(n, 0.005, 0.2, 0.5, 0.3)))
    x = place(parts)
    x = echo(x, 0.09, 0.25, 3, tail=False)
    return fade(x, 0.0, 0.15)


def jin_DeathJingle(rng):
    # Lost life: a slow, sad line stepping down over i - VII - VI - V, and
    # resolving home with a droop.
    beat = 0.2
    melody = ((70, 0, 1), (69, 1, 1), (67, 2, 1), (66, 3, 1), (67, 4, 4.5))
    bass = ((43, 0), (41, 1), (39, 2), (38, 3), (31, 4))
    parts = []
    for m, at, dur in melody:
        long = dur > 2
        parts.append((at * beat, _lead(midi_hz(m), dur * beat, duty=0.5, vib=0.02 if long else 0,
                                       cutoff=2600.0, release=0.25 if long else 0.05,
                                       bend=-1.0 if long else 0.0)))
    for m, at in bass:
        dur = 4.5 if at == 4 else 1.0
        n = samples(dur * beat)
        parts.append((at * beat, 0.8 * triangle(phase(midi_hz(m), n))
                      * adsr(n, 0.005, 0.1, 0.7, 0.2 if at == 4 else 0.04)))
    x = place(parts)
    x = echo(x, 0.15, 0.2, 2, tail=False)
    return fade(x, 0.0, 0.1)


# ---------------------------------------------------------------- table

# (generator, loops, emphasis in dB, volume in the manifest). Emphasis lifts
# the big moments (bombs, explosions, the boss) a little above the common
# level; the volume only trims, at play time, sounds that are heard constantly.
SOUNDS = [
    (snd_PlayerHitBall, False, 0.0, 1.0),
    (snd_PlayerBullet, False, -1.0, 0.8),
    (snd_PlayerEnlarge, False, 0.0, 1.0),
    (snd_PlayerTransfGun, False, 0.0, 1.0),
    (snd_BrickBreak, False, 0.0, 0.9),
    (snd_BrickBomb, False, 3.0, 1.0),
    (snd_BrickElectric, False, 0.0, 1.0),
    (snd_ScorePointIncrease, False, -2.0, 0.6),
    (snd_BonusCollect, False, 0.0, 1.0),
    (snd_BonusCollectLive, False, 1.0, 1.0),
    (snd_BonusFireBall, True, -1.0, 0.55),
    (snd_BonusElectricSafe, True, -2.0, 0.45),
    (snd_EnemyRobotApproach, False, -1.0, 0.9),
    (snd_EnemyRobotGetHit1, False, 0.0, 1.0),
    (snd_EnemyRobotGetHit2, False, 0.0, 1.0),
    (snd_EnemyExplosion1, False, 2.0, 1.0),
    (snd_EnemyExplosion2, False, 3.0, 1.0),
    (snd_EnemyBossApproach, False, 1.0, 1.0),
    (snd_EnemyBossEnter, False, 2.0, 1.0),
    (snd_EnemyBossGetHit, False, 1.0, 1.0),
    (snd_EnemyUFO, True, -2.0, 0.5),
    (snd_EnemyUFOGetHit, False, 0.0, 1.0),
    (snd_MenuOk, False, -1.0, 0.9),
    (snd_MenuBack, False, -1.0, 0.9),
    (snd_MenuCancel, False, -1.0, 0.9),
    (snd_MenuLeftRight, False, -2.0, 0.8),
    (snd_MenuWheelWin, False, 0.0, 1.0),
    (jin_DeathJingle, False, 0.0, 1.0),
]


def _weighted(x):
    """Roughly how loud the ear finds it: lows count less, presence more."""
    n = len(x)
    X = np.fft.rfft(x, 2 * n)
    f = np.fft.rfftfreq(2 * n, 1.0 / SR)
    with np.errstate(divide="ignore"):
        low_cut = 1.0 / np.sqrt(1.0 + (80.0 / np.maximum(f, 1e-9)) ** 4)
    shelf = 1.0 + 0.6 / (1.0 + (1500.0 / np.maximum(f, 1e-9)) ** 2)
    return np.fft.irfft(X * low_cut * shelf, 2 * n)[:n]


def loudness(x, loop=False):
    """RMS of the loudest 50 ms of the weighted sound (a loop: all of it)."""
    x = _weighted(x)
    if loop:
        return float(np.sqrt(np.mean(x * x)))
    w = samples(0.05)
    if len(x) <= w:
        return float(np.sqrt(np.mean(x * x)))
    c = np.concatenate(([0.0], np.cumsum(x * x)))
    return float(np.sqrt(np.max(c[w:] - c[:-w]) / w))


def level(x, loop=False, emphasis=0.0):
    peak = float(np.max(np.abs(x)))
    target = LOUDNESS * 10.0 ** (emphasis / 20.0)
    gain = min(PEAK / peak, target / loudness(x, loop))
    return x * gain


def render(gen, loop, emphasis=0.0):
    x = gen(_rng(gen.__name__))
    x = level(np.asarray(x, dtype=float), loop, emphasis)
    if not loop:
        # One-shots start and end on silence.
        x[0] = 0.0
        x[-1] = 0.0
    return x


def build(assets_dir):
    out = os.path.join(assets_dir, "sounds")
    os.makedirs(out, exist_ok=True)
    for gen, loop, emphasis, _vol in SOUNDS:
        x = render(gen, loop, emphasis)
        write_wav(os.path.join(out, gen.__name__ + ".wav"), x)
        print("sfx: %-24s %5.2f s  peak %5.1f dB  loud %5.1f dB%s" % (
            gen.__name__, len(x) / SR, 20 * np.log10(np.max(np.abs(x))),
            20 * np.log10(loudness(x, loop)), "  (loop)" if loop else ""))
