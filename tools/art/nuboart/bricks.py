"""The wall: eight plain bricks, the five special kinds, the flying brick and the wall piece."""
import math

import cairo

from . import paint
from .paint import NAVY, WHITE, rgb, lighten, darken, set_rgb
from .registry import add

W, H = 64, 32
CELL = (0, 0, W, H)  # a brick collides as its whole cell, so neighbours touch but never overlap

PLAIN = [
    ("spr_BrickRed", "#e8483f"),
    ("spr_BrickOrange", "#f28c28"),
    ("spr_BrickYellow", "#f6c935"),
    ("spr_BrickGreen", "#5cc45a"),
    ("spr_BrickTeal", "#2fb8b0"),
    ("spr_BrickBlue", "#3d7be0"),
    ("spr_BrickViolet", "#8a5ad6"),
    ("spr_BrickPink", "#e860a8"),
]


def body(ctx):
    paint.rounded_rect(ctx, 1, 1, W - 2, H - 2, 7)


def plain_brick(ctx, base):
    paint.glossy(ctx, body, base)
    # a faint carved seam gives the brick a little weight without clutter
    ctx.save()
    set_rgb(ctx, darken(base, 0.35), 0.35)
    ctx.set_line_width(1.2)
    paint.rounded_rect(ctx, 6, 6, W - 12, H - 12, 4)
    ctx.stroke()
    ctx.restore()


def make_plain(name, colour, code):
    base = rgb(colour)
    add(name, W, H, lambda ctx, f, p: plain_brick(ctx, base), bbox=CELL, group="Bricks",
        note=f"plain kind; a natural fit for code {code}")


for i, (n, c) in enumerate(PLAIN):
    make_plain(n, c, i + 1)


# ---------------------------------------------------------------- metal bricks

SHINE_FRAMES = 6  # frame 0 is the brick at rest; 1..5 a light sweeping across it


