#!/usr/bin/env python3
"""Writes the SVG sources of Kovi Jump's art into art/svg/ (and art/icon.svg).

Everything is drawn from code here: Kovi (the hero, seven poses), Pemo (the
thorny obstacle, three of them) and the scrolling scenery. Run art/render to
turn them into the PNGs under Assets/.

Units are image pixels. The game draws heroes and obstacles at one fifth, so a
14 px outline here is a bit under 3 px on screen.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- palette
INK = "#2b2340"          # outline, pupils, mouth
LINE = 14                # outline width for every character
FUR = "#f7933e"
FUR_SHADE = "#e27631"
FUR_ANGRY = "#f4663c"
CREAM = "#fff3dc"
EAR_IN = "#ffb49c"
BLUSH = "#ff8a9b"
SCARF = "#2cb5a5"
SCARF_SHADE = "#1f8e82"
WHITE = "#ffffff"
STAR = "#ffd84d"
STEAM = "#f4f1ff"
PUFF_GREY = "#b7b3c9"
PEMO = "#d93451"
PEMO_SHADE = "#b3223f"
PEMO_LIGHT = "#f0647a"
THORN = "#ffd35a"
THORN_TIP = "#fff2b8"


def f(v):
    """Compact number for path data."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pt(x, y):
    return f(x) + " " + f(y)


# Kovi is drawn in a frame that is scaled down as a whole; stroke widths are divided by the
# same factor so his outline is exactly as thick as everyone else's in the final image.
HERO_SCALE = 0.95
_unit = [1.0]


def stroke(width=LINE, color=INK):
    return ('stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"' % (color, f(width / _unit[0])))


def blob_path(cx, cy, rx, ryt, ryb, rxl=None):
    """An egg-like closed shape: separate radii above/below and left/right."""
    if rxl is None:
        rxl = rx
    k = 0.5523
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        pt(cx, cy - ryt),
        pt(cx + k * rx, cy - ryt), pt(cx + rx, cy - k * ryt), pt(cx + rx, cy),
        pt(cx + rx, cy + k * ryb), pt(cx + k * rx, cy + ryb), pt(cx, cy + ryb),
        pt(cx - k * rxl, cy + ryb), pt(cx - rxl, cy + k * ryb), pt(cx - rxl, cy),
        pt(cx - rxl, cy - k * ryt), pt(cx - k * rxl, cy - ryt), pt(cx, cy - ryt)))


def blob_point(rx, ryt, ryb, deg, rxl=None):
    """Point on blob_path(0, 0, ...) outline at an angle (0 = right, 90 = down)."""
    if rxl is None:
        rxl = rx
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return ((rx if c >= 0 else rxl) * c, (ryb if s >= 0 else ryt) * s)


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>' % (
        f(cx), f(cy), f(rx), f(ry), fill, extra)


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (f(cx), f(cy), f(r), fill, extra)


def path(d, fill="none", extra=""):
    return '<path d="%s" fill="%s" %s/>' % (d, fill, extra)


def group(body, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, body)


