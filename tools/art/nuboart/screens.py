"""Pictures of the screens around the game: language flags, the logos, the message box and the
name entry's field, the daily reward panel with its blocks and prizes, the game-over picture, the
text panel and the band of the high score just entered."""
import math
import random

import cairo

from . import paint, glyphs, player
from .buttons import emblem
from .paint import NAVY, WHITE, rgb, lighten, darken, mix, set_rgb
from .registry import add

# ---------------------------------------------------------------- flags (160 x 104)

FW, FH = 160, 104
INSET = 4


def flag_frame(ctx, paint_field):
    x, y, w, h = INSET, INSET, FW - 2 * INSET, FH - 2 * INSET

    def shape(c):
        paint.rounded_rect(c, x, y, w, h, 10)
    # shadow
    ctx.save()
    ctx.translate(0, 3)
    shape(ctx)
    set_rgb(ctx, NAVY, 0.35)
    ctx.fill()
    ctx.restore()
    ctx.save()
    shape(ctx)
    ctx.clip()
    ctx.translate(x, y)
    paint_field(ctx, w, h)
    # light from the top left
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
    g.add_color_stop_rgba(0.4, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(1, *NAVY, 0.25)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    paint.glint(ctx, x + 14, y + 12, 5)
    shape(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2.5)
    ctx.stroke()


def bands(colours, vertical):
    def field(ctx, w, h):
        n = len(colours)
        for i, c in enumerate(colours):
            set_rgb(ctx, rgb(c))
            if vertical:
                ctx.rectangle(w * i / n, 0, w / n + 1, h)
            else:
                ctx.rectangle(0, h * i / n, w, h / n + 1)
            ctx.fill()
    return field


def spain(ctx, w, h):
    set_rgb(ctx, rgb("#c60b1e"))
    ctx.paint()
    set_rgb(ctx, rgb("#ffc400"))
    ctx.rectangle(0, h / 4, w, h / 2)
    ctx.fill()


def denmark(ctx, w, h):
    set_rgb(ctx, rgb("#c8102e"))
    ctx.paint()
    set_rgb(ctx, WHITE)
    ctx.rectangle(w * 0.3, 0, h * 0.16, h)
    ctx.rectangle(0, h * 0.42, w, h * 0.16)
    ctx.fill()


def czech(ctx, w, h):
    set_rgb(ctx, WHITE)
    ctx.rectangle(0, 0, w, h / 2)
    ctx.fill()
    set_rgb(ctx, rgb("#d7141a"))
    ctx.rectangle(0, h / 2, w, h / 2)
    ctx.fill()
    set_rgb(ctx, rgb("#11457e"))
    paint.polygon(ctx, [(0, 0), (w / 2, h / 2), (0, h)])
    ctx.fill()


def brazil(ctx, w, h):
    set_rgb(ctx, rgb("#009c3b"))
    ctx.paint()
    set_rgb(ctx, rgb("#ffdf00"))
    paint.polygon(ctx, [(w / 2, 8), (w - 10, h / 2), (w / 2, h - 8), (10, h / 2)])
    ctx.fill()
    paint.circle(ctx, w / 2, h / 2, h * 0.24)
    set_rgb(ctx, rgb("#002776"))
    ctx.fill()
    ctx.save()
    paint.circle(ctx, w / 2, h / 2, h * 0.24)
    ctx.clip()
    set_rgb(ctx, WHITE)
    ctx.set_line_width(3)
    ctx.arc(w / 2 - 6, h / 2 + 30, 34, math.pi * 1.2, math.pi * 1.85)
    ctx.stroke()
    ctx.restore()


def union(ctx, w, h):
    set_rgb(ctx, rgb("#1f3f8f"))
    ctx.paint()
    for width, colour in ((h * 0.2, WHITE), (h * 0.07, rgb("#cf142b"))):
        set_rgb(ctx, colour)
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_BUTT)
        ctx.move_to(0, 0)
        ctx.line_to(w, h)
        ctx.move_to(w, 0)
        ctx.line_to(0, h)
        ctx.stroke()
    set_rgb(ctx, WHITE)
    ctx.rectangle(w / 2 - h * 0.17, 0, h * 0.34, h)
    ctx.rectangle(0, h / 2 - h * 0.17, w, h * 0.34)
    ctx.fill()
    set_rgb(ctx, rgb("#cf142b"))
    ctx.rectangle(w / 2 - h * 0.1, 0, h * 0.2, h)
    ctx.rectangle(0, h / 2 - h * 0.1, w, h * 0.2)
    ctx.fill()


