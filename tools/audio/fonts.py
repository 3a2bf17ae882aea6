"""Copies the game's fonts into assets/fonts and writes assets/fonts.manifest.

The fonts come from Debian's fonts-dosis and fonts-league-spartan packages and
stay under the SIL Open Font License, so each one travels with its copyright
file.

Sizes are in points at scale 1 (one point is one field unit). They were chosen
against the longest texts each font has to place on the 640 x 960 field:
- font1 at 42: a 16-character capital name plus a six-digit score still fits
  between x 32 and x 608 on a high-score row, and rows are 64 apart.
- font0 at 30: Dosis's line is 1.26 em, so 38 units, under the 40 units
  between the message box's line tops and the credits' names.
- font_Menu at 32: a 40-unit line, the spacing the hints and the bonus texts
  use before they are scaled.
- font_Selection at 40: "Seleziona la tua lingua" is about 420 units wide.
- font_Main at 36, with font_MainLarge at 48 and font_MainHuge at 62: the score
  is about 27 units at scale 1 and its pulse draws it at up to 2.2 times that, so
  the head-up display draws it in the smallest of the three that is at least as
  large and only ever shrinks its letters, which keeps them sharp.
"""

import os
import shutil
import subprocess

DOSIS_DIR = "/usr/share/fonts/opentype/dosis"
SPARTAN_DIR = "/usr/share/fonts/opentype/league-spartan"

FONT_FILES = {
    "Dosis-ExtraBold.otf": os.path.join(DOSIS_DIR, "Dosis-ExtraBold.otf"),
    "LeagueSpartan-Black.otf": os.path.join(SPARTAN_DIR, "LeagueSpartan-Black.otf"),
}

# Letters the two fonts lack (a name typed in Greek, Cyrillic, Arabic or Chinese) come from
# these, in this order: DejaVu for the alphabets, Droid Sans Fallback for the ideographs.
FALLBACK_FILES = {
    "DejaVuSans-Bold.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "DroidSansFallbackFull.ttf": "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
}

COPYRIGHT_FILES = {
    "Dosis-copyright.txt": "/usr/share/doc/fonts-dosis/copyright",
    "LeagueSpartan-copyright.txt": "/usr/share/doc/fonts-league-spartan/copyright",
    "DejaVu-copyright.txt": "/usr/share/doc/fonts-dejavu-core/copyright",
    "DroidSansFallback-copyright.txt": "/usr/share/doc/fonts-droid-fallback/copyright",
}

# (name, file, size, what it is for)
FONTS = [
    ("font0", "Dosis-ExtraBold.otf", 30, "message boxes, credits roles and names"),
    ("font1", "LeagueSpartan-Black.otf", 42, "large titles, high-score table"),
    ("font_Selection", "LeagueSpartan-Black.otf", 40, "language and daily reward titles"),
    ("font_Menu", "Dosis-ExtraBold.otf", 32, "captions, hints, story and bonus texts"),
    ("font_Main", "LeagueSpartan-Black.otf", 36, "score and head-up display"),
    ("font_MainLarge", "LeagueSpartan-Black.otf", 48, "the score while it pulses"),
    ("font_MainHuge", "LeagueSpartan-Black.otf", 62, "the score at the top of its pulse"),
]

# Italian texts use these; a font without them would show holes.
REQUIRED_CHARS = "èàéìòùÈ'#?.,"


def _charset(path):
    """Code points a font covers, from fc-query; None when fc-query is missing."""
    try:
        out = subprocess.run(
            ["fc-query", "-f", "%{charset}\n", path],
            check=True, capture_output=True, text=True,
        ).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    cover = set()
    for part in out.split():
        lo, _, hi = part.partition("-")
        lo = int(lo, 16)
        hi = int(hi, 16) if hi else lo
        cover.update(range(lo, hi + 1))
    return cover


def build(assets_dir):
    fonts_dir = os.path.join(assets_dir, "fonts")
    os.makedirs(fonts_dir, exist_ok=True)
    files = list(FONT_FILES.items()) + list(FALLBACK_FILES.items()) + list(COPYRIGHT_FILES.items())
    for dst, src in files:
        target = os.path.join(fonts_dir, dst)
        if os.path.exists(src):
            shutil.copyfile(src, target)
        elif not os.path.exists(target):
            raise SystemExit("missing %s (scripts/bootstrap --tools installs the fonts)" % src)

    for name in FONT_FILES:
        cover = _charset(os.path.join(fonts_dir, name))
        if cover is None:
            print("fonts: fc-query not found, accent coverage not checked")
            break
        missing = [c for c in REQUIRED_CHARS if ord(c) not in cover]
        if missing:
            raise SystemExit("%s lacks %s" % (name, "".join(missing)))

    lines = [
        "# Fonts, copied from Debian's fonts-dosis and fonts-league-spartan (SIL Open Font",
        "# License), fonts-dejavu-core and fonts-droid-fallback (see fonts/*-copyright.txt).",
        "# Written by tools/audio/generate.py; edit tools/audio/fonts.py instead.",
        "",
    ]
    for name, path, size, use in FONTS:
        lines.append("# %s" % use)
        lines.append("font %s fonts/%s size=%d" % (name, path, size))
    lines.append("")
    lines.append("# letters the fonts lack, tried in this order")
    for i, path in enumerate(FALLBACK_FILES):
        lines.append("fallback fallback%d fonts/%s" % (i, path))
    with open(os.path.join(assets_dir, "fonts.manifest"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("fonts: %d fonts written" % len(FONTS))
