"""The sky the hero climbs: ten backdrops cut from one tall picture, so that each joins the next
without a seam, from dawn over the cloud sea through day, sunset and dusk to the night and the
moon; the side-wall pillar; and the menu's sky.

spr_BG0 is the bottom of the climb (shown first), spr_BG9 the top.
"""
import math
import random

import cairo

from . import paint
from .paint import NAVY, WHITE, rgb, mix, lighten, darken, set_rgb
from .registry import add

G = "Backdrops"
W, H = 640, 960
COUNT = 10
TALL = H * COUNT

# sky colour by height, 0 at the bottom of the climb, 1 at the top
SKY = [
    (0.00, rgb("#ffd6c4")),
    (0.04, rgb("#ffe3cf")),
    (0.10, rgb("#d6e9ff")),
    (0.22, rgb("#9dd6ff")),
    (0.36, rgb("#86c8ff")),
    (0.46, rgb("#ffd99a")),
    (0.54, rgb("#ffa56e")),
    (0.61, rgb("#e27590")),
    (0.69, rgb("#7b5aa6")),
    (0.79, rgb("#353877")),
    (0.90, rgb("#1c1f52")),
    (1.00, rgb("#10123a")),
]


def sky_at(t):
    t = min(1.0, max(0.0, t))
    for (t0, c0), (t1, c1) in zip(SKY, SKY[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return SKY[-1][1]


def height(y):
    """0..1 climb height of a row y of the tall picture."""
    return 1 - y / TALL


def soft_cloud(ctx, rng, cx, cy, size, body, shade, alpha=1.0, rim=None):
    n = rng.randint(4, 7)
    puffs = []
    for k in range(n):
        u = (k + 0.5) / n - 0.5
        r = size * rng.uniform(0.32, 0.5) * (1 - abs(u) * 0.8)
        puffs.append((cx + u * size * 1.9, cy - r * 0.45 + rng.uniform(-3, 3), r))
    # a flat base makes them read as clouds floating on air
    puffs.append((cx, cy + size * 0.05, size * 0.32))
    ctx.save()
    ctx.push_group()
    set_rgb(ctx, body)
    for x, y, r in puffs:
        paint.circle(ctx, x, y, r)
        ctx.fill()
    top = min(y - r for x, y, r in puffs)
    bot = max(y + r for x, y, r in puffs)
    g = cairo.LinearGradient(0, top, 0, bot)
    g.add_color_stop_rgba(0, *shade, 0)
    g.add_color_stop_rgba(0.55, *shade, 0.1)
    g.add_color_stop_rgba(1, *shade, 0.85)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source(g)
    ctx.paint()
    if rim is not None:
        g = cairo.LinearGradient(0, top, 0, top + size * 0.5)
        g.add_color_stop_rgba(0, *rim, 0.7)
        g.add_color_stop_rgba(1, *rim, 0)
        ctx.set_source(g)
        ctx.paint()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.rectangle(cx - size * 2, bot - size * 0.12, size * 4, size)
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    set_rgb(ctx, WHITE, 1)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def draw_tall(ctx):
    rng = random.Random(20241222)
    # sky
    g = cairo.LinearGradient(0, TALL, 0, 0)
    for t, c in SKY:
        g.add_color_stop_rgb(t, *c)
    ctx.set_source(g)
    ctx.paint()

    # stars, thickening with the night; small twinkles and a few bright crosses
    for _ in range(2600):
        y = rng.uniform(0, TALL * 0.42)
        t = height(y)
        if rng.random() > (t - 0.62) / 0.38:
            continue
        x = rng.uniform(0, W)
        r = rng.choice((0.6, 0.8, 0.8, 1.0, 1.3))
        set_rgb(ctx, mix(WHITE, rgb("#fff3c0"), rng.random()), rng.uniform(0.35, 0.95))
        paint.circle(ctx, x, y, r)
        ctx.fill()
    for _ in range(70):
        y = rng.uniform(0, TALL * 0.3)
        x = rng.uniform(40, W - 40)
        paint.radial_glow(ctx, x, y, 7, rgb("#fff6d8"), 0.35)
        paint.glint(ctx, x, y, rng.uniform(3, 5.5), alpha=0.9)

    # the morning sun, high in the day sky
    sy = TALL * (1 - 0.30)
    paint.radial_glow(ctx, 470, sy, 190, rgb("#fffbe0"), 0.55)
    paint.circle(ctx, 470, sy, 46)
    set_rgb(ctx, rgb("#fff6cf"))
    ctx.fill()
    # the setting sun, big and warm
    sy = TALL * (1 - 0.515)
    paint.radial_glow(ctx, 180, sy, 260, rgb("#ffe09a"), 0.6)
    paint.circle(ctx, 180, sy, 88)
    g = cairo.LinearGradient(0, sy - 88, 0, sy + 88)
    g.add_color_stop_rgb(0, *rgb("#fff0a8"))
    g.add_color_stop_rgb(1, *rgb("#ff9a5a"))
    ctx.set_source(g)
    ctx.fill()
    # the moon at the end of the climb
    mx, my, mr = 390, 330, 132
    paint.radial_glow(ctx, mx, my, mr * 2.3, rgb("#b9c6ff"), 0.35)
    paint.radial_glow(ctx, mx, my, mr * 1.35, rgb("#eef0ff"), 0.45)
    paint.circle(ctx, mx, my, mr)
    g = cairo.RadialGradient(mx - mr * 0.35, my - mr * 0.35, mr * 0.1, mx, my, mr)
    g.add_color_stop_rgb(0, *rgb("#fffdf0"))
    g.add_color_stop_rgb(0.7, *rgb("#f2efd8"))
    g.add_color_stop_rgb(1, *rgb("#d9d4bd"))
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    paint.circle(ctx, mx, my, mr)
    ctx.clip()
    for cx, cy, r in ((-40, -30, 26), (38, 24, 34), (-20, 58, 16), (60, -50, 14), (-70, 30, 12),
                      (10, -80, 11), (-80, -62, 9)):
        paint.circle(ctx, mx + cx, my + cy, r)
        set_rgb(ctx, rgb("#d8d2b8"), 0.9)
        ctx.fill()
        paint.circle(ctx, mx + cx + r * 0.15, my + cy + r * 0.15, r * 0.8)
        set_rgb(ctx, rgb("#e9e4cc"))
        ctx.fill()
    # the night side of the moon
    g = cairo.RadialGradient(mx + mr * 0.9, my + mr * 0.8, mr * 0.2, mx + mr * 0.9, my + mr * 0.8,
                             mr * 1.4)
    g.add_color_stop_rgba(0, *rgb("#8e95c8"), 0.55)
    g.add_color_stop_rgba(1, *rgb("#8e95c8"), 0)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    paint.circle(ctx, mx, my, mr)
    set_rgb(ctx, rgb("#c9c3ab"))
    ctx.set_line_width(3)
    ctx.stroke()

    # clouds all along the climb: three depths, fewer and darker as night falls
    for layer, (count, size, alpha) in enumerate(((60, 60, 0.45), (45, 85, 0.7), (30, 115, 0.9))):
        for _ in range(count):
            y = rng.uniform(TALL * 0.08, TALL * 0.97)
            t = height(y)
            if t > 0.72 and rng.random() < (t - 0.72) * 2.5:
                continue
            x = rng.uniform(-40, W + 40)
            s = size * rng.uniform(0.7, 1.3)
            sky = sky_at(t)
            if t < 0.66:
                body = lighten(sky, 0.72)
                shade = mix(sky, rgb("#9aa6d6"), 0.5)
                rim = WHITE
            else:
                body = lighten(sky, 0.18)
                shade = darken(sky, 0.3)
                rim = rgb("#c8cffa")
            soft_cloud(ctx, rng, x, y, s, body, shade, alpha=alpha, rim=rim)

    # floating cloud-stone isles in the day sky
    for x, y, s in ((120, TALL * 0.78, 1.0), (520, TALL * 0.72, 0.8), (300, TALL * 0.63, 0.65)):
        isle(ctx, x, y, s, sky_at(height(y)))

    # the cloud sea at the bottom of the climb, where the hero stands
    for row, (yy, size, tone) in enumerate(((TALL - 150, 120, 0.75), (TALL - 90, 110, 0.88),
                                            (TALL - 30, 105, 1.0))):
        x = -60
        while x < W + 80:
            s = size * rng.uniform(0.8, 1.2)
            body = mix(rgb("#ffe9dc"), WHITE, tone)
            shade = rgb("#e0b7c8") if row < 2 else rgb("#cdbde0")
            soft_cloud(ctx, rng, x, yy + rng.uniform(-12, 12), s, body, shade, rim=WHITE)
            x += s * rng.uniform(1.1, 1.5)
    # below the hero's platform the sea goes on past the field's edge: a haze over the gaps,
    # then one more row of puffs whose flat bases lie out of sight
    g = cairo.LinearGradient(0, TALL - 70, 0, TALL)
    g.add_color_stop_rgba(0, *rgb("#f4e6f0"), 0)
    g.add_color_stop_rgba(1, *rgb("#e9dcec"), 0.85)
    ctx.set_source(g)
    ctx.rectangle(0, TALL - 70, W, 70)
    ctx.fill()
    x = -40
    while x < W + 60:
        s = 80 * rng.uniform(0.8, 1.2)
        soft_cloud(ctx, rng, x, TALL + 34 + rng.uniform(-6, 6), s, mix(rgb("#f6ecf3"), WHITE, 0.5),
                   rgb("#c9b6dc"), rim=WHITE)
        x += s * rng.uniform(1.0, 1.3)


def isle(ctx, x, y, s, sky):
    rock = mix(rgb("#c9cbe6"), sky, 0.35)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-60, 0)
    ctx.curve_to(-40, 30, -20, 70, 0, 90)
    ctx.curve_to(15, 60, 40, 30, 62, 0)
    ctx.close_path()
    g = cairo.LinearGradient(0, 0, 0, 90)
    g.add_color_stop_rgb(0, *rock)
    g.add_color_stop_rgb(1, *darken(rock, 0.35))
    ctx.set_source(g)
    ctx.fill()
    grass = mix(rgb("#9be07a"), sky, 0.3)
    paint.rounded_rect(ctx, -64, -8, 128, 14, 7)
    set_rgb(ctx, grass)
    ctx.fill()
    for k in range(5):
        paint.circle(ctx, -50 + k * 25, -10, 10 - abs(k - 2) * 1.5)
        set_rgb(ctx, lighten(grass, 0.15))
        ctx.fill()
    ctx.restore()


_tall = None


def tall():
    global _tall
    if _tall is None:
        _tall = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, TALL)
        draw_tall(cairo.Context(_tall))
        _tall.flush()
    return _tall