def svg_doc(w, h, body, defs="", viewbox=None):
    vb = viewbox or "0 0 %d %d" % (w, h)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, vb, defs, body))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append(pt(cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def star(cx, cy, r, rot=-90):
    return path(star_points(cx, cy, r, r * 0.48, rot=rot), STAR, stroke(LINE * 0.8))


def puff_cloud(cx, cy, w, h, fill, outline=True, width=LINE):
    """A round cartoon cloud made of overlapping circles, outlined as one shape."""
    bumps = [(-0.32, 0.12, 0.30), (-0.05, -0.12, 0.38), (0.28, 0.05, 0.32),
             (0.05, 0.22, 0.30), (-0.30, 0.28, 0.22), (0.36, 0.30, 0.2)]
    circles = [(cx + bx * w, cy + by * h, r * h * 1.3) for bx, by, r in bumps]
    out = ""
    if outline:
        out += "".join(circle(x, y, r, INK, stroke(width)) for x, y, r in circles)
    out += "".join(circle(x, y, r, fill) for x, y, r in circles)
    return out


# ------------------------------------------------------------------ Kovi
class Pose:
    """Everything that changes between Kovi's poses."""

    def __init__(self, **kw):
        self.rx = 172          # body half-width (right side)
        self.rxl = 172         # body half-width (left side)
        self.ryt = 178         # body height above centre
        self.ryb = 158         # body height below centre
        self.lean = 0          # body rotation, degrees (positive leans back)
        self.ears = (-16, 14)  # rotation of back and front ear
        self.ear_len = 1.0
        self.tail = "up"       # up / back / droop
        self.face = "happy"
        self.look = (0, 0)     # pupil shift
        self.arm_back = 30     # arm angles (0 = hanging down, 90 = pointing left, -90 = right)
        self.arm_front = -30
        self.shoulder_back = 150   # where the arms join the body (angle on the outline)
        self.shoulder_front = 42
        self.arm_len = 82
        self.anger = False     # little vein mark on the head
        self.fist = False
        self.feet = [((-62, 190), 0), ((70, 192), 0)]   # (position, rotation), back then front
        self.legs = False      # draw little legs from body to feet
        self.fur = FUR
        self.scarf_flow = "back"   # back / up / down
        self.extras = ""       # drawn on top, in body-centre coordinates
        self.behind = ""       # drawn behind everything
        self.__dict__.update(kw)


def ear(angle, length, fur):
    h = 132 * length
    outer = ("M-58 20 C-54 -50 -22 -%s 2 -%s C24 -%s 56 -50 60 20 Z" % (
        f(h * 0.92), f(h), f(h * 0.92)))
    inner = ("M-30 12 C-26 -30 -14 -%s -2 -%s C8 -%s 26 -%s 32 12 Z" % (
        f(h * 0.55), f(h * 0.78), f(h * 0.74), f(h * 0.4)))
    return group(path(outer, fur, stroke()) + path(inner, EAR_IN), "rotate(%s)" % f(angle))


def tail_shape(kind):
    if kind == "up":
        d = ("M-110 112 C-215 130 -292 60 -282 -40 C-276 -104 -226 -150 -176 -136 "
             "C-150 -128 -150 -100 -176 -92 C-214 -78 -226 -20 -200 22 "
             "C-178 56 -140 62 -112 52 Z")
        tip = (-236, -112, 66)
    elif kind == "back":
        d = ("M-120 60 C-200 70 -270 40 -318 -10 C-346 -40 -330 -86 -292 -80 "
             "C-262 -76 -250 -52 -228 -34 C-196 -8 -160 0 -128 -4 Z")
        tip = (-318, -52, 54)
    else:  # droop
        d = ("M-112 96 C-200 116 -270 112 -300 78 C-326 48 -306 8 -270 20 "
             "C-240 30 -220 50 -180 48 C-150 46 -130 36 -116 30 Z")
        tip = (-300, 52, 50)
    return d, tip


def kovi_face(p):
    s = ""
    ex, ey = p.look
    eyes = [(40, -38, 0.9), (128, -42, 1.0)]  # x, y, size
    if p.face in ("happy", "determined", "whoa", "angry"):
        for x, y, k in eyes:
            rx, ry = 21 * k, 31 * k
            if p.face == "whoa":
                s += ellipse(x, y, 26 * k, 34 * k, WHITE, stroke(LINE * 0.7))
                s += ellipse(x + ex, y + ey, 11 * k, 14 * k, INK)
                s += circle(x + ex + 4, y + ey - 5, 4 * k, WHITE)
                continue
            if p.face == "angry":
                ry *= 0.8
            s += ellipse(x + ex, y + ey, rx, ry, INK)
            s += circle(x + ex + 6 * k, y + ey - 11 * k, 8 * k, WHITE)
            s += circle(x + ex - 6 * k, y + ey + 10 * k, 3.5 * k, WHITE)
    elif p.face == "joy":
        for x, y, k in eyes:
            s += path("M%s Q%s %s" % (pt(x - 22 * k, y + 8), pt(x, y - 30 * k), pt(x + 22 * k, y + 8)),
                      "none", stroke(LINE * 0.95))
    elif p.face == "dizzy":
        for x, y, k in eyes:
            pts = []
            for i in range(0, 64):
                a = i * 0.33
                r = 3 + a * 2.25 * k
                pts.append(pt(x + r * math.cos(a), y + r * math.sin(a)))
            s += path("M" + " L".join(pts), "none", stroke(LINE * 0.6))

    # brows
    if p.face == "determined":
        s += path("M12 -86 L62 -76", "none", stroke(LINE * 0.8))
        s += path("M104 -82 L150 -90", "none", stroke(LINE * 0.8))
    elif p.face == "angry":
        s += path("M8 -94 L66 -68", "none", stroke(LINE * 1.05))
        s += path("M102 -70 L156 -100", "none", stroke(LINE * 1.05))
    elif p.face == "dizzy":
        s += path("M10 -88 Q38 -98 64 -84", "none", stroke(LINE * 0.7))
        s += path("M102 -86 Q130 -100 154 -88", "none", stroke(LINE * 0.7))

    # cheek blush
    blush = 0.55 if p.face != "angry" else 0.9
    s += ellipse(22, 14, 24, 13, BLUSH, 'opacity="%s"' % blush)
    s += ellipse(156, 8, 16, 11, BLUSH, 'opacity="%s"' % blush)

    # nose
    s += path("M142 -8 C150 -16 172 -16 176 -8 C178 0 168 10 160 12 C150 10 138 2 142 -8 Z",
              INK)
    s += circle(154, -8, 3.5, WHITE)

    # mouth
    if p.face == "happy":
        s += path("M124 22 Q138 40 158 24 Q172 40 184 22", "none", stroke(LINE * 0.7))
    elif p.face == "determined":
        s += path("M126 30 Q152 40 180 26", "none", stroke(LINE * 0.75))
    elif p.face == "joy":
        d = "M112 22 Q150 22 184 16 Q180 78 146 80 Q114 76 112 22 Z"
        s += path(d, INK, stroke(LINE * 0.7))
        s += path("M124 64 Q146 48 170 62 Q160 76 146 76 Q130 74 124 64 Z", "#ff6f7e")
    elif p.face == "whoa":
        s += ellipse(152, 40, 15, 19, INK, stroke(LINE * 0.5))
    elif p.face == "dizzy":
        s += path("M112 34 Q124 24 136 34 Q148 44 160 34 Q172 24 184 34", "none",
                  stroke(LINE * 0.7))
        s += path("M146 40 Q148 66 162 66 Q176 64 172 38 Z", "#ff6f7e", stroke(LINE * 0.6))
    elif p.face == "angry":
        d = "M104 20 L186 10 Q182 62 146 66 Q112 64 104 20 Z"
        s += path(d, INK, stroke(LINE * 0.7))
        s += path("M112 24 L180 16 L178 30 Q146 36 114 36 Z", WHITE)
        s += path("M118 52 Q146 44 170 50 Q160 62 144 62 Q128 60 118 52 Z", "#ff6f7e")
    return s


ARM_W = 46 * HERO_SCALE    # fur width of arms and legs, final pixels


def limb(x0, y0, x1, y1, fur):
    d = "M%s L%s" % (pt(x0, y0), pt(x1, y1))
    return (path(d, "none", stroke(ARM_W + 2 * LINE, INK)) +
            path(d, "none", stroke(ARM_W, fur)))


def arm(x, y, angle, fur, fist=False, length=82):
    a = math.radians(angle)
    hx, hy = x - math.sin(a) * length, y + math.cos(a) * length
    s = limb(x, y, hx, hy, fur)
    if not fist:
        s += circle(hx, hy, ARM_W / 2 / _unit[0] - 2, CREAM)
    if fist:
        s += circle(hx, hy, 34, fur, stroke())
        # finger creases
        ca, sa = math.cos(a), math.sin(a)
        for k in (-10, 10):
            s += path("M%s L%s" % (pt(hx + ca * k - sa * 6, hy + sa * k + ca * 6),
                                   pt(hx + ca * k - sa * 24, hy + sa * k + ca * 24)),
                      "none", stroke(LINE * 0.5))
    return s


def foot(x, y, rot, fur=FUR_SHADE):
    body = ellipse(0, 0, 60, 31, fur, stroke())
    body += path("M-4 -8 L-4 10 M22 -8 L22 10", "none", stroke(LINE * 0.5))
    return group(body, "translate(%s) rotate(%s)" % (pt(x, y), f(rot)))


def leg(x0, y0, x1, y1, fur=FUR_SHADE):
    return limb(x0, y0, x1, y1, fur)


SCARF_TOP, SCARF_BOTTOM, SCARF_SAG = 0.30, 0.60, 28


def body_half_width(p, y, side):
    """Half-width of the body at height y (below the centre), on the right or left side."""
    r = p.rx if side > 0 else p.rxl
    return r * math.sqrt(max(0.0, 1 - (y / p.ryb) ** 2))


def scarf(p):
    """A band wrapped round the middle, seen from a little above: its edges sag at the front."""
    y0, y1 = p.ryb * SCARF_TOP, p.ryb * SCARF_BOTTOM
    n = 40
    top, bottom = [], []
    for i in range(n + 1):
        t = math.pi * i / n          # 0 = right side, pi = left side
        c = math.cos(t)
        side = 1 if c >= 0 else -1
        w0 = body_half_width(p, y0, side) + 7
        w1 = body_half_width(p, y1, side) + 7
        top.append((w0 * c, y0 + SCARF_SAG * math.sin(t)))
        bottom.append((w1 * c, y1 + SCARF_SAG * math.sin(t)))
    band = "M" + " L".join(pt(x, y) for x, y in top)
    band += " L" + " L".join(pt(x, y) for x, y in reversed(bottom)) + " Z"
    fold = [(x * 0.97, y - 16) for x, y in bottom[4:-4]]
    s = path(band, SCARF, stroke())
    s += path("M" + " L".join(pt(x, y) for x, y in fold), "none", stroke(LINE * 0.6, SCARF_SHADE))
    return s


def scarf_tails(p):
    ky = p.ryb * (SCARF_TOP + SCARF_BOTTOM) / 2 + 8
    kx = -body_half_width(p, ky, -1) + 22
    if p.scarf_flow == "back":
        t1 = "M0 -14 C-50 -40 -96 -30 -130 -52 L-118 -6 C-90 4 -50 12 0 14 Z"
        t2 = "M0 0 C-40 20 -70 44 -112 46 L-90 78 C-56 72 -24 44 4 18 Z"
    elif p.scarf_flow == "up":
        t1 = "M0 -14 C-30 -60 -40 -110 -74 -140 L-102 -110 C-70 -80 -50 -40 -18 6 Z"
        t2 = "M0 0 C-40 -20 -80 -50 -124 -60 L-128 -22 C-88 -16 -44 2 -4 18 Z"
    else:  # down
        t1 = "M0 -10 C-20 30 -26 70 -16 110 L18 100 C10 70 14 40 18 6 Z"
        t2 = "M0 0 C-30 20 -56 60 -62 98 L-28 104 C-24 72 -10 44 10 18 Z"
    s = path(t2, SCARF_SHADE, stroke()) + path(t1, SCARF, stroke())
    s += ellipse(0, 2, 26, 22, SCARF, stroke())
    return group(s, "translate(%s)" % pt(kx, ky))


def kovi_svg(p, canvas=(800, 800), origin=(400, 430)):
    body_d = blob_path(0, 0, p.rx, p.ryt, p.ryb, p.rxl)
    defs = '<clipPath id="body"><path d="%s"/></clipPath>' % body_d
    tail_d, (tx, ty, tr) = tail_shape(p.tail)

    inner = ""
    inner += p.behind
    # tail, then the back arm, both behind the body
    inner += path(tail_d, p.fur, stroke())
    inner += ('<clipPath id="tail"><path d="%s"/></clipPath>' % tail_d)
    inner += group(circle(tx, ty, tr, CREAM), extra='clip-path="url(#tail)"')
    inner += path(tail_d, "none", stroke())
    bx, by = blob_point(p.rx, p.ryt, p.ryb, p.shoulder_back, p.rxl)
    inner += arm(bx * 0.82, by * 0.82, p.arm_back, FUR_SHADE, p.fist == "both", p.arm_len)
    # ears
    ebx, eby = blob_point(p.rx, p.ryt, p.ryb, -118, p.rxl)
    efx, efy = blob_point(p.rx, p.ryt, p.ryb, -62, p.rxl)
    inner += group(ear(p.ears[0], p.ear_len, p.fur), "translate(%s)" % pt(ebx + 6, eby + 22))
    inner += group(ear(p.ears[1], p.ear_len, p.fur), "translate(%s)" % pt(efx - 6, efy + 22))
    # body
    inner += path(body_d, p.fur)
    patches = ellipse(34, p.ryb * 0.72, p.rx * 0.68, p.ryb * 0.55, CREAM)
    patches += ellipse(104, 8, 86, 60, CREAM)
    patches += ellipse(-70, -p.ryt * 0.62, 40, 22, "#ffb066", 'opacity="0.8"'
                       ' transform="rotate(-30 -70 %s)"' % f(-p.ryt * 0.62))
    inner += group(patches, extra='clip-path="url(#body)"')
    inner += path(body_d, "none", stroke())
    inner += scarf(p)
    inner += group(kovi_face(p), "translate(-14 -14)")
    inner += scarf_tails(p)
    # front arm over the body
    fx, fy = blob_point(p.rx, p.ryt, p.ryb, p.shoulder_front, p.rxl)
    inner += arm(fx * 0.8, fy * 0.8, p.arm_front, p.fur, p.fist in (True, "both"), p.arm_len)
    if p.anger:
        inner += anger_mark(-40, -p.ryt * 0.78)

    body_group = group(inner, "rotate(%s)" % f(p.lean))

    # feet and legs are not rotated with the body
    lower = ""
    for i, ((x, y), r) in enumerate(p.feet):
        if p.legs:
            hip = (-60 if i == 0 else 60, p.ryb * 0.7)
            lower += leg(hip[0], hip[1], x, y)
        lower += foot(x, y, r)
    back_foot = foot(p.feet[0][0][0], p.feet[0][0][1], p.feet[0][1]) if False else ""
    doc = group(lower + body_group + p.extras,
                "translate(%s) scale(%g)" % (pt(*origin), HERO_SCALE))
    return svg_doc(canvas[0], canvas[1], doc + back_foot, defs)


def anger_mark(x, y):
    """The popping-vein sign: four little arcs around a point."""
    s = ""
    for a in (45, 135, 225, 315):
        g = path("M-30 -8 Q-10 -10 -8 -30", "none", stroke(LINE * 0.9, "#e3263f"))
        s += group(g, "rotate(%d)" % (a - 45))
    return group(s, "translate(%s)" % pt(x, y))


def steam(x, y, scale, rot):
    s = puff_cloud(0, 0, 90, 60, STEAM, True, LINE / scale)
    return group(s, "translate(%s) rotate(%s) scale(%s)" % (pt(x, y), f(rot), f(scale)))


def poses():
    out = {}
    out["Kovi"] = Pose()
    out["Kovi_Jump1"] = Pose(  # pushing off the ground, leaning in
        rx=170, rxl=170, ryt=186, ryb=156, lean=14, ears=(-38, -10), face="determined",
        look=(6, 2), arm_back=64, arm_front=58, shoulder_front=60, tail="back",
        scarf_flow="back", feet=[((-96, 222), 34), ((70, 226), 6)], legs=True)
    out["Kovi_Jump2"] = Pose(  # flying up, arms high
        rx=160, rxl=160, ryt=194, ryb=160, lean=-4, ears=(-30, -10), ear_len=1.05,
        face="joy", arm_back=140, arm_front=-128, shoulder_back=170, shoulder_front=20,
        arm_len=96, tail="droop", scarf_flow="down",
        feet=[((-40, 206), 30), ((52, 214), 10)], legs=True)
    out["Kovi_Jump3"] = Pose(  # at the top, starting to fall
        rx=180, rxl=180, ryt=168, ryb=160, lean=4, ears=(-4, 26), ear_len=1.05,
        face="whoa", look=(6, 10), arm_back=150, arm_front=-150, shoulder_back=200,
        shoulder_front=12, arm_len=92, tail="up", scarf_flow="up",
        feet=[((-84, 204), -22), ((88, 210), 18)], legs=True)
    out["Kovi_Jump4"] = Pose(  # reaching for the ground
        rx=176, rxl=176, ryt=170, ryb=158, lean=-8, ears=(-12, 22), face="determined",
        look=(4, 12), arm_back=100, arm_front=-96, shoulder_back=180, shoulder_front=34,
        tail="up", scarf_flow="up",
        feet=[((-52, 222), 10), ((90, 224), -10)], legs=True)
    cloud = group(puff_cloud(0, 0, 190, 90, PUFF_GREY), "translate(-10 -300)")
    stars = star(-160, -222, 34, -80) + star(128, -236, 30, -100) + star(-16, -206, 24, -90)
    out["Kovi_Cursed"] = Pose(  # dazed, flopped down
        rx=186, rxl=186, ryt=150, ryb=150, lean=-4, ears=(-58, 40), ear_len=0.9,
        face="dizzy", arm_back=40, arm_front=-40, shoulder_front=48, tail="droop",
        scarf_flow="down", feet=[((-96, 150), -24), ((110, 152), 22)], extras=cloud + stars)
    steam_l = steam(-196, -236, 0.85, -20) + steam(-158, -296, 0.5, -10)
    steam_r = steam(186, -246, 0.85, 20) + steam(156, -302, 0.5, 10)
    out["Kovi_Angry"] = Pose(  # fuming, fist up: new best!
        fur=FUR_ANGRY, rx=174, rxl=174, ryt=176, ryb=158, ears=(-26, 26), face="angry",
        arm_back=146, arm_front=-50, shoulder_back=196, shoulder_front=44, arm_len=104,
        fist="both", anger=True, tail="back", scarf_flow="back",
        feet=[((-70, 190), -6), ((84, 192), 6)], extras=steam_l + steam_r)
    return out


# ------------------------------------------------------------------ Pemo
def thorn(x, y, nx, ny, length, base, hook=0.25):
    """A curved thorn standing on the outline at (x, y), pointing along normal (nx, ny)."""
    tx, ty = -ny, nx
    bx1, by1 = x - tx * base, y - ty * base
    bx2, by2 = x + tx * base, y + ty * base
    ax, ay = x + nx * length + tx * length * hook, y + ny * length + ty * length * hook
    c1 = (x - tx * base * 0.4 + nx * length * 0.55, y - ty * base * 0.4 + ny * length * 0.55)
    c2 = (x + tx * base * 0.9 + nx * length * 0.45, y + ty * base * 0.9 + ny * length * 0.45)
    d = "M%s Q%s %s Q%s %s Z" % (pt(bx1, by1), pt(*c1), pt(ax, ay), pt(*c2), pt(bx2, by2))
    return d


def pemo_svg(rx, ry, n_thorns, thorn_len, face_scale=1.0, canvas=(700, 600), brow=1.0,
             crest=False):
    cx, cy = canvas[0] / 2, canvas[1] - 40 - ry
    body_d = blob_path(cx, cy, rx, ry, ry * 0.92)
    s = ""
    thorns = ""
    # thorns around the upper 5/6 of the outline, none underneath
    a0, a1 = 160, 380
    for i in range(n_thorns):
        deg = a0 + (a1 - a0) * (i + 0.5) / n_thorns
        a = math.radians(deg)
        x, y = cx + rx * math.cos(a) * 0.96, cy + ry * math.sin(a) * 0.96
        nx, ny = math.cos(a) / rx, math.sin(a) / ry
        n = math.hypot(nx, ny)
        nx, ny = nx / n, ny / n
        L = thorn_len
        if crest and abs(deg - 270) < 40:
            L *= 1.35
        hook = 0.22 if deg < 270 else -0.22
        thorns += path(thorn(x, y, nx, ny, L, L * 0.42, hook), THORN, stroke())
    s += thorns
    # stubby feet
    fy = cy + ry * 0.92 + 6
    s += ellipse(cx - rx * 0.45, fy, 40, 26, PEMO_SHADE, stroke())
    s += ellipse(cx + rx * 0.45, fy, 40, 26, PEMO_SHADE, stroke())
    s += path(body_d, PEMO)
    defs = '<clipPath id="pemo"><path d="%s"/></clipPath>' % body_d
    shade = ellipse(cx, cy + ry * 1.05, rx * 1.1, ry * 0.5, PEMO_SHADE)
    shade += ellipse(cx - rx * 0.45, cy - ry * 0.5, rx * 0.28, ry * 0.16, PEMO_LIGHT,
                     'transform="rotate(-28 %s %s)"' % (f(cx - rx * 0.45), f(cy - ry * 0.5)))
    # warning freckles
    for dx, dy, r in ((-0.62, 0.05, 0.07), (0.6, -0.12, 0.06), (0.5, 0.42, 0.05),
                      (-0.4, 0.46, 0.05)):
        shade += circle(cx + dx * rx, cy + dy * ry, r * (rx + ry), THORN, 'opacity="0.9"')
    s += group(shade, extra='clip-path="url(#pemo)"')
    s += path(body_d, "none", stroke())
    # grumpy face
    k = face_scale
    fx, fy0 = cx + rx * 0.08, cy - ry * 0.05
    for side in (-1, 1):
        ex = fx + side * 44 * k
        s += ellipse(ex, fy0, 26 * k, 24 * k, WHITE, stroke(LINE * 0.8))
        s += circle(ex - 4 * k, fy0 + 6 * k, 11 * k, INK)
        s += circle(ex - 8 * k, fy0 + 1 * k, 3.5 * k, WHITE)
        # angry brow
        s += path("M%s L%s" % (pt(ex - side * 28 * k, fy0 - 22 * k),
                               pt(ex + side * 26 * k, fy0 - 42 * k * brow)),
                  "none", stroke(LINE * 1.1))
    my = fy0 + 48 * k
    mouth = "M%s Q%s %s Q%s %s Z" % (pt(fx - 46 * k, my), pt(fx, my - 14 * k),
                                     pt(fx + 46 * k, my), pt(fx, my + 34 * k),
                                     pt(fx - 46 * k, my))
    s += path(mouth, INK, stroke(LINE * 0.7))
    for side in (-1, 1):
        tx = fx + side * 22 * k
        s += path("M%s L%s L%s Z" % (pt(tx - 9 * k, my - 4 * k), pt(tx + 9 * k, my - 4 * k),
                                     pt(tx, my + 14 * k)), WHITE)
    return svg_doc(canvas[0], canvas[1], s, defs)


# ------------------------------------------------------------ background
TILE_W, BG_H, GROUND = 800, 400, 350


def periodic_ridge(base, terms, x0=-40, x1=TILE_W + 40, step=10):
    """Hill line y(x) as a sum of sines whose periods divide the tile width."""
    pts = []
    x = x0
    while x <= x1:
        y = base
        for amp, n, phase in terms:
            y += amp * math.sin(2 * math.pi * n * x / TILE_W + phase)
        pts.append((x, y))
        x += step
    return pts


def ridge_path(pts, bottom):
    d = "M%s L%s" % (pt(pts[0][0], bottom), pt(*pts[0]))
    for x, y in pts[1:]:
        d += " L%s" % pt(x, y)
    d += " L%s Z" % pt(pts[-1][0], bottom)
    return d


def wrapped(fn, x, *args):
    """Draw something at x and at x +- the tile width, so the tile seams match."""
    return "".join(fn(x + dx, *args) for dx in (-TILE_W, 0, TILE_W))


def bg_cloud(x, y, s):
    body = ""
    parts = [(-60, 8, 34), (-22, -12, 46), (30, -4, 40), (66, 10, 28), (0, 14, 36)]
    for px, py, r in parts:
        body += circle(x + px * s, y + py * s + 5 * s, r * s, "#cfe6f5")
    for px, py, r in parts:
        body += circle(x + px * s, y + py * s, r * s, WHITE)
    body += ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (
        f(x - 84 * s), f(y + 10 * s), f(168 * s), f(36 * s), f(18 * s), WHITE))
    return body


def bird(x, y, s):
    """A gull far off: two arcs in a soft blue-grey, light enough to keep any text over it readable."""
    d = "M%s Q%s %s Q%s %s" % (pt(x - 11 * s, y - 2 * s), pt(x - 5 * s, y - 7 * s), pt(x, y),
                              pt(x + 5 * s, y - 7 * s), pt(x + 11 * s, y - 2 * s))
    return path(d, "none", 'stroke="#6f8aa8" stroke-width="%s" stroke-linecap="round" '
                'stroke-linejoin="round"' % f(2.4 * s + 0.6))


def tree(x, y, s, leaf, leaf_dark):
    t = ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#8a5a3c"/>' % (
        f(x - 6 * s), f(y - 40 * s), f(12 * s), f(42 * s), f(5 * s)))
    t += circle(x, y - 52 * s, 30 * s, leaf_dark)
    t += circle(x - 4 * s, y - 56 * s, 26 * s, leaf)
    t += circle(x + 9 * s, y - 64 * s, 9 * s, "#a6e08a", 'opacity="0.7"')
    return t


