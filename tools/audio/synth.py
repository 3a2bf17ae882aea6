"""Small synthesis toolkit shared by the effects and the music.

Signals are float64 numpy arrays at 44.1 kHz, nominally within -1..1.
Oscillators take a phase in cycles (see `phase`), so pitch slides and
vibrato are just frequency arrays. Recursive filters run as plain Python
loops: they are only used on short sounds, and the music caches its notes.
"""

import math
import wave

import numpy as np

SR = 44100


def samples(seconds):
    return int(round(seconds * SR))


def times(n):
    return np.arange(n) / SR


def midi_hz(note):
    return 440.0 * 2.0 ** ((np.asarray(note, dtype=float) - 69.0) / 12.0)


def phase(freq, n=None, start=0.0):
    """Running phase in cycles for a constant or per-sample frequency."""
    f = np.asarray(freq, dtype=float)
    if f.ndim == 0:
        return start + f * np.arange(n) / SR
    out = np.empty(len(f))
    out[0] = 0.0
    np.cumsum(f[:-1], out=out[1:])
    return start + out / SR


def _step(ph, freq):
    """Per-sample phase increment in cycles (for the band-limiting)."""
    f = np.abs(np.broadcast_to(np.asarray(freq, dtype=float), ph.shape))
    return np.clip(f / SR, 1e-9, 0.5)


def _blep(p, dt):
    """Residual of an upward unit step smoothed over one sample each side."""
    out = np.zeros_like(p)
    m = p < dt
    x = p[m] / dt[m]
    out[m] = x + x - x * x - 1.0
    m = p > 1.0 - dt
    x = (p[m] - 1.0) / dt[m]
    out[m] = x * x + x + x + 1.0
    return out


def sine(ph):
    return np.sin(2.0 * np.pi * ph)


def saw(ph, freq):
    p = np.mod(ph, 1.0)
    return 2.0 * p - 1.0 - _blep(p, _step(ph, freq))


def pulse(ph, freq, duty=0.5):
    p = np.mod(ph, 1.0)
    dt = _step(ph, freq)
    duty = np.broadcast_to(np.asarray(duty, dtype=float), p.shape)
    out = np.where(p < duty, 1.0, -1.0)
    out += _blep(p, dt)
    out -= _blep(np.mod(p - duty, 1.0), dt)
    # A narrow pulse sits off centre; take its average out so that filtered
    # pulses still start and end on silence.
    return out - (2.0 * duty - 1.0)


def triangle(ph):
    p = np.mod(ph, 1.0)
    return 4.0 * np.abs(p - 0.5) - 1.0


def noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def held_noise(n, rate, rng):
    """Sample-and-hold noise: the gritty, stepped noise of old sound chips."""
    rate = np.broadcast_to(np.asarray(rate, dtype=float), (n,))
    idx = np.floor(phase(rate)).astype(int)
    vals = rng.uniform(-1.0, 1.0, idx[-1] + 1)
    return vals[idx]


# ---------------------------------------------------------------- envelopes

def adsr(n, a=0.005, d=0.05, s=0.7, r=0.05):
    """Attack, decay, sustain, release over n samples (release ends at n)."""
    env = np.full(n, float(s))
    na, nd, nr = samples(a), samples(d), samples(r)
    na = min(na, n)
    if na > 0:
        env[:na] = np.linspace(0.0, 1.0, na, endpoint=False)
    if nd > 0 and na < n:
        k = np.arange(min(nd, n - na))
        env[na:na + len(k)] = s + (1.0 - s) * np.exp(-4.0 * k / nd)
    if nr > 0:
        nr = min(nr, n)
        start = env[n - nr]
        env[n - nr:] = start * np.linspace(1.0, 0.0, nr) ** 2
    return env


def decay(n, tau):
    return np.exp(-times(n) / tau)


def ramp(n, v0, v1):
    return np.linspace(v0, v1, n)


def exp_ramp(n, v0, v1):
    return v0 * (v1 / v0) ** np.linspace(0.0, 1.0, n)