def make(i):
    def draw(ctx, f, p):
        ctx.set_source_surface(tall(), 0, -(TALL - H * (i + 1)))
        ctx.paint()
    add(f"spr_BG{i}", W, H, draw, origin="topleft", group=G,
        note="the bottom of the climb, shown first" if i == 0 else
        ("the top of the climb, with the moon" if i == COUNT - 1 else ""))


for i in range(COUNT):
    make(i)

# ---------------------------------------------------------------- side wall (tileable)

WALL_W, WALL_H = 32, 256
STONE = rgb("#b7bbe0")
STONE_LIT = lighten(STONE, 0.55)
STONE_DARK = darken(STONE, 0.45)

# One tile holds two drums of the column, each closed at its top by a collar of cloud puffs.
DRUM = WALL_H // 2
COLLAR = 16
FLUTES = (9.0, 16.0, 23.0)


def wrapped(ctx, y, draw):
    """Draws something placed at y, and again one tile up and down, so the tile repeats
    without a seam whatever crosses its edge."""
    for dy in (-WALL_H, 0, WALL_H):
        ctx.save()
        ctx.translate(0, y + dy)
        draw(ctx)
        ctx.restore()


def shaft(ctx):
    # the round shaft: lit on its left, turning into shade on its right
    g = cairo.LinearGradient(0, 0, WALL_W, 0)
    g.add_color_stop_rgb(0, *darken(STONE, 0.15))
    g.add_color_stop_rgb(0.22, *lighten(STONE, 0.5))
    g.add_color_stop_rgb(0.55, *STONE)
    g.add_color_stop_rgb(1, *darken(STONE, 0.42))
    ctx.set_source(g)
    ctx.paint()


