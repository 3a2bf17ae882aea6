"""Opponents: the round flying builder robots, the storm-cloud boss and the UFO."""
import math

import cairo

from . import paint
from .paint import NAVY, WHITE, rgb, lighten, darken, set_rgb, mix
from .registry import add

G = "Opponents"

# ---------------------------------------------------------------- robot (80 x 80)

METAL = rgb("#6fc3d8")
HAT = rgb("#f6c935")
VISOR = rgb("#27243a")
EYE = rgb("#7dfcff")
HURT = rgb("#ff6a5a")


def propeller(ctx, cx, cy, phase):
    paint.flat(ctx, lambda c: c.rectangle(cx - 1.5, cy, 3, 7), rgb("#8c96ad"), lw=1.3)
    # two blades seen from the side: their length swings with the turn
    for k in (0, 1):
        a = phase + k * math.pi
        ln = 17 * math.cos(a)
        paint.flat(ctx, lambda c, ln=ln: paint.ellipse(c, cx + ln / 2, cy, abs(ln) / 2 + 2, 2.6),
                   rgb("#e8483f"), lw=1.3)
    paint.circle(ctx, cx, cy, 2.6)
    set_rgb(ctx, NAVY)
    ctx.fill()


def robot(ctx, *, bob=0.0, phase=0.0, arms=((-30, 8), (30, 8)), brick=None, hurt=0.0,
          eye="open", shake=0.0, tilt=0.0):
    cx, cy = 40 + shake, 45 + bob
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(tilt))
    ctx.translate(-cx, -cy)
    body = mix(METAL, HURT, hurt)
    # arms
    for (ax, ay), sx in zip(arms, (-1, 1)):
        paint.stroke_outlined(ctx, lambda c, ax=ax, ay=ay, sx=sx: (
            c.move_to(cx + sx * 20, cy + 4), c.line_to(cx + ax, cy + ay)), rgb("#8c96ad"), 4,
            lw=1.5)
        paint.glossy(ctx, lambda c, ax=ax, ay=ay: paint.circle(c, cx + ax, cy + ay, 4.5),
                     rgb("#4a4f6e"), lw=1.5, glint=False, band=False)
    # thruster flame under the body
    paint.radial_glow(ctx, cx, cy + 27, 8 + 2 * math.sin(phase * 2), rgb("#ffb020"), 0.8)
    paint.flat(ctx, lambda c: paint.rounded_rect(c, cx - 7, cy + 19, 14, 7, 3), rgb("#4a4f6e"),
               lw=1.5)
    # round body
    paint.glossy(ctx, lambda c: paint.circle(c, cx, cy, 23), body, highlight=0.55)
    # hard hat
    def hat(c):
        c.arc(cx, cy - 3, 23.5, math.pi * 1.08, math.pi * 1.92)
        c.close_path()
    paint.glossy(ctx, hat, mix(HAT, HURT, hurt * 0.5), highlight=0.6, glint=False)
    paint.flat(ctx, lambda c: paint.rounded_rect(c, cx - 26, cy - 7, 52, 5, 2.5),
               darken(HAT, 0.15), lw=1.5)
    # visor and its one big eye
    paint.flat(ctx, lambda c: paint.rounded_rect(c, cx - 15, cy, 30, 14, 7), VISOR, lw=1.6)
    if eye == "open":
        paint.radial_glow(ctx, cx - 2, cy + 7, 9, EYE, 0.6)
        paint.circle(ctx, cx - 2, cy + 7, 4.2)
        set_rgb(ctx, EYE)
        ctx.fill()
        paint.circle(ctx, cx - 3.2, cy + 5.8, 1.4)
        set_rgb(ctx, WHITE)
        ctx.fill()
    elif eye == "angry":
        paint.polygon(ctx, [(cx - 9, cy + 4), (cx + 5, cy + 7), (cx + 5, cy + 10), (cx - 9, cy + 9)])
        set_rgb(ctx, EYE)
        ctx.fill()
    else:  # squeezed shut
        set_rgb(ctx, rgb("#ff8a6a"))
        ctx.set_line_width(2)
        paint.polyline(ctx, [(cx - 8, cy + 4), (cx - 1, cy + 7), (cx - 8, cy + 10)])
        ctx.stroke()
        paint.polyline(ctx, [(cx + 8, cy + 4), (cx + 1, cy + 7), (cx + 8, cy + 10)])
        ctx.stroke()
    # rivets and a glint
    for a in (0.15, 0.85):
        paint.circle(ctx, cx + 18 * math.cos(math.pi * a), cy + 18 * math.sin(math.pi * a), 1.5)
        set_rgb(ctx, darken(body, 0.4))
        ctx.fill()
    paint.glint(ctx, cx - 12, cy - 14, 3.5)
    propeller(ctx, cx, cy - 29, phase)
    if brick is not None:
        bx, by = brick
        paint.glossy(ctx, lambda c: paint.rounded_rect(c, cx + bx - 13, cy + by - 6.5, 26, 13, 4),
                     rgb("#f4f1ff"), lw=1.6)
    ctx.restore()


