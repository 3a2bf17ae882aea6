"""The play screen's furniture: the head-up bar's glass and the rim of the hint zones of the
first game.

The bar and the rim are drawn stretched or in pieces by the game, so they are small.
"""
import math

import cairo

from .paint import NAVY, WHITE, set_rgb
from .registry import add

G = "Head-up display"

# ---------------------------------------------------------------- head-up bar

BAR_W, BAR_H, BAR_BODY = 16, 60, 48
BAR_GREY = (64 / 255, 64 / 255, 64 / 255)


def bar(ctx, f, p):
    # The body is the bar's own dark grey at three quarters, as a pane of smoked glass.
    ctx.rectangle(0, 0, BAR_W, BAR_BODY)
    set_rgb(ctx, BAR_GREY, 0.75)
    ctx.fill()
    # light from above: a bright top edge and a soft sheen fading down the upper half
    g = cairo.LinearGradient(0, 0, 0, BAR_BODY * 0.55)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.16)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 0, BAR_W, BAR_BODY * 0.55)
    ctx.fill()
    ctx.rectangle(0, 0, BAR_W, 1)
    set_rgb(ctx, WHITE, 0.22)
    ctx.fill()
    # the lower edge: a thin bevel, then the navy rim that closes the bar against the field
    ctx.rectangle(0, BAR_BODY - 5, BAR_W, 1)
    set_rgb(ctx, WHITE, 0.14)
    ctx.fill()
    ctx.rectangle(0, BAR_BODY - 3, BAR_W, 3)
    set_rgb(ctx, NAVY, 0.92)
    ctx.fill()
    # its shadow on the field below
    g = cairo.LinearGradient(0, BAR_BODY, 0, BAR_H)
    g.add_color_stop_rgba(0, *NAVY, 0.38)
    g.add_color_stop_rgba(0.4, *NAVY, 0.14)
    g.add_color_stop_rgba(1, *NAVY, 0)
    ctx.set_source(g)
    ctx.rectangle(0, BAR_BODY, BAR_W, BAR_H - BAR_BODY)
    ctx.fill()


add("spr_HudBar", BAR_W, BAR_H, bar, origin="topleft", group=G,
    note=f"the head-up bar, stretched across the field; its top {BAR_BODY} rows are the bar, "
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