FLAGS = [
    ("spr_FlagEng", union, "English"),
    ("spr_FlagIta", bands(["#009246", "#ffffff", "#ce2b37"], True), "Italian"),
    ("spr_FlagFra", bands(["#0055a4", "#ffffff", "#ef4135"], True), "French"),
    ("spr_FlagGer", bands(["#26262e", "#dd0000", "#ffce00"], False), "German"),
    ("spr_FlagSpa", spain, "Spanish"),
    ("spr_FlagNed", bands(["#ae1c28", "#ffffff", "#21468b"], False), "Dutch"),
    ("spr_FlagBra", brazil, "Brazilian Portuguese"),
    ("spr_FlagDan", denmark, "Danish"),
    ("spr_FlagRom", bands(["#002b7f", "#fcd116", "#ce1126"], True), "Romanian"),
    ("spr_FlagCze", czech, "Czech"),
]

for name, field, lang in FLAGS:
    add(name, FW, FH, lambda ctx, f, p, field=field: flag_frame(ctx, field), group="Language flags",
        note=lang)

# ---------------------------------------------------------------- logos

TITLE_IN = (1.0, 216 / 255, 0.0)
TITLE_OUT = (251 / 255, 71 / 255, 0.0)


def logo_nubo(ctx, f, p):
    w = 480
    puffs = [(110, 128, 56), (180, 95, 68), (260, 80, 76), (340, 100, 64), (395, 132, 50),
             (240, 145, 66), (160, 146, 52), (320, 146, 56)]
    paint.cloud(ctx, puffs, WHITE, shade=rgb("#c9d6f4"), lw=3)
    # a crescent moon peeking over the cloud
    paint.crescent(ctx, 410, 52, 30, 424, 40, 26, rgb("#ffe27a"), lw=3)
    glyphs.draw(ctx, "Nubo", w / 2, 62, 100, 26, TITLE_IN, outline=NAVY, lw=4,
                shadow=(0, 6, NAVY, 0.35),
                gradient=[(0, rgb("#fff3a0")), (0.5, TITLE_IN), (1, rgb("#ff9a1a"))])
    # an orange inner line, as the title texts have
    for x, y, r in ((150, 82, 5), (330, 78, 4)):
        paint.glint(ctx, x, y, r)


add("spr_LogoNubo", 480, 220, logo_nubo, group="Logos", note="the game's title")


def logo_studio(ctx, f, p):
    w, h = 640, 360
    paint.radial_glow(ctx, w / 2, h / 2, 170, rgb("#fff2c0"), 0.5)
    ring = 112
    ctx.save()
    paint.circle(ctx, w / 2, h / 2, ring)
    g = cairo.LinearGradient(0, h / 2 - ring, 0, h / 2 + ring)
    g.add_color_stop_rgb(0, *rgb("#4a4f9e"))
    g.add_color_stop_rgb(1, *rgb("#262a5e"))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_rgb(ctx, rgb("#ffe27a"))
    ctx.set_line_width(8)
    ctx.stroke()
    paint.circle(ctx, w / 2, h / 2, ring + 6)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()
    rng = random.Random(3)
    ctx.save()
    paint.circle(ctx, w / 2, h / 2, ring - 6)
    ctx.clip()
    for _ in range(40):
        x, y = rng.uniform(w / 2 - ring, w / 2 + ring), rng.uniform(h / 2 - ring, h / 2)
        paint.circle(ctx, x, y, rng.choice((0.8, 1.2, 1.6)))
        set_rgb(ctx, WHITE, rng.uniform(0.4, 0.9))
        ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.translate(w / 2, h / 2 + 6)
    emblem(ctx, 2.5 / 3.2, scale=3.2)
    ctx.restore()
    paint.glint(ctx, w / 2 - 60, h / 2 - 70, 9)


add("spr_LogoStudio", 640, 360, logo_studio, group="Logos",
    note="the studio's mark on the logo scene, as wide as the scene")

# ---------------------------------------------------------------- panels

PANEL = rgb("#34387a")