def flower(x, y, color):
    s = ""
    for a in range(0, 360, 72):
        r = math.radians(a)
        s += circle(x + 4 * math.cos(r), y + 4 * math.sin(r), 3.2, color)
    s += circle(x, y, 2.6, "#ffe680")
    return s


def background_svg():
    W, H = TILE_W, BG_H
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8fcdf2"/>'
            '<stop offset="0.55" stop-color="#c7e8f8"/>'
            '<stop offset="0.9" stop-color="#eef8fb"/></linearGradient>')
    s = '<rect x="0" y="0" width="%d" height="%d" fill="url(#sky)"/>' % (W, GROUND)
    # Nothing of which the world holds one (a sun, a moon): the tile repeats every 800 px, and the
    # 1200 px window would show it twice. Clouds and birds come in many, so their repeats look natural.
    s += wrapped(bg_cloud, 130, 62, 0.9)
    s += wrapped(bg_cloud, 610, 44, 0.55)
    s += wrapped(bg_cloud, 470, 132, 0.7)
    s += wrapped(bg_cloud, 760, 208, 1.05)
    s += wrapped(bg_cloud, 330, 236, 0.6)
    # two small flocks, between the score line and the game-over text
    for bx, by, k in ((560, 120, 1.0), (590, 136, 0.8), (612, 114, 0.7), (250, 150, 0.8), (272, 160, 0.65)):
        s += wrapped(bird, bx, by, k)
    # far hills: pale, they sit behind the text
    far = periodic_ridge(232, [(22, 1, 0.4), (12, 3, 1.7), (5, 5, 0.3)])
    s += path(ridge_path(far, GROUND), "#cde8d6")
    far2 = periodic_ridge(262, [(18, 2, 2.2), (9, 3, 0.2), (4, 7, 1.0)])
    s += path(ridge_path(far2, GROUND), "#b4dfbf")
    # middle hills with a lighter crest line
    mid = periodic_ridge(296, [(14, 1, 2.8), (10, 2, 0.9), (5, 5, 2.0)])
    s += path(ridge_path(mid, GROUND), "#8fd08a")
    s += path(ridge_path([(x, y + 6) for x, y in mid], GROUND), "#7cc478")
    # trees on the middle hills; the dark trunks stay below the game-over text (row 265)
    for tx, ts in ((60, 0.8), (232, 1.0), (276, 0.7), (520, 0.9), (690, 0.75)):
        ty = min(mid, key=lambda p: abs(p[0] - tx))[1] + 14
        ty = max(ty, 272 + 40 * ts)
        s += wrapped(lambda x, y, k: tree(x, y, k, "#5fb55a", "#4a9a4a"), tx, ty, ts)
    # near bushes right above the ground
    near = periodic_ridge(330, [(8, 2, 0.5), (6, 5, 1.3), (3, 9, 2.2)])
    s += path(ridge_path(near, GROUND), "#62b45c")
    for bx, w, h in ((30, 52, 26), (118, 34, 18), (205, 60, 30), (330, 40, 22), (420, 56, 24),
                     (540, 36, 20), (630, 64, 30), (735, 42, 22)):
        s += wrapped(lambda x: ellipse(x, GROUND - h * 0.45, w, h, "#57a852") +
                     ellipse(x - w * 0.25, GROUND - h * 0.75, w * 0.42, h * 0.45, "#74c26a"), bx)
    # ground: grass lip, then soil
    s += '<rect x="0" y="%d" width="%d" height="%d" fill="#c68a52"/>' % (GROUND, W, H - GROUND)
    s += '<rect x="0" y="%d" width="%d" height="14" fill="#6cc24a"/>' % (GROUND, W)
    s += '<rect x="0" y="%d" width="%d" height="4" fill="#4e9e3a"/>' % (GROUND + 14, W)
    # grass scallops hanging over the soil
    scallops = ""
    for i in range(40):
        x = i * 20 + 10
        scallops += ellipse(x, GROUND + 16, 11, 6, "#6cc24a")
    s += scallops
    # soil stripes and pebbles (repeat every 100 px, so every 800 too)
    for i in range(8):
        x = i * 100
        s += path("M%s Q%s %s T%s" % (pt(x + 8, 382), pt(x + 30, 376), pt(x + 52, 382),
                                      pt(x + 96, 382)), "none",
                  'stroke="#b37644" stroke-width="3" stroke-linecap="round"')
        s += ellipse(x + 70, 392, 7, 4, "#a86d3f")
        s += ellipse(x + 26, 396, 4, 2.5, "#a86d3f")
        s += ellipse(x + 84, 374, 3.5, 2.5, "#dba26d")
    for x, c in ((36, "#ffffff"), (172, "#ff9ec0"), (318, "#ffffff"), (455, "#b6a2ff"),
                 (598, "#ff9ec0"), (733, "#ffffff")):
        s += wrapped(lambda xx: flower(xx, GROUND + 7, c), x)
    return svg_doc(W, H, s, defs)


