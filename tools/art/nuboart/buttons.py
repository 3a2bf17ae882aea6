"""Buttons: round icons with a pressed frame that is a little darker and sunk by a unit.

Icons are drawn for a button of radius 50 and scaled; the outline stays about 2.5 units thick
whatever the size.
"""
import math

import cairo

from . import paint
from .paint import NAVY, WHITE, rgb, lighten, darken, set_rgb, mix
from .registry import add

G = "Buttons"
ICON = rgb("#ffffff")


def button(ctx, size, colour, icon, pressed=False, rim=None):
    R = size / 2 - 2
    c = size / 2
    s = R / 50
    lw = 2.5 / s
    body = darken(colour, 0.2) if pressed else colour
    sink = 1.5 if pressed else 0.0
    # drop shadow
    paint.circle(ctx, c, c + 2.5, R - 1)
    set_rgb(ctx, NAVY, 0.35)
    ctx.fill()
    rimc = rim if rim is not None else lighten(body, 0.35)
    paint.glossy(ctx, lambda k: paint.circle(k, c, c + sink, R - 1), rimc, highlight=0.4,
                 glint=False, band=False)
    paint.glossy(ctx, lambda k: paint.circle(k, c, c + sink, R * 0.84), body,
                 highlight=0.25 if pressed else 0.5, glint=not pressed, lw=1.5)
    ctx.save()
    ctx.translate(c, c + sink)
    ctx.scale(s, s)
    icon(ctx, lw)
    ctx.restore()


# ---------------------------------------------------------------- icons (radius-50 space)

def white(ctx, path, lw, colour=ICON):
    paint.flat(ctx, path, colour, lw=lw)


def i_play(ctx, lw):
    white(ctx, lambda k: paint.polygon(k, [(-13, -20), (22, 0), (-13, 20)]), lw)


def i_pause(ctx, lw):
    for x in (-11, 5):
        white(ctx, lambda k, x=x: paint.rounded_rect(k, x, -17, 9, 34, 3), lw)


def i_gear(ctx, lw):
    pts = []
    for k in range(8):
        a = k * math.pi / 4
        for da, r in ((-0.24, 17), (-0.15, 24), (0.15, 24), (0.24, 17)):
            pts.append((r * math.cos(a + da), r * math.sin(a + da)))

    def path(k):
        paint.polygon(k, pts)
        paint.circle(k, 0, 0, 7.5)
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    white(ctx, path, lw)
    ctx.restore()


def i_trophy(ctx, lw):
    gold = rgb("#ffe27a")

    def cup(k):
        k.move_to(-15, -20)
        k.line_to(15, -20)
        k.curve_to(15, 0, 8, 6, 0, 7)
        k.curve_to(-8, 6, -15, 0, -15, -20)
        k.close_path()
    for s in (-1, 1):
        ctx.save()
        ctx.scale(s, 1)
        paint.stroke_outlined(ctx, lambda k: (k.arc(17, -12, 6.5, -math.pi / 2, math.pi / 2)),
                              gold, 3.5, lw=lw * 0.8)
        ctx.restore()
    white(ctx, lambda k: k.rectangle(-3.5, 6, 7, 8), lw, gold)
    white(ctx, lambda k: paint.rounded_rect(k, -12, 13, 24, 7, 2), lw, gold)
    white(ctx, cup, lw, gold)
    paint.polygon(ctx, paint.star_points(0, -8, 6, 2.6))
    set_rgb(ctx, rgb("#f28c28"))
    ctx.fill()


def i_podium(ctx, lw, star=False):
    for x, h, n in ((-22, 14, 2), (-7, 24, 1), (8, 9, 3)):
        white(ctx, lambda k, x=x, h=h: k.rectangle(x, 16 - h, 15, h), lw)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2.4)
    # little numbers as pips
    for x, h, n in ((-22, 14, 2), (-7, 24, 1), (8, 9, 3)):
        for j in range(n):
            paint.circle(ctx, x + 7.5 + (j - (n - 1) / 2) * 4, 16 - h + 5, 1.3)
            ctx.fill()
    if star:
        white(ctx, lambda k: paint.polygon(k, paint.star_points(0.5, -17, 9, 4)), lw,
              rgb("#ffe27a"))
    else:
        white(ctx, lambda k: paint.polygon(k, [(-8, -12), (-4, -22), (0, -14), (4, -22), (8, -12)]),
              lw, rgb("#ffe27a"))


