"""The hero and what it plays with: ball, bat (normal, growing, fire), bullets, base, gears."""
import math

import cairo

from . import paint
from .paint import NAVY, WHITE, rgb, lighten, darken, set_rgb, mix
from .registry import add

G = "Hero, bat and ball"

# ---------------------------------------------------------------- ball


def ball(ctx, f, p):
    # Nearly white, so that the red tint of the fireball reads as a red ball. A white disc is lost
    # on the white cloud sea just where it has to be caught, so it wears a thick navy rim and a
    # soft navy halo outside it: the rim reads on the clouds, the white body on the night sky.
    c = 10

    def path(k):
        paint.circle(k, c, c, 7.7)
    g = cairo.RadialGradient(c, c, 8, c, c, 10)
    g.add_color_stop_rgba(0, *NAVY, 0.7)
    g.add_color_stop_rgba(0.5, *NAVY, 0.3)
    g.add_color_stop_rgba(1, *NAVY, 0)
    ctx.set_source(g)
    paint.circle(ctx, c, c, 10)
    ctx.fill()
    ctx.save()
    path(ctx)
    # lit from the top left, a cool shade towards the lower right
    g = cairo.RadialGradient(7.2, 6.6, 0.8, c, c, 8.2)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(0.5, 0.94, 0.95, 0.98)
    g.add_color_stop_rgb(1, 0.58, 0.64, 0.82)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    paint.ellipse(ctx, 7.4, 6.6, 2.3, 1.5)
    set_rgb(ctx, WHITE)
    ctx.fill()
    path(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2.8)
    ctx.stroke()


add("spr_Ball", 20, 20, ball, bbox=(2, 2, 16, 16), group=G,
    note="collides as the inner 16 x 16, so no step of 14 units can pass a brick or the bat")

# ---------------------------------------------------------------- bat

BAT_W, BAT_H = 144, 52
BAT_OX, BAT_OY = 72, 38         # the bat's position: the middle of its body
BODY_H = 24
NORMAL, ENLARGED = 96, 140
GROW_FRAMES = 8

CREAM = rgb("#fff1d0")
CAP = rgb("#e8483f")
FIRE = rgb("#f28c28")
GUN = rgb("#4a4f6e")


def bat_body(ctx, width, colour, cap, glow=0.0):
    x = BAT_OX - width / 2
    y = BAT_OY - BODY_H / 2
    r = BODY_H / 2 - 1

    def path(c):
        paint.rounded_rect(c, x + 1, y + 1, width - 2, BODY_H - 2, r)
    paint.glossy(ctx, path, colour, highlight=0.55, glint=False)
    ctx.save()
    path(ctx)
    ctx.clip()
    cw = 15
    for cx0 in (x, x + width - cw):
        ctx.rectangle(cx0, y, cw, BODY_H)
        g = cairo.LinearGradient(0, y, 0, y + BODY_H)
        g.add_color_stop_rgb(0, *lighten(cap, 0.35))
        g.add_color_stop_rgb(0.5, *cap)
        g.add_color_stop_rgb(1, *darken(cap, 0.3))
        ctx.set_source(g)
        ctx.fill()
    for cx0 in (x + cw, x + width - cw):
        set_rgb(ctx, NAVY, 0.8)
        ctx.set_line_width(1.5)
        ctx.move_to(cx0, y)
        ctx.line_to(cx0, y + BODY_H)
        ctx.stroke()
    # the highlight band runs across the caps as well
    g = cairo.LinearGradient(0, y + 2, 0, y + 10)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    paint.rounded_rect(ctx, x + 5, y + 3, width - 10, 7, 3.5)
    ctx.fill()
    if glow > 0:
        set_rgb(ctx, rgb("#ffe27a"), glow * 0.5)
        ctx.rectangle(x, y, width, BODY_H)
        ctx.fill()
    ctx.restore()
    # a small cloud emblem in the middle
    puffs = [(BAT_OX - 5, BAT_OY + 1, 4), (BAT_OX, BAT_OY - 1.5, 5), (BAT_OX + 5, BAT_OY + 1, 4)]
    paint.cloud(ctx, puffs, WHITE, outline=darken(colour, 0.45), lw=1.2)
    paint.glint(ctx, x + 20, y + 6, 3)
    path(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()


def bat_grow(ctx, f, p):
    width = NORMAL + (ENLARGED - NORMAL) * f / (GROW_FRAMES - 1)
    bat_body(ctx, width, CREAM, CAP)


add("spr_PlayerBat", BAT_W, BAT_H, bat_grow, frames=GROW_FRAMES, origin=(BAT_OX, BAT_OY),
    bbox=(BAT_OX - NORMAL // 2, BAT_OY - BODY_H // 2, NORMAL, BODY_H), speed=0, group=G,
    note=f"frame 0 the normal bat ({NORMAL} wide), growing to {ENLARGED} on frame "
         f"{GROW_FRAMES - 1}; frame k is {NORMAL} + {ENLARGED - NORMAL}k/{GROW_FRAMES - 1} wide, "
         f"the box is frame 0's")


def turret(ctx, rise, heat=0.0, recoil=0.0, flash=0.0):
    """The fire bat's gun, `rise` 0..1 out of the body."""
    if rise <= 0:
        return
    top = BAT_OY - BODY_H / 2
    h = 14 * rise
    by = top - h + recoil + 3
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, BAT_OX - 10, by + 4, 20, h + 2, 4), GUN,
                 highlight=0.5, glint=False)
    barrel = mix(GUN, rgb("#ff6a2a"), heat)
    bh = 10 * rise
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, BAT_OX - 4, by - bh + 6, 8, bh + 2, 2.5),
                 barrel, highlight=0.5, glint=False)
    if flash > 0:
        fx, fy = BAT_OX, by - bh + 5
        paint.radial_glow(ctx, fx, fy, 9 * flash, rgb("#ffcf40"), 0.95)
        paint.polygon(ctx, paint.star_points(fx, fy, 7 * flash, 2.5 * flash, 6))
        set_rgb(ctx, WHITE)
        ctx.fill()