def panel(ctx, x, y, w, h, header=None):
    ctx.save()
    ctx.translate(0, 5)
    paint.rounded_rect(ctx, x, y, w, h, 30)
    set_rgb(ctx, NAVY, 0.4)
    ctx.fill()
    ctx.restore()
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, x, y, w, h, 30), rgb("#c9cbe6"),
                 highlight=0.5, glint=False, lw=3)
    paint.rounded_rect(ctx, x + 9, y + 9, w - 18, h - 18, 23)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *lighten(PANEL, 0.1))
    g.add_color_stop_rgb(1, *darken(PANEL, 0.25))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()
    if header is not None:
        ctx.save()
        paint.rounded_rect(ctx, x + 9, y + 9, w - 18, h - 18, 23)
        ctx.clip()
        g = cairo.LinearGradient(0, y + 9, 0, y + 9 + header)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.18)
        g.add_color_stop_rgba(1, 1, 1, 1, 0.06)
        ctx.set_source(g)
        ctx.rectangle(x, y, w, header + 9)
        ctx.fill()
        set_rgb(ctx, NAVY, 0.6)
        ctx.set_line_width(2)
        ctx.move_to(x + 9, y + 9 + header)
        ctx.line_to(x + w - 9, y + 9 + header)
        ctx.stroke()
        ctx.restore()
    # little cloud puffs on the corners soften the frame
    for cx, cy, s in ((x + 10, y + 12, 1), (x + w - 10, y + 12, -1)):
        puffs = [(cx, cy, 12), (cx + s * 14, cy - 4, 9), (cx - s * 2, cy + 14, 8)]
        paint.cloud(ctx, puffs, WHITE, shade=rgb("#c5d3f0"), lw=2)


def message_box(ctx, f, p):
    panel(ctx, 4, 4, 532, 328, header=62)


add("spr_MessageBox", 540, 340, message_box, group="Message box and daily reward",
    note="the question box: title 16 below the top, text from 90, buttons on the bottom edge")


def reward_panel(ctx, f, p):
    w, h = 620, 470
    panel(ctx, 4, 4, w - 8, h - 14, header=76)
    # three wells where the blocks sit
    for dx in (-200, 0, 200):
        cx, cy = w / 2 + dx, h / 2
        paint.rounded_rect(ctx, cx - 84, cy - 84, 168, 168, 22)
        set_rgb(ctx, darken(PANEL, 0.4))
        ctx.fill_preserve()
        set_rgb(ctx, NAVY)
        ctx.set_line_width(2)
        ctx.stroke()
    # a strip for the day label
    paint.rounded_rect(ctx, w / 2 - 120, h / 2 + 150, 240, 52, 26)
    set_rgb(ctx, darken(PANEL, 0.35))
    ctx.fill()


add("spr_DailyRewardPanel", 620, 470, reward_panel, group="Message box and daily reward",
    note="title 176 above the middle, day label 176 below, blocks 200 apart on the middle line")

CARD = 150
CC = CARD / 2


def card(ctx, face, rim=rgb("#f6c935")):
    ctx.save()
    ctx.translate(0, 3)
    paint.rounded_rect(ctx, 5, 5, CARD - 10, CARD - 10, 20)
    set_rgb(ctx, NAVY, 0.35)
    ctx.fill()
    ctx.restore()
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 5, 5, CARD - 10, CARD - 10, 20), rim,
                 highlight=0.55, glint=False)
    paint.rounded_rect(ctx, 14, 14, CARD - 28, CARD - 28, 14)
    g = cairo.RadialGradient(CC - 20, CC - 25, 5, CC, CC, CARD * 0.6)
    g.add_color_stop_rgb(0, *lighten(face, 0.35))
    g.add_color_stop_rgb(1, *face)
    ctx.set_source(g)
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()


def block_back(ctx, f, p):
    card(ctx, rgb("#4a4f9e"))
    ctx.save()
    paint.rounded_rect(ctx, 14, 14, CARD - 28, CARD - 28, 14)
    ctx.clip()
    set_rgb(ctx, WHITE, 0.08)
    for k in range(-4, 8):
        paint.polygon(ctx, [(k * 24, 0), (k * 24 + 10, 0), (k * 24 - 40, CARD), (k * 24 - 50, CARD)])
        ctx.fill()
    ctx.restore()
    glyphs.draw(ctx, "?", CC, 38, 64, 14, TITLE_IN, outline=NAVY, lw=3,
                gradient=[(0, rgb("#fff3a0")), (1, rgb("#ffb020"))])
    paint.glint(ctx, 34, 32, 6)


