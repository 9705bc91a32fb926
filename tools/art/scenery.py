"""Skies, clouds, sun, far city and other backdrop pieces shared by scenes."""

import math

from palette import C, darker, lighter
from pixel import bayer


def sky(cv, y0, y1, stops):
    cv.vgrad(y0, y1, stops)


def stars(cv, rng, n, y0, y1, colours=('grey4', 'grey5', 'dusk3'), avoid=None):
    for _ in range(n):
        x, y = rng.randrange(cv.w), rng.randint(y0, y1)
        if avoid and avoid(x, y):
            continue
        c = C[rng.choice(colours)]
        cv.px(x, y, c)
        if rng.random() < 0.12:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                cv.px(x + dx, y + dy, darker(c))


def sun(cv, cx, cy, r, core='dusk3', rings=('dusk2', 'dusk1'), glow=6):
    """Low sun with dithered halo rings."""
    px = cv.im.load()
    ring_cols = [C[c] for c in rings]
    for y in range(max(0, cy - r - glow * 3), min(cv.h, cy + r + glow * 3 + 1)):
        for x in range(max(0, cx - r - glow * 3), min(cv.w, cx + r + glow * 3 + 1)):
            d = math.hypot(x - cx, (y - cy) * 1.1)
            if d <= r:
                continue
            band = (d - r) / glow
            i = int(band)
            if i < len(ring_cols):
                f = 1.0 - (band - i)
                if f * 0.9 > bayer(x, y) or i == 0 and band < 0.5:
                    px[x, y] = ring_cols[i] + (255,)
    cv.ellipse(cx - r, cy - r, cx + r, cy + r, core)
    cv.ellipse(cx - r + 1, cy - r + 1, cx + r - 2, cy - 1, lighter(C[core]))


def cloud(cv, cx, cy, w, rng, base, light, dark, puffs=None, light_depth=1, dark_depth=2, flat=1.0):
    """A flat-bottomed pixel cloud made of overlapping puffs."""
    puffs = puffs or max(3, w // 7)

    def fn(d):
        for i in range(puffs):
            t = i / max(1, puffs - 1)
            px = cx - w // 2 + int(t * w)
            r = int((0.35 + 0.65 * math.sin(t * math.pi)) * w / 5) + rng.randint(0, 2)
            d.ellipse([px - r, cy - int(r * flat), px + r, cy + int(r * flat) // 2], fill=255)
        d.rectangle([cx - w // 2, cy - 1, cx + w // 2, cy + 2], fill=255)
    m = cv.mask(fn)
    cv.paint(m, base, light=light, dark=dark, dark_depth=dark_depth, light_depth=light_depth)
    return m


def city(cv, rng, x0, x1, ground, hmin, hmax, body, windows=None, win_p=0.25, edge=None):
    """Row of blocky buildings standing on y=ground."""
    x = x0
    while x < x1:
        bw = rng.randint(6, 14)
        bh = rng.randint(hmin, hmax)
        top = ground - bh
        cv.rect(x, top, x + bw - 1, ground, body)
        if edge:
            cv.rect(x, top, x, ground, edge)
        if rng.random() < 0.3:
            ax = x + rng.randint(1, bw - 2)
            cv.rect(ax, top - rng.randint(2, 6), ax, top - 1, body)
        if rng.random() < 0.25:  # stepped roof
            cv.rect(x + 2, top - 2, x + bw - 3, top - 1, body)
        if windows:
            for wy in range(top + 2, ground - 1, 3):
                for wx in range(x + 2, x + bw - 2, 3):
                    if rng.random() < win_p:
                        cv.px(wx, wy, windows)
        x += bw + rng.randint(-2, 1)


def birds(cv, rng, n, x0, x1, y0, y1, c='ink1'):
    for _ in range(n):
        x, y = rng.randint(x0, x1), rng.randint(y0, y1)
        cv.px(x - 1, y - 1, c)
        cv.px(x, y, c)
        cv.px(x + 1, y - 1, c)
        if rng.random() < 0.5:
            cv.px(x - 2, y - 1, c)
            cv.px(x + 2, y - 1, c)


def smoke_column(cv, rng, x, y, height, colours, drift=0.25, width=3):
    """Rising smoke: puffs growing and drifting right as they climb."""
    for i in range(height, 0, -2):
        t = i / float(height)
        cx = x + drift * i + math.sin(i * 0.35) * 1.5
        r = width * (0.4 + 1.3 * t)
        c = C[colours[min(len(colours) - 1, int(t * len(colours)))]]
        cv.ellipse(cx - r, y - i - r * 0.7, cx + r, y - i + r * 0.7, c)