def metal(ctx, f, base, dark, light, emblem):
    def path(c):
        body(c)
    paint.glossy(ctx, path, base, highlight=0.6, shadow=0.45)
    # brushed lines
    ctx.save()
    body(ctx)
    ctx.clip()
    for i in range(4):
        y = 9 + i * 5
        set_rgb(ctx, light, 0.25)
        ctx.set_line_width(1)
        ctx.move_to(5, y)
        ctx.line_to(W - 5, y)
        ctx.stroke()
    if f > 0:
        # the shine: a bright slanted band crossing from left to right
        t = (f - 0.5) / (SHINE_FRAMES - 1)
        cx = -14 + t * (W + 28)
        g = cairo.LinearGradient(cx - 10, 0, cx + 10, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 0.85)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        paint.polygon(ctx, [(cx - 6, -2), (cx + 14, -2), (cx + 6, H + 2), (cx - 14, H + 2)])
        ctx.fill()
    ctx.restore()
    # rivets
    for x in (7, W - 7):
        for y in (8, H - 8):
            paint.circle(ctx, x, y, 2.2)
            set_rgb(ctx, dark)
            ctx.fill()
            paint.circle(ctx, x - 0.6, y - 0.6, 1.0)
            set_rgb(ctx, WHITE, 0.8)
            ctx.fill()
    emblem(ctx)
    ctx.save()
    body(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()


def silver_emblem(ctx):
    paint.rounded_rect(ctx, 20, 10, 24, 12, 4)
    set_rgb(ctx, rgb("#8c96ad"))
    ctx.fill_preserve()
    set_rgb(ctx, rgb("#5d6680"))
    ctx.set_line_width(1.2)
    ctx.stroke()


def gold_emblem(ctx):
    paint.polygon(ctx, paint.star_points(32, 16.5, 8, 3.6))
    set_rgb(ctx, rgb("#fff1a8"))
    ctx.fill_preserve()
    set_rgb(ctx, rgb("#a8701a"))
    ctx.set_line_width(1.4)
    ctx.stroke()


add("spr_BrickSilver", W, H,
    lambda ctx, f, p: metal(ctx, f, rgb("#b9c2d6"), rgb("#5d6680"), WHITE, silver_emblem),
    frames=SHINE_FRAMES, bbox=CELL, speed=0, group="Bricks",
    note="takes two hits; frame 0 at rest, 1-5 the shine played once per hit")
add("spr_BrickGold", W, H,
    lambda ctx, f, p: metal(ctx, f, rgb("#f2b632"), rgb("#9a6614"), rgb("#fff3b0"), gold_emblem),
    frames=SHINE_FRAMES, bbox=CELL, speed=0, group="Bricks",
    note="never broken by hits; frame 0 at rest, 1-5 the shine played once per hit")


# ---------------------------------------------------------------- bomb

def bomb(ctx, f, p):
    base = rgb("#3b3656")
    paint.glossy(ctx, body, base, highlight=0.3)
    # hazard stripes at both ends
    ctx.save()
    body(ctx)
    ctx.clip()
    for x0 in (0, W - 13):
        ctx.save()
        ctx.rectangle(x0 + 2, 2, 11, H - 4)
        ctx.clip()
        for k in range(-2, 6):
            set_rgb(ctx, rgb("#f6c935"))
            paint.polygon(ctx, [(x0 + k * 8, 2), (x0 + k * 8 + 4, 2), (x0 + k * 8 - 6, H),
                                (x0 + k * 8 - 10, H)])
            ctx.fill()
        ctx.restore()
    ctx.restore()
    # the bomb
    cx, cy = 32, 18.5
    paint.glossy(ctx, lambda c: paint.circle(c, cx, cy, 9.5), rgb("#27243a"), highlight=0.5)
    paint.rounded_rect(ctx, cx + 3, cy - 13, 6, 5, 1.5)
    set_rgb(ctx, rgb("#8c96ad"))
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(1.5)
    ctx.stroke()
    # fuse
    ctx.move_to(cx + 6, cy - 13)
    ctx.curve_to(cx + 8, cy - 17, cx + 12, cy - 15, cx + 13, cy - 12)
    set_rgb(ctx, rgb("#d9b77a"))
    ctx.set_line_width(1.8)
    ctx.stroke()
    # the spark flickers between sizes and sheds a few sparkles
    rng = p.rng(f)
    sx, sy = cx + 13.5, cy - 12
    r = [4.5, 6.5, 5.0, 7.5, 4.0, 6.0][f]
    paint.radial_glow(ctx, sx, sy, r + 3, rgb("#ffb020"), 0.9)
    ctx.save()
    for k in range(6):
        a = rng.uniform(0, 2 * math.pi)
        ln = rng.uniform(r * 0.6, r * 1.1)
        set_rgb(ctx, rgb("#fff3a0"))
        ctx.set_line_width(1.2)
        ctx.move_to(sx, sy)
        ctx.line_to(sx + ln * math.cos(a), sy + ln * math.sin(a))
        ctx.stroke()
    ctx.restore()
    paint.circle(ctx, sx, sy, 1.8)
    set_rgb(ctx, WHITE)
    ctx.fill()


add("spr_BrickBomb", W, H, bomb, frames=6, bbox=CELL, speed=0.3, group="Bricks",
    note="breaks its eight neighbours; the fuse spark flickers")


# ---------------------------------------------------------------- electric

def electro(ctx, f, p):
    base = rgb("#2a62c9")
    paint.glossy(ctx, body, base, highlight=0.4)
    rng = p.rng(f)
    ctx.save()
    body(ctx)
    ctx.clip()
    # coil bars
    for x in (12, 52):
        paint.rounded_rect(ctx, x - 4, 5, 8, H - 10, 3)
        set_rgb(ctx, rgb("#9fd8ff"))
        ctx.fill_preserve()
        set_rgb(ctx, NAVY)
        ctx.set_line_width(1.3)
        ctx.stroke()
        for y in range(8, H - 7, 4):
            set_rgb(ctx, rgb("#3f7fd9"))
            ctx.set_line_width(1.2)
            ctx.move_to(x - 4, y)
            ctx.line_to(x + 4, y + 1)
            ctx.stroke()
    # arcs jumping between the coils, different every frame
    for k in range(2):
        y1 = rng.uniform(9, H - 9)
        y2 = rng.uniform(9, H - 9)
        pts = paint.zigzag(rng, 16, y1, 48, y2, 4, 4.5)
        for width, col, a in ((6, rgb("#3fd0ff"), 0.35), (3, rgb("#aef0ff"), 0.8),
                              (1.3, WHITE, 1.0)):
            paint.polyline(ctx, pts)
            set_rgb(ctx, col, a)
            ctx.set_line_width(width)
            ctx.stroke()
    ctx.restore()
    ctx.save()
    body(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()


add("spr_BrickElectro", W, H, electro, frames=6, bbox=CELL, speed=0.3, group="Bricks",
    note="breaking it discharges along its row; arcs crackle between two coils")


# ---------------------------------------------------------------- spinner

def spinner(ctx, f, p):
    base = rgb("#cfd3ea")
    paint.glossy(ctx, body, base, highlight=0.5)
    cx, cy = 32, 16
    # disc
    paint.glossy(ctx, lambda c: paint.circle(c, cx, cy, 12.5), rgb("#8a5ad6"), highlight=0.5,
                 glint=False)
    ticks = 8
    for k in range(ticks):
        a = k * 2 * math.pi / ticks
        set_rgb(ctx, lighten(rgb("#8a5ad6"), 0.5))
        paint.circle(ctx, cx + 9.5 * math.cos(a), cy + 9.5 * math.sin(a), 1.1)
        ctx.fill()
    # frame k points at 90 + 45 k degrees, counterclockwise on screen
    ang = math.radians(90 + 45 * f)
    ux, uy = math.cos(ang), -math.sin(ang)
    px, py = -uy, ux
    tip = (cx + ux * 10.5, cy + uy * 10.5)
    tail = (cx - ux * 7, cy - uy * 7)
    head_base = (cx + ux * 2.5, cy + uy * 2.5)
    shaft = [(tail[0] + px * 2.2, tail[1] + py * 2.2), (head_base[0] + px * 2.2, head_base[1] + py * 2.2),
             (head_base[0] + px * 6.5, head_base[1] + py * 6.5), tip,
             (head_base[0] - px * 6.5, head_base[1] - py * 6.5),
             (head_base[0] - px * 2.2, head_base[1] - py * 2.2),
             (tail[0] - px * 2.2, tail[1] - py * 2.2)]
    paint.flat(ctx, lambda c: paint.polygon(c, shaft), rgb("#fff4c2"), lw=1.6)
    paint.circle(ctx, cx, cy, 2)
    set_rgb(ctx, NAVY)
    ctx.fill()


add("spr_BrickSpinner", W, H, spinner, frames=8, bbox=CELL, speed=0.3, group="Bricks",
    note="holds the ball; frame k points at 90 + 45k degrees, counterclockwise")


# ---------------------------------------------------------------- flying brick and wall piece

def flying(ctx, f, p):
    # one picture for whatever kind it carries: a pale brick wrapped in a little magic
    paint.radial_glow(ctx, 32, 16, 30, rgb("#fff6c8"), 0.55)
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 4, 4, 56, 24, 7), rgb("#f4f1ff"))
    rng = p.rng(f)
    for _ in range(3):
        paint.glint(ctx, rng.uniform(12, 52), rng.uniform(9, 23), rng.uniform(2.5, 4))
    ctx.save()
    set_rgb(ctx, rgb("#8a5ad6"), 0.55)
    ctx.set_line_width(1.4)
    paint.rounded_rect(ctx, 9, 9, 46, 14, 4)
    ctx.stroke()
    ctx.restore()


add("spr_BrickRobot", W, H, flying, frames=2, bbox=CELL, speed=0.2, group="Bricks",
    note="a brick on its way into the wall, the same for every kind")


def block(ctx, f, p):
    stone = rgb("#c9cbe6")
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 1, 1, 30, 30, 5), stone, highlight=0.5)
    set_rgb(ctx, darken(stone, 0.3), 0.6)
    ctx.set_line_width(1.2)
    paint.circle(ctx, 16, 16, 6)
    ctx.stroke()


add("spr_Block", 32, 32, block, origin="topleft", group="Bricks",
    note="the solid wall piece; stretch it to close the field left, right and top")