add("spr_DailyRewardBlock", CARD, CARD, block_back, group="Message box and daily reward",
    note="a reward block face down")

# ---------------------------------------------------------------- prizes (icons in a 100 box)


def gem(ctx, cx, cy, s, colour=rgb("#4fd8f0")):
    top = [(cx - 22 * s, cy - 8 * s), (cx - 12 * s, cy - 20 * s), (cx + 12 * s, cy - 20 * s),
           (cx + 22 * s, cy - 8 * s), (cx, cy + 22 * s)]
    paint.glossy(ctx, lambda c: paint.polygon(c, top), colour, lw=2.2, glint=False)
    set_rgb(ctx, darken(colour, 0.35), 0.8)
    ctx.set_line_width(1.4)
    for a, b in (((cx - 22 * s, cy - 8 * s), (cx + 22 * s, cy - 8 * s)),
                 ((cx - 8 * s, cy - 8 * s), (cx, cy + 22 * s)),
                 ((cx + 8 * s, cy - 8 * s), (cx, cy + 22 * s)),
                 ((cx - 12 * s, cy - 20 * s), (cx - 8 * s, cy - 8 * s)),
                 ((cx + 12 * s, cy - 20 * s), (cx + 8 * s, cy - 8 * s)),
                 ((cx, cy - 20 * s), (cx - 8 * s, cy - 8 * s)),
                 ((cx, cy - 20 * s), (cx + 8 * s, cy - 8 * s))):
        ctx.move_to(*a)
        ctx.line_to(*b)
        ctx.stroke()
    paint.polygon(ctx, [(cx - 10 * s, cy - 17 * s), (cx - 3 * s, cy - 17 * s), (cx - 7 * s, cy - 10 * s)])
    set_rgb(ctx, WHITE, 0.85)
    ctx.fill()
    paint.glint(ctx, cx + 14 * s, cy - 16 * s, 6 * s)


def diamonds(amount, count):
    def draw(ctx):
        spots = {1: [(0, -10)], 2: [(-13, -8), (13, -12)], 3: [(-18, -4), (18, -6), (0, -18)]}[count]
        for dx, dy in spots:
            gem(ctx, CC + dx, CC + dy, 0.9 if count > 1 else 1.15)
        glyphs.draw(ctx, amount, CC, CC + 26, 26, 8, WHITE, outline=NAVY, lw=3,
                    gradient=[(0, rgb("#ffffff")), (1, rgb("#bff3ff"))])
    return draw


def bullet_shape(ctx, cx, cy, s, colour=rgb("#f6c935"), tip=rgb("#dfe4f0")):
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, cx - 7 * s, cy - 4 * s, 14 * s, 26 * s, 3 * s),
                 colour, lw=2, glint=False)
    def head(c):
        c.move_to(cx - 7 * s, cy - 4 * s)
        c.curve_to(cx - 7 * s, cy - 18 * s, cx, cy - 24 * s, cx, cy - 24 * s)
        c.curve_to(cx, cy - 24 * s, cx + 7 * s, cy - 18 * s, cx + 7 * s, cy - 4 * s)
        c.close_path()
    paint.glossy(ctx, head, tip, lw=2, glint=False)


def ammo(ctx):
    for dx in (-22, 0, 22):
        bullet_shape(ctx, CC + dx, CC + 2 - (6 if dx == 0 else 0), 1.2)


def stopwatch(ctx, face, extra):
    paint.flat(ctx, lambda c: paint.rounded_rect(c, CC - 7, CC - 42, 14, 10, 3), rgb("#8c96ad"), lw=2)
    paint.glossy(ctx, lambda c: paint.circle(c, CC, CC + 2, 34), face, lw=2.5)
    paint.circle(ctx, CC, CC + 2, 26)
    set_rgb(ctx, WHITE)
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()
    for k in range(12):
        a = k * math.pi / 6
        ctx.move_to(CC + 21 * math.cos(a), CC + 2 + 21 * math.sin(a))
        ctx.line_to(CC + 24 * math.cos(a), CC + 2 + 24 * math.sin(a))
        ctx.stroke()
    ctx.set_line_width(3)
    ctx.move_to(CC, CC + 2)
    ctx.line_to(CC, CC - 16)
    ctx.move_to(CC, CC + 2)
    ctx.line_to(CC + 12, CC + 8)
    ctx.stroke()
    extra(ctx)