def fade(x, fade_in=0.0, fade_out=0.0):
    x = x.copy()
    ni, no = samples(fade_in), samples(fade_out)
    if ni:
        x[:ni] *= np.linspace(0.0, 1.0, ni)
    if no:
        x[-no:] *= np.linspace(1.0, 0.0, no) ** 2
    return x


# ---------------------------------------------------------------- filters

def svf(x, cutoff, q=0.707, mode="lp"):
    """State-variable filter (trapezoidal); cutoff and q may vary per sample."""
    n = len(x)
    fc = np.clip(np.broadcast_to(np.asarray(cutoff, dtype=float), (n,)), 10.0, SR * 0.45)
    g = np.tan(np.pi * fc / SR)
    k = 1.0 / np.broadcast_to(np.asarray(q, dtype=float), (n,))
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    xs, a1s, a2s, a3s, ks = x.tolist(), a1.tolist(), a2.tolist(), a3.tolist(), k.tolist()
    lp = [0.0] * n
    bp = [0.0] * n
    ic1 = ic2 = 0.0
    for i in range(n):
        v3 = xs[i] - ic2
        v1 = a1s[i] * ic1 + a2s[i] * v3
        v2 = ic2 + a2s[i] * ic1 + a3s[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        lp[i] = v2
        bp[i] = v1
    lp = np.array(lp)
    bp = np.array(bp)
    if mode == "lp":
        return lp
    if mode == "bp":
        return bp * k  # unity gain at the centre
    if mode == "hp":
        return x - k * bp - lp
    raise ValueError(mode)


def onepole_lp(x, cutoff):
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    a = (1.0 - np.exp(-2.0 * np.pi * fc / SR)).tolist()
    xs = x.tolist()
    y = [0.0] * n
    s = 0.0
    for i in range(n):
        s += a[i] * (xs[i] - s)
        y[i] = s
    return np.array(y)


def onepole_hp(x, cutoff):
    return x - onepole_lp(x, cutoff)


def spectral(x, lo=None, hi=None, order=2, circular=False):
    """Zero-phase Butterworth-shaped band limit done in the frequency domain.

    With circular=True the signal is treated as one period of a loop, so the
    result loops as seamlessly as the input did.
    """
    n = len(x)
    pad = 0 if circular else min(n, SR // 2)
    X = np.fft.rfft(x, n + pad)
    f = np.fft.rfftfreq(n + pad, 1.0 / SR)
    h = np.ones_like(f)
    if hi is not None:
        h /= np.sqrt(1.0 + (f / hi) ** (2 * order))
    if lo is not None:
        with np.errstate(divide="ignore"):
            h /= np.sqrt(1.0 + (lo / np.maximum(f, 1e-9)) ** (2 * order))
    return np.fft.irfft(X * h, n + pad)[:n]


def echo(x, delay_s, feedback=0.35, taps=4, tail=True):
    """Feed-forward echo: copies at delay, 2 x delay... each `feedback` quieter."""
    d = samples(delay_s)
    extra = d * taps if tail else 0
    out = np.zeros(len(x) + extra)
    out[:len(x)] += x
    g = 1.0
    for t in range(1, taps + 1):
        g *= feedback
        seg = x[: max(0, len(out) - t * d)]
        out[t * d:t * d + len(seg)] += g * seg
    return out


def crush(x, levels):
    """Quantises the amplitude: a little grit for the crunchy sounds."""
    return np.round(x * levels) / levels


def softclip(x, drive=1.0):
    return np.tanh(drive * x) / np.tanh(drive)


# ---------------------------------------------------------------- assembly

def place(parts, length=None):
    """Mixes (start seconds, signal) pairs into one buffer."""
    end = max(samples(t) + len(s) for t, s in parts)
    out = np.zeros(max(end, length or 0))
    for t, s in parts:
        i = samples(t)
        out[i:i + len(s)] += s
    return out


def write_wav(path, x, channels=1):
    """16-bit PCM; x is mono (n,) or interleaved from (n, 2)."""
    data = np.clip(np.round(np.asarray(x) * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        raw = w.readframes(w.getnframes())
    data = np.frombuffer(raw, dtype="<i2").astype(float) / 32768.0
    return data.reshape(-1, ch) if ch > 1 else data


def db(v):
    return 20.0 * math.log10(max(v, 1e-12))
