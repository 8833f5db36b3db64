#!/usr/bin/env python3
"""Draws the sample background, a night sky over dark hills, as a binary PPM on stdout.

Everything comes from a fixed seed, so the same picture is drawn on every machine.
"""

import math
import random
import sys

WIDTH, HEIGHT = 1920, 1080
SEED = 1111

# Sky colours from the top of the picture down to the horizon, as (row, (r, g, b)).
SKY_STOPS = [
    (0, (6, 8, 30)),
    (380, (16, 18, 58)),
    (700, (44, 28, 86)),
    (880, (98, 44, 104)),
    (980, (168, 78, 118)),
    (HEIGHT, (196, 104, 126)),
]

GLOW_COLOUR = (96, 40, 58)
GLOW_CENTRE = (WIDTH * 0.5, 990.0)
GLOW_RADII = (760.0, 230.0)

MOON_CENTRE = (1610.0, 170.0)
MOON_RADIUS = 46.0
MOON_SHADOW_OFFSET = (-22.0, -12.0)

MILKY_WAY = ((120, 900), (1500, -60))

FAR_HILLS = (30, 16, 44)
NEAR_HILLS = (12, 8, 24)


def Lerp(a, b, t):
    return a + (b - a) * t


def SkyRow(y):
    for (y0, c0), (y1, c1) in zip(SKY_STOPS, SKY_STOPS[1:]):
        if y <= y1:
            t = (y - y0) / (y1 - y0)
            t = t * t * (3 - 2 * t)
            return [Lerp(a, b, t) for a, b in zip(c0, c1)]
    return list(SKY_STOPS[-1][1])


def Ridge(x, base, waves):
    return base + sum(amp * math.sin(x * freq + phase) for amp, freq, phase in waves)


def HillCoverage(y, ridge):
    # Fraction of the pixel row y that lies below the ridge line, for a soft edge.
    return min(1.0, max(0.0, y + 1.0 - ridge))


def MakeSky(pixels, rng):
    gx = [math.exp(-((x - GLOW_CENTRE[0]) / GLOW_RADII[0]) ** 2) for x in range(WIDTH)]
    for y in range(HEIGHT):
        row = SkyRow(y)
        gy = math.exp(-((y - GLOW_CENTRE[1]) / GLOW_RADII[1]) ** 2)
        base = y * WIDTH * 3
        for x in range(WIDTH):
            g = gx[x] * gy
            # A little noise keeps the gradient from banding once it is compressed.
            n = rng.random() - 0.5
            i = base + x * 3
            pixels[i] = row[0] + GLOW_COLOUR[0] * g + n
            pixels[i + 1] = row[1] + GLOW_COLOUR[1] * g + n
            pixels[i + 2] = row[2] + GLOW_COLOUR[2] * g + n


def AddLight(pixels, x, y, colour, strength):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        i = (y * WIDTH + x) * 3
        for c in range(3):
            pixels[i + c] += (colour[c] - pixels[i + c]) * min(1.0, strength)


def AddStar(pixels, cx, cy, radius, colour, brightness):
    reach = int(radius * 3) + 1
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            d2 = (dx + 0.5 - (cx % 1)) ** 2 + (dy + 0.5 - (cy % 1)) ** 2
            s = brightness * math.exp(-d2 / (radius * radius))
            if s > 0.01:
                AddLight(pixels, int(cx) + dx, int(cy) + dy, colour, s)


def AddSparkle(pixels, cx, cy, length, colour, brightness):
    # The brightest stars get four faint rays.
    for d in range(1, length):
        s = brightness * (1 - d / length) ** 2 * 0.6
        for x, y in ((cx + d, cy), (cx - d, cy), (cx, cy + d), (cx, cy - d)):
            AddLight(pixels, x, y, colour, s)


def BandDistance(x, y):
    # Signed distance from the line along which the faint band of the galaxy runs.
    (x0, y0), (x1, y1) = MILKY_WAY
    length = math.hypot(x1 - x0, y1 - y0)
    return ((x - x0) * (y1 - y0) - (y - y0) * (x1 - x0)) / length


