"""A tiny band for the music: notation, instruments, arranger and mixer.

A piece is written as text: melodies as "A4:.5 D5:.5 F#5:1 | ..." (note and
length in beats, "r" a rest, "|" a bar line that is checked to add up),
chords as "D | A | Bm | G A" (one or more chords a bar, sharing it evenly).
The arranger turns chords into pad voicings, bass lines, arpeggios and stabs
following patterns, and drum patterns are 16 steps a bar.

Looping pieces are mixed in circular time: whatever rings past the end of
the last bar (note releases, echoes, the reverb) is folded back onto the
first bars, and the filters and the reverb treat the piece as one period.
So the last sample leads into the first exactly as the music would go on.
"""

import re
import zlib
from collections import defaultdict
from functools import lru_cache

import numpy as np

from synth import SR, midi_hz, samples, times

# ---------------------------------------------------------------- notation

_NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    m = _NOTE.match(name)
    if not m:
        raise ValueError("bad note %r" % name)
    letter, acc, octave = m.groups()
    pc = _PC[letter.upper()] + {"#": 1, "b": -1, "": 0}[acc]
    return 12 * (int(octave) + 1) + pc


def line(text, beats_per_bar=4):
    """Melody text to [(beat, length, midi or None)]; checks every bar."""
    out = []
    beat = 0.0
    for i, bar in enumerate(text.split("|")):
        bar = bar.split()
        if not bar:
            continue
        start = beat
        for tok in bar:
            name, _, dur = tok.partition(":")
            dur = float(dur)
            out.append((beat, dur, None if name == "r" else note(name)))
            beat += dur
        if abs(beat - start - beats_per_bar) > 1e-6:
            raise ValueError("bar %d of %r lasts %g beats" % (i + 1, text[:40], beat - start))
    return out


_QUALITY = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "7sus4": (0, 5, 7, 10), "sus2": (0, 2, 7),
    "dim": (0, 3, 6), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "7b9": (0, 4, 7, 10, 13), "m9": (0, 3, 7, 10, 14),
}
_CHORD = re.compile(r"^([A-G][#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?$")


class Chord:
    def __init__(self, symbol):
        m = _CHORD.match(symbol)
        if not m or m.group(2) not in _QUALITY:
            raise ValueError("bad chord %r" % symbol)
        self.symbol = symbol
        self.root = note(m.group(1) + "0") % 12
        self.intervals = _QUALITY[m.group(2)]
        self.bass = note(m.group(3) + "0") % 12 if m.group(3) else self.root
        self.minor = 3 in self.intervals

    def pcs(self):
        return [(self.root + i) % 12 for i in self.intervals]


def progression(text, beats_per_bar=4):
    """Chord text to [(beat, length, Chord)]."""
    out = []
    for i, bar in enumerate(text.split("|")):
        names = bar.split()
        for j, name in enumerate(names):
            share = beats_per_bar / len(names)
            out.append((i * beats_per_bar + j * share, share, Chord(name)))
    return out


def in_range(pc, lo):
    """The pitch of class pc in the octave starting at midi lo."""
    return lo + (pc - lo) % 12


def voicing(chord, prev=None, lo=55, hi=74):
    """Close voicing of the chord that moves least from the previous one."""
    pcs = chord.pcs()
    best, best_cost = None, None
    for inv in range(len(pcs)):
        order = pcs[inv:] + pcs[:inv]
        for base in (lo, lo - 12, lo + 12):
            v = [in_range(order[0], base)]
            for pc in order[1:]:
                p = in_range(pc, v[-1] + 1)
                v.append(p)
            if v[0] < lo - 2 or v[-1] > hi + 2:
                continue
            if prev:
                cost = sum(abs(a - b) for a, b in zip(sorted(v), sorted(prev)))
                cost += 3 * abs(len(v) - len(prev))
            else:
                cost = abs(np.mean(v) - (lo + hi) / 2.0)
            if best is None or cost < best_cost:
                best, best_cost = v, cost
    return best


# ---------------------------------------------------------------- instruments