FIRE_STEPS = 6


def bat_fire(ctx, f, p):
    t = f / (FIRE_STEPS - 1)
    turret(ctx, t)
    bat_body(ctx, NORMAL, mix(CREAM, FIRE, t), mix(CAP, GUN, t), glow=math.sin(t * math.pi))


add("spr_PlayerBatFire", BAT_W, BAT_H, bat_fire, frames=FIRE_STEPS, origin=(BAT_OX, BAT_OY),
    bbox=(BAT_OX - NORMAL // 2, BAT_OY - BODY_H // 2, NORMAL, BODY_H), speed=0.4, group=G,
    note="the bat turning into the fire bat, played once")

# heat builds up over frames 0-3, frame 4 fires (the bullet leaves on it), 5 settles
MOVE = [(0.0, 0.0, 0.0), (0.3, 0.0, 0.0), (0.6, 0.0, 0.0), (0.9, 0.0, 0.0), (1.0, 2.5, 1.0),
        (0.5, 1.0, 0.0)]


def bat_fire_move(ctx, f, p):
    heat, recoil, flash = MOVE[f]
    turret(ctx, 1.0, heat, recoil, flash)
    bat_body(ctx, NORMAL, FIRE, GUN)


add("spr_PlayerBatFireMove", BAT_W, BAT_H, bat_fire_move, frames=len(MOVE),
    origin=(BAT_OX, BAT_OY), bbox=(BAT_OX - NORMAL // 2, BAT_OY - BODY_H // 2, NORMAL, BODY_H),
    speed=0.8, group=G, note="the firing bat, looping; the muzzle flashes on frame 4")


def bullet(ctx, f, p):
    paint.radial_glow(ctx, 4, 8, 5 + f, rgb("#ffb020"), 0.7)
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 1.5, 1, 5, 14, 2.5),
                 rgb("#ffe27a") if f == 0 else rgb("#fff3b8"), lw=1.5, glint=False)


add("spr_PlayerBatFireBullet", 8, 16, bullet, frames=2, bbox=(1, 1, 6, 14), speed=0.5, group=G)

# ---------------------------------------------------------------- hero

SKIN = rgb("#ffd6ae")
HAIR = rgb("#ffffff")
SHIRT = rgb("#3d7be0")
PANTS = rgb("#2c3a78")
SHOES = rgb("#e8483f")
CHEEK = rgb("#ff9a9a")