def plus_badge(ctx):
    paint.glossy(ctx, lambda c: paint.circle(c, CC + 30, CC + 30, 14), rgb("#5cc45a"), lw=2)
    paint.stroke_outlined(ctx, lambda c: (c.move_to(CC + 23, CC + 30), c.line_to(CC + 37, CC + 30),
                                          c.move_to(CC + 30, CC + 23), c.line_to(CC + 30, CC + 37)),
                          WHITE, 4, lw=1.5)


def snow_badge(ctx):
    paint.glossy(ctx, lambda c: paint.circle(c, CC + 30, CC + 30, 15), rgb("#3d7be0"), lw=2)
    for k in range(3):
        a = k * math.pi / 3
        paint.stroke_outlined(ctx, lambda c, a=a: (
            c.move_to(CC + 30 - 10 * math.cos(a), CC + 30 - 10 * math.sin(a)),
            c.line_to(CC + 30 + 10 * math.cos(a), CC + 30 + 10 * math.sin(a))), WHITE, 3, lw=1.2)


def shield(ctx):
    def path(c):
        c.move_to(CC, CC - 38)
        c.curve_to(CC + 18, CC - 30, CC + 30, CC - 30, CC + 34, CC - 30)
        c.curve_to(CC + 34, CC + 5, CC + 22, CC + 28, CC, CC + 40)
        c.curve_to(CC - 22, CC + 28, CC - 34, CC + 5, CC - 34, CC - 30)
        c.curve_to(CC - 30, CC - 30, CC - 18, CC - 30, CC, CC - 38)
        c.close_path()
    paint.glossy(ctx, path, rgb("#3d7be0"), lw=2.5)
    paint.flat(ctx, lambda c: paint.polygon(c, paint.star_points(CC, CC, 17, 7)), rgb("#ffe27a"),
               lw=2)


def magnet(ctx, cx, cy, s):
    def u(c):
        c.move_to(cx - 10 * s, cy - 8 * s)
        c.line_to(cx - 10 * s, cy)
        c.arc_negative(cx, cy, 10 * s, math.pi, 0)
        c.line_to(cx + 10 * s, cy - 8 * s)
    paint.stroke_outlined(ctx, u, rgb("#e8483f"), 7 * s, lw=2)
    for x in (cx - 10 * s, cx + 10 * s):
        paint.stroke_outlined(ctx, lambda c, x=x: (c.move_to(x, cy - 14 * s), c.line_to(x, cy - 9 * s)),
                              rgb("#dfe4f0"), 7 * s, lw=2)


def magnetic_bullet(ctx):
    bullet_shape(ctx, CC - 14, CC + 4, 1.4)
    magnet(ctx, CC + 24, CC + 18, 1.2)
    for r in (8, 14):
        set_rgb(ctx, rgb("#ffe27a"))
        ctx.set_line_width(2.5)
        ctx.arc(CC + 24, CC - 2, r, math.pi * 1.15, math.pi * 1.85)
        ctx.stroke()


def missile(ctx):
    ctx.save()
    ctx.translate(CC, CC)
    ctx.rotate(math.radians(45))
    paint.radial_glow(ctx, 0, 34, 18, rgb("#ffb020"), 0.9)
    paint.flat(ctx, lambda c: paint.polygon(c, [(-7, 24), (0, 42), (7, 24)]), rgb("#ffd34a"), lw=2)
    for s in (-1, 1):
        paint.flat(ctx, lambda c, s=s: paint.polygon(c, [(s * 9, 6), (s * 20, 24), (s * 9, 22)]),
                   rgb("#e8483f"), lw=2)
    def body(c):
        c.move_to(-10, 24)
        c.line_to(-10, -14)
        c.curve_to(-10, -28, 0, -38, 0, -38)
        c.curve_to(0, -38, 10, -28, 10, -14)
        c.line_to(10, 24)
        c.close_path()
    paint.glossy(ctx, body, rgb("#eef1f8"), lw=2.2)
    paint.flat(ctx, lambda c: paint.circle(c, 0, -10, 5), rgb("#7fd1ff"), lw=2)
    ctx.restore()


def super_bullet(ctx):
    paint.radial_glow(ctx, CC, CC, 50, rgb("#ffe27a"), 0.7)
    bullet_shape(ctx, CC, CC + 6, 2.0, colour=rgb("#f2b632"), tip=rgb("#fff1a8"))
    paint.flat(ctx, lambda c: paint.polygon(c, paint.star_points(CC, CC + 26, 9, 4)), WHITE, lw=1.8)