def i_globe(ctx, lw):
    white(ctx, lambda k: paint.circle(k, 0, 0, 21), lw, rgb("#bfe6ff"))
    set_rgb(ctx, NAVY)
    ctx.set_line_width(lw * 0.7)
    paint.ellipse(ctx, 0, 0, 9, 21)
    ctx.stroke()
    for y in (-9, 0, 9):
        w = math.sqrt(max(0, 21 * 21 - y * y))
        ctx.move_to(-w, y)
        ctx.line_to(w, y)
        ctx.stroke()
    ctx.move_to(0, -21)
    ctx.line_to(0, 21)
    ctx.stroke()


def i_fullscreen(ctx, lw):
    for sx in (-1, 1):
        for sy in (-1, 1):
            pts = [(sx * 20, sy * 7), (sx * 20, sy * 20), (sx * 7, sy * 20)]
            paint.stroke_outlined(ctx, lambda k, pts=pts: paint.polyline(k, pts), ICON, 6, lw=lw)


def i_note(ctx, lw, off=False):
    def note(k):
        paint.ellipse(k, -11, 13, 8, 6)
        paint.ellipse(k, 13, 9, 8, 6)
    paint.stroke_outlined(ctx, lambda k: paint.polyline(k, [(-4, 13), (-4, -16), (20, -21),
                                                             (20, 9)]), ICON, 4.5, lw=lw)
    white(ctx, note, lw)
    if off:
        slash(ctx, lw)


def slash(ctx, lw):
    paint.stroke_outlined(ctx, lambda k: (k.move_to(-22, -22), k.line_to(22, 22)),
                          rgb("#e8483f"), 6, lw=lw)


def i_speaker(ctx, lw, off=False):
    white(ctx, lambda k: paint.polygon(k, [(-22, -7), (-12, -7), (2, -19), (2, 19), (-12, 7),
                                           (-22, 7)]), lw)
    if not off:
        for r in (10, 18):
            paint.stroke_outlined(ctx, lambda k, r=r: k.arc(4, 0, r, -0.8, 0.8), ICON, 4, lw=lw)
    else:
        slash(ctx, lw)


def arrow_shape(k, flip=1):
    pts = [(-20, 0), (-2, -18), (-2, -8), (18, -8), (18, 8), (-2, 8), (-2, 18)]
    paint.polygon(k, [(x * flip, y) for x, y in pts])


def i_back(ctx, lw):
    white(ctx, lambda k: arrow_shape(k, 1), lw)


def i_next(ctx, lw):
    white(ctx, lambda k: arrow_shape(k, -1), lw)


def i_home(ctx, lw):
    white(ctx, lambda k: paint.polygon(k, [(-20, 0), (0, -19), (20, 0), (14, 0), (14, 18), (-14, 18),
                                           (-14, 0)]), lw)
    paint.flat(ctx, lambda k: paint.rounded_rect(k, -5, 4, 10, 14, 2), rgb("#e8483f"), lw=lw * 0.8)


def i_check(ctx, lw):
    paint.stroke_outlined(ctx, lambda k: paint.polyline(k, [(-17, 1), (-5, 13), (18, -12)]), ICON,
                          9, lw=lw)


def i_cross(ctx, lw):
    paint.stroke_outlined(ctx, lambda k: (k.move_to(-14, -14), k.line_to(14, 14),
                                          k.move_to(14, -14), k.line_to(-14, 14)), ICON, 9, lw=lw)


def i_info(ctx, lw):
    white(ctx, lambda k: paint.circle(k, 0, -16, 5), lw)
    white(ctx, lambda k: paint.rounded_rect(k, -5, -6, 10, 26, 4), lw)


