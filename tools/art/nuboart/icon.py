"""The program's icon: a rounded tile of dawn sky with three bricks of the wall, the ball and the
bat resting on a cloud, in the house style of the game's pictures.

Drawn on a 64-unit canvas and scaled to each size, so every size is rendered sharp rather than
shrunk from a large one. Outlines never get thinner than one pixel, and the smallest sizes leave
out the glints and seams, which would only blur there.
"""
import cairo

from . import paint
from .bricks import PLAIN
from .paint import NAVY, WHITE, rgb, lighten, darken, set_rgb
from .player import CAP, CREAM

CANVAS = 64
# The sizes desktops look for in the hicolor theme.
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
# The window's own icon: large enough for a high-DPI task bar, small enough to load at once.
WINDOW_SIZE = 128

SKY = (rgb("#5aa8ee"), rgb("#9fd4fa"), rgb("#ffe3c2"))
SHADE = rgb("#c5d3f0")  # the underside of every cloud in the game
BRICKS = [dict(PLAIN)[n] for n in ("spr_BrickRed", "spr_BrickYellow", "spr_BrickBlue")]


def tile(ctx):
    paint.rounded_rect(ctx, 2, 2, 60, 60, 14)


def cloud(ctx, puffs, lw):
    """The game's puffy cloud, shaded by a clip instead of a drawing group, so that the scalable
    icon stays shapes and gradients rather than a picture of them."""
    set_rgb(ctx, NAVY)
    for cx, cy, r in puffs:
        paint.circle(ctx, cx, cy, r + lw)
        ctx.fill()
    ctx.save()
    for cx, cy, r in puffs:
        paint.circle(ctx, cx, cy, r)
    set_rgb(ctx, WHITE)
    ctx.fill_preserve()
    ctx.clip()
    top = min(cy - r for _, cy, r in puffs)
    g = cairo.LinearGradient(0, top, 0, CANVAS)
    g.add_color_stop_rgba(0.0, *SHADE, 0.0)
    g.add_color_stop_rgba(0.55, *SHADE, 0.0)
    g.add_color_stop_rgba(1.0, *SHADE, 1.0)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()


def draw(ctx, px):
    """Paints the icon on the 64-unit canvas for a picture `px` pixels wide."""
    unit = CANVAS / px                  # one pixel, in canvas units
    lw = max(2.0, unit)                 # the house outline, at least a pixel
    fine = px >= 32                     # glints and seams only where they can be seen
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    # the sky, from day at the top to the dawn above the cloud sea
    ctx.save()
    tile(ctx)
    g = cairo.LinearGradient(0, 2, 0, 62)
    g.add_color_stop_rgb(0.0, *SKY[0])
    g.add_color_stop_rgb(0.55, *SKY[1])
    g.add_color_stop_rgb(1.0, *SKY[2])
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.clip()

    # three bricks of the wall, hanging from the top of the tile
    for i, colour in enumerate(BRICKS):
        x = 5.5 + i * 18

        def brick(c, x=x):
            paint.rounded_rect(c, x, 8, 17, 9.5, 2.6)
        paint.glossy(ctx, brick, rgb(colour), lw=lw * 0.8, glint=fine, band=fine)

    # the cloud sea the bat rests on, cut by the tile's edge
    puffs = [(6, 60, 10), (19, 56, 10), (33, 58, 11), (47, 55, 10), (60, 59, 10)]
    cloud(ctx, puffs, lw * 0.8)
    ctx.restore()

    # the ball on its way up, with a short trail from the bat
    if fine:
        ctx.save()
        ctx.move_to(27, 41)
        ctx.line_to(38, 29)
        set_rgb(ctx, WHITE, 0.55)
        ctx.set_line_width(5)
        ctx.stroke()
        ctx.restore()
    ball = lambda c: paint.circle(c, 41, 27, 5.6)  # noqa: E731
    ctx.save()
    ball(ctx)
    g = cairo.RadialGradient(39, 25, 0.6, 41, 27, 6.2)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(0.55, 0.93, 0.94, 0.97)
    g.add_color_stop_rgb(1, 0.70, 0.73, 0.82)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    if fine:
        paint.ellipse(ctx, 39.2, 25.2, 1.8, 1.1)
        set_rgb(ctx, WHITE)
        ctx.fill()
    ball(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(lw * 0.8)
    ctx.stroke()

    # the bat: cream with red caps, as the hero holds it
    bx, by, bw, bh = 15, 42, 30, 8.5

    def bat(c):
        paint.rounded_rect(c, bx, by, bw, bh, bh / 2)
    paint.glossy(ctx, bat, CREAM, highlight=0.55, glint=False, band=fine, outline=None)
    ctx.save()
    bat(ctx)
    ctx.clip()
    for cx0 in (bx, bx + bw - 6):
        ctx.rectangle(cx0, by, 6, bh)
        g = cairo.LinearGradient(0, by, 0, by + bh)
        g.add_color_stop_rgb(0, *lighten(CAP, 0.35))
        g.add_color_stop_rgb(0.5, *CAP)
        g.add_color_stop_rgb(1, *darken(CAP, 0.3))
        ctx.set_source(g)
        ctx.fill()
    ctx.restore()
    bat(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(lw * 0.8)
    ctx.stroke()

    # the tile's own outline, on top of everything it holds
    tile(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(lw)
    ctx.stroke()
    if fine:
        paint.glint(ctx, 10, 24, 2.6, alpha=0.8)


def render_png(px, path):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, px)
    ctx = cairo.Context(s)
    ctx.scale(px / CANVAS, px / CANVAS)
    draw(ctx, px)
    s.flush()
    s.write_to_png(path)


def render_svg(path):
    # Drawn as for a mid-sized picture, the size a scalable icon is usually shown at.
    s = cairo.SVGSurface(path, CANVAS, CANVAS)
    s.set_document_unit(cairo.SVGUnit.PX)
    ctx = cairo.Context(s)
    draw(ctx, CANVAS)
    s.finish()
