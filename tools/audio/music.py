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
    s.bus("harm", gain=0.8, reverb=0.3, pan=-0.35)
    s.bus("flute", gain=1.0, reverb=0.35, echo=0.2)
    s.bus("pad", gain=0.8, reverb=0.4, duck=0.45)
    s.bus("bells", gain=0.8, reverb=0.35, duck=0.2)
    s.bus("bass", gain=0.55, reverb=0.02, duck=0.25)
    s.bus("drums", gain=1.3, reverb=0.08)
    s.bus("cym", gain=1.0, reverb=0.15, pan=0.25)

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


# ---------------------------------------------------------------- track 9

def iron_sky():
    s = Song("iron sky", bpm=150, bars=40)
    s.bus("lead", gain=0.85, reverb=0.18, echo=0.18)
    s.bus("lead2", gain=0.55, reverb=0.3, pan=0.3)
    s.bus("stabs", gain=0.5, reverb=0.2, duck=0.3, pan=-0.15)
    s.bus("pad", gain=0.6, reverb=0.45, duck=0.4)
    s.bus("arp", gain=0.55, reverb=0.35)
    s.bus("bass", gain=0.5, reverb=0.02, duck=0.2)
    s.bus("drums", gain=1.0, reverb=0.1)
    s.bus("cym", gain=0.9, reverb=0.15, pan=-0.2)

    INTRO, A, B, A2, C, TURN = 0, 4, 12, 20, 28, 36
    verse = "Em | C | Am | B7 | Em | C | D | B7"
    s.set_chords("Em | Em | C | B7", INTRO)
    s.set_chords(verse, A)
    s.set_chords("Am | Em | F | B7 | Am | Em | C | B7", B)
    s.set_chords(verse, A2)
    s.set_chords("Em | Em | F | F | Em | Em | F | B7", C)
    s.set_chords("Em | C | Am | B7", TURN)

    theme = ("E5:.5 F#5:.5 G5:1 B5:1 G5:.5 F#5:.5 | E5:1.5 G5:.5 C6:1 B5:1 |"
             "A5:1.5 C6:.5 E6:1 D6:.5 C6:.5 | B5:2 D#6:1 F#5:1 |"
             "E5:.5 F#5:.5 G5:1 B5:1 G5:.5 F#5:.5 | E6:1.5 D6:.5 C6:1 G5:1 |"
             "F#5:1.5 A5:.5 D6:1 C6:.5 A5:.5 | B5:1 A5:.5 G5:.5 F#5:1 D#5:1")
    answer = ("A5:.5 A5:.5 C6:.5 A5:.5 E6:1 C6:1 | B5:.5 B5:.5 G5:.5 B5:.5 E6:1 B5:1 |"
              "C6:.5 C6:.5 A5:.5 C6:.5 F6:1 E6:.5 C6:.5 | D#6:1.5 C6:.5 B5:1 A5:1 |"
              "A5:.5 A5:.5 C6:.5 A5:.5 E6:1 C6:1 | B5:.5 B5:.5 G5:.5 B5:.5 E6:1 G6:1 |"
              "E6:1.5 D6:.5 C6:1 G5:1 | F#6:1 D#6:1 B5:1 A5:.5 F#5:.5")
    calm = ("E5:4 | G5:2 F#5:2 | F5:3 A5:1 | C6:2 A5:1 F5:1 |"
            "E5:4 | B5:2 G5:2 | A5:2 C6:2 | B5:2 D#6:2")

    # The riff: root, a third, then climbing chromatically to the fifth.
    riff = [(0, 0.4, "R"), (0.5, 0.4, "R"), (1, 0.4, "3"), (1.5, 0.4, "R"),
            (2, 0.4, "+5"), (2.5, 0.4, "R"), (3, 0.4, "+6"), (3.5, 0.4, "+7")]
    gallop = [(0, 0.4, "R"), (0.5, 0.2, "R"), (0.75, 0.2, "R"), (1, 0.4, "O"),
              (1.5, 0.2, "R"), (1.75, 0.2, "R"), (2, 0.4, "R"), (2.5, 0.2, "R"),
              (2.75, 0.2, "R"), (3, 0.4, "O"), (3.5, 0.4, "A")]
    offbeats = [(0.5, 0.22), (1.5, 0.22), (2.5, 0.22), (3.5, 0.22)]
    groove = {"kick": "x...x...x...x...", "snare": "....x.......x...",
              "hat": "xoxoxoxoxoxoxoxo"}
    gains = {"hat": 0.5, "openhat": 0.35, "snare": 0.95}
    bsq = dict(square=True, bright=1.3, decay=0.07)

    # Intro: the riff alone over toms, then the band.
    s.bassline("bass", INTRO, 4, riff, **bsq)
    s.drums(INTRO, {"kick": "x.......x.......", "tomlo": "x.....x.....x...",
                    "hat": "x.x.x.x.x.x.x.x."}, bars=2, gains={"hat": 0.4, "tomlo": 0.7})
    s.drums(INTRO + 2, groove, bars=1, gains=gains)
    s.drums(INTRO + 3, {"kick": "x...x...x...x...", "snare": "....x...x.x.xxXX",
                        "tomhi": "..........x....."}, bars=1, gains=gains)
    s.pads("stabs", INTRO + 2, 2, inst=stab, lo=59, hi=76, rhythm=offbeats)
    s.pads("pad", INTRO, 4, cutoff=900.0, gain=0.8)

    def verse_at(bar, octave=0):
        s.melody("lead", chip, theme, bar, transpose=octave)
        s.melody("lead2", sawlead, theme, bar, transpose=octave - 12, gain=0.45)
        s.pads("stabs", bar, 8, inst=stab, lo=59, hi=76, rhythm=offbeats)
        s.pads("pad", bar, 8, cutoff=900.0, gain=0.7)
        s.bassline("bass", bar, 8, riff, **bsq)
        s.drums(bar, groove, bars=7, gains=gains)
        s.drums(bar + 7, dict(groove, snare="....x.......x.xx", tommid="..........x....."),
                bars=1, gains=gains)
        s.add("cym", bar * 4, drum("crash"), 0.0, 1.0)

    verse_at(A)

    # B: a hollower lead answering in bursts, the bass galloping.
    s.melody("lead", chip, answer, B, duty=0.5, vib=0.003)
    s.pads("stabs", B, 8, inst=stab, lo=59, hi=76, rhythm=offbeats)
    s.pads("pad", B, 8, cutoff=1000.0, gain=0.8)
    s.bassline("bass", B, 8, gallop, **bsq)
    s.drums(B, dict(groove, openhat="..x...x...x...x."), bars=7, gains=gains)
    s.drums(B + 7, {"kick": "x...x...x...x...", "snare": "x.x.x.x.xxxxXXXX"}, bars=1,
            gains={"snare": 0.8})
    s.add("cym", B * 4, drum("crash"), 0.0, 1.0)

    verse_at(A2)

    # C: the tense middle, a long saw line over a pulsing pedal and toms.
    s.melody("lead2", sawlead, calm, C, gain=1.4)
    s.pads("pad", C, 8, cutoff=1300.0, gain=1.1)
    s.arp("arp", C, 8, [0, 1, 2, 1, 3, 2, 1, 2], step=0.25, inst=bell, lo=64, hi=83,
          gain=0.8, ratio=3.5, index=1.5, tau=0.25)
    s.bassline("bass", C, 8, [(i * 0.5, 0.3, "R") for i in range(8)], square=True,
               bright=0.6, decay=0.05)
    s.drums(C, {"kick": "x.......x.......", "tomlo": "x..x..x...x..x..",
                "tommid": "..............x.", "hat": "x.x.x.x.x.x.x.x."}, bars=6,
            gains={"hat": 0.35, "tomlo": 0.6, "tommid": 0.5})
    s.drums(C + 6, {"kick": "x...x...x...x...", "snare": "x.x.x.x.x.x.x.x."}, bars=1,
            gains={"snare": 0.55})
    s.drums(C + 7, {"kick": "x...x...x...x...", "snare": "xxxxxxxxxxxxXXXX"}, bars=1,
            gains={"snare": 0.65})
    s.add("cym", C * 4, drum("crash"), 0.0, 0.7)
    riser = 2.0 / (60.0 / s.bpm)
    s.add("cym", TURN * 4 - riser, drum("riser"), 0.0, 1.0)

    # Turnaround: the theme's first half an octave down, back to the riff.
    s.melody("lead", chip, "|".join(theme.split("|")[:4]), TURN, transpose=-12, gain=1.1)
    s.pads("stabs", TURN, 4, inst=stab, lo=59, hi=76, rhythm=offbeats)
    s.pads("pad", TURN, 4, cutoff=900.0, gain=0.7)
    s.bassline("bass", TURN, 4, riff, **bsq)
    s.drums(TURN, groove, bars=3, gains=gains)
    s.drums(TURN + 3, {"kick": "x...x...x...x...", "snare": "....x...x.x.x.xx",
                       "hat": "xoxoxoxo........"}, bars=1, gains=gains)
    s.add("cym", TURN * 4, drum("crash"), 0.0, 1.0)
    return s