def _env(n, attack, release, rel_start):
    """Linear attack, then flat, then a smooth release starting at rel_start."""
    e = np.ones(n)
    na = max(1, samples(attack))
    e[:na] = np.linspace(0.0, 1.0, na)
    nr = max(1, n - rel_start)
    e[rel_start:] *= np.cos(np.linspace(0.0, np.pi / 2, nr)) ** 2
    return e


def _partials(f0, n, amps, taus=None, ph=None, cutoff=None, order=2.0, phases=None):
    t = times(n)
    if ph is None:
        ph = f0 * t
    out = np.zeros(n)
    for i, a in enumerate(amps):
        k = i + 1
        if not a or k * f0 > SR * 0.45:
            continue
        p = 2.0 * np.pi * k * ph
        if phases is not None:
            p = p + phases[i]
        term = a * np.sin(p)
        if taus is not None:
            term *= np.exp(-t / taus[i])
        if cutoff is not None:
            term *= 1.0 / np.sqrt(1.0 + (k * f0 / cutoff) ** (2.0 * order))
        out += term
    return out


def _vibrato(n, f0, depth, rate=5.5, delay=0.25):
    t = times(n)
    d = depth * np.clip((t - delay) / 0.3, 0.0, 1.0)
    f = f0 * (1.0 + d * np.sin(2 * np.pi * rate * t))
    ph = np.empty(n)
    ph[0] = 0.0
    np.cumsum(f[:-1] / SR, out=ph[1:])
    return ph


@lru_cache(maxsize=None)
def pluck(m, dur, bright=1.0, detune=0.0):
    """Plucked lead: a saw whose upper partials die first, like a string."""
    f0 = float(midi_hz(m)) * 2.0 ** (detune / 1200.0)
    rel = 0.09
    n = samples(dur + rel)
    K = 40
    k = np.arange(1, K + 1)
    amps = (1.0 / k) * (0.9 ** (k - 1))
    base = 0.55 * (440.0 / f0) ** 0.3
    taus = base / (1.0 + 0.45 * (k - 1) / bright)
    x = _partials(f0, n, amps, taus, cutoff=5500.0 * bright, order=1.5)
    x *= _env(n, 0.003, rel, samples(dur))
    return x * 0.8


@lru_cache(maxsize=None)
def flute(m, dur):
    """Soft airy lead: nearly a sine, a breath of noise, late vibrato."""
    f0 = float(midi_hz(m))
    rel = 0.15
    n = samples(dur + rel)
    ph = _vibrato(n, f0, 0.006, 5.2, 0.2)
    x = _partials(f0, n, [1.0, 0.22, 0.12, 0.04, 0.02], ph=ph)
    rng = np.random.default_rng(m)
    breath = np.fft.irfft(np.fft.rfft(rng.standard_normal(n)) *
                          _band(n, f0 * 1.5, f0 * 5.0), n)
    x += 0.06 * breath / (np.std(breath) + 1e-9)
    x *= _env(n, 0.06, rel, samples(dur))
    return 0.7 * x


def _band(n, lo, hi):
    f = np.fft.rfftfreq(n, 1.0 / SR)
    with np.errstate(divide="ignore"):
        return (1.0 / np.sqrt(1.0 + (f / hi) ** 4)) / np.sqrt(1.0 + (lo / np.maximum(f, 1e-9)) ** 4)


@lru_cache(maxsize=None)
def chip(m, dur, duty=0.25, vib=0.004, bright=1.0):
    """Pulse-wave lead with a filter that closes after the attack."""
    f0 = float(midi_hz(m))
    rel = 0.06
    n = samples(dur + rel)
    K = 48
    k = np.arange(1, K + 1)
    amps = np.abs(np.sin(np.pi * k * duty)) / k
    t = times(n)
    cutoff = (1800.0 + 3500.0 * np.exp(-t / 0.12)) * bright
    ph = _vibrato(n, f0, vib, 6.0, 0.18)
    x = _partials(f0, n, amps, ph=ph, cutoff=cutoff, order=1.5)
    x *= _env(n, 0.004, rel, samples(dur)) * (0.8 + 0.2 * np.exp(-t / 0.2))
    return 0.9 * x


