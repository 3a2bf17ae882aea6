"""The eight falling bonuses and the glow behind them."""
import math

import cairo

from . import paint
from .paint import NAVY, WHITE, rgb, lighten, darken, set_rgb
from .registry import add

G = "Bonuses"
FRAMES = 8
S = 40
C = S / 2


def badge(ctx, f, colour, icon):
    """A round badge: coloured rim, pale face, the icon, and a glint running round the rim."""
    # a gentle pulse so that a falling bonus catches the eye
    pulse = 1 + 0.04 * math.sin(2 * math.pi * f / FRAMES)
    ctx.save()
    ctx.translate(C, C)
    ctx.scale(pulse, pulse)
    ctx.translate(-C, -C)
    paint.glossy(ctx, lambda c: paint.circle(c, C, C, 17.5), colour, highlight=0.5, glint=False)
    ctx.save()
    paint.circle(ctx, C, C, 12.8)
    g = cairo.RadialGradient(C - 4, C - 5, 1, C, C, 14)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, *lighten(colour, 0.62))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_rgb(ctx, darken(colour, 0.35))
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.restore()
    icon(ctx)
    a = -math.pi * 0.75 + 2 * math.pi * f / FRAMES
    paint.glint(ctx, C + 15.2 * math.cos(a), C + 15.2 * math.sin(a), 4.2)
    ctx.restore()


def icon_capture(ctx):
    # a horseshoe magnet, open side up
    red, steel = rgb("#e8483f"), rgb("#dfe4f0")

    def u(c):
        c.move_to(C - 6, C - 4)
        c.line_to(C - 6, C + 1)
        c.arc_negative(C, C + 1, 6, math.pi, 0)
        c.line_to(C + 6, C - 4)
    paint.stroke_outlined(ctx, u, red, 5.5, lw=1.5)
    for x in (C - 6, C + 6):
        paint.stroke_outlined(ctx, lambda c, x=x: (c.move_to(x, C - 9), c.line_to(x, C - 6)),
                              steel, 5.5, lw=1.5)
    set_rgb(ctx, WHITE, 0.8)
    ctx.set_line_width(1.2)
    ctx.arc_negative(C, C + 1, 6.5, math.pi * 0.9, math.pi * 0.6)
    ctx.stroke()


def icon_enlarge(ctx):
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, C - 7, C - 2.5, 14, 5, 2.5),
                 rgb("#fff1d0"), lw=1.4, glint=False)
    for s in (-1, 1):
        pts = [(C + s * 12, C), (C + s * 7, C - 5.5), (C + s * 7, C + 5.5)]
        paint.flat(ctx, lambda c, pts=pts: paint.polygon(c, pts), rgb("#3d7be0"), lw=1.4)


def icon_fire(ctx):
    # the bat's gun with a bullet leaving it
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, C - 9, C + 2, 18, 6, 3), rgb("#f28c28"),
                 lw=1.4, glint=False)
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, C - 3, C - 4, 6, 8, 2), rgb("#4a4f6e"),
                 lw=1.4, glint=False)
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, C - 2, C - 12, 4, 7, 2), rgb("#ffe27a"),
                 lw=1.2, glint=False)


def icon_fireball(ctx):
    flame = [(C - 6, C + 3), (C - 8, C - 4), (C - 4, C - 2), (C - 4, C - 10), (C, C - 5),
             (C + 3, C - 11), (C + 5, C - 3), (C + 8, C - 6), (C + 7, C + 3)]
    ctx.save()
    ctx.move_to(*flame[0])
    for i in range(1, len(flame) - 1, 2):
        ctx.curve_to(flame[i][0], flame[i][1], flame[i][0], flame[i][1], *flame[i + 1])
    ctx.line_to(*flame[-1])
    ctx.close_path()
    g = cairo.LinearGradient(0, C - 11, 0, C + 6)
    g.add_color_stop_rgb(0, *rgb("#ffe27a"))
    g.add_color_stop_rgb(1, *rgb("#f28c28"))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.restore()
    paint.glossy(ctx, lambda c: paint.circle(c, C, C + 3, 5.5), rgb("#e8483f"), lw=1.4)


def icon_multiball(ctx):
    for x, y in ((C - 5.5, C + 4), (C + 5.5, C + 4), (C, C - 5)):
        paint.glossy(ctx, lambda c, x=x, y=y: paint.circle(c, x, y, 4.8), rgb("#f4f5fa"), lw=1.4)