def hero(ctx, *, bob=0.0, legs=((19, 60), (29, 60)), hands=((9, 5), (39, 5)), eyes="open",
         mouth="smile", angle=0.0, hair_wobble=0.0):
    """The hero facing left, inside its 48 x 64 frame; the figure's middle is (24, 32)."""
    ctx.save()
    ctx.translate(24, 32)
    ctx.rotate(math.radians(angle))
    ctx.translate(-24, -32 + bob)

    def limb(a, b, colour, width):
        paint.stroke_outlined(ctx, lambda c: (c.move_to(*a), c.line_to(*b)), colour, width,
                              lw=1.6)

    # legs and shoes
    for (fx, fy), hx in zip(legs, (21, 27)):
        limb((hx, 46), (fx + 1, fy - 3), PANTS, 5)
    for fx, fy in legs:
        paint.glossy(ctx, lambda c, fx=fx, fy=fy: paint.ellipse(c, fx - 1.5, fy, 5, 3.2), SHOES,
                     lw=1.6, glint=False, band=False)
    # arms reach up to the bat
    for (hx, hy), sx in zip(hands, (18, 30)):
        limb((sx, 36), (hx, hy + 2), SHIRT, 5)
    for hx, hy in hands:
        paint.glossy(ctx, lambda c, hx=hx, hy=hy: paint.circle(c, hx, hy + 1, 3.4), SKIN,
                     lw=1.6, glint=False, band=False)
    # body
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 15.5, 32, 17, 16, 6), SHIRT, lw=1.8)
    paint.rounded_rect(ctx, 16.5, 42, 15, 3, 1)
    set_rgb(ctx, PANTS)
    ctx.fill()
    # head
    paint.glossy(ctx, lambda c: paint.circle(c, 24, 23, 10), SKIN, lw=1.8, glint=False)
    w = hair_wobble
    puffs = [(16 + w, 16, 5.5), (23, 12.5 - w, 6.8), (31 - w, 15.5, 5.8), (13.5, 21, 4.0),
             (35, 21 + w, 4.2), (27, 14, 5)]
    paint.cloud(ctx, puffs, HAIR, shade=rgb("#c5d3f0"), lw=1.8)
    # face, looking left
    if eyes == "open":
        for ex in (18.5, 25.5):
            paint.ellipse(ctx, ex, 24, 2.1, 2.7)
            set_rgb(ctx, NAVY)
            ctx.fill()
            paint.circle(ctx, ex - 0.7, 23, 0.8)
            set_rgb(ctx, WHITE)
            ctx.fill()
    elif eyes == "x":
        for ex in (18.5, 25.5):
            set_rgb(ctx, NAVY)
            ctx.set_line_width(1.5)
            for s in (-1, 1):
                ctx.move_to(ex - 2, 22 + s * -2 + 2)
                ctx.line_to(ex + 2, 22 + s * 2 + 2)
            ctx.stroke()
    for cx in (15.5, 28.5):
        paint.ellipse(ctx, cx, 27.5, 2, 1.2)
        set_rgb(ctx, CHEEK, 0.8)
        ctx.fill()
    set_rgb(ctx, NAVY)
    if mouth == "smile":
        ctx.set_line_width(1.4)
        ctx.arc(21, 27.5, 2.4, math.radians(20), math.radians(160))
        ctx.stroke()
    else:
        paint.ellipse(ctx, 21, 29, 1.8, 2.2)
        ctx.fill()
    ctx.restore()


def stand(ctx, f, p):
    bob = [0, 0.6, 1.0, 0.6][f]
    hero(ctx, bob=bob, hands=((9, 5 + bob * 0.3), (39, 5 + bob * 0.3)), hair_wobble=bob * 0.6)


def run(ctx, f, p):
    ph = 2 * math.pi * f / 6
    legs = []
    for k, hx in enumerate((21, 27)):
        a = ph + k * math.pi
        legs.append((hx - 1 + 7 * math.sin(a), 60 - max(0.0, 3.5 * math.cos(a))))
    bob = abs(math.sin(ph)) * -1.5
    hero(ctx, bob=bob + 1, legs=legs, hands=((9, 5 + bob), (39, 5 + bob)),
         hair_wobble=math.sin(ph) * 0.8, angle=-4)