def flutes(ctx, top, bottom):
    # grooves cut down the drum: the left wall in shadow, the right wall catching the light
    for k, x in enumerate(FLUTES):
        shade = 0.32 + 0.1 * k
        ctx.move_to(x, top)
        ctx.line_to(x, bottom)
        set_rgb(ctx, STONE_DARK, shade)
        ctx.set_line_width(2.6)
        ctx.stroke()
        ctx.move_to(x + 1.6, top + 1)
        ctx.line_to(x + 1.6, bottom - 1)
        set_rgb(ctx, WHITE, 0.5 - 0.12 * k)
        ctx.set_line_width(0.9)
        ctx.stroke()
    # the grooves end round, as carved
    for x in FLUTES:
        for y in (top, bottom):
            paint.circle(ctx, x, y, 1.3)
            set_rgb(ctx, STONE_DARK, 0.35)
            ctx.fill()


def collar(ctx):
    """The collar at y = 0 of its own space: a band of stone with a row of cloud puffs
    hanging from its lower edge over the drum below."""
    # its shadow on the drum below
    g = cairo.LinearGradient(0, COLLAR - 2, 0, COLLAR + 7)
    g.add_color_stop_rgba(0, *NAVY, 0.35)
    g.add_color_stop_rgba(1, *NAVY, 0)
    ctx.set_source(g)
    ctx.rectangle(0, COLLAR - 2, WALL_W, 9)
    ctx.fill()
    puffs = [(3.5, COLLAR - 4.5, 5.8), (12, COLLAR - 2.5, 6.6), (20.5, COLLAR - 2.5, 6.6),
             (29, COLLAR - 4.5, 5.8)]
    ctx.save()
    ctx.rectangle(0, -4, WALL_W, COLLAR + 12)
    ctx.clip()
    for x, y, r in puffs:
        paint.circle(ctx, x, y, r + 1.3)
        set_rgb(ctx, NAVY, 0.85)
        ctx.fill()
    band = lambda k: k.rectangle(0, 1, WALL_W, COLLAR - 5)
    for x, y, r in puffs:
        paint.circle(ctx, x, y, r)
    band(ctx)
    g = cairo.LinearGradient(0, 0, 0, COLLAR + 3)
    g.add_color_stop_rgb(0, *lighten(STONE, 0.75))
    g.add_color_stop_rgb(0.45, *lighten(STONE, 0.45))
    g.add_color_stop_rgb(1, *darken(STONE, 0.18))
    ctx.set_source(g)
    ctx.fill()
    # the band is round like the shaft: shade on its right
    g = cairo.LinearGradient(0, 0, WALL_W, 0)
    g.add_color_stop_rgba(0, *NAVY, 0.05)
    g.add_color_stop_rgba(0.35, *NAVY, 0)
    g.add_color_stop_rgba(1, *NAVY, 0.3)
    ctx.set_source(g)
    for x, y, r in puffs:
        paint.circle(ctx, x, y, r)
    band(ctx)
    ctx.fill()
    # a lit bead along the top, the navy seam above it
    ctx.rectangle(0, 2.2, WALL_W, 1.3)
    set_rgb(ctx, WHITE, 0.75)
    ctx.fill()
    ctx.rectangle(0, -0.2, WALL_W, 1.9)
    set_rgb(ctx, NAVY, 0.9)
    ctx.fill()
    # each puff has its glint
    for x, y, r in puffs:
        paint.ellipse(ctx, x - r * 0.35, y - r * 0.1, r * 0.35, r * 0.22)
        set_rgb(ctx, WHITE, 0.6)
        ctx.fill()
    ctx.restore()


