#!/usr/bin/python3
"""Regenerates every sound, jingle, music track and font of the game.

    /usr/bin/python3 tools/audio/generate.py            # everything
    /usr/bin/python3 tools/audio/generate.py sfx        # only the effects
    /usr/bin/python3 tools/audio/generate.py music 9    # only the boss music

Everything is synthesised from fixed seeds, so a run gives the same files
every time. Needs python3-numpy and vorbis-tools (oggenc); the fonts come from
fonts-dosis and fonts-league-spartan.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def main(argv):
    what = argv[1:] or ["fonts", "sfx", "music"]
    parts = [w for w in what if not w.isdigit()] or ["music"]
    tracks = [int(w) for w in what if w.isdigit()] or None

    if "fonts" in parts:
        import fonts
        fonts.build(ASSETS)
    if "sfx" in parts:
        import sfx
        sfx.build(ASSETS)
    if "music" in parts:
        import music
        music.build(ASSETS, tracks)
    if "sfx" in parts or "music" in parts:
        import manifest
        manifest.write(ASSETS)


if __name__ == "__main__":
    main(sys.argv)