def death(ctx, f, p):
    ph = 2 * math.pi * f / 6
    up = math.sin(ph)
    hands = ((4, 18 - 9 * up), (44, 18 + 9 * up))
    legs = ((15 + 3 * up, 59), (33 - 3 * up, 58))
    hero(ctx, legs=legs, hands=hands, eyes="x", mouth="o", angle=14 * math.sin(ph),
         hair_wobble=up)


HERO_ORIGIN = (24, 32)
add("spr_PlayerStand", 48, 64, stand, frames=4, origin=HERO_ORIGIN, bbox="alpha", speed=0.4,
    group=G, note="faces left (mirror it to face right); the hands meet the bat 38 above the middle")
add("spr_PlayerRun", 48, 64, run, frames=6, origin=HERO_ORIGIN, bbox="alpha", speed=0.4, group=G,
    note="faces left")
add("spr_PlayerDeath", 48, 64, death, frames=6, origin=HERO_ORIGIN, bbox="alpha", speed=0.4,
    group=G)


def lives(ctx, f, p):
    ctx.save()
    ctx.translate(14, 16)
    ctx.scale(1.05, 1.05)
    ctx.translate(-24, -23)
    paint.glossy(ctx, lambda c: paint.circle(c, 24, 23, 10), SKIN, lw=1.8, glint=False)
    puffs = [(16, 16, 5.5), (23, 12.5, 6.8), (31, 15.5, 5.8), (13.5, 21, 4.0), (35, 21, 4.2)]
    paint.cloud(ctx, puffs, HAIR, shade=rgb("#c5d3f0"), lw=1.8)
    for ex in (20, 28):
        paint.ellipse(ctx, ex, 24, 2.1, 2.7)
        set_rgb(ctx, NAVY)
        ctx.fill()
        paint.circle(ctx, ex - 0.7, 23, 0.8)
        set_rgb(ctx, WHITE)
        ctx.fill()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(1.4)
    ctx.arc(24, 27.5, 2.4, math.radians(20), math.radians(160))
    ctx.stroke()
    ctx.restore()


add("spr_PlayerLives", 28, 28, lives, group="Head-up display", note="the life icon")

# ---------------------------------------------------------------- base and gears

STONE = rgb("#c9cbe6")
LIT = rgb("#ffd34a")


def pedal(ctx, f, p):
    """Half of the hero's base; the other half is the same picture mirrored, so the flat right
    end meets its twin. Its top edge is 12 above the hero's feet."""
    press = 1.5 * f
    y = 11 + press
    h = 15
    ctx.save()
    # slab: outlined except on its inner (right) end
    def slab(c):
        r = 7
        c.move_to(288 + 2, y)
        c.line_to(r, y)
        c.arc_negative(r, y + r, r, -math.pi / 2, -math.pi)
        c.arc_negative(r, y + h - r, r, math.pi, math.pi / 2)
        c.line_to(288 + 2, y + h)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *lighten(STONE, 0.4))
    g.add_color_stop_rgb(0.5, *STONE)
    g.add_color_stop_rgb(1, *darken(STONE, 0.25))
    slab(ctx)
    ctx.close_path()
    ctx.set_source(g)
    ctx.fill()
    # the glowing rail along the top shows the pressed side
    paint.rounded_rect(ctx, 14, y + 3, 276, 3, 1.5)
    set_rgb(ctx, LIT if f else rgb("#9aa0c8"), 1.0)
    ctx.fill()
    if f:
        ctx.save()
        ctx.rectangle(0, 0, 288, 28)
        ctx.clip()
        g = cairo.LinearGradient(0, y - 6, 0, y + 10)
        g.add_color_stop_rgba(0, *LIT, 0)
        g.add_color_stop_rgba(0.5, *LIT, 0.45)
        g.add_color_stop_rgba(1, *LIT, 0)
        ctx.set_source(g)
        ctx.rectangle(10, y - 6, 280, 16)
        ctx.fill()
        ctx.restore()
    # chevrons pointing outwards
    for k in range(3):
        cx = 34 + k * 14
        pts = [(cx + 4, y + 8.5), (cx - 2, y + 11), (cx + 4, y + 13.5)]
        paint.polyline(ctx, pts)
        set_rgb(ctx, darken(STONE, 0.45) if not f else rgb("#f28c28"))
        ctx.set_line_width(2.2)
        ctx.stroke()
    # carved panels
    for x in range(80, 288, 52):
        paint.rounded_rect(ctx, x, y + 8, 40, 4, 2)
        set_rgb(ctx, darken(STONE, 0.3), 0.5)
        ctx.fill()
    slab(ctx)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()