def icon_slow(ctx):
    # a snail
    sh = rgb("#f28c28")
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, C - 11, C + 3, 22, 5, 2.5),
                 rgb("#9be07a"), lw=1.4, glint=False)
    paint.stroke_outlined(ctx, lambda c: (c.move_to(C + 8, C + 4), c.line_to(C + 10, C - 4)),
                          rgb("#9be07a"), 2.6, lw=1.2)
    paint.glossy(ctx, lambda c: paint.circle(c, C - 1.5, C - 1, 7.5), sh, lw=1.4, glint=False)
    ctx.save()
    set_rgb(ctx, darken(sh, 0.45))
    ctx.set_line_width(1.3)
    pts = [(C - 1.5 + r * math.cos(a), C - 1 + r * math.sin(a))
           for r, a in ((0.55 * t, t * 0.9) for t in range(0, 11))]
    paint.polyline(ctx, pts)
    ctx.stroke()
    ctx.restore()
    paint.circle(ctx, C + 10, C - 5, 1.6)
    set_rgb(ctx, NAVY)
    ctx.fill()


def icon_safe(ctx):
    # a bolt over a floor line
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, C - 10, C + 6, 20, 4, 2), rgb("#2fb8b0"),
                 lw=1.2, glint=False)
    bolt = [(C + 2, C - 12), (C - 6, C + 1), (C - 0.5, C + 1), (C - 3, C + 9), (C + 6, C - 3),
            (C + 0.5, C - 3)]
    paint.flat(ctx, lambda c: paint.polygon(c, bolt), rgb("#ffd34a"), lw=1.4)


def heart(ctx, cx, cy, s):
    ctx.move_to(cx, cy + 8 * s)
    ctx.curve_to(cx - 12 * s, cy, cx - 8 * s, cy - 9 * s, cx, cy - 4 * s)
    ctx.curve_to(cx + 8 * s, cy - 9 * s, cx + 12 * s, cy, cx, cy + 8 * s)
    ctx.close_path()


def icon_live(ctx):
    paint.glossy(ctx, lambda c: heart(c, C, C + 0.5, 1.0), rgb("#e8483f"), lw=1.6)


KINDS = [
    ("spr_BonusCapture", "#5cc45a", icon_capture, "the bat catches the ball"),
    ("spr_BonusEnlarge", "#3d7be0", icon_enlarge, "a longer bat"),
    ("spr_BonusFire", "#f28c28", icon_fire, "the bat shoots"),
    ("spr_BonusFireBall", "#e8483f", icon_fireball, "the ball burns through bricks"),
    ("spr_BonusMultiBall", "#8a5ad6", icon_multiball, "two more balls"),
    ("spr_BonusReduceSpeed", "#2fb8b0", icon_slow, "a slower ball"),
    ("spr_BonusSafe", "#f6c935", icon_safe, "the safe floor"),
    ("spr_BonusLive", "#e860a8", icon_live, "one more life"),
]


def make(name, colour, icon, note):
    add(name, S, S, lambda ctx, f, p: badge(ctx, f, rgb(colour), icon), frames=FRAMES,
        bbox=(2, 2, 36, 36), speed=0.5, group=G, note=note)


for k in KINDS:
    make(*k)


def glow(ctx, f, p):
    t = 2 * math.pi * f / FRAMES
    c = 32
    ctx.save()
    ctx.translate(c, c)
    ctx.rotate(t / 8)  # eight rays: one eighth of a turn closes the loop
    for k in range(8):
        ctx.save()
        ctx.rotate(k * math.pi / 4)
        g = cairo.LinearGradient(0, 0, 31, 0)
        g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.55)
        g.add_color_stop_rgba(1, 1, 0.85, 0.4, 0.0)
        ctx.set_source(g)
        paint.polygon(ctx, [(0, 0), (31, -4), (31, 4)])
        ctx.fill()
        ctx.restore()
    ctx.restore()
    r = 27 + 3 * math.sin(t)
    g = cairo.RadialGradient(c, c, 0, c, c, r)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.95)
    g.add_color_stop_rgba(0.45, 1, 0.86, 0.45, 0.6)
    g.add_color_stop_rgba(1, 1, 0.7, 0.2, 0.0)
    ctx.set_source(g)
    paint.circle(ctx, c, c, r)
    ctx.fill()


add("spr_BonusGlow", 64, 64, glow, frames=FRAMES, speed=0.5, group=G,
    note="drawn behind a bonus with the bonus's frame")
