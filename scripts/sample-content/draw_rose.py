#!/usr/bin/env python3
"""Draws a sample rose picture: a 100x100 24-bit BMP on pure magenta, which the show keys out.

Usage: draw_rose.py normal|focus OUTPUT.bmp

Each pixel is sampled 4x4 times. A pixel that is mostly background becomes exactly magenta and
any other pixel takes the average of only its rose samples, so no edge pixel is a blend towards
magenta that would show as a pink fringe once the key has cut the shape.
"""

import math
import struct
import sys

SIZE = 100
SUBSAMPLES = 4
MAGENTA = (255, 0, 255)
HEAD = (50.0, 40.0)
HALO_CENTRE = (50.0, 46.0)
HALO_SCALE = 36.0

PALETTES = {
    "normal": {
        "outline": (84, 0, 18),
        "back": ((128, 6, 30), (196, 28, 52)),
        "middle": ((160, 12, 38), (222, 48, 70)),
        "front": ((178, 16, 44), (238, 78, 96)),
        "bud": ((140, 8, 34), (206, 36, 60)),
        "spiral": (92, 0, 22),
        "halo": None,
    },
    "focus": {
        "outline": (150, 40, 70),
        "back": ((226, 62, 112), (255, 140, 176)),
        "middle": ((240, 86, 132), (255, 176, 200)),
        "front": ((250, 110, 150), (255, 206, 220)),
        "bud": ((222, 58, 106), (255, 150, 184)),
        "spiral": (170, 30, 76),
        "halo": ((255, 246, 196), (255, 196, 72), (214, 138, 28)),
    },
}

LEAF = ((64, 110, 34), (132, 190, 70), (28, 70, 20))  # base, light, outline
STEM = ((58, 120, 44), (26, 66, 20))  # fill, outline