add("spr_PlayerBaseNew", 288, 28, pedal, frames=2, origin="topleft", speed=0,
    group=G, note="left half of the hero's base, frame 1 while left is pressed; draw it mirrored "
                  "for the right half")

TEETH = 8


def gear(ctx, f, p):
    ctx.save()
    ctx.translate(16, 16)
    ctx.rotate(math.radians(-f * (360 / TEETH) / 8))
    pts = []
    for k in range(TEETH):
        a = k * 2 * math.pi / TEETH
        for da, r in ((-0.24, 11), (-0.14, 14.5), (0.14, 14.5), (0.24, 11)):
            pts.append((r * math.cos(a + da), r * math.sin(a + da)))
    brass = rgb("#e0a83a")
    paint.glossy(ctx, lambda c: paint.polygon(c, pts), brass, lw=1.8, glint=False)
    paint.circle(ctx, 0, 0, 6.5)
    set_rgb(ctx, darken(brass, 0.25))
    ctx.fill_preserve()
    set_rgb(ctx, NAVY)
    ctx.set_line_width(1.4)
    ctx.stroke()
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        paint.circle(ctx, 8.6 * math.cos(a), 8.6 * math.sin(a), 1.3)
        set_rgb(ctx, darken(brass, 0.45))
        ctx.fill()
    paint.circle(ctx, 0, 0, 2.5)
    set_rgb(ctx, NAVY)
    ctx.fill()
    ctx.restore()
    paint.glint(ctx, 9, 8, 2.5)


add("spr_PlayerBaseGear", 32, 32, gear, frames=8, origin="topleft", speed=0.2, group=G,
    note="a gear beside the base; the eight frames turn it by one tooth")

# ---------------------------------------------------------------- safe floor and hint finger


def safe(ctx, f, p):
    g = cairo.LinearGradient(0, 0, 0, 16)
    g.add_color_stop_rgba(0, 0.0, 0.52, 1.0, 0.0)
    g.add_color_stop_rgba(0.5, 1.0, 0.8, 0.2, 0.7)
    g.add_color_stop_rgba(1, 0.0, 0.52, 1.0, 0.0)
    ctx.set_source(g)
    paint.rounded_rect(ctx, 0, 2, 288, 12, 6)
    ctx.fill()
    set_rgb(ctx, WHITE, 0.9)
    ctx.rectangle(4, 7.2, 280, 1.6)
    ctx.fill()


add("spr_PlayerSafe", 288, 16, safe, origin=(0, 8), group=G,
    note="the safe floor's size; the game draws it as lightning over twice this width")


def finger(ctx, f, p):
    glove = rgb("#ffffff")
    ctx.save()
    # curled fingers and palm
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 11, 22, 28, 26, 10), glove, glint=False,
                 highlight=0.2)
    # index finger pointing up at the hero
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 13, 2, 10, 30, 5), glove, glint=False,
                 highlight=0.2)
    set_rgb(ctx, rgb("#9aa3c7"))
    ctx.set_line_width(1.4)
    for y in (30, 36):
        ctx.move_to(25, y)
        ctx.line_to(36, y)
        ctx.stroke()
    # thumb
    paint.glossy(ctx, lambda c: paint.ellipse(c, 39, 33, 5, 7), glove, glint=False, band=False)
    # cuff
    paint.glossy(ctx, lambda c: paint.rounded_rect(c, 12, 46, 26, 10, 3), rgb("#3d7be0"),
                 glint=False)
    ctx.restore()


add("spr_TutorialFinger", 48, 58, finger, origin=(18, 2), group=G,
    note="the slide hint; its origin is the fingertip")
