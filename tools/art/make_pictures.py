#!/usr/bin/python3
"""Renders every picture of Nubo into assets/sprites/ and writes assets/pictures.manifest.

    /usr/bin/python3 tools/art/make_pictures.py                 # everything
    /usr/bin/python3 tools/art/make_pictures.py --sheet /tmp/s.png [--only spr_Ball spr_BG*]
        # a labelled contact sheet for looking at pictures; --only limits it and writes nothing
        # into assets/

Each picture is a strip of frames, left to right, wrapped into rows when a row would pass
4096 pixels. Needs Debian's python3-cairo; the drawing is seeded, so a run on the same cairo
gives the same files.
"""
import argparse
import fnmatch
import math
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from nuboart import registry  # noqa: E402
from nuboart import (bricks, player, bonuses, opponents, effects, backdrops,  # noqa: E402,F401
                     buttons, screens, hud)

ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
MAX_ROW = 4096


def layout(pic):
    cols = max(1, min(pic.frames, MAX_ROW // pic.w))
    rows = math.ceil(pic.frames / cols)
    return cols, rows


def render(pic):
    cols, rows = layout(pic)
    strip = cairo.ImageSurface(cairo.FORMAT_ARGB32, pic.w * cols, pic.h * rows)
    sctx = cairo.Context(strip)
    for f in range(pic.frames):
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, pic.w, pic.h)
        ctx = cairo.Context(s)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        pic.draw(ctx, f, pic)
        s.flush()
        sctx.set_source_surface(s, (f % cols) * pic.w, (f // cols) * pic.h)
        sctx.paint()
    strip.flush()
    return strip


def alpha_box(strip, pic, cut):
    """(x, y, w, h) around every pixel of any frame whose opacity reaches `cut` of 255."""
    cols, _ = layout(pic)
    data = bytes(strip.get_data())
    stride = strip.get_stride()
    x1, y1, x2, y2 = pic.w, pic.h, -1, -1
    for f in range(pic.frames):
        fx, fy = (f % cols) * pic.w, (f // cols) * pic.h
        for y in range(pic.h):
            row = data[(fy + y) * stride + fx * 4:(fy + y) * stride + (fx + pic.w) * 4]
            alphas = row[3::4]  # ARGB32 is stored B, G, R, A on little-endian machines
            if max(alphas) < cut:
                continue
            xs = [i for i, a in enumerate(alphas) if a >= cut]
            x1, x2 = min(x1, xs[0]), max(x2, xs[-1])
            y1, y2 = min(y1, y), max(y2, y)
    if x2 < 0:
        return None
    return x1, y1, x2 - x1 + 1, y2 - y1 + 1


def fmt(v):
    return str(int(v)) if float(v).is_integer() else f"{v:g}"


def manifest_line(pic, box):
    cols, _ = layout(pic)
    parts = ["sprite", pic.name, pic.path, f"frames={pic.frames}"]
    if cols < pic.frames:
        parts.append(f"cols={cols}")
    parts += [f"w={pic.w}", f"h={pic.h}", f"ox={fmt(pic.origin[0])}", f"oy={fmt(pic.origin[1])}"]
    box = box if box is not None else (0, 0, pic.w, pic.h)
    parts.append("bbox=" + ",".join(str(int(v)) for v in box))
    if pic.speed is not None:
        parts.append(f"speed={fmt(pic.speed)}")
    return " ".join(parts)


HEADER = """\
# Pictures of Nubo: written by tools/art/make_pictures.py from the drawing code beside it.
# Edit the drawing code and run it again rather than editing this file or the PNGs.
# Frames run left to right (wrapping after `cols`); ox, oy is the origin and bbox the collision
# box (x, y, w, h) inside one frame; speed is the animation's usual pace in frames per game frame.
"""


def contact_sheet(pics, strips, path, zoom=1.0):
    pad, label = 12, 16
    width = 1400
    if zoom != 1.0:
        zoomed = {}
        for name, s in strips.items():
            z = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(s.get_width() * zoom),
                                   int(s.get_height() * zoom))
            c = cairo.Context(z)
            c.scale(zoom, zoom)
            c.set_source_surface(s, 0, 0)
            c.get_source().set_filter(cairo.FILTER_NEAREST)
            c.paint()
            zoomed[name] = z
        strips = zoomed
    x = y = pad
    row_h = 0
    placed = []
    for pic in pics:
        s = strips[pic.name]
        sw, sh = s.get_width(), s.get_height()
        scale = min(1.0, (width - 2 * pad) / sw)
        w, h = sw * scale, sh * scale
        if x + w > width - pad and x > pad:
            x, y = pad, y + row_h + pad
            row_h = 0
        placed.append((pic, s, x, y, scale))
        x += max(w, 150) + pad
        row_h = max(row_h, h + label)
    height = int(y + row_h + pad)
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(out)
    ctx.set_source_rgb(0.55, 0.6, 0.7)
    ctx.paint()
    for pic, s, x, y, scale in placed:
        ctx.save()
        ctx.translate(x, y + label)
        ctx.rectangle(0, 0, s.get_width() * scale, s.get_height() * scale)
        ctx.set_source_rgb(0.72, 0.76, 0.84)
        ctx.fill()
        ctx.scale(scale, scale)
        ctx.set_source_surface(s, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.05, 0.05, 0.1)
        ctx.set_font_size(11)
        ctx.move_to(x, y + 11)
        ctx.show_text(f"{pic.name} {pic.w}x{pic.h}x{pic.frames}")
    out.write_to_png(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--sheet", help="also write a contact sheet PNG here")
    ap.add_argument("--zoom", type=float, default=1.0, help="magnify the contact sheet")
    ap.add_argument("--only", nargs="*", help="name patterns; with --sheet, writes no assets")
    args = ap.parse_args()

    pics = registry.PICTURES
    if args.only:
        pics = [p for p in pics if any(fnmatch.fnmatch(p.name, pat) for pat in args.only)]
        if not pics:
            sys.exit("no picture matches")
    write = not (args.only and args.sheet)

    strips = {p.name: render(p) for p in pics}
    if write:
        folder = os.path.join(ASSETS, "sprites")
        os.makedirs(folder, exist_ok=True)
        lines = [HEADER]
        group = None
        for p in pics:
            strips[p.name].write_to_png(os.path.join(ASSETS, p.path))
            if p.bbox == "alpha":
                box = alpha_box(strips[p.name], p, p.alpha_cut)
            else:
                box = p.bbox
            if p.group != group:
                group = p.group
                lines.append(f"\n# {group}")
            if p.note:
                lines.append(f"# {p.name}: {p.note}")
            lines.append(manifest_line(p, box))
        if not args.only:
            known = {os.path.basename(p.path) for p in pics}
            for f in os.listdir(folder):
                if f.endswith(".png") and f not in known:
                    os.remove(os.path.join(folder, f))
            with open(os.path.join(ASSETS, "pictures.manifest"), "w") as out:
                out.write("\n".join(lines) + "\n")
            # The program's icon is drawn from the same art, so it is rendered with the rest.
            import make_icon
            make_icon.write_all()
    if args.sheet:
        contact_sheet(pics, strips, args.sheet, args.zoom)
    print(f"{len(pics)} pictures" + (" written" if write else ""))


if __name__ == "__main__":
    main()
