"""The play screen's furniture: the head-up bar's glass and the rim of the hint zones of the
first game.

The bar is as wide as the field; the rim is drawn in pieces by the game, so it is small.
"""
import math

import cairo

from . import paint
from .paint import NAVY, WHITE, lighten, rgb, set_rgb
from .registry import add

G = "Head-up display"

# ---------------------------------------------------------------- head-up bar

BAR_W, BAR_H, BAR_BODY = 640, 60, 48
# a dark slate leaning to the outline's navy, as every shadow of the game does, so the white
# score and lives stand out on it
BAR_TOP, BAR_BOTTOM = rgb("#5a5f8c"), rgb("#2c3058")
BAR_ALPHA = 0.9
# where the pause symbol sits on the bar, and its radius as the head-up display draws it
PAUSE_X, PAUSE_Y, PAUSE_R = 24, 24, 24


def bar(ctx, f, p):
    body = BAR_BODY - 3
    # the glass: a slate pane, lighter at the top where the light falls on it
    g = cairo.LinearGradient(0, 0, 0, body)
    g.add_color_stop_rgba(0, *BAR_TOP, BAR_ALPHA)
    g.add_color_stop_rgba(1, *BAR_BOTTOM, BAR_ALPHA)
    ctx.set_source(g)
    ctx.rectangle(0, 0, BAR_W, body)
    ctx.fill()
    # the soft highlight band on the upper edge and a bright lip along the top
    g = cairo.LinearGradient(0, 0, 0, body * 0.5)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.22)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 0, BAR_W, body * 0.5)
    ctx.fill()
    ctx.rectangle(0, 0, BAR_W, 1.5)
    set_rgb(ctx, WHITE, 0.35)
    ctx.fill()
    # the darker band on the lower edge, then a thin bevel of light and the navy rim
    g = cairo.LinearGradient(0, body - 12, 0, body)
    g.add_color_stop_rgba(0, *NAVY, 0)
    g.add_color_stop_rgba(1, *NAVY, 0.3)
    ctx.set_source(g)
    ctx.rectangle(0, body - 12, BAR_W, 12)
    ctx.fill()
    ctx.rectangle(0, body - 1.5, BAR_W, 1.5)
    set_rgb(ctx, lighten(BAR_TOP, 0.5), 0.6)
    ctx.fill()
    ctx.rectangle(0, body, BAR_W, 3)
    set_rgb(ctx, NAVY)
    ctx.fill()
    # glints along the glass, light from the top left
    for x, r in ((96, 3.2), (470, 2.6)):
        paint.glint(ctx, x, 8, r, alpha=0.55)
    # a warm glow where the pause symbol sits, and a lit socket round it, so that the button
    # stands out of the glass
    paint.radial_glow(ctx, PAUSE_X, PAUSE_Y, PAUSE_R + 16, rgb("#ffd27a"), 0.45, core=0.45)
    paint.circle(ctx, PAUSE_X, PAUSE_Y, PAUSE_R + 1.5)
    set_rgb(ctx, NAVY, 0.55)
    ctx.set_line_width(2)
    ctx.stroke()
    # its shadow on the field below
    g = cairo.LinearGradient(0, BAR_BODY, 0, BAR_H)
    g.add_color_stop_rgba(0, *NAVY, 0.4)
    g.add_color_stop_rgba(0.4, *NAVY, 0.15)
    g.add_color_stop_rgba(1, *NAVY, 0)
    ctx.set_source(g)
    ctx.rectangle(0, BAR_BODY, BAR_W, BAR_H - BAR_BODY)
    ctx.fill()


add("spr_HudBar", BAR_W, BAR_H, bar, origin="topleft", group=G,
    note=f"the head-up bar across the field; its top {BAR_BODY} rows are the bar, "
    "the rest its shadow")

# ---------------------------------------------------------------- hint zone rim

RIM = 32      # one piece; frame 0 is the top-left corner, frame 1 a stretch of the top edge
INSET = 9     # the rim line's distance from the zone's edge
RADIUS = 20   # its corners' radius


def rim_line(ctx, f):
    """The rim's path inside one piece: a quarter circle (corner) or a straight line (edge)."""
    if f == 0:
        c = INSET + RADIUS
        ctx.move_to(INSET, RIM + 1)
        ctx.line_to(INSET, c)
        ctx.arc(c, c, RADIUS, math.pi, 1.5 * math.pi)
        ctx.line_to(RIM + 1, INSET)
    else:
        ctx.move_to(-1, INSET)
        ctx.line_to(RIM + 1, INSET)


def rim(ctx, f, p):
    # white, so that the game tints it with the zone's colour; a glow either side of a firm line,
    # and nothing on the outer two rows, where the zone meets its neighbour
    for width, alpha in ((12, 0.12), (8, 0.22), (5, 0.4)):
        rim_line(ctx, f)
        set_rgb(ctx, WHITE, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    rim_line(ctx, f)
    set_rgb(ctx, WHITE, 0.95)
    ctx.set_line_width(2.5)
    ctx.stroke()


add("spr_HintRim", RIM, RIM, rim, frames=2, origin="topleft", speed=0, group=G,
    note="the hint zones' rim in pieces: frame 0 the top-left corner, frame 1 the top edge; "
    "white, tinted by the zone")