# ------------------------------------------------------------------ icon
def icon_svg():
    p = Pose(face="happy", ears=(-16, 14))
    # reuse the body and face, framed on a round sky-blue tile
    body_d = blob_path(0, 0, p.rx, p.ryt, p.ryb)
    defs = ('<clipPath id="body"><path d="%s"/></clipPath>'
            '<clipPath id="tile"><rect x="8" y="8" width="496" height="496" rx="110"/></clipPath>'
            '<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8fcdf2"/><stop offset="1" stop-color="#d8f0fb"/>'
            '</linearGradient>' % body_d)
    inner = ""
    ebx, eby = blob_point(p.rx, p.ryt, p.ryb, -118)
    efx, efy = blob_point(p.rx, p.ryt, p.ryb, -62)
    inner += group(ear(p.ears[0], 1.0, FUR), "translate(%s)" % pt(ebx + 6, eby + 22))
    inner += group(ear(p.ears[1], 1.0, FUR), "translate(%s)" % pt(efx - 6, efy + 22))
    inner += path(body_d, FUR)
    patches = ellipse(34, p.ryb * 0.72, p.rx * 0.68, p.ryb * 0.55, CREAM)
    patches += ellipse(104, 8, 86, 60, CREAM)
    inner += group(patches, extra='clip-path="url(#body)"')
    inner += path(body_d, "none", stroke())
    inner += scarf(p)
    inner += group(kovi_face(p), "translate(-14 -14)")
    face = group(inner, "translate(238 376) scale(1.14)")
    tile = ('<rect x="8" y="8" width="496" height="496" rx="110" fill="url(#bg)"/>'
            + group(face, extra='clip-path="url(#tile)"')
            + '<rect x="8" y="8" width="496" height="496" rx="110" fill="none" %s/>'
            % stroke(LINE))
    return svg_doc(256, 256, tile, defs, viewbox="0 0 512 512")


# ------------------------------------------------------------------ main
def main():
    outdir = os.path.join(HERE, "svg")
    os.makedirs(outdir, exist_ok=True)
    files = {}
    _unit[0] = HERO_SCALE
    for name, p in poses().items():
        files[name] = kovi_svg(p)
    _unit[0] = 1.0
    files["Pemo1"] = pemo_svg(118, 92, 9, 56, 0.9)
    files["Pemo2"] = pemo_svg(196, 96, 13, 54, 1.0, canvas=(700, 600))
    files["Pemo3"] = pemo_svg(108, 122, 11, 52, 0.92, crest=True)
    files["background"] = background_svg()
    # One drawing for each image the game loads, and none else
    with open(os.path.join(HERE, "images.txt")) as names:
        images = names.read().split()
    if sorted(files) != sorted(images):
        raise SystemExit("make_svgs.py draws %s, but images.txt names %s" % (sorted(files), sorted(images)))
    for name, text in files.items():
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(text)
    with open(os.path.join(HERE, "icon.svg"), "w", encoding="utf-8") as fh:
        fh.write(icon_svg())
    return 0


if __name__ == "__main__":
    sys.exit(main())
