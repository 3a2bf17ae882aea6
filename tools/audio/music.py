"""The four music tracks, written out as notes and arranged for the band.

7  "Above the Clouds"  game music, D major, 132 bpm, 36 bars, loops
8  "Try Again"         game-over tune, C minor, 100 bpm, plays once
9  "Iron Sky"          boss music, E minor, 150 bpm, 40 bars, loops
10 "Cloud Lounge"      menu music, G major, 96 bpm, swung, 28 bars, loops

Each is rendered in circular time by band.Song, so the loop point of a
looping track is seamless, then levelled to one loudness and encoded with
oggenc.
"""

import os
import subprocess
import tempfile

import numpy as np

import band
from band import Song, bass, bell, chip, drum, ep, flute, pad, pluck, sawlead, stab
from synth import SR, samples, write_wav

# Every track is levelled to this weighted RMS and rounded off below the
# ceiling: a little under the effects, whose peaks reach -1 dBFS.
LOUDNESS = 0.105   # about -19.6 dB weighted
CEILING = 0.72     # about -2.9 dBFS
OGG_QUALITY = "4"

D_MAJOR = {2, 4, 6, 7, 9, 11, 1}
G_MAJOR = {7, 9, 11, 0, 2, 4, 6}


# ---------------------------------------------------------------- track 7

def above_the_clouds():
    s = Song("above the clouds", bpm=132, bars=36)
    s.bus("lead", gain=0.9, reverb=0.22, echo=0.28)
    s.bus("harm", gain=0.5, reverb=0.3, pan=-0.35)
    s.bus("flute", gain=0.75, reverb=0.35, echo=0.2)
    s.bus("pad", gain=0.45, reverb=0.4, duck=0.45)
    s.bus("bells", gain=0.32, reverb=0.35, duck=0.2)
    s.bus("bass", gain=0.8, reverb=0.02, duck=0.25)
    s.bus("drums", gain=0.85, reverb=0.08)
    s.bus("cym", gain=0.5, reverb=0.15, pan=0.25)

    INTRO, A, B, C, A2 = 0, 4, 12, 20, 28
    verse = "D | A | Bm | G | D | A | G | A"
    s.set_chords("D | Bm | G | A", INTRO)
    s.set_chords(verse, A)
    s.set_chords("G | A | F#m | Bm | G | A | D | A", B)
    s.set_chords("Bm | G | D | A | Bm | G | Em | A", C)
    s.set_chords(verse, A2)

    theme = ("A4:.5 D5:.5 F#5:1 E5:.5 F#5:.5 A5:1 | G5:.5 F#5:.5 E5:1 C#5:.5 D5:.5 E5:1 |"
             "F#5:.5 B4:.5 D5:1 C#5:.5 D5:.5 F#5:1 | G5:.5 F#5:.5 E5:.5 D5:.5 E5:2 |"
             "A4:.5 D5:.5 F#5:1 E5:.5 F#5:.5 A5:1 | B5:.5 A5:.5 C#6:1 B5:.5 A5:.5 E5:1 |"
             "D6:1 B5:.5 G5:.5 A5:.5 B5:.5 D6:1 | C#6:1.5 B5:.5 A5:1 r:1")
    chorus = ("B5:1.5 A5:.5 G5:1 D5:1 | C#6:1.5 B5:.5 A5:1 E5:1 |"
              "C#6:1 D6:.5 C#6:.5 A5:1 F#5:1 | B5:3 r:.5 A5:.5 |"
              "B5:1.5 A5:.5 G5:1 D5:1 | C#6:1.5 D6:.5 E6:1 C#6:1 |"
              "F#6:1.5 E6:.5 D6:1 A5:1 | E6:1 C#6:.5 B5:.5 A5:2")
    bridge = ("F#5:2 D5:1 B4:1 | D5:1.5 E5:.5 D5:1 B4:1 | A4:2 D5:1 F#5:1 | E5:3 C#5:1 |"
              "F#5:2 B5:1 A5:1 | G5:1.5 F#5:.5 D5:1 B4:1 | E5:1 G5:1 B5:1 A5:.5 G5:.5 |"
              "A5:2 C#5:.5 E5:.5 A5:1")
    teaser = "r:4 | r:4 | r:4 | r:2 A5:.5 B5:.5 C#6:.5 E6:.5"

    def lead(text, bar, gain=1.0):
        s.melody("lead", pluck, text, bar, gain=gain, pan=-0.2, detune=-5.0)
        return s.melody("lead", pluck, text, bar, gain=gain, pan=0.2, detune=5.0)

    # Intro: pads and bells, the drums coming in, a pickup into the theme.
    s.pads("pad", INTRO, 4, gain=0.9)
    s.arp("bells", INTRO, 4, [0, 1, 2, 3, 2, 1, 0, 1], step=0.5, gain=0.9)
    s.melody("bells", band.bell, teaser, INTRO, gain=0.8)
    s.bassline("bass", INTRO, 2, [(0, 3.5, "R"), (3.5, 0.5, "A")])
    s.bassline("bass", INTRO + 2, 2, [(i * 0.5, 0.4, "R" if i % 4 != 2 else "O")
                                       for i in range(8)])
    s.drums(INTRO, {"kick": "x.......x.......", "hat": "..o...o...o...o."}, bars=2)
    s.drums(INTRO + 2, {"kick": "x...x...x...x...", "hat": "oxoxoxoxoxoxoxox",
                        "openhat": "..x...x...x...x."}, bars=1,
            gains={"hat": 0.5, "openhat": 0.45})
    s.drums(INTRO + 3, {"kick": "x...x...x...x...", "hat": "oxoxoxoxoxoxoxox",
                        "snare": "........o.o.x-xX"}, bars=1, gains={"hat": 0.5, "snare": 0.8})

    drive = [(0, 0.42, "R"), (0.5, 0.42, "R"), (1, 0.42, "O"), (1.5, 0.42, "R"),
             (2, 0.42, "R"), (2.5, 0.42, "R"), (3, 0.42, "O"), (3.5, 0.42, "A")]
    groove = {"kick": "x...x...x...x...", "snare": "....x.......x...",
              "hat": "xoxoxoxoxoxoxoxo", "openhat": "..x...x...x...x."}
    g_gains = {"hat": 0.45, "openhat": 0.4, "snare": 0.9}

    # A: the theme.
    lead(theme, A)
    s.pads("pad", A, 8, gain=0.8)
    s.bassline("bass", A, 8, drive)
    s.drums(A, groove, bars=7, gains=g_gains)
    s.drums(A + 7, dict(groove, snare="....x.......x.xx"), bars=1, gains=g_gains)
    s.add("cym", A * 4, drum("crash"), 0.0, 0.9)

    # B: the chorus, doubled a third below, bells running in sixteenths.
    notes = lead(chorus, B)
    s.play_notes("harm", pluck, s.harmony_below(notes, D_MAJOR), detune=0.0)
    s.melody("flute", flute, chorus, B, transpose=-12, gain=0.35)
    s.pads("pad", B, 8, gain=0.85)
    s.arp("bells", B, 8, [0, 1, 2, 3, 4, 3, 2, 1], step=0.25, gain=0.55)
    push = [(0, 0.7, "R"), (0.75, 0.2, "R"), (1.5, 0.42, "O"), (2, 0.7, "R"),
            (2.75, 0.2, "5"), (3, 0.42, "O"), (3.5, 0.42, "A")]
    s.bassline("bass", B, 8, push)
    s.drums(B, dict(groove, clap="....x.......x..."), bars=7,
            gains=dict(g_gains, clap=0.5))
    s.drums(B + 7, {"kick": "x...x...x...x...", "snare": "....x...x.x.xxXX",
                    "hat": "xoxoxoxo........"}, bars=1, gains=g_gains)
    s.add("cym", B * 4, drum("crash"), 0.0, 0.9)

    # C: the bridge, half time, the flute singing over open chords.
    s.melody("flute", flute, bridge, C, gain=1.0)
    s.melody("flute", flute, bridge, C, transpose=12, gain=0.18)
    s.pads("pad", C, 8, gain=1.0, cutoff=1200.0)
    s.arp("bells", C, 8, [0, 2, 4, 1, 3, 5, 2, 4], step=0.5, gain=0.7)
    s.bassline("bass", C, 8, [(0, 1.9, "R"), (2, 1.4, "5"), (3.5, 0.42, "A")])
    half = {"kick": "x.........x.....", "snare": "........x.......",
            "hat": "x.o.x.o.x.o.x.o."}
    s.drums(C, half, bars=6, gains={"hat": 0.4, "snare": 0.8})
    s.drums(C + 6, {"kick": "x...x...x...x...", "snare": "....x.......x...",
                    "hat": "x.x.x.x.x.x.x.x."}, bars=1, gains={"hat": 0.4, "snare": 0.6})
    s.drums(C + 7, {"kick": "x...x...x...x...", "snare": "x.o.x.o.x-x-xxXX"}, bars=1,
            gains={"snare": 0.75})
    s.add("cym", C * 4, drum("crash"), 0.0, 0.6)
    riser = 2.0 / (60.0 / s.bpm)
    s.add("cym", A2 * 4 - riser, drum("riser"), 0.0, 1.0)

    # A': the theme again, with bells answering in eighths.
    lead(theme, A2)
    s.pads("pad", A2, 8, gain=0.8)
    s.arp("bells", A2, 8, [2, 3, 4, 3], step=0.5, gain=0.6, lo=72, hi=88)
    s.bassline("bass", A2, 8, drive)
    s.drums(A2, groove, bars=7, gains=g_gains)
    s.drums(A2 + 7, dict(groove, snare="....x.......x.o-", openhat="..x...x........."),
            bars=1, gains=g_gains)
    s.add("cym", A2 * 4, drum("crash"), 0.0, 1.0)
    return s


