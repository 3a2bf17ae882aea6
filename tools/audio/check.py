#!/usr/bin/python3
"""Listen-check without speakers: levels, lengths and loop seams of the files.

    /usr/bin/python3 tools/audio/check.py

For every effect: length, peak, loudness, DC offset and the first and last
samples; for the looping ones, how big the jump from the last sample to the
first is compared with the sound's own sample-to-sample steps. For every
track (decoded with oggdec): length, peak, RMS, loudness over time, the
balance of lows, mids and highs, and the same seam measure. Exits non-zero
when something is plainly wrong (clipping, a click at a loop point, a file
missing or of the wrong format).
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import music  # noqa: E402
import sfx  # noqa: E402
from synth import SR, read_wav  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
LOOPED_SOUNDS = {gen.__name__ for gen, loop, _e, _v in sfx.SOUNDS if loop}


def db(v):
    return 20.0 * np.log10(max(float(v), 1e-9))


def seam(x):
    """How the loop point compares with the sound's own sample-to-sample motion.

    Returns (jump, bend): the step from the last sample to the first against
    the largest step inside the file, and the change of slope there against
    the 99th percentile of slope changes inside. A seamless loop gives both
    at most about 1; a click gives many times that.
    """
    d1 = np.diff(x, axis=0)
    d2 = np.diff(x, n=2, axis=0)
    jump = np.abs(x[0] - x[-1]) / (np.abs(d1).max(axis=0) + 1e-12)
    bend = np.abs((x[0] - x[-1]) - (x[-1] - x[-2])) / (np.percentile(np.abs(d2), 99, axis=0) + 1e-12)
    return float(np.max(jump)), float(np.max(bend))


def bands(x):
    mono = x.mean(axis=1) if x.ndim > 1 else x
    S = np.abs(np.fft.rfft(mono)) ** 2
    f = np.fft.rfftfreq(len(mono), 1.0 / SR)
    tot = S.sum()
    return [S[(f >= lo) & (f < hi)].sum() / tot for lo, hi in
            ((0, 150), (150, 1000), (1000, 5000), (5000, SR))]


def check_sounds(problems):
    print("effects (length, peak dBFS, loudest 50 ms weighted dB, dc)")
    for gen, loop, _emph, _vol in sfx.SOUNDS:
        name = gen.__name__
        path = os.path.join(ASSETS, "sounds", name + ".wav")
        if not os.path.exists(path):
            problems.append("missing " + path)
            continue
        with wave.open(path) as w:
            fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        if fmt != (1, 2, SR):
            problems.append("%s is %s, not mono 16-bit 44.1 kHz" % (name, fmt))
        x = read_wav(path)
        peak = np.abs(x).max()
        line = "  %-24s %5.2f s  peak %5.1f  loud %5.1f  dc %+.4f" % (
            name, len(x) / SR, db(peak), db(sfx.loudness(x, loop)), x.mean())
        if peak >= 0.999:
            problems.append(name + " clips")
        if loop:
            j, c = seam(x[:, None])
            line += "  loop seam %.2f / %.2f" % (j, c)
            if j > 1.05 or c > 1.5:
                problems.append("%s: click at the loop point" % name)
        else:
            line += "  ends %+.4f %+.4f" % (x[0], x[-1])
            if abs(x[0]) > 0.01 or abs(x[-1]) > 0.01:
                problems.append(name + " does not start and end on silence")
        print(line)


def check_music(problems):
    print("music (length, peak dBFS, rms dB, lows/low-mids/highs/air, loudness range)")
    with tempfile.TemporaryDirectory() as tmp:
        for number, make, _vol in music.TRACKS:
            path = os.path.join(ASSETS, "music", "track%02d.ogg" % number)
            if not os.path.exists(path):
                problems.append("missing " + path)
                continue
            wav = os.path.join(tmp, "%d.wav" % number)
            subprocess.run(["oggdec", "--quiet", "-o", wav, path], check=True)
            x = read_wav(wav)
            peak = np.abs(x).max()
            rms = np.sqrt(np.mean(x ** 2))
            win = SR * 4
            parts = [db(np.sqrt(np.mean(x[i:i + win] ** 2))) for i in range(0, len(x) - win + 1, win)]
            b = bands(x)
            line = "  track %2d  %6.2f s  %4d kB  peak %5.1f  rms %5.1f  bands %s  rms/4s %s..%s" % (
                number, len(x) / SR, os.path.getsize(path) // 1024, db(peak), db(rms),
                "/".join("%2.0f%%" % (100 * v) for v in b), "%.0f" % min(parts or [0]),
                "%.0f" % max(parts or [0]))
            if peak >= 0.999:
                problems.append("track %d clips" % number)
            if os.path.getsize(path) > 2_200_000:
                problems.append("track %d is over 2 MB" % number)
            song = make.__name__
            looped = number != 8
            if looped:
                j, c = seam(x)
                line += "  seam %.2f / %.2f" % (j, c)
                if j > 1.05 or c > 1.5:
                    problems.append("track %d: click at the loop point" % number)
                if len(x) < 60 * SR:
                    problems.append("track %d loops after less than 60 s" % number)
            elif not 4 * SR <= len(x) <= 8 * SR:
                problems.append("track %d (%s) should last 4 to 8 s" % (number, song))
            print(line)


def main():
    problems = []
    check_sounds(problems)
    check_music(problems)
    for p in problems:
        print("PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
