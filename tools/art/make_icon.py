#!/usr/bin/python3
"""Renders Nubo's icon: the hicolor sizes and the scalable SVG into dist/icons/, and the window's
icon into assets/icon.png.

    /usr/bin/python3 tools/art/make_icon.py
    /usr/bin/python3 tools/art/make_icon.py --sheet /tmp/icons.png   # every size side by side;
                                                                    # writes nothing else

make_pictures.py runs it too whenever it renders every picture. Needs Debian's python3-cairo.
"""
import argparse
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from nuboart import icon  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
ICONS = os.path.join(ROOT, "dist", "icons", "hicolor")


def write_all():
    for px in icon.SIZES:
        folder = os.path.join(ICONS, f"{px}x{px}", "apps")
        os.makedirs(folder, exist_ok=True)
        icon.render_png(px, os.path.join(folder, "nubo.png"))
    folder = os.path.join(ICONS, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    icon.render_svg(os.path.join(folder, "nubo.svg"))
    icon.render_png(icon.WINDOW_SIZE, os.path.join(ROOT, "assets", "icon.png"))
    return len(icon.SIZES) + 2


def sheet(path):
    """Every size at its own pixel size on a light and on a dark strip, as desktops show them."""
    pad = 16
    width = sum(icon.SIZES) + pad * (len(icon.SIZES) + 1)
    height = 2 * (max(icon.SIZES) + 2 * pad)
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(out)
    for row, shade in enumerate(((0.93, 0.94, 0.96), (0.16, 0.17, 0.22))):
        ctx.set_source_rgb(*shade)
        ctx.rectangle(0, row * height / 2, width, height / 2)
        ctx.fill()
        x = pad
        for px in icon.SIZES:
            s = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, px)
            c = cairo.Context(s)
            c.scale(px / icon.CANVAS, px / icon.CANVAS)
            icon.draw(c, px)
            ctx.set_source_surface(s, x, row * height / 2 + pad)
            ctx.paint()
            x += px + pad
    out.write_to_png(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--sheet", help="write every size side by side here instead")
    args = ap.parse_args()
    if args.sheet:
        sheet(args.sheet)
        print(f"{len(icon.SIZES)} sizes on {args.sheet}")
    else:
        print(f"{write_all()} icon files written")


if __name__ == "__main__":
    main()