# ---------------------------------------------------------------- rendering

# (number, composer, volume in the manifest)
TRACKS = [
    (7, above_the_clouds, 1.0),
]


def render(make):
    song = make()
    x = song.mix()
    x = band.master(x, LOUDNESS, CEILING)
    if not song.loop:
        # Let the last chord ring out, then end on true silence.
        env = np.abs(x).max(axis=0)
        last = np.nonzero(env > 10 ** (-60 / 20))[0][-1]
        x = x[:, :last + 1]
        fade = min(samples(0.6), x.shape[1])
        x[:, -fade:] *= np.linspace(1.0, 0.0, fade) ** 2
    return song, x


def encode(x, path, serial):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "track.wav")
        write_wav(wav, x.T.reshape(-1), channels=2)
        subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "-s", str(serial),
                        "-o", path, wav], check=True)


def build(assets_dir, only=None):
    out = os.path.join(assets_dir, "music")
    os.makedirs(out, exist_ok=True)
    for number, make, _vol in TRACKS:
        if only and number not in only:
            continue
        song, x = render(make)
        path = os.path.join(out, "track%02d.ogg" % number)
        encode(x, path, serial=1000 + number)
        print("music: track %2d  %6.2f s  peak %5.1f dB  rms %5.1f dB  %s  %4d kB" % (
            number, x.shape[1] / SR, 20 * np.log10(np.abs(x).max()),
            20 * np.log10(np.sqrt(np.mean(x ** 2))), "loop" if song.loop else "once",
            os.path.getsize(path) // 1024))
