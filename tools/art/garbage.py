"""Garbage: single pieces of trash and whole piles of it.

The mountain is the heart of the game, so every pile in every picture comes
from here: bags, boxes, tyres, bottles, cans, planks, paper and the odd old
fridge, each a tiny shaded sprite lit from the top left.
"""

import math

from palette import C, darker, lighter
from pixel import Canvas

BAG_COLOURS = ['grey0', 'grey1', 'grey1', 'grey0', 'blue1', 'green1', 'grey3', 'mud1', 'night1', 'grey2']
BOX_COLOURS = ['brown3', 'brown2', 'brown2', 'mud2', 'mud1']
BOTTLE_COLOURS = ['teal2', 'green2', 'teal1', 'grey4', 'brown3']
CAN_COLOURS = ['red2', 'blue2', 'gold2', 'grey3', 'green3']
PAPER_COLOURS = ['grey4', 'grey3', 'grey3', 'mud2']

KINDS = (['bag'] * 9 + ['box'] * 5 + ['tyre'] * 2 + ['bottle'] * 3 + ['can'] * 3 +
         ['plank'] * 3 + ['paper'] * 4 + ['pipe'] * 2 + ['fridge'] * 1 + ['chair'] * 1)


def item(rng, s=1.0, kind=None):
    """One piece of trash as a small sprite. s scales it (distance)."""
    kind = kind or rng.choice(KINDS)

    def sz(a, b):
        return max(1, int(round(rng.randint(a, b) * s)))

    if kind == 'bag':
        w, h = sz(5, 9), sz(4, 7)
        cv = Canvas(w + 2, h + 3)
        c = C[rng.choice(BAG_COLOURS)]
        cv.shape('ellipse', [0, 2, w, h + 2], c)
        # the knot
        if w > 3:
            kx = w // 2 + rng.randint(-1, 1)
            cv.rect(kx, 0, kx + 1, 2, c)
            cv.px(kx, 0, lighter(c))
        # a shine spot
        if w > 4:
            cv.px(w // 3, 3 + h // 4, lighter(c, 2))
        return cv
    if kind == 'box':
        w, h = sz(5, 9), sz(4, 7)
        cv = Canvas(w + 1, h + 3)
        c = C[rng.choice(BOX_COLOURS)]
        top = max(1, h // 3)
        cv.shape('rect', [0, top, w - 1, h + top - 1], c, light_depth=0)
        cv.poly([(0, top), (1, 0), (w, 0), (w - 1, top)], lighter(c))
        cv.rect(w, 1, w, h + top - 2, darker(c, 2))
        if w > 5 and rng.random() < 0.6:
            tx = w // 2
            cv.rect(tx, top, tx, top + h // 2, C['gold3'] if rng.random() < 0.5 else C['grey4'])
        return cv
    if kind == 'tyre':
        d = sz(6, 9)
        cv = Canvas(d + 1, d + 1)
        cv.shape('ellipse', [0, 0, d, d], C['ink1'], light=C['grey1'], dark=C['ink0'])
        i = max(1, d // 3)
        cv.ellipse(i, i, d - i, d - i, C['ink0'])
        cv.px(i + 1, d - i - 1, C['grey0'])
        return cv
    if kind == 'bottle':
        ln = sz(4, 6)
        c = C[rng.choice(BOTTLE_COLOURS)]
        if rng.random() < 0.5:
            cv = Canvas(ln + 1, 3)
            cv.rect(0, 0, ln - 2, 1, c)
            cv.rect(0, 0, ln - 2, 0, lighter(c))
            cv.rect(ln - 1, 0, ln, 0, darker(c))
        else:
            cv = Canvas(3, ln + 1)
            cv.rect(0, 2, 1, ln, c)
            cv.rect(0, 2, 0, ln, lighter(c))
            cv.rect(0, 0, 0, 1, darker(c))
        return cv
    if kind == 'can':
        w, h = sz(2, 3), sz(3, 4)
        c = C[rng.choice(CAN_COLOURS)]
        cv = Canvas(w + 1, h + 1)
        cv.rect(0, 0, w, h, c)
        cv.rect(0, 0, w, 0, C['grey4'])
        cv.rect(w, 1, w, h, darker(c))
        return cv
    if kind == 'plank':
        ln = sz(9, 16)
        ang = rng.uniform(-0.5, 0.5)
        dx, dy = math.cos(ang) * ln, math.sin(ang) * ln
        w, h = int(abs(dx)) + 3, int(abs(dy)) + 4
        cv = Canvas(w, h)
        x0, y0 = 1, (1 if dy >= 0 else h - 3)
        c = C[rng.choice(['brown2', 'brown3', 'brown1', 'grey2'])]
        cv.line([(x0, y0 + 1), (x0 + dx, y0 + dy + 1)], darker(c))
        cv.line([(x0, y0), (x0 + dx, y0 + dy)], c)
        cv.px(x0, y0, lighter(c))
        return cv
    if kind == 'paper':
        w, h = sz(3, 6), sz(2, 3)
        c = C[rng.choice(PAPER_COLOURS)]
        cv = Canvas(w + 2, h + 1)
        cv.poly([(1, 0), (w + 1, 0), (w, h), (0, h)], c)
        cv.line([(1, h), (w, h)], darker(c))
        if w > 3:
            cv.line([(2, 1), (w - 1, 1)], darker(c))
        return cv
    if kind == 'pipe':
        ln = sz(8, 14)
        up = rng.random() < 0.5
        cv = Canvas(ln + 2, ln // 2 + 3)
        y0, y1 = (ln // 2 + 1, 1) if up else (1, ln // 2 + 1)
        c = C[rng.choice(['grey3', 'grey2', 'red1', 'teal1'])]
        cv.line([(0, y0 + 1), (ln, y1 + 1)], darker(c))
        cv.line([(0, y0), (ln, y1)], c)
        return cv
    if kind == 'fridge':
        w, h = sz(6, 8), sz(9, 12)
        c = C[rng.choice(['grey4', 'grey3', 'teal2', 'grey3'])]
        cv = Canvas(w + 1, h + 1)
        cv.shape('rect', [0, 0, w - 1, h - 1], c, dark_depth=1)
        cv.rect(w, 1, w, h, darker(c, 2))
        cv.line([(1, h // 3), (w - 2, h // 3)], darker(c))
        cv.rect(w - 3, 1, w - 3, h // 3 - 2, C['grey1'])
        cv.rect(w - 3, h // 3 + 2, w - 3, h // 3 + 4, C['grey1'])
        return cv
    if kind == 'chair':
        w = sz(5, 7)
        c = C[rng.choice(['brown2', 'red1', 'blue1', 'green1'])]
        cv = Canvas(w + 2, w + 5)
        cv.rect(0, 0, 1, w + 3, c)          # back
        cv.rect(0, w // 2 + 1, w, w // 2 + 2, lighter(c))  # seat
        cv.rect(w, w // 2 + 3, w, w + 4, darker(c))       # leg
        cv.rect(0, 0, 0, w + 3, lighter(c))
        return cv
    raise ValueError(kind)


def profile(w, rng, base, peaks, rough=2.0, octaves=4):
    """A lumpy skyline: base y plus smooth bumps. peaks: list of (x, height, width)."""
    phases = [rng.uniform(0, 6.283) for _ in range(octaves)]
    ys = []
    for x in range(w):
        y = base
        for (px, ph, pw) in peaks:
            d = (x - px) / float(pw)
            y -= ph * math.exp(-d * d)
        for o in range(octaves):
            f = 0.03 * (2.1 ** o)
            y += rough / (o + 1) * math.sin(x * f + phases[o])
        ys.append(int(round(y)))
    return ys


def pile(w, h, top, rng, density=1.0, s=1.0, base='brown0', base2='grey0',
         kinds=None, min_s=None):
    """A whole heap on its own transparent layer.

    top[x] is the surface height per column; items are scattered under it
    and drawn from the back (top) to the front (bottom) so nearer trash
    overlaps farther trash. min_s lets trash shrink toward the top (far away).
    """
    layer = Canvas(w, h)
    # earth/trash mush under everything, dithered between two darks
    b1, b2 = C[base], C[base2]
    px = layer.im.load()
    for x in range(w):
        for y in range(max(0, top[x] + 1), h):
            px[x, y] = (b2 if rng.random() < 0.3 else b1) + (255,)
    area = sum(max(0, h - t) for t in top)
    n = int(area * density / 14)
    spots = []
    for _ in range(n):
        x = rng.randrange(w)
        y0 = top[x] - 1
        if y0 >= h:
            continue
        y = rng.randint(y0, h + 2)
        spots.append((y, x))
    spots.sort()
    ymin = min(top)
    for y, x in spots:
        k = s
        if min_s is not None:
            t = max(0.0, min(1.0, (y - ymin) / float(max(1, h - ymin))))
            k = min_s + (s - min_s) * t
        it = item(rng, k, rng.choice(kinds) if kinds else None)
        layer.blit_clipped(it, x - it.w // 2, y - it.h + 2)
    return layer


def rim_light(layer, colours, side_fn=None, depth=1):
    """Light the uppermost opaque pixels of each column (sky-facing surface).

    side_fn(x) -> 0..1 chooses how strongly that column faces the light.
    """
    px = layer.im.load()
    for x in range(layer.w):
        strength = side_fn(x) if side_fn else 1.0
        if strength <= 0:
            continue
        y = 0
        while y < layer.h and px[x, y][3] == 0:
            y += 1
        for k in range(depth):
            if y + k >= layer.h:
                break
            if k == 0 or strength > 0.5:
                c = colours[min(k, len(colours) - 1)]
                px[x, y + k] = c + (255,)
