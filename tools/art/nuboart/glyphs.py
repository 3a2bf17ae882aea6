"""A tiny stroke lettering for the few characters the pictures carry: the title, prize numbers.

Glyphs are polylines in a unit box (cap height 1, y downward); drawn as thick round strokes they
give the soft, bubbly letters of the title without needing any font on the machine.
"""
import math

import cairo

from . import paint


def _arc(cx, cy, rx, ry, a0, a1, n=24):
    """Points on an elliptic arc, angles in degrees, clockwise on screen from a0 to a1."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


XH = 0.42  # top of the lower-case letters

GLYPHS = {
    "N": (0.62, [[(0, 1), (0, 0), (0.62, 1), (0.62, 0)]]),
    "u": (0.52, [[(0, XH)] + _arc(0.26, 0.74, 0.26, 0.26, 180, 0) + [(0.52, XH)],
                 [(0.52, XH), (0.52, 1)]]),
    "b": (0.56, [[(0, 0), (0, 1)], _arc(0.28, 0.72, 0.28, 0.28, 0, 360, 36)]),
    "o": (0.56, [_arc(0.28, 0.72, 0.28, 0.28, 0, 360, 36)]),
    "0": (0.56, [_arc(0.28, 0.5, 0.28, 0.5, 0, 360, 40)]),
    "1": (0.34, [[(0.0, 0.22), (0.26, 0.0), (0.26, 1.0)]]),
    "2": (0.56, [_arc(0.28, 0.28, 0.28, 0.28, 200, 360, 20) +
                 [(0.52, 0.42), (0.0, 1.0), (0.56, 1.0)]]),
    "5": (0.56, [[(0.52, 0.0), (0.06, 0.0), (0.02, 0.44)] +
                 _arc(0.26, 0.68, 0.30, 0.32, 235, 490, 28)]),
    "x": (0.46, [[(0, XH), (0.46, 1)], [(0.46, XH), (0, 1)]]),
    "?": (0.52, [_arc(0.26, 0.27, 0.26, 0.27, 190, 400, 24) + [(0.26, 0.72)],
                 [(0.26, 0.98), (0.26, 0.985)]]),
    "i": (0.0, [[(0, 0.02), (0, 0.03)], [(0, 0.36), (0, 1)]]),
}

SPACING = 0.24


def text_width(text, size, weight):
    w = 0.0
    for i, ch in enumerate(text):
        w += GLYPHS[ch][0] * size
        if i:
            w += SPACING * size + weight * 0.5
    return w + weight


def _strokes(text, x, y, size, weight):
    """Glyph polylines placed with the box's top-left at (x, y)."""
    out = []
    cx = x + weight / 2
    for i, ch in enumerate(text):
        gw, lines = GLYPHS[ch]
        for line in lines:
            out.append([(cx + px * size, y + weight / 2 + py * size) for px, py in line])
        cx += gw * size + SPACING * size + weight * 0.5
    return out


def draw(ctx, text, cx, top, size, weight, fill, *, outline=paint.NAVY, lw=3.0, shadow=None,
         gradient=None):
    """Draws `text` centred on cx with its cap top at `top`."""
    w = text_width(text, size, weight)
    strokes = _strokes(text, cx - w / 2, top, size, weight)

    def path(c):
        for s in strokes:
            paint.polyline(c, s)

    ctx.save()
    ctx.set_line_cap(1)  # round
    ctx.set_line_join(1)
    if shadow is not None:
        ctx.save()
        ctx.translate(shadow[0], shadow[1])
        path(ctx)
        paint.set_rgb(ctx, shadow[2], shadow[3])
        ctx.set_line_width(weight + 2 * lw)
        ctx.stroke()
        ctx.restore()
    path(ctx)
    paint.set_rgb(ctx, outline)
    ctx.set_line_width(weight + 2 * lw)
    ctx.stroke()
    path(ctx)
    if gradient is not None:
        g = cairo.LinearGradient(0, top, 0, top + size + weight)
        for off, col in gradient:
            g.add_color_stop_rgb(off, *col)
        ctx.set_source(g)
    else:
        paint.set_rgb(ctx, fill)
    ctx.set_line_width(weight)
    ctx.stroke()
    ctx.restore()
    return w
