"""The four pictures of the ending: where our garbage goes and what we can do.

Drawn at 160x107, shown at 640x427 (4x, the last row trimmed).
"""

import math
import random

import garbage
import scenery
from palette import C, darker
from pixel import Canvas

W, H = 160, 107
OUT_SIZE = (640, 427)


def water(cv, y0, y1, stops, rng, wave='blue3', n=60, trash=0):
    cv.vgrad(y0, y1, stops)
    for _ in range(n):
        x, y = rng.randrange(cv.w), rng.randint(y0 + 1, y1)
        ln = rng.randint(2, 3 + (y - y0) // 6)
        cv.line([(x, y), (x + ln, y)], wave)
    for _ in range(trash):
        x, y = rng.randrange(cv.w), rng.randint(y0 + 2, y1)
        it = garbage.item(rng, 0.5 + (y - y0) / float(y1 - y0),
                          rng.choice(['bottle', 'bag', 'can', 'paper']))
        cv.blit_clipped(it, x, y - it.h // 2)


def tiny_person(cv, x, y, shirt, pants='grey1', bent=False, sack=None, child=False,
                skin='skin1', hat=None):
    """A figure about 12 px tall standing with feet at (x, y)."""
    h = 8 if child else 11
    leg = 3 if child else 4
    cv.rect(x - 1, y - leg, x - 1, y, pants)
    cv.rect(x + 1, y - leg, x + 1, y, pants)
    if bent:
        # leaning forward to pick something up
        cv.rect(x - 1, y - leg - 3, x + 2, y - leg, shirt)
        cv.rect(x + 2, y - leg - 4, x + 4, y - leg - 1, shirt)
        cv.rect(x + 4, y - leg - 4, x + 6, y - leg - 2, skin)
        cv.line([(x + 3, y - leg - 1), (x + 5, y - 1)], skin)
        if hat:
            cv.rect(x + 4, y - leg - 5, x + 6, y - leg - 5, hat)
    else:
        cv.rect(x - 2, y - h + 3, x + 2, y - leg, shirt)
        cv.px(x - 2, y - h + 3, darker(C[shirt]) if isinstance(shirt, str) else shirt)
        cv.rect(x - 1, y - h, x + 1, y - h + 2, skin)
        cv.px(x - 1, y - h, darker(C[skin]))
        if hat:
            cv.rect(x - 2, y - h - 1, x + 2, y - h, hat)
    if sack:
        sx = x - 5 if not bent else x - 4
        cv.shape('ellipse', [sx, y - h + 2, sx + 4, y - 2], sack)
        cv.line([(sx + 3, y - h + 2), (x, y - h + 3)], 'brown1')


def shipping(out):
    rng = random.Random(31)
    cv = Canvas(W, H)
    scenery.sky(cv, 0, 52, ['blue2', 'blue3', 'blue3', 'grey4'])
    scenery.cloud(cv, 30, 16, 30, rng, 'grey4', None, 'grey3', light_depth=0, dark_depth=1)
    scenery.cloud(cv, 130, 24, 24, rng, 'grey4', None, 'grey3', light_depth=0, dark_depth=1)
    water(cv, 53, H - 1, ['blue2', 'blue1', 'teal0', 'blue0'], rng, wave='blue3', n=90, trash=6)
    # a distant coast
    cv.rect(0, 51, 40, 52, 'blue2')
    cv.rect(4, 49, 22, 50, 'blue2')

    # the ship, heavy and low in the water
    x0, x1, deck = 14, 146, 66
    hull = [(x0, deck), (x1 + 6, deck - 4), (x1, deck + 14), (x0 + 10, deck + 14), (x0 - 2, deck + 6)]
    cv.shape('poly', hull, 'red1', light='red2', dark='red0', dark_depth=2)
    cv.rect(x0 + 6, deck + 11, x1 - 2, deck + 13, 'ink1')
    cv.line([(x0, deck + 3), (x1 + 4, deck - 1)], 'grey4')
    cv.px(x1 - 6, deck + 1, 'grey5')
    # rust streaks
    for x in range(x0 + 10, x1, 13):
        cv.line([(x, deck + 4), (x, deck + 9)], 'brown1')
    # bridge and funnel at the stern
    cv.shape('rect', [x0 + 2, deck - 20, x0 + 18, deck - 1], 'grey4', light='grey5', dark='grey2')
    for wy in (deck - 17, deck - 12):
        for wx in range(x0 + 4, x0 + 17, 3):
            cv.rect(wx, wy, wx + 1, wy + 1, 'blue1')
    cv.shape('rect', [x0 + 7, deck - 28, x0 + 13, deck - 21], 'gold2', light='gold3', dark='gold1')
    cv.rect(x0 + 7, deck - 28, x0 + 13, deck - 27, 'ink1')
    scenery.smoke_column(cv, rng, x0 + 10, deck - 29, 24, ['grey1', 'grey2', 'grey3'], drift=-0.6, width=2)
    # containers stacked along the deck
    cols = ['red2', 'blue2', 'teal2', 'gold1', 'green2', 'grey3', 'red1', 'brown3']
    for row in range(2):
        x = x0 + 22
        while x < x1 - 6:
            cw = 12
            c = rng.choice(cols)
            y = deck - 6 - row * 6
            cv.shape('rect', [x, y, x + cw - 1, y + 5], c, dark_depth=1)
            for k in range(x + 2, x + cw - 1, 2):
                cv.px(k, y + 2, darker(C[c]))
                cv.px(k, y + 3, darker(C[c]))
            x += cw
    # and a mountain of loose garbage heaped on top of them
    top = garbage.profile(W, rng, 54, [(80, 14, 30), (118, 8, 14)], rough=1.0)
    for x in range(W):
        if x < x0 + 22 or x > x1 - 8:
            top[x] = H
    pile = garbage.pile(W, deck - 11, top, rng, density=1.4, s=0.6)
    garbage.rim_light(pile, [C['grey4']], side_fn=lambda x: 1.0 if x < 84 else 0.0)
    cv.blit(pile, 0, 0)
    # gulls following the ship
    scenery.birds(cv, rng, 7, 40, 150, 8, 36, 'grey5')
    # wake
    for i in range(8):
        cv.line([(x0 - 4 - i * 4, deck + 10 + i), (x0 - i * 4, deck + 10 + i)], 'grey5')
    cv.save(out + '/images/shipping.jpg', 4, size=OUT_SIZE)


def pollution(out):
    rng = random.Random(32)
    cv = Canvas(W, H)
    scenery.sky(cv, 0, 60, ['grey2', 'mud1', 'mud2', 'dusk3'])
    # a sick sun behind the smog
    cv.ellipse(30, 16, 40, 26, 'dusk2')
    cv.ellipse(31, 17, 39, 25, 'dusk3')
    # factory with chimneys on the far bank
    cv.rect(96, 36, 150, 58, 'grey1')
    cv.rect(96, 36, 150, 37, 'grey2')
    for x in range(100, 148, 8):
        cv.poly([(x, 36), (x + 4, 31), (x + 8, 36)], 'grey1')
    for i, cx in enumerate((108, 124, 140)):
        cv.shape('rect', [cx - 2, 10 + i * 4, cx + 2, 36], 'grey2', light='grey3', dark='grey1')
        cv.rect(cx - 2, 14 + i * 4, cx + 2, 15 + i * 4, 'red2')
        scenery.smoke_column(cv, rng, cx, 10 + i * 4, 18 + i * 3, ['ink1', 'grey0', 'grey1', 'mud0'],
                             drift=-1.1, width=3)
    for x in range(100, 148, 5):
        cv.px(x, 44, 'gold2')
        cv.px(x + 1, 50, 'gold1')
    water(cv, 60, H - 1, ['mud1', 'mud0', 'green0', 'ink1'], rng, wave='mud2', n=30)
    # the dump on the left bank, burning
    top = garbage.profile(W, rng, 70, [(34, 26, 30)], rough=1.5)
    for x in range(W):
        if x > 82:
            top[x] = min(H, top[x] + (x - 82) * 2)
    pile = garbage.pile(W, 80, top, rng, density=1.3, s=0.75, base='mud0', base2='brown0')
    garbage.rim_light(pile, [C['dusk2']], side_fn=lambda x: 1.0 if x < 34 else 0.0)
    cv.blit(pile, 0, 0)
    for fx in (24, 46):
        cv.poly([(fx - 3, top[fx] + 3), (fx, top[fx] - 5), (fx + 3, top[fx] + 3)], 'red2')
        cv.poly([(fx - 1, top[fx] + 3), (fx, top[fx] - 2), (fx + 1, top[fx] + 3)], 'gold2')
        scenery.smoke_column(cv, rng, fx, top[fx] - 4, 30, ['ink1', 'grey0', 'grey1', 'grey2'],
                             drift=0.7, width=3)
    # far bank and the poisoned river, with a pipe pouring into it
    cv.rect(84, 58, W - 1, 62, 'mud0')
    cv.rect(0, 78, W - 1, 80, 'mud0')
    water(cv, 80, H - 1, ['mud1', 'mud0', 'green0', 'ink1'], rng, wave='mud2', n=50, trash=14)
    cv.shape('rect', [100, 60, 120, 64], 'grey2', light='grey3', dark='grey1')
    cv.rect(97, 59, 100, 65, 'grey1')
    for y in range(65, 82):
        w = 1 + (y - 65) // 6
        cv.rect(118 - w, y, 118 + w, y, 'green3' if y % 3 else 'mud2')
    cv.ellipse(106, 79, 130, 85, 'green2')
    cv.ellipse(110, 80, 126, 84, 'green3')
    # a dead tree on the near bank
    cv.line([(150, 106), (148, 82)], 'brown0', width=2)
    cv.line([(148, 90), (142, 82)], 'brown0')
    cv.line([(149, 86), (155, 78)], 'brown0')
    cv.line([(148, 84), (146, 76)], 'brown0')
    # everything sits under a brown haze
    cv.darken_where(lambda x, y: 0.35)
    cv.save(out + '/images/pollution.jpg', 4, size=OUT_SIZE)


def suffer(out):
    rng = random.Random(33)
    cv = Canvas(W, H)
    scenery.sky(cv, 0, 44, ['grey2', 'grey3', 'grey3', 'dusk3'])
    scenery.cloud(cv, 110, 14, 50, rng, 'grey4', None, 'grey3', light_depth=0, dark_depth=1)
    # shacks on the horizon
    x = 0
    while x < W:
        w = rng.randint(7, 12)
        h = rng.randint(4, 8)
        c = rng.choice(['grey1', 'brown1', 'teal0', 'grey2', 'red0'])
        cv.rect(x, 44 - h, x + w, 46, c)
        cv.poly([(x - 1, 44 - h), (x + w // 2, 44 - h - 3), (x + w + 1, 44 - h)], darker(C[c]))
        x += w + rng.randint(1, 6)
    cv.rect(0, 45, W - 1, H - 1, 'mud0')
    # the dump rising toward us in layers
    back = garbage.profile(W, rng, 50, [(120, 8, 30)], rough=1.2)
    bl = garbage.pile(W, H, back, rng, density=1.0, s=0.55, base='mud0', base2='grey0')
    bl.darken_where(lambda x, y: 0.5)
    cv.blit(bl, 0, 0)
    # a truck tipping its load at the top
    tx, ty = 120, 46
    cv.shape('rect', [tx, ty - 8, tx + 8, ty - 1], 'gold1', light='gold2', dark='gold0')
    cv.rect(tx + 5, ty - 7, tx + 7, ty - 5, 'blue3')
    cv.shape('poly', [(tx - 16, ty - 12), (tx - 1, ty - 4), (tx - 1, ty - 1), (tx - 16, ty - 4)],
             'grey2', light='grey3', dark='grey1')
    cv.rect(tx - 14, ty, tx + 8, ty + 1, 'grey0')
    cv.ellipse(tx - 12, ty, tx - 8, ty + 4, 'ink0')
    cv.ellipse(tx + 2, ty, tx + 6, ty + 4, 'ink0')
    for i in range(10):
        it = garbage.item(rng, 0.35, rng.choice(['bag', 'paper', 'box']))
        cv.blit_clipped(it, tx - 20 - rng.randint(0, 6), ty - 10 + i)
    near = garbage.profile(W, rng, 72, [(40, 12, 30), (140, 6, 20)], rough=2.0)
    nl = garbage.pile(W, H, near, rng, density=0.55, s=0.9, base='mud0', base2='brown0')
    garbage.rim_light(nl, [C['grey4']], side_fn=lambda x: 1.0)
    nl.darken_where(lambda x, y: 0.5 + max(0.0, (y - 80) / 30.0))
    cv.blit(nl, 0, 0)
    # pickers scattered over the slopes, sacks on their backs, outlined so they
    # stand out from the rubbish they are searching
    folk = Canvas(W, H)
    people = [(26, 'red2', False, 'grey4', False, 'gold2'), (48, 'blue2', True, None, False, None),
              (58, 'green2', False, None, True, None), (118, 'dusk1', False, 'grey3', False, 'grey2'),
              (130, 'teal2', True, None, True, None), (146, 'brown3', False, 'mud2', False, None)]
    for (px, shirt, bent, sack, child, hat) in people:
        tiny_person(folk, px, near[px] + 6, shirt, bent=bent, sack=sack, child=child, hat=hat,
                    skin='skin2')
    # one picker close to us, walking away with a heavy sack
    fx, fy = 88, 108
    folk.shape('rect', [fx - 1, fy - 10, fx + 5, fy], 'grey1', light='grey2', dark='grey0')
    folk.shape('rect', [fx - 6, fy - 27, fx + 6, fy - 10], 'red1', light='red2', dark='red0')
    folk.shape('ellipse', [fx - 4, fy - 35, fx + 4, fy - 26], 'brown0', light='brown1', dark='ink1')
    folk.shape('rect', [fx - 5, fy - 36, fx + 5, fy - 32], 'gold1', light='gold2', dark='gold0')
    folk.shape('ellipse', [fx - 15, fy - 30, fx - 2, fy - 12], 'mud2', light='grey4', dark='mud1',
               dark_depth=2)
    folk.rect(fx - 10, fy - 31, fx - 7, fy - 29, 'mud1')
    folk.line([(fx - 5, fy - 25), (fx - 7, fy - 29)], 'skin1', width=2)
    folk.line([(fx + 6, fy - 24), (fx + 11, fy - 12)], 'skin1', width=2)
    folk.line([(fx + 11, fy - 12), (fx + 15, fy - 4)], 'grey4')
    folk.outline('ink0')
    cv.blit(folk, 0, 0)
    # crows circling over it all
    scenery.birds(cv, rng, 8, 20, 150, 6, 30, 'ink1')
    cv.save(out + '/images/suffer.jpg', 4, size=OUT_SIZE)


def lesswaste(out):
    rng = random.Random(34)
    cv = Canvas(W, H)
    scenery.sky(cv, 0, 70, ['blue2', 'blue3', 'blue3', 'blue4'])
    scenery.sun(cv, 132, 18, 8, core='gold3', rings=('gold2', 'blue4'), glow=3)
    scenery.cloud(cv, 40, 20, 34, rng, 'grey5', None, 'blue4', light_depth=0, dark_depth=1)
    scenery.cloud(cv, 96, 34, 22, rng, 'grey5', None, 'blue4', light_depth=0, dark_depth=1)
    # rolling green hills
    for (base, c, amp, ph) in ((60, 'green2', 6, 0.2), (70, 'green3', 5, 1.7)):
        for x in range(W):
            y = int(base + amp * math.sin(x * 0.04 + ph) + 2 * math.sin(x * 0.11 + ph * 2))
            cv.rect(x, y, x, H - 1, c)
            cv.px(x, y, 'green4')
    cv.vgrad(80, H - 1, ['green3', 'green2', 'green2'])
    for _ in range(140):
        x, y = rng.randrange(W), rng.randint(72, H - 1)
        cv.px(x, y, rng.choice(['green4', 'green1', 'green4']))
        if rng.random() < 0.08:
            cv.px(x, y - 1, rng.choice(['gold3', 'grey5', 'red3']))
    # a tree
    cv.shape('rect', [20, 44, 24, 78], 'brown2', light='brown3', dark='brown1')
    for (x, y, r) in ((22, 36, 13), (12, 44, 9), (32, 44, 10), (22, 26, 9)):
        cv.shape('ellipse', [x - r, y - r, x + r, y + r], 'green2', light='green3', dark='green1',
                 dark_depth=2)
    for _ in range(20):
        cv.px(rng.randint(10, 34), rng.randint(20, 50), 'green4')
    # a path
    cv.poly([(70, H - 1), (100, H - 1), (88, 72), (84, 72)], 'brown4')
    cv.poly([(76, H - 1), (94, H - 1), (87, 72), (85, 72)], 'gold3')

    # recycling bin with arrows
    bx0, by0 = 110, 62
    cv.shape('poly', [(bx0, by0), (bx0 + 26, by0), (bx0 + 24, by0 + 34), (bx0 + 2, by0 + 34)],
             'green1', light='green2', dark='green0', dark_depth=2)
    cv.shape('rect', [bx0 - 2, by0 - 5, bx0 + 28, by0 - 1], 'green2', light='green3', dark='green0')
    cv.rect(bx0 + 9, by0 - 7, bx0 + 17, by0 - 6, 'green0')
    acx, acy = bx0 + 13, by0 + 16
    for k in range(3):
        a = k * 2 * math.pi / 3 - math.pi / 2
        b = a + 1.6
        p0 = (acx + 8 * math.cos(a), acy + 8 * math.sin(a))
        p1 = (acx + 8 * math.cos(b), acy + 8 * math.sin(b))
        cv.line([p0, p1], 'grey5', width=2)
        hx, hy = p1
        cv.poly([(hx + 3 * math.cos(b + 1.57), hy + 3 * math.sin(b + 1.57)),
                 (hx - 3 * math.cos(b + 1.57), hy - 3 * math.sin(b + 1.57)),
                 (hx + 3 * math.cos(b + 3.14), hy + 3 * math.sin(b + 3.14))], 'grey5')
    # a bottle and a can going in
    cv.rect(bx0 + 6, by0 - 13, bx0 + 8, by0 - 8, 'teal2')
    cv.rect(bx0 + 6, by0 - 13, bx0 + 6, by0 - 8, 'teal3')
    cv.rect(bx0 + 7, by0 - 15, bx0 + 7, by0 - 14, 'teal1')
    # reusable cloth bag full of vegetables
    gx, gy = 48, 74
    cv.d.arc([gx + 3, gy - 10, gx + 19, gy + 6], 180, 360, fill=C['gold1'] + (255,), width=2)
    for (lx, ly, c) in ((gx + 6, gy - 4, 'green3'), (gx + 10, gy - 7, 'green2'), (gx + 15, gy - 5, 'green3')):
        cv.shape('ellipse', [lx - 3, ly - 3, lx + 3, ly + 3], c)
    cv.shape('poly', [(gx + 17, gy - 8), (gx + 20, gy - 9), (gx + 19, gy + 1)], 'red3', light_depth=0)
    cv.px(gx + 19, gy - 10, 'green3')
    cv.shape('poly', [(gx, gy), (gx + 22, gy), (gx + 24, gy + 22), (gx - 2, gy + 22)],
             'dusk3', light='grey5', dark='gold2', dark_depth=2)
    cv.shape('ellipse', [gx + 6, gy + 6, gx + 16, gy + 16], 'green2', light='green3', dark='green1')
    cv.px(gx + 11, gy + 8, 'grey5')
    cv.rect(gx + 10, gy + 10, gx + 12, gy + 13, 'grey5')
    # butterflies
    for (x, y) in ((70, 40), (84, 50)):
        cv.px(x, y, 'gold3')
        cv.px(x + 2, y, 'gold3')
        cv.px(x + 1, y + 1, 'ink1')
    scenery.birds(cv, rng, 3, 60, 110, 8, 22, 'blue1')
    cv.save(out + '/images/lesswaste.jpg', 4, size=OUT_SIZE)


def build(out):
    shipping(out)
    pollution(out)
    suffer(out)
    lesswaste(out)