def robot_stand(ctx, f, p):
    robot(ctx, bob=[0, -1, -2, -1][f], phase=f * math.pi / 4)


# arms swing a brick up over the head and hurl it down into the wall
ROBOT_ATTACK = [
    dict(arms=((-24, 14), (24, 14)), brick=(0, 20)),
    dict(arms=((-20, -8), (20, -8)), brick=(0, -14), bob=1),
    dict(arms=((-16, -22), (16, -22)), brick=(0, -30), bob=2, tilt=-4),
    dict(arms=((-22, 6), (22, 6)), brick=(0, 10), bob=-1, tilt=2),
    dict(arms=((-16, 26), (16, 26)), brick=None, bob=-2, eye="angry"),
    dict(arms=((-28, 14), (28, 14)), brick=None, bob=-1),
]


def robot_attack(ctx, f, p):
    robot(ctx, phase=f * math.pi / 3, **ROBOT_ATTACK[f])


def robot_hit(ctx, f, p):
    robot(ctx, hurt=[1.0, 0.6, 0.8, 0.3][f], eye="shut", shake=[-3, 3, -2, 1][f],
          tilt=[-8, 6, -4, 2][f], arms=((-30, -4), (30, -4)), phase=f)


ROBOT = dict(origin=(40, 40), bbox="alpha", group=G)
add("spr_EnemyRobotStand", 80, 80, robot_stand, frames=4, speed=0.2, **ROBOT,
    note="also the robot bosses")
add("spr_EnemyRobotAttack", 80, 80, robot_attack, frames=6, speed=0.5, **ROBOT,
    note="one brick leaves at the end of each pass")
add("spr_EnemyRobotGetHit", 80, 80, robot_hit, frames=4, speed=0.3, **ROBOT)

# ---------------------------------------------------------------- boss (150 x 120)

STORM = rgb("#5b5a8c")
STORM_SHADE = rgb("#2e2c55")