def i_star(ctx, lw):
    white(ctx, lambda k: paint.polygon(k, paint.star_points(0, 2, 24, 10)), lw, rgb("#fff3b0"))


def i_thumb(ctx, lw):
    def hand(k):
        k.move_to(-6, -4)
        k.line_to(2, -22)
        k.curve_to(8, -24, 10, -18, 8, -12)
        k.line_to(6, -4)
        k.line_to(18, -4)
        k.curve_to(24, -4, 24, 4, 20, 5)
        k.curve_to(24, 7, 23, 13, 18, 13)
        k.curve_to(21, 16, 19, 21, 14, 21)
        k.line_to(-6, 21)
        k.close_path()
    white(ctx, lambda k: paint.rounded_rect(k, -20, -5, 12, 27, 3), lw)
    white(ctx, hand, lw)


def i_bird(ctx, lw):
    def bird(k):
        k.move_to(-20, 10)
        k.curve_to(-8, 14, 8, 12, 14, -2)
        k.line_to(22, -8)
        k.line_to(14, -9)
        k.curve_to(12, -16, 2, -16, 0, -8)
        k.curve_to(-8, -8, -14, -12, -18, -18)
        k.curve_to(-20, -10, -16, -4, -10, -2)
        k.curve_to(-14, 2, -16, 6, -20, 10)
        k.close_path()
    white(ctx, bird, lw)
    paint.circle(ctx, 8, -9, 2)
    set_rgb(ctx, NAVY)
    ctx.fill()


def emblem(ctx, lw, scale=1.0):
    """The studio's mark: a crescent moon resting on a cloud."""
    ctx.save()
    ctx.scale(scale, scale)
    paint.crescent(ctx, 4, -6, 18, 13, -13, 14, rgb("#ffe27a"), lw=lw)
    puffs = [(-14, 12, 9), (-2, 6, 11), (11, 10, 9), (20, 15, 6), (-22, 16, 5), (2, 16, 8)]
    paint.cloud(ctx, puffs, WHITE, shade=rgb("#c5d3f0"), lw=lw)
    ctx.restore()


def i_emblem(ctx, lw):
    emblem(ctx, lw)


def i_pad(ctx, lw):
    # two touch buttons, left and right
    for sx in (-1, 1):
        x0 = -25 if sx < 0 else 3
        white(ctx, lambda k, x0=x0: paint.rounded_rect(k, x0, -15, 22, 30, 6), lw)
        cx = x0 + 11
        tri = [(cx + sx * 7, 0), (cx - sx * 5, -8), (cx - sx * 5, 8)]
        paint.flat(ctx, lambda k, t=tri: paint.polygon(k, t), rgb("#f28c28"), lw=lw * 0.7)


def i_slide(ctx, lw):
    paint.stroke_outlined(ctx, lambda k: (k.move_to(-20, -16), k.line_to(20, -16)), ICON, 4, lw=lw)
    for s in (-1, 1):
        white(ctx, lambda k, s=s: paint.polygon(k, [(s * 25, -16), (s * 16, -23), (s * 16, -9)]),
              lw)
    # a finger pressing down
    white(ctx, lambda k: paint.rounded_rect(k, -5, -6, 10, 26, 5), lw)
    white(ctx, lambda k: paint.rounded_rect(k, -12, 6, 24, 16, 6), lw)


def i_chart(ctx, lw, star=False):
    for x, h in ((-18, 14), (-5, 26), (8, 19)):
        white(ctx, lambda k, x=x, h=h: k.rectangle(x, 16 - h, 10, h), lw)
    if star:
        white(ctx, lambda k: paint.polygon(k, paint.star_points(13, -17, 8, 3.5)), lw,
              rgb("#ffe27a"))


# ---------------------------------------------------------------- the buttons

def two_frames(name, size, colour, icon, note=""):
    add(name, size, size, lambda ctx, f, p: button(ctx, size, rgb(colour), icon, pressed=f == 1),
        frames=2, speed=0, group=G, note=note or "frame 1 pressed")