def two_gems(ctx):
    gem(ctx, CC - 8, CC - 10, 1.1)
    glyphs.draw(ctx, "2x", CC + 18, CC + 8, 30, 9, WHITE, outline=NAVY, lw=3,
                gradient=[(0, rgb("#fff3a0")), (1, rgb("#ffb020"))])


def invincible(ctx):
    for r, col in ((44, rgb("#e860a8")), (38, rgb("#f6c935")), (32, rgb("#5cc45a")),
                   (26, rgb("#3d7be0"))):
        set_rgb(ctx, col, 0.55)
        ctx.set_line_width(5)
        paint.circle(ctx, CC, CC, r)
        ctx.stroke()
    paint.glossy(ctx, lambda c: paint.polygon(c, paint.star_points(CC, CC + 2, 30, 13)),
                 rgb("#ffe27a"), lw=2.5)
    for ex in (-7, 7):
        paint.ellipse(ctx, CC + ex, CC, 2.5, 4)
        set_rgb(ctx, NAVY)
        ctx.fill()


def speed(ctx):
    for k, y in enumerate((-14, 0, 14)):
        paint.stroke_outlined(ctx, lambda c, y=y, k=k: (c.move_to(CC - 40 + k * 4, CC + y),
                                                        c.line_to(CC - 18 + k * 4, CC + y)),
                              WHITE, 4, lw=1.5)
    bolt = [(CC + 10, CC - 40), (CC - 14, CC + 4), (CC + 2, CC + 4), (CC - 8, CC + 40),
            (CC + 24, CC - 8), (CC + 8, CC - 8), (CC + 20, CC - 40)]
    paint.glossy(ctx, lambda c: paint.polygon(c, bolt), rgb("#ffd34a"), lw=2.5)


def enjoy(ctx):
    rng = random.Random(5)
    for _ in range(14):
        x, y = rng.uniform(20, CARD - 20), rng.uniform(20, CARD - 20)
        if math.hypot(x - CC, y - CC) < 40:
            continue
        col = rgb(rng.choice(("#e8483f", "#5cc45a", "#3d7be0", "#f6c935", "#e860a8")))
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(0, math.pi))
        paint.rounded_rect(ctx, -4, -2, 8, 4, 1.5)
        set_rgb(ctx, col)
        ctx.fill()
        ctx.restore()
    paint.glossy(ctx, lambda c: paint.circle(c, CC, CC, 34), rgb("#f6c935"), lw=2.5)
    for ex in (-11, 11):
        paint.ellipse(ctx, CC + ex, CC - 8, 4, 6)
        set_rgb(ctx, NAVY)
        ctx.fill()
    ctx.move_to(CC - 18, CC + 6)
    ctx.curve_to(CC - 10, CC + 24, CC + 10, CC + 24, CC + 18, CC + 6)
    ctx.close_path()
    set_rgb(ctx, NAVY)
    ctx.fill()
    paint.ellipse(ctx, CC, CC + 15, 7, 3)
    set_rgb(ctx, rgb("#ff7a8a"))
    ctx.fill()


PRIZES = [
    ("Slot_Center_100", rgb("#3b6fd0"), diamonds("100", 1), "100 diamonds"),
    ("Slot_Center_200", rgb("#3b6fd0"), diamonds("200", 2), "200 diamonds"),
    ("Slot_Center_500", rgb("#3b6fd0"), diamonds("500", 3), "500 diamonds"),
    ("Slot_Center_Enjoy", rgb("#e860a8"), enjoy, "enjoy"),
    ("ExtraItemAmmo", rgb("#f28c28"), ammo, "ammunition"),
    ("ExtraItemTime", rgb("#5cc45a"), lambda c: stopwatch(c, rgb("#5cc45a"), plus_badge),
     "extra time"),
    ("ExtraItemShield", rgb("#2fb8b0"), shield, "shield"),
    ("ExtraItemMagneticBullet", rgb("#8a5ad6"), magnetic_bullet, "magnetic bullets"),
    ("ExtraItemMissile", rgb("#e8483f"), missile, "missile"),
    ("ExtraItemTimeFreezed", rgb("#7fd1ff"), lambda c: stopwatch(c, rgb("#7fd1ff"), snow_badge),
     "time freeze"),
    ("ExtraItemSuperBullet", rgb("#e8483f"), super_bullet, "super bullet"),
    ("ExtraItem2xGems", rgb("#3b6fd0"), two_gems, "double gems"),
    ("ExtraItemInvincible", rgb("#8a5ad6"), invincible, "invincibility"),
    ("ExtraItemSpeed", rgb("#f28c28"), speed, "speed"),
]