def boss(ctx, *, bob=0.0, mouth=0.2, eyes=1.0, hurt=0.0, shake=0.0, brick=None, flash=0.0,
         bolt_phase=0):
    cx, cy = 75 + shake, 62 + bob
    body = mix(STORM, rgb("#e0e0ff"), hurt)
    puffs = [(cx - 44, cy + 8, 22), (cx - 24, cy - 14, 27), (cx + 2, cy - 22, 30),
             (cx + 28, cy - 12, 26), (cx + 46, cy + 10, 21), (cx - 20, cy + 22, 24),
             (cx + 20, cy + 22, 24), (cx, cy + 10, 30)]
    # lightning crown
    rng_pts = [((-30, -44), (-38, -62), (-24, -52), (-28, -68)), ((4, -50), (-4, -70), (10, -58),
                                                                  (6, -76)),
               ((32, -42), (28, -60), (40, -52), (40, -66))]
    for k, pts in enumerate(rng_pts):
        if (k + bolt_phase) % 3 == 2:
            continue
        pp = [(cx + x * 0.9, cy + y * 0.8 + 4) for x, y in pts]
        paint.stroke_outlined(ctx, lambda c, pp=pp: paint.polyline(c, pp), rgb("#ffd34a"), 3.5,
                              lw=1.5)
    paint.cloud(ctx, puffs, body, shade=STORM_SHADE, lw=2.5)
    # highlight on the top puffs
    ctx.save()
    for x, y, r in puffs[1:4]:
        g = cairo.RadialGradient(x - r * 0.3, y - r * 0.5, 1, x - r * 0.3, y - r * 0.5, r * 0.8)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        paint.circle(ctx, x, y, r)
        ctx.fill()
    ctx.restore()
    # angry brows and glowing eyes
    for s in (-1, 1):
        ex, ey = cx + s * 19, cy - 6
        paint.ellipse(ctx, ex, ey, 9, 8 * eyes + 0.8)
        set_rgb(ctx, rgb("#fff3a0"))
        ctx.fill_preserve()
        set_rgb(ctx, NAVY)
        ctx.set_line_width(2)
        ctx.stroke()
        if eyes > 0.3:
            paint.circle(ctx, ex - s * 2, ey + 1, 3.6 * eyes)
            set_rgb(ctx, rgb("#e8483f"))
            ctx.fill()
        brow = [(ex - s * 13, ey - 12), (ex + s * 9, ey - 5)]
        paint.stroke_outlined(ctx, lambda c, b=brow: paint.polyline(c, b), STORM_SHADE, 5, lw=1.5)
    # mouth: a toothy grin that opens to throw
    mh = 6 + 16 * mouth
    mw = 34
    def mpath(c):
        c.move_to(cx - mw / 2, cy + 14)
        c.curve_to(cx - mw / 4, cy + 14 + mh * 0.2, cx + mw / 4, cy + 14 + mh * 0.2, cx + mw / 2,
                   cy + 14)
        c.curve_to(cx + mw / 3, cy + 14 + mh * 1.2, cx - mw / 3, cy + 14 + mh * 1.2, cx - mw / 2,
                   cy + 14)
        c.close_path()
    paint.flat(ctx, mpath, rgb("#2a1530"), lw=2)
    ctx.save()
    mpath(ctx)
    ctx.clip()
    for k in range(5):
        x = cx - mw / 2 + 4 + k * 6.5
        paint.polygon(ctx, [(x, cy + 12), (x + 5, cy + 12), (x + 2.5, cy + 19)])
        set_rgb(ctx, WHITE)
        ctx.fill()
    if brick is not None:
        paint.glossy(ctx, lambda c: paint.rounded_rect(c, cx - 11, cy + 14 + mh * 0.4, 22, 11, 3.5),
                     rgb("#f4f1ff"), lw=1.4)
    ctx.restore()
    if flash > 0:
        ctx.save()
        for x, y, r in puffs:
            paint.circle(ctx, x, y, r)
        set_rgb(ctx, WHITE, flash * 0.45)
        ctx.fill()
        ctx.restore()


def boss_stand(ctx, f, p):
    boss(ctx, bob=[0, -1.5, -2.5, -1.5][f], mouth=0.15, bolt_phase=f)


# the throw happens four frames before the end: frame 4 of 8 has the mouth wide open
BOSS_ATTACK = [0.2, 0.35, 0.6, 0.85, 1.0, 0.7, 0.4, 0.2]


def boss_attack(ctx, f, p):
    boss(ctx, mouth=BOSS_ATTACK[f], bob=-1 if f in (3, 4) else 0, brick=(0, 0) if f in (2, 3) else None,
         eyes=1.1 if f in (3, 4) else 1.0, bolt_phase=f)


def boss_hit(ctx, f, p):
    boss(ctx, hurt=[0.8, 0.4, 0.6, 0.2][f], eyes=0.15, mouth=0.4, shake=[-4, 4, -3, 2][f],
         flash=[1, 0.4, 0.7, 0.2][f], bolt_phase=f)


BOSS = dict(origin=(75, 60), bbox="alpha", group=G)
add("spr_EnemyBossStand", 150, 120, boss_stand, frames=4, speed=0.2, **BOSS)
add("spr_EnemyBossAttack", 150, 120, boss_attack, frames=8, speed=0.5, **BOSS,
    note="the brick leaves on frame 4, four before the end")
add("spr_EnemyBossGetHit", 150, 120, boss_hit, frames=4, speed=0.3, **BOSS)

# ---------------------------------------------------------------- UFO (160 x 80)

LIGHTS = [rgb("#e8483f"), rgb("#f6c935"), rgb("#5cc45a"), rgb("#3d7be0")]
HULL = rgb("#e860a8")       # a hot pink saucer: no brick is this bright and metallic at once
BAND = rgb("#2fb8b0")
# The collision shape play has always used: the saucer's size in the first pictures. Bricks are
# dropped where this box is free, and bullets hit inside it.
UFO_BOX = (5, 11, 150, 63)