def astragal(ctx, y):
    """The round moulding at the foot of a drum, its lower edge at y."""
    paint.rounded_rect(ctx, 0, y - 5, WALL_W, 5, 2.5)
    g = cairo.LinearGradient(0, y - 5, 0, y)
    g.add_color_stop_rgb(0, *lighten(STONE, 0.6))
    g.add_color_stop_rgb(1, *darken(STONE, 0.25))
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(0, y - 5.6, WALL_W, 1)
    set_rgb(ctx, NAVY, 0.55)
    ctx.fill()


def niche(ctx, cy, carve):
    """An oval sunk into the drum, with a relief carved in it."""
    cx = WALL_W / 2
    paint.ellipse(ctx, cx, cy, 9.5, 14)
    g = cairo.LinearGradient(0, cy - 14, 0, cy + 14)
    g.add_color_stop_rgb(0, *darken(STONE, 0.35))
    g.add_color_stop_rgb(0.35, *darken(STONE, 0.12))
    g.add_color_stop_rgb(1, *lighten(STONE, 0.2))
    ctx.set_source(g)
    ctx.fill_preserve()
    set_rgb(ctx, NAVY, 0.7)
    ctx.set_line_width(1.3)
    ctx.stroke()
    # the lit lower lip of the cut
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(9.5, 14)
    ctx.arc(0, 0, 1, 0.2 * math.pi, 0.8 * math.pi)
    ctx.restore()
    set_rgb(ctx, WHITE, 0.6)
    ctx.set_line_width(1.0)
    ctx.stroke()
    carve(ctx, cx, cy)