for name, face, icon, what in PRIZES:
    add(name, CARD, CARD, lambda ctx, f, p, face=face, icon=icon: (card(ctx, face), icon(ctx)),
        group="Daily reward prizes", note=what)

# ---------------------------------------------------------------- game over


def game_over(ctx, f, p):
    ctx.save()
    # The scene is drawn in its own units (the rain cloud's top at 15, the ground cloud's lowest
    # puff at 388) and fitted into the frame with a margin all round, so no edge of the frame
    # cuts a cloud.
    ctx.translate(p.w / 2, p.h / 2)
    ctx.scale(0.9, 0.9)
    ctx.translate(-254, -201.5)
    game_over_scene(ctx)
    ctx.restore()


def game_over_scene(ctx):
    rng = random.Random(11)
    # a grey little rain cloud over the fallen hero
    puffs = [(200, 90, 44), (250, 70, 52), (305, 88, 42), (250, 110, 40), (165, 112, 30),
             (335, 114, 30)]
    paint.cloud(ctx, puffs, rgb("#9aa3c7"), shade=rgb("#5d6680"), lw=3)
    for ex in (-18, 18):
        set_rgb(ctx, NAVY)
        ctx.set_line_width(3)
        ctx.arc(250 + ex, 98, 7, math.pi * 1.1, math.pi * 1.9)
        ctx.stroke()
    ctx.arc(250, 122, 9, math.pi * 1.15, math.pi * 1.85)
    ctx.stroke()
    for _ in range(14):
        x = rng.uniform(170, 330)
        y = rng.uniform(150, 250)
        paint.stroke_outlined(ctx, lambda c, x=x, y=y: (c.move_to(x, y), c.line_to(x - 3, y + 12)),
                              rgb("#7fd1ff"), 3, lw=1.2)
    # ground cloud
    paint.cloud(ctx, [(120, 330, 40), (190, 318, 48), (260, 322, 50), (330, 318, 46),
                      (390, 332, 38), (250, 345, 40)], WHITE, shade=rgb("#c5d3f0"), lw=3)
    # the dizzy hero
    ctx.save()
    ctx.translate(250, 262)
    ctx.scale(1.7, 1.7)
    ctx.translate(-24, -32)
    player.hero(ctx, hands=((6, 30), (42, 30)), eyes="x", mouth="o", angle=-8,
                legs=((16, 60), (32, 60)))
    ctx.restore()
    # the bat, snapped in two
    for x, a in ((150, -20), (360, 25)):
        ctx.save()
        ctx.translate(x, 300)
        ctx.rotate(math.radians(a))
        paint.glossy(ctx, lambda c: paint.rounded_rect(c, -30, -9, 60, 18, 9), rgb("#fff1d0"),
                     lw=2.5)
        paint.rounded_rect(ctx, -30 if x < 250 else 18, -9, 12, 18, 6)
        set_rgb(ctx, rgb("#e8483f"))
        ctx.fill()
        ctx.restore()
    # dizzy stars
    for k in range(3):
        a = k * 2 * math.pi / 3 + 0.4
        paint.flat(ctx, lambda c, a=a: paint.polygon(c, paint.star_points(
            250 + 36 * math.cos(a), 212 + 10 * math.sin(a), 9, 4)), rgb("#ffe27a"), lw=2)


add("spr_GameOver", 480, 360, game_over, group="Screens",
    note="the game-over picture, without words")


# ---------------------------------------------------------------- text panel (9 slices)

SLICE = 32