def Lerp(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def Ellipse(x, y, cx, cy, ax, ay, angle):
    # Normalised radius of (x, y) in an ellipse turned by angle degrees; below 1 is inside.
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    dx, dy = x - cx, y - cy
    u, v = dx * c + dy * s, -dx * s + dy * c
    return math.hypot(u / ax, v / ay), u / ax, v / ay


def Leaf(x, y, cx, cy, ax, ay, angle):
    r, u, v = Ellipse(x, y, cx, cy, ax, ay, angle)
    # Pointed ends: the leaf narrows faster than an ellipse towards its tips.
    width = (1 - u * u) ** 0.8 if abs(u) < 1 else 0.0
    if abs(v) >= width:
        return None
    if abs(v) > width - 1.1 / ay or abs(u) > 1 - 1.0 / ax:
        return LEAF[2]
    if abs(v) < 0.45 / ay and abs(u) < 0.85:
        return LEAF[2]  # the midrib
    return Lerp(LEAF[0], LEAF[1], 0.5 - v * 0.6)


def Stem(x, y):
    if not 56 <= y <= 99.5:
        return None
    centre = 50 + 3.0 * math.sin((y - 56) / 44 * math.pi)
    d = abs(x - centre)
    if d >= 2.7:
        return None
    return STEM[1] if d > 1.6 or y > 98.5 else STEM[0]


def Petal(x, y, cx, cy, radius, colours, outline):
    d = math.hypot(x - cx, y - cy)
    if d >= radius:
        return None
    if d > radius - 1.0:
        return outline
    # Lighter towards the petal's rim, where it curls and catches the light.
    outward = math.hypot(x - HEAD[0], y - HEAD[1]) / (math.hypot(cx - HEAD[0], cy - HEAD[1]) + radius)
    return Lerp(colours[0], colours[1], 0.35 * d / radius + 0.8 * outward)


def Ring(x, y, count, distance, radius, start, colours, outline):
    for k in range(count):
        a = math.radians(start + k * 360 / count)
        cx, cy = HEAD[0] + distance * math.cos(a), HEAD[1] + distance * math.sin(a)
        colour = Petal(x, y, cx, cy, radius, colours, outline)
        if colour:
            return colour
    return None


def FrontCup(x, y, colours, outline):
    # The front petal that wraps the bud: an ellipse whose top is a rim curving upwards.
    r, u, v = Ellipse(x, y, HEAD[0], HEAD[1] + 7, 17.5, 12.5, 0)
    rim = HEAD[1] + 1.5 + 0.035 * (x - HEAD[0]) ** 2
    if r >= 1 or y < rim:
        return None
    if r > 1 - 1.0 / 12.5 or y < rim + 1.0:
        return outline
    return Lerp(colours[1], colours[0], (y - rim) / 10)


def Bud(x, y, colours, spiral, outline):
    cx, cy = HEAD[0], HEAD[1] - 2
    d = math.hypot(x - cx, y - cy)
    if d >= 10.5:
        return None
    if d > 9.5:
        return outline
    # An Archimedean spiral, r = 1.6 * theta / (2 pi) per turn, drawn as the folds of the bud.
    theta = math.atan2(y - cy, x - cx) + math.pi
    for turn in range(4):
        r = 1.6 * (theta + 2 * math.pi * turn)
        if abs(d - r) < 0.55 and r < 9.5:
            return spiral
    return Lerp(colours[1], colours[0], d / 10.5)


def HeartValue(x, y):
    # The heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 in units of the halo's size, negative inside.
    u, v = (x - HALO_CENTRE[0]) / HALO_SCALE, -(y - HALO_CENTRE[1]) / HALO_SCALE
    return (u * u + v * v - 1) ** 3 - u * u * v**3


def Halo(x, y, colours):
    if HeartValue(x, y) >= 0:
        return None
    dx, dy = x - HALO_CENTRE[0], y - HALO_CENTRE[1]
    d = math.hypot(dx, dy)
    # On the outline when one pixel further out along the ray from the centre leaves the heart.
    grow = 1 + 1 / max(d, 1e-6)
    if HeartValue(HALO_CENTRE[0] + dx * grow, HALO_CENTRE[1] + dy * grow) >= 0:
        return colours[2]
    return Lerp(colours[0], colours[1], d / (HALO_SCALE * 1.2))


def Sparkle(x, y, cx, cy, size, colour):
    # A four-pointed star: two thin arms that taper to their tips, and a small diamond core.
    dx, dy = abs(x - cx), abs(y - cy)
    arm = 0.9 - 0.7 * max(dx, dy) / size
    if (dx < arm and dy < size) or (dy < arm and dx < size) or dx + dy < size * 0.35:
        return colour
    return None


def SampleRose(x, y, palette):
    outline = palette["outline"]
    halo = palette["halo"]
    layers = []
    if halo:
        layers.append(lambda: Sparkle(x, y, 92, 7, 6, halo[0]))
        layers.append(lambda: Sparkle(x, y, 9, 76, 5, halo[0]))
        layers.append(lambda: Sparkle(x, y, 92, 70, 5, halo[0]))
    layers += [
        lambda: Bud(x, y, palette["bud"], palette["spiral"], outline),
        lambda: FrontCup(x, y, palette["front"], outline),
        lambda: Ring(x, y, 5, 9.5, 11.5, -54, palette["middle"], outline),
        lambda: Ring(x, y, 5, 14.5, 14.0, -90, palette["back"], outline),
        lambda: Leaf(x, y, 66, 80, 13, 5.5, -32),
        lambda: Leaf(x, y, 36, 88, 10, 4.5, 28),
        lambda: Stem(x, y),
    ]
    if halo:
        layers.append(lambda: Halo(x, y, halo))
    for layer in layers:
        colour = layer()
        if colour:
            return colour
    return None


def DrawRose(palette):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = []
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = px + (sx + 0.5) / SUBSAMPLES
                    y = py + (sy + 0.5) / SUBSAMPLES
                    colour = SampleRose(x, y, palette)
                    if colour:
                        hits.append(colour)
            if len(hits) * 2 < SUBSAMPLES * SUBSAMPLES:
                row.append(MAGENTA)
            else:
                row.append(tuple(int(sum(c[i] for c in hits) / len(hits) + 0.5) for i in range(3)))
        rows.append(row)
    return rows


def WriteBmp(path, rows):
    # 24-bit BI_RGB, rows stored bottom-up, each row padded to a multiple of four bytes.
    stride = (SIZE * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += bytes(stride - SIZE * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def Main():
    if len(sys.argv) != 3 or sys.argv[1] not in PALETTES:
        sys.exit("usage: draw_rose.py normal|focus OUTPUT.bmp")
    WriteBmp(sys.argv[2], DrawRose(PALETTES[sys.argv[1]]))


if __name__ == "__main__":
    Main()