def carve_cloud(ctx, cx, cy):
    paint.cloud(ctx, [(cx - 4.5, cy + 2, 3.6), (cx, cy - 1, 4.6), (cx + 4.5, cy + 2, 3.6)],
                STONE_LIT, shade=lighten(STONE, 0.1), outline=NAVY, lw=1.1)


def carve_moon(ctx, cx, cy):
    paint.crescent(ctx, cx - 0.5, cy + 1, 5.4, cx + 2.6, cy - 1.2, 4.4, STONE_LIT, outline=NAVY,
                   lw=1.1)
    paint.polygon(ctx, paint.star_points(cx + 4, cy - 8, 2.6, 1.1))
    set_rgb(ctx, STONE_LIT)
    ctx.fill_preserve()
    set_rgb(ctx, NAVY, 0.8)
    ctx.set_line_width(0.7)
    ctx.stroke()


def wall(ctx, f, p):
    rng = p.rng(f)
    shaft(ctx)
    for k in range(2):
        top = k * DRUM
        flutes(ctx, top + COLLAR + 6, top + DRUM - 9)
        astragal(ctx, top + DRUM)
        # the relief sits over the flutes, in the drum's middle
        niche(ctx, top + COLLAR + (DRUM - COLLAR) / 2, carve_cloud if k == 0 else carve_moon)
    # grain of the cloud-stone: pale and dark flecks, and a hairline crack
    for _ in range(16):
        fx, fy = rng.uniform(4, WALL_W - 5), rng.uniform(0, WALL_H)
        light = rng.random() < 0.5
        set_rgb(ctx, WHITE if light else STONE_DARK, 0.4 if light else 0.3)
        wrapped(ctx, fy, lambda c, fx=fx: (paint.circle(c, fx, 0, rng.choice((0.6, 0.8, 1.0))),
                                           c.fill()))
    set_rgb(ctx, darken(STONE, 0.6), 0.6)
    ctx.set_line_width(0.9)
    ctx.move_to(WALL_W - 7, DRUM + COLLAR + 52)
    ctx.line_to(WALL_W - 10, DRUM + COLLAR + 60)
    ctx.line_to(WALL_W - 8, DRUM + COLLAR + 66)
    ctx.line_to(WALL_W - 11, DRUM + COLLAR + 73)
    ctx.stroke()
    for k in range(2):
        wrapped(ctx, k * DRUM, collar)
    # the column's silhouette
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    for x in (1, WALL_W - 1):
        ctx.move_to(x, 0)
        ctx.line_to(x, WALL_H)
        ctx.stroke()


add("spr_BGWall", WALL_W, WALL_H, wall, origin="topleft", group=G,
    note="the side-wall pillar, tiled vertically on both sides of the field")