@lru_cache(maxsize=None)
def sawlead(m, dur):
    """Broad saw lead for the boss's quiet middle: slow attack, wide vibrato."""
    f0 = float(midi_hz(m))
    rel = 0.2
    n = samples(dur + rel)
    K = 40
    k = np.arange(1, K + 1)
    ph = _vibrato(n, f0, 0.008, 5.0, 0.3)
    x = _partials(f0, n, 1.0 / k, ph=ph, cutoff=2200.0, order=2.0)
    x *= _env(n, 0.08, rel, samples(dur))
    return 0.7 * x


_TABLE = 4096


@lru_cache(maxsize=None)
def _pad_table(m, cutoff):
    f0 = float(midi_hz(m))
    k = np.arange(1, 80)
    amps = 1.0 / k / np.sqrt(1.0 + (k * f0 / cutoff) ** 4)
    amps[k * f0 > SR * 0.4] = 0.0
    p = np.arange(_TABLE + 1) / _TABLE
    rng = np.random.default_rng(m)
    ph = rng.uniform(0, 2 * np.pi, len(k))
    return (amps[:, None] * np.sin(2 * np.pi * k[:, None] * p[None, :] + ph[:, None])).sum(0)


@lru_cache(maxsize=None)
def pad(m, dur, cutoff=1600.0, attack=0.35, release=0.8):
    """Warm detuned-saw pad: three voices, the outer two spread left/right."""
    n = samples(dur + release)
    out = np.zeros((2, n))
    table = _pad_table(m, cutoff)
    grid = np.arange(_TABLE + 1)
    for cents, (gl, gr) in ((-8.0, (0.9, 0.3)), (0.0, (0.6, 0.6)), (8.0, (0.3, 0.9))):
        f = float(midi_hz(m)) * 2.0 ** (cents / 1200.0)
        start = (cents + 8.0) / 16.0
        ph = np.mod(start + f * np.arange(n) / SR, 1.0) * _TABLE
        v = np.interp(ph, grid, table)
        out[0] += gl * v
        out[1] += gr * v
    out *= _env(n, attack, release, samples(dur))
    return 0.25 * out


@lru_cache(maxsize=None)
def ep(m, dur, vel=1.0):
    """Electric piano: a soft FM tone with a short bell-like tine."""
    f0 = float(midi_hz(m))
    rel = 0.25
    n = samples(dur + rel)
    t = times(n)
    index = (0.4 + 1.2 * vel) * np.exp(-t / 0.35) + 0.15
    x = np.sin(2 * np.pi * f0 * t + index * np.sin(2 * np.pi * f0 * t))
    x += 0.18 * vel * np.sin(2 * np.pi * f0 * 7.0 * t) * np.exp(-t / 0.04)
    x *= np.exp(-t / 1.4) * _env(n, 0.002, rel, samples(dur))
    return 0.55 * x


@lru_cache(maxsize=None)
def bell(m, dur, ratio=4.0, index=1.2, tau=0.5):
    """Glockenspiel-like FM bell for arpeggios and sparkles."""
    f0 = float(midi_hz(m))
    n = samples(dur + tau * 2.0)
    t = times(n)
    mod = index * np.exp(-t / (tau * 0.3)) * np.sin(2 * np.pi * f0 * ratio * t)
    x = np.sin(2 * np.pi * f0 * t + mod) * np.exp(-t / tau)
    x *= _env(n, 0.001, tau, samples(dur + tau))
    return 0.5 * x


@lru_cache(maxsize=None)
def bass(m, dur, bright=1.0, sub=0.6, decay=0.09, square=False):
    """Synth bass: sub sine and a saw (or square) with a snapping filter."""
    f0 = float(midi_hz(m))
    rel = 0.03
    n = samples(dur + rel)
    t = times(n)
    K = 40
    k = np.arange(1, K + 1)
    amps = 1.0 / k
    if square:
        amps = np.where(k % 2 == 1, amps, 0.15 * amps)
    cutoff = (220.0 + 1800.0 * bright * np.exp(-t / decay)) + 2.0 * f0
    x = _partials(f0, n, amps, cutoff=cutoff, order=2.0)
    x += sub * np.sin(2 * np.pi * f0 * t)
    x *= _env(n, 0.004, rel, samples(dur))
    return 0.8 * x