def ufo(ctx, f, p):
    cx, cy = 80, 44
    # a warm halo lifts it off the wall of bricks behind it
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1, 0.5)
    g = cairo.RadialGradient(0, 0, 30, 0, 0, 80)
    g.add_color_stop_rgba(0, 1, 0.95, 0.75, 0.55 if f % 2 == 0 else 0.45)
    g.add_color_stop_rgba(1, 1, 0.95, 0.75, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 80, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    # the beam it drops bricks down
    g = cairo.LinearGradient(0, cy + 16, 0, 80)
    g.add_color_stop_rgba(0, 0.75, 1, 0.85, 0.6 if f % 2 == 0 else 0.45)
    g.add_color_stop_rgba(1, 0.75, 1, 0.85, 0)
    ctx.set_source(g)
    ctx.move_to(cx - 18, cy + 16)
    ctx.line_to(cx + 18, cy + 16)
    ctx.line_to(cx + 34, 80)
    ctx.line_to(cx - 34, 80)
    ctx.close_path()
    ctx.fill()
    # dome with its little pilot
    ctx.save()
    ctx.arc(cx, cy - 8, 27, math.pi, 2 * math.pi)
    ctx.close_path()
    g = cairo.LinearGradient(0, cy - 35, 0, cy - 8)
    g.add_color_stop_rgba(0, 0.8, 0.97, 1, 0.95)
    g.add_color_stop_rgba(1, 0.45, 0.78, 0.97, 0.95)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    paint.glossy(ctx, lambda c: paint.ellipse(c, cx, cy - 14, 11, 10), rgb("#7fd35a"), lw=1.8,
                 glint=False)
    paint.circle(ctx, cx - 2, cy - 16, 4.5)
    set_rgb(ctx, WHITE)
    ctx.fill()
    paint.circle(ctx, cx - 3, cy - 16, 2.2)
    set_rgb(ctx, NAVY)
    ctx.fill()
    for s in (-1, 1):
        paint.stroke_outlined(ctx, lambda c, s=s: (c.move_to(cx + s * 5, cy - 22),
                                                   c.line_to(cx + s * 8, cy - 29)),
                              rgb("#7fd35a"), 2, lw=1)
    ctx.save()
    ctx.arc(cx, cy - 8, 27, math.pi, 2 * math.pi)
    set_rgb(ctx, NAVY)
    ctx.set_line_width(2.7)
    ctx.stroke()
    paint.ellipse(ctx, cx - 12, cy - 25, 6, 3)
    set_rgb(ctx, WHITE, 0.85)
    ctx.fill()
    ctx.restore()
    # saucer: drawn at 0.75, so its outline is thicker here to read as the house's 2 units
    paint.glossy(ctx, lambda c: paint.ellipse(c, cx, cy + 4, 76, 18), HULL, lw=2.7,
                 highlight=0.6, shadow=0.45)
    paint.flat(ctx, lambda c: paint.ellipse(c, cx, cy - 2, 48, 8), lighten(HULL, 0.55), lw=2)
    paint.flat(ctx, lambda c: paint.ellipse(c, cx, cy + 19, 30, 6), darken(BAND, 0.25), lw=2)
    # lights running round the rim, on a teal band
    ctx.save()
    paint.ellipse(ctx, cx, cy + 4, 76, 18)
    ctx.clip()
    ctx.rectangle(0, cy + 4, 160, 9)
    set_rgb(ctx, BAND)
    ctx.fill()
    ctx.restore()
    n = 7
    for k in range(n):
        x = cx - 60 + k * 20
        y = cy + 8 + 3 * math.sin(math.pi * k / (n - 1))
        col = LIGHTS[(k + f) % len(LIGHTS)]
        lit = (k + f) % 2 == 0
        if lit:
            paint.radial_glow(ctx, x, y, 9, col, 0.8)
        paint.circle(ctx, x, y, 3.8)
        set_rgb(ctx, lighten(col, 0.4) if lit else darken(col, 0.3))
        ctx.fill_preserve()
        set_rgb(ctx, NAVY)
        ctx.set_line_width(1.4)
        ctx.stroke()


add("spr_EnemyUFO", 160, 80, ufo, frames=4, origin=(80, 40), bbox=UFO_BOX, speed=0.3, group=G,
    note="drawn at 0.75")
