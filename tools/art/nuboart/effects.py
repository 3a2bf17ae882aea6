"""Effects: fog banks, the particle shapes (white, so the game can tint them) and the strip of
the electric row."""
import math

import cairo

from . import paint
from .paint import WHITE, set_rgb
from .registry import add

G = "Effects"

# ---------------------------------------------------------------- fog (4 frames, 640 x 300)

FOG_W, FOG_H = 640, 300


def fog(ctx, f, p):
    rng = p.rng(f)
    ctx.push_group()
    # long soft banks made of many overlapping puffs, denser along a wavy middle line
    base = FOG_H * 0.55
    amp = rng.uniform(18, 40)
    waves = rng.uniform(1.0, 2.2)
    shift = rng.uniform(0, 2 * math.pi)
    for _ in range(150):
        x = rng.uniform(-40, FOG_W + 40)
        y = base + amp * math.sin(x / FOG_W * 2 * math.pi * waves + shift) + rng.gauss(0, 30)
        r = rng.uniform(40, 95)
        tone = rng.uniform(0.88, 1.0)
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, tone, tone, 1.0, 0.20)
        g.add_color_stop_rgba(0.6, tone, tone, 1.0, 0.10)
        g.add_color_stop_rgba(1, tone, tone, 1.0, 0)
        ctx.set_source(g)
        paint.circle(ctx, x, y, r)
        ctx.fill()
    # fade out towards every edge so a bank never shows a seam
    ctx.set_operator(cairo.OPERATOR_DEST_IN)
    mask = cairo.LinearGradient(0, 0, FOG_W, 0)
    for off, a in ((0, 0), (0.14, 1), (0.86, 1), (1, 0)):
        mask.add_color_stop_rgba(off, 0, 0, 0, a)
    ctx.set_source(mask)
    ctx.paint()
    mask = cairo.LinearGradient(0, 0, 0, FOG_H)
    for off, a in ((0, 0), (0.3, 1), (0.8, 1), (1, 0)):
        mask.add_color_stop_rgba(off, 0, 0, 0, a)
    ctx.set_source(mask)
    ctx.paint()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.95)


add("spr_BGFogEffect", FOG_W, FOG_H, fog, frames=4, speed=0, group=G,
    note="four fog banks; one is chosen per crossing, not animated")

# ---------------------------------------------------------------- particle shapes (64 x 64)

PS = 64
PC = PS / 2


def part_smoke(ctx, f, p):
    for x, y, r in ((PC, PC, 22), (PC - 11, PC + 5, 14), (PC + 11, PC + 4, 15), (PC - 4, PC - 10, 14),
                    (PC + 7, PC - 8, 12)):
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.55)
        g.add_color_stop_rgba(0.6, 1, 1, 1, 0.35)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        paint.circle(ctx, x, y, r)
        ctx.fill()


def part_spark(ctx, f, p):
    paint.radial_glow(ctx, PC, PC, 20, WHITE, 0.6)
    for a, ln, wd in ((0, 30, 3.2), (math.pi / 2, 30, 3.2), (math.pi / 4, 16, 2),
                      (3 * math.pi / 4, 16, 2)):
        ctx.save()
        ctx.translate(PC, PC)
        ctx.rotate(a)
        g = cairo.LinearGradient(-ln, 0, ln, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 1)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        paint.polygon(ctx, [(-ln, 0), (0, -wd), (ln, 0), (0, wd)])
        ctx.fill()
        ctx.restore()
    paint.circle(ctx, PC, PC, 5)
    set_rgb(ctx, WHITE)
    ctx.fill()


def part_square(ctx, f, p):
    paint.rounded_rect(ctx, PC - 20, PC - 20, 40, 40, 4)
    set_rgb(ctx, WHITE)
    ctx.fill()


def part_line(ctx, f, p):
    g = cairo.LinearGradient(4, 0, PS - 4, 0)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.3, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.7, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    paint.rounded_rect(ctx, 4, PC - 3, PS - 8, 6, 3)
    ctx.fill()


def part_star(ctx, f, p):
    paint.radial_glow(ctx, PC, PC, 30, WHITE, 0.35)
    paint.polygon(ctx, paint.star_points(PC, PC + 1.5, 26, 11))
    set_rgb(ctx, WHITE)
    ctx.fill()


for name, fn, shape in (("spr_pt_smoke", part_smoke, "smoke puff"),
                        ("spr_pt_spark", part_spark, "spark"),
                        ("spr_pt_square", part_square, "square"),
                        ("spr_pt_line", part_line, "line"),
                        ("spr_pt_star", part_star, "star")):
    add(name, PS, PS, fn, group=G, note=f"the particle shape '{shape}', white for tinting")

# ---------------------------------------------------------------- electric row strip


def electro_row(ctx, f, p):
    g = cairo.LinearGradient(0, 0, 0, 8)
    g.add_color_stop_rgba(0, 0.0, 0.78, 1.0, 0)
    g.add_color_stop_rgba(0.5, 0.7, 0.95, 1.0, 0.8)
    g.add_color_stop_rgba(1, 0.0, 0.78, 1.0, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 0, 576, 8)
    ctx.fill()


add("spr_BrickElectroEffect", 576, 8, electro_row, origin=(0, 4), group=G,
    note="the strip that breaks a row; the game draws it as lightning")
