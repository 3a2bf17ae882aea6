"""Writes assets/audio.manifest from the effect and music tables."""

import os

import music
import sfx


def _vol(v):
    return "" if v == 1.0 else " volume=%g" % v


def write(assets_dir):
    lines = [
        "# Sound effects, jingles and music, all synthesised for Nubo (CC BY 4.0).",
        "# Written by tools/audio/generate.py; edit the tables in tools/audio/ instead.",
        "",
        "# Effects and jingles: 16-bit 44.1 kHz mono WAV. The fire trail, the safe",
        "# floor and the UFO loop seamlessly.",
    ]
    for gen, _loop, _emphasis, vol in sfx.SOUNDS:
        name = gen.__name__
        lines.append("sound %s sounds/%s.wav%s" % (name, name, _vol(vol)))
    lines += ["", "# Music: 7 game, 8 game over (plays once), 9 boss, 10 menu."]
    for number, _make, vol in music.TRACKS:
        lines.append("music %d music/track%02d.ogg%s" % (number, number, _vol(vol)))
    with open(os.path.join(assets_dir, "audio.manifest"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