# ---------------------------------------------------------------- track 10

def cloud_lounge():
    s = Song("cloud lounge", bpm=96, bars=28, swing=0.08)
    s.bus("lead", gain=1.0, reverb=0.3, echo=0.22)
    s.bus("bells", gain=1.0, reverb=0.4, pan=0.3)
    s.bus("keys", gain=0.6, reverb=0.35, autopan=0.35)
    s.bus("pad", gain=0.5, reverb=0.5, duck=0.15)
    s.bus("bass", gain=0.38, reverb=0.03)
    s.bus("drums", gain=1.6, reverb=0.15)

    INTRO, A, B, A2 = 0, 4, 12, 20
    s.set_chords("Gmaj7 | Em7 | Cmaj7 | D7sus4 D7", INTRO)
    s.set_chords("Gmaj7 | Em7 | Cmaj7 | D7 | Gmaj7 | Em7 | Am7 | D7", A)
    s.set_chords("Cmaj7 | Bm7 | Em7 | A7 | Am7 | Bm7 | Cmaj7 | D7sus4 D7", B)
    s.set_chords("Gmaj7 | Em7 | Cmaj7 | D7 | Gmaj7 | Em7 | Am7 D7 | G6", A2)

    first = ("D5:1 B4:.5 D5:1 E5:.5 D5:1 | G5:1.5 F#5:.5 E5:1 D5:1 |"
             "E5:1 C5:.5 E5:1 G5:.5 B5:1 | A5:2.5 r:.5 F#5:.5 A5:.5 |"
             "B5:1 A5:.5 G5:1 A5:.5 B5:1 | D6:1.5 B5:.5 G5:1 E5:1 |")
    tune = first + "C6:1 B5:.5 A5:1 G5:.5 E5:1 | F#5:1 A5:1 D5:1.5 r:.5"
    home = first + "C6:1 B5:.5 A5:.5 F#5:1 A5:1 | G5:3 r:1"
    middle = ("E5:.5 G5:.5 B5:1.5 A5:.5 G5:1 | F#5:.5 A5:.5 D6:1.5 B5:.5 A5:1 |"
              "G5:1.5 F#5:.5 E5:.5 D5:.5 B4:1 | C#5:.5 E5:.5 A5:1.5 G5:.5 E5:1 |"
              "C6:1.5 B5:.5 A5:1 G5:1 | F#5:1.5 G5:.5 A5:1 B5:1 |"
              "E6:1 D6:.5 B5:1 G5:.5 E5:1 | D5:2 F#5:1 A5:.5 C6:.5")
    hint = "r:4 | r:4 | r:4 | r:2 D5:.5 E5:.5 F#5:.5 A5:.5"

    comp = [(0.0, 1.4), (1.5, 0.4), (2.5, 1.4)]
    walk = [(0, 1.4, "R"), (1.5, 0.45, "R"), (2, 0.9, "5"), (3, 0.45, "3"), (3.5, 0.45, "A")]
    groove = {"softkick": "x.....x.x.......", "rim": "....x.......x...",
              "shaker": "x.o.x.o.x.o.x.o."}
    gains = {"rim": 0.9, "shaker": 0.8, "hat": 0.4}

    for bar, bars in ((INTRO, 4), (A, 8), (B, 8), (A2, 8)):
        s.pads("keys", bar, bars, inst=ep, lo=55, hi=72, rhythm=comp)
        s.pads("pad", bar, bars, cutoff=1000.0, lo=60, hi=76)

    # Intro: keys and a soft shaker, bass from the third bar.
    s.drums(INTRO, {"softkick": "x...............", "shaker": "x.o.x.o.x.o.x.o."}, bars=4,
            gains=gains)
    s.bassline("bass", INTRO + 2, 2, walk, sub=0.9, bright=0.35, decay=0.12)
    s.melody("lead", pluck, hint, INTRO, bright=0.8)

    s.melody("lead", pluck, tune, A, bright=0.8)
    s.melody("bells", bell, tune, A, transpose=12, gain=0.25, ratio=3.0, index=0.8, tau=0.4)
    s.bassline("bass", A, 8, walk, sub=0.9, bright=0.35, decay=0.12)
    s.drums(A, groove, bars=8, gains=gains)

    s.melody("lead", pluck, middle, B, bright=0.9)
    s.melody("lead", flute, middle, B, transpose=-12, gain=0.3)
    s.arp("bells", B, 8, [0, 2, 1, 3, 2, 4, 3, 1], step=0.5, lo=67, hi=86, gain=0.6,
          ratio=3.0, index=0.8, tau=0.4)
    s.bassline("bass", B, 8, walk, sub=0.9, bright=0.35, decay=0.12)
    s.drums(B, dict(groove, hat="..x...x...x...x."), bars=7, gains=gains)
    s.drums(B + 7, {"softkick": "x.....x.x.......", "rim": "....x.....x.x.x."}, bars=1,
            gains=gains)

    s.melody("lead", pluck, home, A2, bright=0.8)
    s.melody("bells", bell, home, A2, transpose=12, gain=0.4, ratio=3.0, index=0.8, tau=0.4)
    s.bassline("bass", A2, 7, walk, sub=0.9, bright=0.35, decay=0.12)
    s.bassline("bass", A2 + 7, 1, [(0, 3.9, "R")], sub=0.9, bright=0.35, decay=0.12)
    s.drums(A2, groove, bars=7, gains=gains)
    s.drums(A2 + 7, {"softkick": "x...............", "shaker": "x.o.x.o.x.o.x.o."}, bars=1,
            gains=gains)
    return s