@lru_cache(maxsize=None)
def stab(m, dur, cutoff=3000.0):
    """Short bright saw chord hit."""
    f0 = float(midi_hz(m))
    n = samples(dur + 0.05)
    t = times(n)
    K = 40
    k = np.arange(1, K + 1)
    c = 400.0 + cutoff * np.exp(-t / 0.06)
    x = _partials(f0, n, 1.0 / k, cutoff=c, order=2.0)
    x += 0.5 * _partials(f0 * 1.006, n, 1.0 / k, cutoff=c, order=2.0)
    x *= _env(n, 0.002, 0.05, samples(dur)) * np.exp(-t / 0.18)
    return 0.5 * x


# ---------------------------------------------------------------- drums


def _noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


def _shape(x, lo=None, hi=None, order=2):
    n = len(x)
    X = np.fft.rfft(x, 2 * n)
    f = np.fft.rfftfreq(2 * n, 1.0 / SR)
    h = np.ones_like(f)
    if hi:
        h /= np.sqrt(1.0 + (f / hi) ** (2 * order))
    if lo:
        with np.errstate(divide="ignore"):
            h /= np.sqrt(1.0 + (lo / np.maximum(f, 1e-9)) ** (2 * order))
    return np.fft.irfft(X * h, 2 * n)[:n]


def _metal(n, seed):
    """Six detuned squares: the classic metallic body of a drum machine hat."""
    t = times(n)
    x = np.zeros(n)
    for f in (205.3, 304.4, 369.6, 522.7, 540.0, 800.0):
        x += np.sign(np.sin(2 * np.pi * f * 1.7 * t + seed))
    return x / 6.0


@lru_cache(maxsize=None)
def drum(kind):
    if kind == "kick":
        n = samples(0.45)
        t = times(n)
        f = 46.0 + 120.0 * np.exp(-t / 0.035) + 60.0 * np.exp(-t / 0.006)
        ph = np.cumsum(f) / SR
        x = np.sin(2 * np.pi * ph) * np.exp(-t / 0.22)
        x += 0.35 * _shape(_noise(n, 1), lo=1500.0, hi=6000.0) * np.exp(-t / 0.004)
        x = np.tanh(1.5 * x) / np.tanh(1.5)
        return x * _env(n, 0.0005, 0.05, n - samples(0.05))
    if kind == "softkick":
        n = samples(0.4)
        t = times(n)
        f = 50.0 + 70.0 * np.exp(-t / 0.03)
        x = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.18)
        return 0.8 * x * _env(n, 0.002, 0.05, n - samples(0.05))
    if kind == "snare":
        n = samples(0.3)
        t = times(n)
        tone = (np.sin(2 * np.pi * 185.0 * t * (1 - 0.1 * t)) * 0.6
                + 0.35 * np.sin(2 * np.pi * 330.0 * t)) * np.exp(-t / 0.05)
        body = _shape(_noise(n, 2), lo=1200.0, hi=9000.0) * np.exp(-t / 0.11)
        crack = _shape(_noise(n, 3), lo=4000.0) * np.exp(-t / 0.008)
        x = 0.8 * tone + 0.55 * body / np.std(body[:2000]) * 0.5 + 0.3 * crack
        return 1.05 * x * _env(n, 0.0005, 0.04, n - samples(0.04))
    if kind == "clap":
        n = samples(0.3)
        t = times(n)
        env = np.exp(-t / 0.09)
        for at in (0.0, 0.011, 0.022):
            tt = t - at
            env += np.where(tt >= 0, np.exp(-np.maximum(tt, 0) / 0.005), 0.0) * 1.2
        x = _shape(_noise(n, 4), lo=900.0, hi=5000.0) * env
        x /= np.max(np.abs(x))
        return 1.0 * x * _env(n, 0.0005, 0.04, n - samples(0.04))
    if kind == "rim":
        n = samples(0.12)
        t = times(n)
        x = np.sin(2 * np.pi * 1700.0 * t) * np.exp(-t / 0.012)
        x += 0.5 * _shape(_noise(n, 5), lo=2500.0, hi=8000.0) * np.exp(-t / 0.01)
        return 0.5 * x
    if kind in ("hat", "openhat"):
        tau = 0.035 if kind == "hat" else 0.22
        n = samples(tau * 5)
        t = times(n)
        x = 0.6 * _metal(n, 0.3) + 0.5 * _noise(n, 6) / 3.0
        x = _shape(x, lo=7000.0, order=3)
        x = x / np.std(x) * 0.28 * np.exp(-t / tau)
        return x * _env(n, 0.0005, 0.02, n - samples(0.02))
    if kind == "shaker":
        n = samples(0.12)
        t = times(n)
        x = _shape(_noise(n, 7), lo=5000.0, hi=11000.0)
        env = (1 - np.exp(-t / 0.008)) * np.exp(-t / 0.035)
        return 0.25 * x / np.std(x) * env
    if kind == "crash":
        n = samples(2.2)
        t = times(n)
        x = 0.5 * _metal(n, 1.1) + _noise(n, 8) * 0.6
        x = _shape(x, lo=3500.0, hi=14000.0)
        x = x / np.std(x) * 0.3 * np.exp(-t / 0.7) * (1 - np.exp(-t / 0.003))
        return x * _env(n, 0.0005, 0.3, n - samples(0.3))
    if kind.startswith("tom"):
        f0 = {"tomhi": 190.0, "tommid": 140.0, "tomlo": 100.0}[kind]
        n = samples(0.45)
        t = times(n)
        f = f0 * (1.0 + 0.5 * np.exp(-t / 0.03))
        x = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.2)
        x += 0.2 * _shape(_noise(n, 9), lo=800.0, hi=5000.0) * np.exp(-t / 0.02)
        return 0.8 * x * _env(n, 0.0005, 0.05, n - samples(0.05))
    if kind == "riser":
        n = samples(2.0)
        t = times(n)
        x = _shape(_noise(n, 10), lo=1500.0, hi=10000.0)
        return 0.12 * x / np.std(x) * (t / t[-1]) ** 3
    raise ValueError(kind)