two_frames("spr_BtnMenuPlay", 200, "#5cc45a", i_play)
two_frames("spr_BtnOptions", 140, "#3d7be0", i_gear)
two_frames("spr_BtnHighScore", 140, "#f28c28", i_trophy)
two_frames("spr_BtnZKW", 120, "#3b3f7a", i_emblem, "the studio's button; frame 1 pressed")
two_frames("spr_BtnInfo", 120, "#2fb8b0", i_info)
two_frames("spr_BtnRate", 120, "#f6c935", i_star)
two_frames("spr_BtnFollowFB", 120, "#4a63d8", i_thumb)
two_frames("spr_BtnFollowTW", 120, "#3aa8e8", i_bird)
two_frames("spr_BtnBack", 120, "#e8483f", i_back)
two_frames("spr_BtnNext", 140, "#5cc45a", i_next)
# warm orange, the one bright thing on the head-up bar's slate glass
two_frames("spr_BtnPause", 64, "#f28c28", i_pause, "frame 0 normal, frame 1 pressed")
two_frames("spr_BtnPauseResume", 140, "#5cc45a", i_play)
two_frames("spr_BtnExitGame", 140, "#e8483f", i_home)
two_frames("spr_MessageBoxOk", 110, "#5cc45a", i_check)
two_frames("spr_MessageBoxCancel", 110, "#e8483f", i_cross)


def switch(name, colour, icon, what):
    def draw(ctx, f, p):
        on = f == 1
        col = rgb(colour) if on else mix(rgb(colour), rgb("#8c96ad"), 0.8)
        button(ctx, 120, col, lambda c, lw: icon(c, lw, off=not on))
    add(name, 120, 120, draw, frames=2, speed=0, group=G,
        note=f"frame 0 {what} off, frame 1 on; also on the pause screen")


switch("spr_BtnMusicOnOff", "#e860a8", i_note, "music")
switch("spr_BtnSfxOnOff", "#8a5ad6", i_speaker, "sounds")

for name, icon in (("spr_BtnNormalControl", i_pad), ("spr_BtnSlideControl", i_slide)):
    add(name, 140, 140, lambda ctx, f, p, icon=icon: button(ctx, 140, rgb("#f28c28"), icon),
        group=G, note="the control-type button; its caption is drawn below it")


def leaderboard(ctx, f, p):
    ios = f >= 2
    colour = rgb("#8a5ad6") if ios else rgb("#2fb8b0")
    button(ctx, 140, colour, lambda c, lw: i_podium(c, lw, star=ios), pressed=f % 2 == 1)


add("spr_BtnLeaderboard", 140, 140, leaderboard, frames=4, speed=0, group=G,
    note="frames 0-1 one look (0 normal, 1 pressed), frames 2-3 the other look")


def small(name, colour, icon, variants=None):
    """A small button: frames 0-3 its looks, frame 4 pressed."""
    def draw(ctx, f, p):
        if f == 4:
            button(ctx, 64, rgb(colour), lambda c, lw: icon(c, lw, 0), pressed=True)
            return
        v = 0 if variants is None else variants[f]
        col = rgb(colour) if v == 0 else rgb("#8a5ad6")
        button(ctx, 64, col, lambda c, lw: icon(c, lw, v))
    add(name, 64, 64, draw, frames=5, speed=0, group=G,
        note="small button drawn at 0.75: frames 0-3 normal" +
             (" (0-1 one look, 2-3 the other)" if variants else "") + ", frame 4 pressed")


small("spr_BtnLeaderBoardService", "#2fb8b0", lambda c, lw, v: i_chart(c, lw, star=v == 1),
      variants=(0, 0, 1, 1))
small("spr_BtnWebsite", "#3d7be0", lambda c, lw, v: i_globe(c, lw))
small("spr_BtnFullScreen", "#4a4f8e", lambda c, lw, v: i_fullscreen(c, lw))
