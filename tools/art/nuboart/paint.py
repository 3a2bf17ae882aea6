"""Drawing helpers shared by every Nubo picture: colours, shapes and the house style.

The house style: clean rounded shapes, a 2-unit deep-navy outline (never pure black), light from
the top left -- a soft highlight band on the upper edge, a darker band on the lower edge and a
small specular glint.
"""
import math

import cairo

NAVY = (0x1D / 255, 0x21 / 255, 0x40 / 255)
WHITE = (1.0, 1.0, 1.0)
OUTLINE = 2.0


def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, WHITE, t)


def darken(c, t):
    # Shadows lean towards the navy of the outline rather than grey, which keeps colours clean.
    return mix(c, mix(NAVY, (0, 0, 0), 0.3), t)


def set_rgb(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx


# ---------------------------------------------------------------- paths

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def path_bounds(ctx, path):
    ctx.new_path()
    path(ctx)
    x1, y1, x2, y2 = ctx.fill_extents()
    ctx.new_path()
    return x1, y1, x2, y2


# ---------------------------------------------------------------- the house style

def glossy(ctx, path, base, *, outline=NAVY, lw=OUTLINE, highlight=0.45, shadow=0.35,
           glint=True, band=True):
    """Fills a closed path in the house style: gradient body, top highlight band, lower dark
    band, a glint at the top left, and the navy outline on top."""
    x1, y1, x2, y2 = path_bounds(ctx, path)
    w, h = x2 - x1, y2 - y1
    ctx.save()
    path(ctx)
    g = cairo.LinearGradient(0, y1, 0, y2)
    g.add_color_stop_rgb(0.0, *lighten(base, 0.30))
    g.add_color_stop_rgb(0.45, *base)
    g.add_color_stop_rgb(1.0, *darken(base, 0.22))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.clip()
    if band:
        # soft highlight band on the upper edge
        bh = h * 0.42
        g = cairo.LinearGradient(0, y1, 0, y1 + bh)
        g.add_color_stop_rgba(0.0, 1, 1, 1, highlight)
        g.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
        ctx.set_source(g)
        rounded_rect(ctx, x1 + w * 0.06, y1 + 1.5, w * 0.88, bh, min(w, h) * 0.25)
        ctx.fill()
        # darker band on the lower edge
        g = cairo.LinearGradient(0, y2 - h * 0.30, 0, y2)
        g.add_color_stop_rgba(0.0, *NAVY, 0.0)
        g.add_color_stop_rgba(1.0, *NAVY, shadow)
        ctx.set_source(g)
        ctx.rectangle(x1 - 2, y2 - h * 0.30, w + 4, h * 0.30 + 2)
        ctx.fill()
    if glint:
        gr = max(1.2, min(w, h) * 0.09)
        gx, gy = x1 + max(w * 0.16, gr + 3), y1 + max(h * 0.22, gr + 2.5)
        set_rgb(ctx, WHITE, 0.9)
        ellipse(ctx, gx, gy, gr * 1.5, gr * 0.9)
        ctx.fill()
    ctx.restore()
    if outline is not None and lw > 0:
        ctx.save()
        path(ctx)
        set_rgb(ctx, outline)
        ctx.set_line_width(lw)
        ctx.stroke()
        ctx.restore()


def flat(ctx, path, fill, *, outline=NAVY, lw=OUTLINE, alpha=1.0):
    ctx.save()
    path(ctx)
    set_rgb(ctx, fill, alpha)
    ctx.fill_preserve()
    if outline is not None and lw > 0:
        set_rgb(ctx, outline)
        ctx.set_line_width(lw)
        ctx.stroke()
    else:
        ctx.new_path()
    ctx.restore()


def stroke_outlined(ctx, path, colour, width, *, outline=NAVY, lw=OUTLINE):
    """A thick stroke with an outline: the path stroked wide in navy, then in colour."""
    ctx.save()
    path(ctx)
    set_rgb(ctx, outline)
    ctx.set_line_width(width + 2 * lw)
    ctx.stroke_preserve()
    set_rgb(ctx, colour)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.restore()


def radial_glow(ctx, cx, cy, r, colour, alpha=1.0, core=0.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0.0, *colour, alpha)
    if core > 0:
        g.add_color_stop_rgba(core, *colour, alpha)
    g.add_color_stop_rgba(1.0, *colour, 0.0)
    ctx.set_source(g)
    circle(ctx, cx, cy, r)
    ctx.fill()


def glint(ctx, x, y, r, alpha=0.95):
    """A four-pointed specular sparkle."""
    ctx.save()
    set_rgb(ctx, WHITE, alpha)
    ctx.move_to(x, y - r)
    ctx.curve_to(x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y)
    ctx.curve_to(x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r)
    ctx.curve_to(x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y)
    ctx.curve_to(x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def cloud_path(puffs):
    """A cloud outline as the union of circles (cx, cy, r); returns a path function."""
    def path(ctx):
        for cx, cy, r in puffs:
            circle(ctx, cx, cy, r)
    return path


def cloud(ctx, puffs, fill, *, shade=None, outline=NAVY, lw=OUTLINE, alpha=1.0, base_y=None):
    """A puffy cloud: the outline of the union of circles, one fill, a shaded underside."""
    path = cloud_path(puffs)
    if outline is not None and lw > 0:
        ctx.save()
        set_rgb(ctx, outline, alpha)
        for cx, cy, r in puffs:
            circle(ctx, cx, cy, r + lw)
            ctx.fill()
        ctx.restore()
    ctx.save()
    ctx.push_group()
    set_rgb(ctx, fill)
    for cx, cy, r in puffs:
        circle(ctx, cx, cy, r)
        ctx.fill()
    if shade is not None:
        ys = [cy for _, cy, _ in puffs]
        rs = [r for _, _, r in puffs]
        top = min(y - r for y, r in zip(ys, rs))
        bot = max(y + r for y, r in zip(ys, rs)) if base_y is None else base_y
        g = cairo.LinearGradient(0, top, 0, bot)
        g.add_color_stop_rgba(0.0, *shade, 0.0)
        g.add_color_stop_rgba(0.55, *shade, 0.0)
        g.add_color_stop_rgba(1.0, *shade, 1.0)
        ctx.set_operator(cairo.OPERATOR_ATOP)
        ctx.set_source(g)
        ctx.paint()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)
    ctx.restore()
    return path


def zigzag(rng, x1, y1, x2, y2, step, amp):
    """Points of a jagged bolt from (x1, y1) to (x2, y2)."""
    d = math.hypot(x2 - x1, y2 - y1)
    n = max(2, int(d / step))
    ux, uy = (x2 - x1) / d, (y2 - y1) / d
    px, py = -uy, ux
    pts = [(x1, y1)]
    for i in range(1, n):
        t = i / n
        o = rng.uniform(-amp, amp)
        pts.append((x1 + ux * d * t + px * o, y1 + uy * d * t + py * o))
    pts.append((x2, y2))
    return pts


def polyline(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)


def crescent(ctx, cx, cy, r, bx, by, br, fill, *, outline=NAVY, lw=OUTLINE):
    """Disc (cx, cy, r) with the disc (bx, by, br) bitten out of it, outlined on both edges."""
    ctx.save()
    ctx.push_group()
    circle(ctx, cx, cy, r + lw / 2)
    set_rgb(ctx, outline)
    ctx.fill()
    circle(ctx, cx, cy, r - lw / 2)
    set_rgb(ctx, fill)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    circle(ctx, bx, by, br + lw / 2)
    set_rgb(ctx, outline)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    circle(ctx, bx, by, br - lw / 2)
    set_rgb(ctx, WHITE)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()