def text_panel(ctx, f, p):
    """A panel of the message box's family cut into nine 32 x 32 slices (corners, edges, middle,
    row by row): the game stretches the edges and the middle to any size, so a line of text on
    the bright sky gets a dark ground whose corners keep their round shape and cloud puffs."""
    ctx.translate(-(f % 3) * SLICE, -(f // 3) * SLICE)
    x, y, w, h = 6, 8, 3 * SLICE - 12, 3 * SLICE - 14
    # a soft drop shadow, then the rim and the glassy navy ground
    paint.rounded_rect(ctx, x, y + 4, w, h, 18)
    set_rgb(ctx, NAVY, 0.35)
    ctx.fill()
    paint.rounded_rect(ctx, x, y, w, h, 18)
    set_rgb(ctx, rgb("#c9cbe6"))
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()
    paint.rounded_rect(ctx, x + 5, y + 5, w - 10, h - 10, 13)
    set_rgb(ctx, PANEL, 0.92)
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()
    for cx, cy, s in ((x + 6, y + 6, 1), (x + w - 6, y + 6, -1)):
        puffs = [(cx, cy, 8), (cx + s * 9, cy - 3, 6), (cx - s * 1, cy + 9, 5)]
        paint.cloud(ctx, puffs, WHITE, shade=rgb("#c5d3f0"), lw=2)


add("spr_TextPanel", SLICE, SLICE, text_panel, frames=9, origin="topleft",
    group="Message box and daily reward",
    note="nine slices of a panel behind text on the sky: corners drawn as they are, edges and middle stretched")


# ---------------------------------------------------------------- the name field, the row just entered

FIELD_W, FIELD_H = 440, 68


def name_field(ctx, f, p):
    """The field the name is typed into, set into the question box: a rounded well a shade darker
    than the box's ground, a shadow line under its upper rim and a pale lip along its lower edge,
    as if pressed into the glass."""
    x, y, w, h, r = 2, 2, FIELD_W - 4, FIELD_H - 5, 16
    # the lip: the box's rim catching the light below the well
    paint.rounded_rect(ctx, x, y + 2, w, h, r)
    set_rgb(ctx, rgb("#c9cbe6"), 0.55)
    ctx.fill()
    paint.rounded_rect(ctx, x, y, w, h, r)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *darken(PANEL, 0.45))
    g.add_color_stop_rgb(1, *darken(PANEL, 0.22))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    # the inner shadow: the well's upper rim casts it down, the light being above
    g = cairo.LinearGradient(0, y, 0, y + 14)
    g.add_color_stop_rgba(0, *NAVY, 0.75)
    g.add_color_stop_rgba(1, *NAVY, 0.0)
    ctx.set_source(g)
    ctx.rectangle(x, y, w, 14)
    ctx.fill()
    paint.rounded_rect(ctx, x + 1, y + 4, w - 2, h, r)
    set_rgb(ctx, mix(NAVY, (0, 0, 0), 0.4), 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()
    paint.rounded_rect(ctx, x, y, w, h, r)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()


add("spr_NameField", FIELD_W, FIELD_H, name_field, group="Message box and daily reward",
    note="the name entry's field in the question box, the text's middle on its middle")

BAND = 16
ENTERED = rgb("#f6c935")


def entered_band(ctx, f, p):
    """The band behind the row just entered on the high-score table, in nine 16 x 16 slices as the
    text panel's: a clear blue ground, lighter than the panel's, under a gold rim, lit from above."""
    ctx.translate(-(f % 3) * BAND, -(f // 3) * BAND)
    x, y, w, h, r = 1.5, 1.5, 3 * BAND - 3, 3 * BAND - 3, 10
    blue = rgb("#3d7be0")
    paint.rounded_rect(ctx, x, y, w, h, r)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *lighten(blue, 0.18))
    g.add_color_stop_rgb(0.5, *blue)
    g.add_color_stop_rgb(1, *darken(blue, 0.28))
    ctx.set_source(g)
    ctx.fill()
    # a soft highlight under the upper rim
    paint.rounded_rect(ctx, x + 4, y + 3, w - 8, h / 2 - 4, r - 4)
    g = cairo.LinearGradient(0, y + 3, 0, y + h / 2)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.set_source(g)
    ctx.fill()
    paint.rounded_rect(ctx, x + 2, y + 2, w - 4, h - 4, r - 2)
    set_rgb(ctx, ENTERED)
    ctx.set_line_width(3.5)
    ctx.stroke()
    paint.rounded_rect(ctx, x, y, w, h, r)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(1.5)
    ctx.stroke()


add("spr_HighScoreEntered", BAND, BAND, entered_band, frames=9, origin="topleft",
    group="Message box and daily reward",
    note="nine slices of the band behind the row just entered, as the text panel's")