def wall_shade(ctx, f, p):
    # the pillar's shadow on the sky, darkest against the stone
    g = cairo.LinearGradient(0, 0, 10, 0)
    g.add_color_stop_rgba(0, *NAVY, 0.34)
    g.add_color_stop_rgba(0.45, *NAVY, 0.12)
    g.add_color_stop_rgba(1, *NAVY, 0)
    ctx.set_source(g)
    ctx.paint()


add("spr_BGWallShade", 10, 8, wall_shade, origin="topleft", group=G,
    note="the left pillar's shadow on the sky, stretched down the field; mirrored for the right")

# ---------------------------------------------------------------- menu sky


def menu(ctx, f, p):
    rng = random.Random(7)
    g = cairo.LinearGradient(0, 0, 0, H)
    for off, t in ((0, 0.86), (0.45, 0.7), (0.72, 0.58), (1.0, 0.47)):
        g.add_color_stop_rgb(off, *sky_at(t))
    ctx.set_source(g)
    ctx.paint()
    for _ in range(220):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.5)
        set_rgb(ctx, WHITE, rng.uniform(0.3, 0.9) * (1 - y / (H * 0.5)))
        paint.circle(ctx, x, y, rng.choice((0.7, 1.0, 1.3)))
        ctx.fill()
    for _ in range(14):
        x, y = rng.uniform(20, W - 20), rng.uniform(10, H * 0.35)
        paint.glint(ctx, x, y, rng.uniform(3, 5), alpha=0.85)
    mx, my, mr = 500, 150, 70
    paint.radial_glow(ctx, mx, my, mr * 2.4, rgb("#ffe7c0"), 0.4)
    paint.circle(ctx, mx, my, mr)
    g = cairo.RadialGradient(mx - 20, my - 20, 5, mx, my, mr)
    g.add_color_stop_rgb(0, *rgb("#fffdf0"))
    g.add_color_stop_rgb(1, *rgb("#f0e6c8"))
    ctx.set_source(g)
    ctx.fill()
    for cx, cy, r in ((-20, -14, 14), (22, 14, 18), (-10, 32, 8)):
        paint.circle(ctx, mx + cx, my + cy, r)
        set_rgb(ctx, rgb("#e2d9b8"), 0.8)
        ctx.fill()
    for y, size, n in ((H * 0.55, 70, 6), (H * 0.68, 90, 6)):
        for _ in range(n):
            t = 0.6
            sky = sky_at(t)
            soft_cloud(ctx, rng, rng.uniform(-30, W + 30), y + rng.uniform(-40, 40),
                       size * rng.uniform(0.7, 1.2), lighten(sky, 0.55), darken(sky, 0.1),
                       alpha=0.75, rim=WHITE)
    for row, (yy, size) in enumerate(((H - 190, 120), (H - 110, 115), (H - 40, 110))):
        x = -60
        while x < W + 80:
            s = size * rng.uniform(0.8, 1.2)
            soft_cloud(ctx, rng, x, yy + rng.uniform(-12, 12), s,
                       mix(rgb("#ffd9e6"), WHITE, 0.5 + 0.25 * row), rgb("#c8a9d8"), rim=WHITE)
            x += s * rng.uniform(1.1, 1.5)
    # The sea goes on past the bottom edge, as in the field: a haze over the gaps between the
    # last puffs, then one more row whose flat bases lie out of sight. The picture is stretched
    # over the whole view, so whatever the window, its bottom edge is cloud and never a band.
    g = cairo.LinearGradient(0, H - 70, 0, H - 20)
    g.add_color_stop_rgba(0, *rgb("#f6e4f0"), 0)
    g.add_color_stop_rgba(1, *rgb("#f1e0ef"), 0.95)
    ctx.set_source(g)
    ctx.rectangle(0, H - 70, W, 70)
    ctx.fill()
    x = -40
    while x < W + 60:
        s = 88 * rng.uniform(0.85, 1.2)
        soft_cloud(ctx, rng, x, H + 22 + rng.uniform(-6, 6), s, mix(rgb("#ffe6f0"), WHITE, 0.8),
                   rgb("#c8a9d8"), rim=WHITE)
        x += s * rng.uniform(0.9, 1.2)


add("spr_BGMenu", W, H, menu, origin="topleft", group=G,
    note="behind the menu and the screens around it: dusk over the cloud sea")