# ---------------------------------------------------------------- the mixer


class Song:
    """A piece being arranged: buses of stereo sound on a beat grid."""

    def __init__(self, name, bpm, bars, loop=True, swing=0.0, tail=4.0, beats_per_bar=4):
        self.name = name
        self.bpm = bpm
        self.bar = beats_per_bar
        self.spb = SR * 60.0 / bpm
        self.beats = bars * beats_per_bar
        self.n = int(round(self.beats * self.spb))
        self.loop = loop
        self.swing = swing
        self.total = self.n + samples(tail)
        self.buses = defaultdict(lambda: np.zeros((2, self.total)))
        self.settings = {}
        self.kicks = []
        self.chords = []  # (beat, length, Chord) over the whole piece
        self.rng = np.random.default_rng(zlib.crc32(name.encode()))

    # ---- time

    def at(self, beat):
        """Sample index of a beat, with swing on the off-beat eighths."""
        whole = np.floor(beat + 1e-9)
        frac = beat - whole
        s = 0.5 + self.swing
        frac = frac * 2 * s if frac < 0.5 else s + (frac - 0.5) * 2 * (1 - s)
        return int(round((whole + frac) * self.spb))

    def secs(self, beats):
        return beats * 60.0 / self.bpm

    # ---- placing sound

    def bus(self, name, gain=1.0, reverb=0.0, pan=0.0, duck=0.0, echo=0.0, autopan=0.0):
        self.settings[name] = dict(gain=gain, reverb=reverb, pan=pan, duck=duck,
                                   echo=echo, autopan=autopan)

    def add(self, bus, beat, sig, pan=0.0, gain=1.0):
        i = self.at(beat)
        if sig.ndim == 1:
            a = (pan + 1.0) * np.pi / 4.0
            sig = np.vstack((np.cos(a) * sig, np.sin(a) * sig)) * np.sqrt(2.0)
        end = min(self.total, i + sig.shape[1])
        self.buses[bus][:, i:end] += gain * sig[:, :end - i]

    def humanise(self, spread=0.06):
        return float(np.clip(1.0 + spread * self.rng.standard_normal(), 0.7, 1.3))

    # ---- writing parts

    def set_chords(self, text, start_bar=0):
        for beat, dur, ch in progression(text, self.bar):
            self.chords.append((start_bar * self.bar + beat, dur, ch))
        self.chords.sort(key=lambda c: c[0])

    def chord_at(self, beat):
        cur = self.chords[0]
        for c in self.chords:
            if c[0] <= beat + 1e-9:
                cur = c
        return cur

    def next_chord(self, beat):
        for c in self.chords:
            if c[0] > beat + 1e-9:
                return c
        return self.chords[0]

    def melody(self, bus, inst, text, start_bar, transpose=0, gain=1.0, pan=0.0,
               legato=1.0, **kw):
        notes = []
        for beat, dur, m in line(text, self.bar):
            if m is None:
                continue
            b = start_bar * self.bar + beat
            sig = inst(m + transpose, round(self.secs(dur) * legato, 4), **kw)
            self.add(bus, b, sig, pan, gain * self.humanise(0.04))
            notes.append((b, dur, m + transpose))
        return notes

    def harmony_below(self, notes, scale_pcs):
        """A second voice under a melody: the chord tone a third or so below
        on the longer notes, the diatonic third below on quick passing ones."""
        out = []
        for b, dur, m in notes:
            _, _, ch = self.chord_at(b)
            pcs = ch.pcs()
            if dur >= 1.0 or m % 12 in pcs:
                cands = [m - i for i in range(3, 9) if (m - i) % 12 in pcs]
                if cands:
                    out.append((b, dur, min(cands, key=lambda p: abs(m - p - 3.5))))
                    continue
            cand, count = m - 1, 0
            while True:
                if cand % 12 in scale_pcs:
                    count += 1
                    if count == 2:
                        break
                cand -= 1
            out.append((b, dur, cand))
        return out

    def play_notes(self, bus, inst, notes, gain=1.0, pan=0.0, **kw):
        for b, dur, m in notes:
            self.add(bus, b, inst(m, round(self.secs(dur), 4), **kw), pan, gain * self.humanise(0.04))

    def pads(self, bus, start_bar, bars, inst=pad, lo=55, hi=74, gain=1.0, rhythm=None, **kw):
        """Sustained chords (or `rhythm`: [(beat in bar, length)]) over the bars."""
        prev = None
        first = start_bar * self.bar
        last = (start_bar + bars) * self.bar
        for beat, dur, ch in self.chords:
            if beat < first - 1e-9 or beat >= last - 1e-9:
                continue
            v = voicing(ch, prev, lo, hi)
            prev = v
            hits = rhythm or [(0.0, dur)]
            for off, length in hits:
                if off >= dur - 1e-9:
                    continue
                length = min(length, dur - off)
                for m in v:
                    self.add(bus, beat + off, inst(m, round(self.secs(length), 4), **kw),
                             0.0, gain * self.humanise(0.03))

    def bassline(self, bus, start_bar, bars, pattern, inst=bass, lo=31, gain=1.0, **kw):
        """pattern: [(beat in bar, length, degree)], degrees R O 5 3 7 b7 A (approach)."""
        for bar in range(start_bar, start_bar + bars):
            for off, length, deg in pattern:
                beat = bar * self.bar + off
                _, _, ch = self.chord_at(beat)
                root = in_range(ch.bass, lo)
                if deg == "R":
                    m = root
                elif deg == "O":
                    m = root + 12
                elif deg == "5":
                    m = in_range(ch.root, lo) + 7
                elif deg == "3":
                    m = in_range(ch.root, lo) + (3 if ch.minor else 4)
                elif deg == "7":
                    m = in_range(ch.root, lo) + 10
                elif deg == "A":
                    nb, _, nch = self.next_chord(beat)
                    target = in_range(nch.bass, lo)
                    m = target - 1 if target - 1 >= lo - 2 else target + 1
                elif deg.startswith("+"):
                    m = root + int(deg[1:])
                else:
                    raise ValueError(deg)
                self.add(bus, beat, inst(m, round(self.secs(length), 4), **kw), 0.0,
                         gain * self.humanise(0.05))

    def arp(self, bus, start_bar, bars, order, step=0.25, inst=bell, lo=67, hi=86,
            gain=1.0, spread=0.45, length=None, **kw):
        """Arpeggio over the chords: `order` indexes the voicing (+ octave)."""
        prev = None
        i = 0
        beat = start_bar * self.bar
        end = (start_bar + bars) * self.bar
        cur = None
        while beat < end - 1e-9:
            _, _, ch = self.chord_at(beat)
            if ch is not cur:
                prev = voicing(ch, prev, lo, hi)
                cur = ch
            tones = prev + [p + 12 for p in prev]
            m = tones[order[i % len(order)] % len(tones)]
            pan = spread if i % 2 else -spread
            dur = length if length is not None else step
            self.add(bus, beat, inst(m, round(self.secs(dur), 4), **kw), pan,
                     gain * self.humanise(0.08) * (1.0 if i % 4 == 0 else 0.8))
            beat += step
            i += 1

    def drums(self, start_bar, patterns, bars=1, bus="drums", gains=None, pans=None):
        """patterns: {kind: steps}; 16 steps a bar, . rest, x hit, o ghost, X accent."""
        gains = gains or {}
        pans = pans or {}
        for kind, steps in patterns.items():
            steps = steps.replace(" ", "")
            per_bar = 16
            if len(steps) % per_bar:
                raise ValueError("%s pattern %r is not whole bars of 16 steps" % (kind, steps))
            for bar in range(bars):
                for s in range(per_bar):
                    c = steps[(bar * per_bar + s) % len(steps)]
                    if c == ".":
                        continue
                    vel = {"x": 1.0, "o": 0.45, "X": 1.25, "-": 0.7}[c]
                    beat = (start_bar + bar) * self.bar + s * 0.25
                    g = vel * gains.get(kind, 1.0) * self.humanise(0.05)
                    self.add(bus, beat, drum(kind), pans.get(kind, 0.0), g)
                    if kind in ("kick", "softkick"):
                        self.kicks.append((self.at(beat), vel))

    # ---- mixing

    def _shift(self, x, d):
        if self.loop:
            return np.roll(x, d, axis=-1)
        out = np.zeros_like(x)
        out[..., d:] = x[..., :x.shape[-1] - d]
        return out

    def _filter(self, x, lo=None, hi=None, order=2):
        n = x.shape[-1]
        pad = 0 if self.loop else SR
        X = np.fft.rfft(x, n + pad, axis=-1)
        f = np.fft.rfftfreq(n + pad, 1.0 / SR)
        h = np.ones_like(f)
        if hi:
            h /= np.sqrt(1.0 + (f / hi) ** (2 * order))
        if lo:
            with np.errstate(divide="ignore"):
                h /= np.sqrt(1.0 + (lo / np.maximum(f, 1e-9)) ** (2 * order))
        return np.fft.irfft(X * h, n + pad, axis=-1)[..., :n]

    def _ducking(self, n, depth):
        env = np.zeros(n)
        w = samples(0.45)
        t = times(w)
        shape = np.exp(-t / 0.11) - np.exp(-t / 0.006)
        shape /= shape.max()
        for pos, vel in self.kicks:
            idx = pos + np.arange(w)
            if self.loop:
                idx %= n
            else:
                idx = idx[idx < n]
            env[idx] = np.maximum(env[idx], vel * shape[:len(idx)])
        return 1.0 - depth * np.clip(env, 0.0, 1.0)

    def _reverb_ir(self, seconds=2.2, seed=11):
        n = samples(seconds)
        t = times(n)
        ir = np.zeros((2, n))
        for ch in range(2):
            rng = np.random.default_rng(seed + ch)
            x = rng.standard_normal(n)
            low = _shape(x, hi=600.0)
            mid = _shape(x, lo=600.0, hi=4000.0)
            high = _shape(x, lo=4000.0)
            tau = seconds / 6.9
            ir[ch] = (low * np.exp(-t / tau) + mid * np.exp(-t / (0.8 * tau))
                      + 0.6 * high * np.exp(-t / (0.4 * tau)))
            ir[ch] *= 1.0 - np.exp(-t / 0.02)
            for d, g in ((0.011, 0.5), (0.019, 0.4), (0.029, 0.35), (0.041, 0.3)):
                ir[ch, samples(d + 0.004 * ch)] += g * np.std(ir[ch]) * 20
        pre = samples(0.018)
        ir = np.concatenate((np.zeros((2, pre)), ir), axis=1)
        return ir / np.sqrt(np.sum(ir ** 2) / 2.0)

    def _convolve(self, x, ir):
        n = x.shape[1]
        if self.loop:
            size = n
            h = np.zeros((2, n))
            h[:, :ir.shape[1]] = ir
            return np.fft.irfft(np.fft.rfft(x, axis=1) * np.fft.rfft(h, axis=1), n, axis=1)
        size = n + ir.shape[1]
        y = np.fft.irfft(np.fft.rfft(x, size, axis=1) * np.fft.rfft(ir, size, axis=1), size, axis=1)
        return y[:, :n]

    def mix(self, reverb_seconds=2.2):
        n = self.n if self.loop else self.total
        dry = np.zeros((2, n))
        send = np.zeros((2, n))
        self.levels = {}
        beat = self.spb
        for name, buf in self.buses.items():
            st = self.settings.get(name, dict(gain=1.0, reverb=0.0, pan=0.0, duck=0.0,
                                              echo=0.0, autopan=0.0))
            if self.loop:
                x = buf[:, :n].copy()
                tail = buf[:, n:]
                x[:, :tail.shape[1]] += tail  # the ring-out of the last bar
            else:
                x = buf.copy()
            if st["pan"]:
                a = (st["pan"] + 1.0) * np.pi / 4.0
                x = x * np.array([[np.cos(a)], [np.sin(a)]]) * np.sqrt(2.0)
            if st["autopan"]:
                t = np.arange(n) / beat  # in beats; a whole-bar period keeps loops whole
                a = st["autopan"] * np.sin(2 * np.pi * t / (2 * self.bar))
                x = x * np.vstack((1.0 - a, 1.0 + a))
            if st["echo"]:
                d = int(round(0.75 * beat))
                src = self._filter(x.mean(axis=0), lo=400.0, hi=4500.0)
                wet = np.zeros_like(x)
                g = 1.0
                for k in range(1, 7):
                    g *= 0.42
                    wet[k % 2] += g * self._shift(src, k * d)
                x = x + st["echo"] * wet
            if st["duck"]:
                x = x * self._ducking(n, st["duck"])
            x *= st["gain"]
            self.levels[name] = (float(np.sqrt(np.mean(x ** 2))), weighted_rms(x))
            dry += x
            send += st["reverb"] * x
        wet = self._convolve(send, self._reverb_ir(reverb_seconds))
        out = dry + wet
        return self._filter(out, lo=28.0, order=2)


# ---------------------------------------------------------------- mastering


def weighted_rms(x):
    """Loudness as the ear roughly hears it (lows count less), for levelling."""
    mono = x.mean(axis=0)
    n = len(mono)
    X = np.fft.rfft(mono)
    f = np.fft.rfftfreq(n, 1.0 / SR)
    with np.errstate(divide="ignore"):
        low_cut = 1.0 / np.sqrt(1.0 + (80.0 / np.maximum(f, 1e-9)) ** 4)
    shelf = 1.0 + 0.6 / (1.0 + (1500.0 / np.maximum(f, 1e-9)) ** 2)
    return float(np.sqrt(np.mean(np.fft.irfft(X * low_cut * shelf, n) ** 2)))


def master(x, loudness, ceiling, knee=0.6):
    """Levels to a loudness, then rounds off the rare peaks above the knee.

    The limiter acts sample by sample without memory, so a looping piece
    stays a clean loop.
    """
    x = x * (loudness / weighted_rms(x))
    k = knee * ceiling
    a = np.abs(x)
    over = a > k
    y = x.copy()
    y[over] = np.sign(x[over]) * (k + (ceiling - k) * np.tanh((a[over] - k) / (ceiling - k)))
    return y