# ---------------------------------------------------------------- track 8

def try_again():
    s = Song("try again", bpm=100, bars=3, loop=False, tail=4.0)
    s.length = 7.4  # seconds, ring-out included
    s.bus("lead", gain=1.0, reverb=0.3, echo=0.2)
    s.bus("flute", gain=0.6, reverb=0.4, pan=-0.25)
    s.bus("pad", gain=0.6, reverb=0.5)
    s.bus("bells", gain=0.8, reverb=0.5, pan=0.3)
    s.bus("bass", gain=0.38, reverb=0.05)
    s.bus("drums", gain=1.0, reverb=0.2)

    s.set_chords("Cm Ab | Fm G7 | Cm")
    tune = ("G5:.5 F5:.5 Eb5:.5 D5:.5 Eb5:1.5 C5:.5 | Ab5:.5 G5:.5 F5:.5 Eb5:.5 D5:1 B4:1 |"
            "C5:4")
    s.melody("lead", pluck, tune, 0, bright=0.7)
    s.melody("flute", flute, tune, 0, transpose=-12, gain=0.7)
    s.pads("pad", 0, 3, cutoff=1200.0)
    s.bassline("bass", 0, 2, [(0, 1.9, "R"), (2, 1.9, "R")], sub=0.9, bright=0.4)
    s.bassline("bass", 2, 1, [(0, 4.0, "R")], sub=0.9, bright=0.4)
    s.arp("bells", 2, 1, [5, 4, 3, 2, 1, 0, 1, 2], step=0.25, lo=67, hi=86, gain=0.7,
          ratio=3.0, index=0.8, tau=0.5)
    s.drums(0, {"softkick": "x.......x.......", "shaker": "..o...o...o...o."}, bars=2,
            gains={"shaker": 0.7})
    s.drums(2, {"softkick": "x...............", "tomlo": "x..............."}, bars=1,
            gains={"tomlo": 0.5})
    return s


# ---------------------------------------------------------------- rendering

# (number, composer, volume in the manifest)
TRACKS = [
    (7, above_the_clouds, 1.0),
    (8, try_again, 1.0),
    (9, iron_sky, 1.0),
    (10, cloud_lounge, 1.0),
]


def render(make):
    song = make()
    x = song.mix()
    if not song.loop:
        # Let the last chord ring, then close it gently on true silence.
        x = x[:, :samples(song.length)]
        fade = samples(1.2)
        x[:, -fade:] *= np.linspace(1.0, 0.0, fade) ** 2
    return song, band.master(x, LOUDNESS, CEILING)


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
