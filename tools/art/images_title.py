"""Title-screen cover and the grey-sky backdrop."""

import random

import garbage
import scenery
from palette import C, darker
from pixel import Canvas


def small_block(cv, x, y, s=5):
    """One building block of the tower, s x s pixels, lit from the top left."""
    cv.rect(x, y, x + s - 1, y + s - 1, 'red2')
    cv.rect(x, y, x + s - 2, y, 'red3')
    cv.rect(x, y, x, y + s - 2, 'red3')
    cv.rect(x + s - 1, y + 1, x + s - 1, y + s - 1, 'red1')
    cv.rect(x + 1, y + s - 1, x + s - 1, y + s - 1, 'red1')
    if s >= 5:
        cv.px(x + s // 2, y + s // 2, 'red1')


def tower(cv, cx, base_y, heights, s=5, scaffold=True):
    """The unfinished five-column tower standing on the mountain top."""
    n = len(heights)
    x0 = cx - (n * s) // 2
    # a concrete footing
    cv.rect(x0 - 2, base_y, x0 + n * s + 1, base_y + 2, 'grey3')
    cv.rect(x0 - 2, base_y, x0 + n * s + 1, base_y, 'grey4')
    cv.rect(x0 - 2, base_y + 2, x0 + n * s + 1, base_y + 2, 'grey1')
    for i, hgt in enumerate(heights):
        for j in range(hgt):
            small_block(cv, x0 + i * s, base_y - (j + 1) * s, s)
    top = base_y - max(heights) * s
    if scaffold:
        # wooden poles, a ladder and a little crane jib
        lx = x0 - 3
        cv.rect(lx, top - 4, lx, base_y - 1, 'brown3')
        for yy in range(top - 2, base_y, 3):
            cv.px(lx - 1, yy, 'brown2')
            cv.px(lx + 1, yy, 'brown2')
        cv.rect(lx - 2, top - 4, lx - 2, base_y - 1, 'brown2')
        rx = x0 + n * s + 2
        cv.rect(rx, top - 10, rx, base_y - 1, 'grey2')
        cv.line([(rx - 10, top - 10), (rx + 6, top - 10)], 'gold1')
        cv.line([(rx - 10, top - 11), (rx + 6, top - 11)], 'gold2')
        cv.line([(rx, top - 14), (rx - 10, top - 11)], 'grey2')
        cv.line([(rx, top - 14), (rx + 6, top - 11)], 'grey2')
        cv.rect(rx + 4, top - 9, rx + 6, top - 7, 'grey1')  # counterweight
        hx = rx - 8
        cv.line([(hx, top - 9), (hx, top - 3)], 'grey1')
        small_block(cv, hx - 2, top - 3, 4)


def cover(out):
    rng = random.Random(1877)
    W, H = 320, 180
    cv = Canvas(W, H, 'night0')
    # dusk: deep violet at the top, a warm band over the horizon
    scenery.sky(cv, 0, 132, ['night0', 'night0', 'night1', 'night2', 'night3',
                             'dusk0', 'dusk1', 'dusk2'])
    scenery.stars(cv, rng, 55, 0, 45)
    scenery.sun(cv, 70, 124, 9, glow=5)
    # thin lit cloud streaks, kept off the middle where the title goes
    for (x, y, w) in ((26, 70, 44), (282, 58, 50), (300, 88, 34), (40, 98, 30), (248, 100, 40)):
        m = scenery.cloud(cv, x, y, w, rng, 'night2', 'dusk0', 'night1')
        del m
    scenery.birds(cv, rng, 4, 215, 260, 62, 80, 'night0')

    # far city and far heaps on the horizon
    scenery.city(cv, rng, 0, W, 132, 4, 16, 'night1', windows=C['dusk2'], win_p=0.18)
    far = garbage.profile(W, rng, 136, [(30, 10, 30), (280, 13, 35)], rough=2.0)
    far_layer = garbage.pile(W, H, far, rng, density=0.6, s=0.6, base='night1', base2='night0')
    far_layer.darken_where(lambda x, y: 1.0)
    cv.blit(far_layer, 0, 0)

    # the mountain itself
    top = garbage.profile(W, rng, 172, [(160, 78, 58), (105, 22, 30), (220, 18, 34)], rough=2.5)
    layer = garbage.pile(W, H, top, rng, density=1.25, s=1.0, min_s=0.55)
    # sunlit rim on the left slope, cooler on the right
    peak = min(range(W), key=lambda x: top[x])
    garbage.rim_light(layer, [C['dusk2'], C['dusk1']],
                      side_fn=lambda x: 1.0 if x < peak + 2 else 0.0, depth=2)
    garbage.rim_light(layer, [C['night3']], side_fn=lambda x: 1.0 if x >= peak + 2 else 0, depth=1)

    # the lower half sinks into shadow so white button text reads well
    def shade(x, y):
        d = (y - 108) / 30.0
        side = abs(x - 160) / 160.0
        return 0.5 + max(0.0, d) * 1.4 + side * 0.5 + (0.6 if x > peak + (y - top[peak]) * 0.3 else 0.0)
    layer.darken_where(shade)
    cv.blit(layer, 0, 0)

    tower(cv, 160, top[160] - 1, [4, 6, 3, 5, 2], s=4)
    # Kept at the art's own size: the game scales it up pixel for pixel, and a small picture
    # decodes in a fraction of the time at start-up.
    cv.save(out + '/images/cover.jpg', 1, quality=95)


def grey_sky(out):
    rng = random.Random(4242)
    W, H = 320, 180
    cv = Canvas(W, H, 'grey2')
    scenery.sky(cv, 0, 150, ['grey1', 'grey2', 'grey2', 'grey3', 'grey3', 'grey4'])
    # layered overcast: long, flat, low-contrast cloud banks, darker above
    for i in range(16):
        y = 8 + i * 8 + rng.randint(-3, 3)
        x = rng.randint(-20, W + 20)
        w = rng.randint(70, 160)
        shade = ['grey1', 'grey2', 'grey3'][min(2, i // 6)]
        scenery.cloud(cv, x, y, w, rng, shade, None, darker(C[shade]), light_depth=0,
                      dark_depth=1, flat=0.45)
    scenery.city(cv, rng, 0, W, 152, 3, 10, 'grey2')
    far = garbage.profile(W, rng, 160, [(60, 10, 40), (230, 14, 50)], rough=2.0)
    fl = garbage.pile(W, H, far, rng, density=0.5, s=0.6, base='grey1', base2='grey0')
    cv.blit(fl, 0, 0)
    near = garbage.profile(W, rng, 176, [(120, 8, 60), (300, 10, 40)], rough=2.0)
    nl = garbage.pile(W, H, near, rng, density=1.0, s=1.0, base='grey0', base2='ink1')
    nl.darken_where(lambda x, y: 0.6)
    cv.blit(nl, 0, 0)
    scenery.birds(cv, rng, 6, 40, 280, 60, 110, 'grey0')
    cv.save(out + '/images/grey_sky.jpg', 4)


def build(out):
    cover(out)
    grey_sky(out)