def MakeMilkyWay(pixels, rng):
    for y in range(0, 900):
        fade = (1 - y / 900) ** 0.5
        for x in range(WIDTH):
            d = BandDistance(x, y)
            if abs(d) > 420:
                continue
            lumps = 0.6 + 0.25 * math.sin(x * 0.011 + y * 0.007) + 0.15 * math.sin(x * 0.029 - y * 0.023)
            AddLight(pixels, x, y, (150, 130, 200), 0.1 * fade * lumps * math.exp(-((d / 170) ** 2)))
    for _ in range(900):
        along = rng.random()
        across = (rng.random() + rng.random() + rng.random() - 1.5) * 160
        (x0, y0), (x1, y1) = MILKY_WAY
        length = math.hypot(x1 - x0, y1 - y0)
        x = Lerp(x0, x1, along) + across * (y1 - y0) / length
        y = Lerp(y0, y1, along) - across * (x1 - x0) / length
        if 0 <= y < 900:
            AddStar(pixels, x, y, 0.5, (220, 215, 255), 0.12 + 0.22 * rng.random())


def MakeStars(pixels, rng):
    tints = [(255, 255, 255), (210, 225, 255), (255, 240, 210), (255, 220, 235)]
    placed = 0
    while placed < 520:
        x = rng.random() * WIDTH
        y = rng.random() * 920
        # Fewer stars near the horizon, where the glow would wash them out.
        if rng.random() > (1 - y / 920) ** 0.7:
            continue
        if math.hypot(x - MOON_CENTRE[0], y - MOON_CENTRE[1]) < MOON_RADIUS * 1.6:
            continue
        placed += 1
        kind = rng.random()
        tint = tints[int(rng.random() * len(tints))]
        if kind < 0.70:
            AddStar(pixels, x, y, 0.55, tint, 0.25 + 0.45 * rng.random())
        elif kind < 0.95:
            AddStar(pixels, x, y, 0.9, tint, 0.55 + 0.4 * rng.random())
        else:
            AddStar(pixels, x, y, 1.3, tint, 1.0)
            AddSparkle(pixels, int(x), int(y), 9 + int(rng.random() * 6), tint, 0.9)


def MakeMoon(pixels):
    mx, my = MOON_CENTRE
    sx, sy = mx + MOON_SHADOW_OFFSET[0], my + MOON_SHADOW_OFFSET[1]
    reach = int(MOON_RADIUS * 4)
    for y in range(int(my) - reach, int(my) + reach):
        for x in range(int(mx) - reach, int(mx) + reach):
            d = math.hypot(x + 0.5 - mx, y + 0.5 - my)
            halo = 0.28 * math.exp(-((d / (MOON_RADIUS * 1.9)) ** 2))
            AddLight(pixels, x, y, (255, 236, 220), halo)
            lit = min(1.0, max(0.0, MOON_RADIUS + 0.5 - d))
            shadow = min(1.0, max(0.0, MOON_RADIUS + 0.5 - math.hypot(x + 0.5 - sx, y + 0.5 - sy)))
            AddLight(pixels, x, y, (255, 244, 222), lit * (1 - shadow))


def MakeHills(pixels):
    far = [(22, 0.0041, 0.7), (11, 0.0113, 2.1), (4, 0.031, 0.4)]
    near = [(26, 0.0029, 3.9), (13, 0.0087, 1.2), (5, 0.024, 5.0)]
    for x in range(WIDTH):
        far_ridge = Ridge(x, 952, far)
        near_ridge = Ridge(x, 1012, near)
        for y in range(int(far_ridge) - 1, HEIGHT):
            i = (y * WIDTH + x) * 3
            cover = HillCoverage(y, far_ridge)
            # The far hills fade into the glow behind them, a touch of haze.
            haze = max(0.0, 1 - (y - far_ridge) / 90) * 0.22
            colour = [Lerp(f, p, haze) for f, p in zip(FAR_HILLS, pixels[i : i + 3])]
            cover_near = HillCoverage(y, near_ridge)
            colour = [Lerp(c, n, cover_near) for c, n in zip(colour, NEAR_HILLS)]
            for c in range(3):
                pixels[i + c] = Lerp(pixels[i + c], colour[c], max(cover, cover_near))


def Main():
    rng = random.Random(SEED)
    pixels = [0.0] * (WIDTH * HEIGHT * 3)
    MakeSky(pixels, rng)
    MakeMilkyWay(pixels, rng)
    MakeMoon(pixels)
    MakeStars(pixels, rng)
    MakeHills(pixels)
    out = bytearray(min(255, max(0, int(v + 0.5))) for v in pixels)
    sys.stdout.buffer.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
    sys.stdout.buffer.write(out)


if __name__ == "__main__":
    Main()
