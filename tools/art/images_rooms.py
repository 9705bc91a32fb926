"""Interiors: the family's shack and the rich man's office."""

import math
import random

import garbage
import scenery
from palette import C, darker
from pixel import Canvas, bayer

W, H = 320, 180


def corrugated_wall(cv, x0, y0, x1, y1, rng, base='grey2'):
    """Sheets of corrugated iron, ridged, dented and rusting at the seams."""
    ridge = [C['grey2'], C['grey1'], C['grey0']]
    if base == 'teal':
        ridge = [C['teal2'], C['teal1'], C['teal0']]
    px = cv.im.load()
    sheets = []
    x = x0
    while x <= x1:
        sw = rng.randint(34, 52)
        sheets.append((x, min(x1, x + sw - 1), rng.randint(-2, 2)))
        x += sw
    for sx0, sx1, dy in sheets:
        tint = rng.random()
        ph1, ph2 = rng.uniform(0, 6.3), rng.uniform(0, 6.3)
        for x in range(sx0, sx1 + 1):
            c = ridge[(x - sx0) % 3]
            for y in range(y0, y1 + 1):
                px[x, y] = c + (255,)
        # rust creeping up from the bottom and along the seams
        for y in range(y0, y1 + 1):
            for x in range(sx0, sx1 + 1):
                edge = min(x - sx0, sx1 - x)
                wob = math.sin(x * 0.31 + ph1) * 6 + math.sin(x * 0.13 + ph2) * 9
                rust = max(0.0, (y - y1 + 34 + wob) / 30.0) + max(0.0, (2 - edge) / 4.0)
                rust *= 0.5 + tint * 0.7
                if rust > bayer(x, y):
                    px[x, y] = (C['brown2'] if (x - sx0) % 3 == 0 else C['brown1']) + (255,)
        # nails
        for y in range(y0 + 4, y1, 18):
            cv.px(sx0 + 1, y + dy, 'grey4')
            cv.px(sx1 - 1, y + dy + 2, 'grey4')
        cv.rect(sx1, y0, sx1, y1, 'ink1')


def glow(cv, cx, cy, r, colours, strength=1.0):
    """Warm dithered light pool, brightening whatever is under it by a ramp step."""
    from palette import lighter
    px = cv.im.load()
    for y in range(max(0, cy - r), min(cv.h, cy + r + 1)):
        for x in range(max(0, cx - r), min(cv.w, cx + r + 1)):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 / r
            if d >= 1:
                continue
            amt = (1 - d) * 1.6 * strength
            steps = int(amt) + (1 if amt - int(amt) > bayer(x, y) else 0)
            if steps:
                c = px[x, y][:3]
                for _ in range(steps):
                    c = lighter(c)
                px[x, y] = c + (255,)


def home(out):
    rng = random.Random(2024)
    cv = Canvas(W, H, 'grey1')
    corrugated_wall(cv, 0, 10, W - 1, 134, rng)
    # a patch of planks where a sheet was missing
    for i, x in enumerate(range(246, 300, 6)):
        c = ['brown2', 'brown3', 'brown2'][i % 3]
        cv.shape('rect', [x, 24, x + 5, 96], c, dark_depth=1)
        cv.px(x + 2, 28, 'grey3')
        cv.px(x + 2, 92, 'grey3')
    # ceiling beam and rafters
    cv.rect(0, 0, W - 1, 9, 'brown0')
    cv.rect(0, 8, W - 1, 12, 'brown1')
    cv.rect(0, 8, W - 1, 8, 'brown2')
    cv.rect(0, 12, W - 1, 13, 'ink1')
    for x in range(20, W, 64):
        cv.rect(x, 0, x + 5, 8, 'brown1')
        cv.rect(x, 0, x, 8, 'brown2')

    # the window: a hole in the iron with a view of the mountain
    wx0, wy0, wx1, wy1 = 34, 30, 104, 84
    view = Canvas(wx1 - wx0 + 1, wy1 - wy0 + 1, 'blue3')
    scenery.sky(view, 0, view.h, ['blue2', 'blue3', 'dusk3', 'dusk2'])
    scenery.cloud(view, 18, 12, 26, rng, 'grey5', None, 'grey4', light_depth=0, dark_depth=1)
    top = garbage.profile(view.w, rng, 62, [(40, 34, 16)], rough=1.0)
    layer = garbage.pile(view.w, view.h, top, rng, density=1.2, s=0.55, base='brown1',
                         base2='grey1')
    garbage.rim_light(layer, [C['dusk2']], side_fn=lambda x: 1.0 if x < 40 else 0.0)
    view.blit(layer, 0, 0)
    cv.blit(view, wx0, wy0)
    # frame
    cv.shape('rect', [wx0 - 4, wy0 - 4, wx1 + 4, wy0 - 1], 'brown3')
    cv.shape('rect', [wx0 - 4, wy1 + 1, wx1 + 4, wy1 + 5], 'brown3')
    cv.shape('rect', [wx0 - 4, wy0, wx0 - 1, wy1], 'brown2')
    cv.shape('rect', [wx1 + 1, wy0, wx1 + 4, wy1], 'brown2')
    cv.rect((wx0 + wx1) // 2 - 1, wy0, (wx0 + wx1) // 2 + 1, wy1, 'brown2')
    cv.rect((wx0 + wx1) // 2 - 1, wy0, (wx0 + wx1) // 2 - 1, wy1, 'brown3')
    cv.rect(wx0, (wy0 + wy1) // 2, wx1, (wy0 + wy1) // 2 + 1, 'brown2')
    cv.rect(wx0, (wy0 + wy1) // 2, wx1, (wy0 + wy1) // 2, 'brown3')
    # a torn curtain on a string
    cv.line([(wx0 - 6, wy0 - 6), (wx1 + 6, wy0 - 6)], 'grey0')
    cv.shape('poly', [(wx0 - 6, wy0 - 6), (wx0 + 14, wy0 - 6), (wx0 + 8, wy0 + 30),
                      (wx0 + 2, wy0 + 46), (wx0 - 6, wy0 + 50)], 'red2', dark_depth=2)
    for k in range(3):
        cv.line([(wx0 - 2 + k * 5, wy0 - 5), (wx0 - 4 + k * 4, wy0 + 40)], 'red1')
    cv.rect(wx0 + 3, wy0 + 36, wx0 + 6, wy0 + 39, 'mud1')

    # a calendar with crossed-off days and a child's drawing
    cx0, cy0 = 126, 36
    cv.shape('rect', [cx0, cy0, cx0 + 19, cy0 + 24], 'grey5', light='grey5', dark='grey3')
    cv.rect(cx0, cy0, cx0 + 19, cy0 + 5, 'red2')
    for r in range(4):
        for k in range(6):
            x, y = cx0 + 2 + k * 3, cy0 + 8 + r * 4
            if r * 6 + k < 15:
                cv.px(x, y, 'red1')
                cv.px(x + 1, y + 1, 'red1')
            else:
                cv.px(x, y, 'grey2')
    cv.px(cx0 + 9, cy0 - 2, 'grey3')
    dx0, dy0 = 156, 44
    cv.shape('rect', [dx0, dy0, dx0 + 17, dy0 + 14], 'dusk3', light='grey5', dark='gold2')
    cv.line([(dx0 + 2, dy0 + 12), (dx0 + 8, dy0 + 4), (dx0 + 14, dy0 + 12)], 'brown1')
    for k in range(3):
        cv.rect(dx0 + 7, dy0 + 3 - k * 2, dx0 + 9, dy0 + 4 - k * 2, 'red2')
    cv.ellipse(dx0 + 12, dy0 + 2, dx0 + 15, dy0 + 5, 'gold2')
    cv.px(dx0 + 8, dy0 - 2, 'grey3')

    # shelf with jars and a radio
    cv.shape('rect', [188, 60, 236, 63], 'brown3', dark_depth=1)
    cv.line([(192, 64), (196, 70)], 'brown1')
    cv.line([(232, 64), (228, 70)], 'brown1')
    for i, (x, c) in enumerate(((190, 'teal2'), (197, 'mud2'), (203, 'teal1'))):
        cv.shape('rect', [x, 52, x + 4, 59], c)
        cv.rect(x, 51, x + 4, 52, 'grey3')
    cv.shape('rect', [212, 50, 229, 59], 'red1', light='red2', dark='red0')
    cv.rect(214, 52, 220, 57, 'grey1')
    for y in range(52, 58, 2):
        cv.line([(214, y), (220, y)], 'grey2')
    cv.ellipse(223, 53, 226, 56, 'gold2')
    cv.line([(227, 50), (233, 40)], 'grey3')

    # clothes line with the family's laundry
    cv.line([(112, 18), (186, 24), (240, 20)], 'grey3')
    for (x, w, h, c) in ((120, 10, 14, 'blue2'), (134, 8, 18, 'grey4'),
                         (150, 12, 12, 'green2'), (200, 9, 15, 'dusk1'), (216, 7, 10, 'gold2')):
        y = 18 + (x - 112) * 6 // 74 if x < 186 else 24 - (x - 186) * 4 // 54
        cv.shape('rect', [x, y, x + w, y + h], c, dark_depth=1)
        cv.px(x + 1, y - 1, 'brown3')
        cv.px(x + w - 1, y - 1, 'brown3')
        cv.px(x + w // 2, y + h, darker(C[c]))

    # floor: packed dirt and a few boards
    cv.vgrad(126, H - 1, ['brown1', 'brown0', 'ink1'])
    cv.rect(0, 126, W - 1, 127, 'brown2')
    for x0 in range(8, W, 52):
        cv.rect(x0, 132, x0 + 30, 134, 'brown1')
        cv.rect(x0, 132, x0 + 30, 132, 'brown2')

    # tin stove with its crooked pipe (left corner)
    cv.shape('rect', [8, 96, 30, 127], 'grey1', light='grey2', dark='grey0')
    cv.rect(12, 110, 26, 120, 'ink0')
    cv.rect(14, 112, 24, 118, 'red1')
    cv.rect(15, 114, 23, 117, 'dusk1')
    cv.rect(17, 115, 21, 117, 'gold2')
    cv.shape('rect', [15, 14, 21, 95], 'grey1', light='grey2', dark='grey0')
    cv.rect(14, 60, 22, 62, 'grey0')
    cv.rect(6, 93, 32, 96, 'grey2')
    # cooking pot
    cv.shape('rect', [11, 84, 27, 92], 'grey2', light='grey3', dark='grey1')
    cv.rect(9, 85, 10, 86, 'grey1')
    cv.rect(28, 85, 29, 86, 'grey1')
    for (x, y) in ((16, 80), (18, 77), (17, 73), (20, 80), (22, 76)):
        cv.px(x, y, 'grey4')

    # table with a lamp, bowls and cups
    tx0, tx1, ty = 140, 220, 92
    cv.shape('rect', [tx0, ty, tx1, ty + 5], 'brown3', light='brown4', dark='brown1')
    for lx in (tx0 + 4, tx1 - 7):
        cv.shape('rect', [lx, ty + 6, lx + 3, 127], 'brown2', dark_depth=1)
    cv.rect(tx0 + 8, ty + 6, tx1 - 8, ty + 8, 'brown1')
    for (x, c) in ((152, 'grey4'), (168, 'teal2')):
        cv.shape('ellipse', [x, ty - 5, x + 10, ty], c)
    cv.shape('rect', [186, ty - 7, 191, ty - 1], 'grey3')
    cv.rect(192, ty - 6, 193, ty - 3, 'grey2')
    cv.shape('rect', [198, ty - 6, 202, ty - 1], 'red2')
    # stools
    for sx in (120, 228):
        cv.shape('rect', [sx, 106, sx + 16, 109], 'brown2')
        cv.rect(sx + 2, 110, sx + 3, 127, 'brown1')
        cv.rect(sx + 13, 110, sx + 14, 127, 'brown1')

    # mattress with a patched blanket (right)
    cv.shape('rect', [246, 108, 316, 126], 'grey4', light='grey5', dark='grey3')
    cv.shape('poly', [(262, 106), (316, 106), (316, 124), (258, 124)], 'blue1', dark_depth=2)
    for (x, y, c) in ((270, 110, 'red1'), (292, 114, 'gold1'), (280, 118, 'green1')):
        cv.rect(x, y, x + 7, y + 5, c)
        cv.px(x, y, 'grey4')
    cv.shape('ellipse', [248, 102, 262, 112], 'grey5', light='grey5', dark='grey3')  # pillow

    # the bare bulb: one warm light in the room
    cv.line([(178, 13), (178, 30)], 'ink1')
    cv.rect(176, 30, 180, 32, 'grey1')
    cv.shape('ellipse', [175, 32, 181, 39], 'gold3', light='grey5', dark='gold2')
    cv.darken_where(lambda x, y: 1.0, box=(0, 14, W - 1, 125))
    glow(cv, 178, 40, 90, None, strength=1.0)
    cv.shape('ellipse', [175, 32, 181, 39], 'gold3', light='grey5', dark='gold2')
    # everything far from the bulb falls into gloom
    cv.darken_where(lambda x, y: max(0.0, (abs(x - 178) - 90) / 70.0) + max(0.0, (y - 130) / 30.0))
    cv.save(out + '/images/home.png', 4)


def office(out):
    rng = random.Random(777)
    cv = Canvas(W, H, 'red1')
    # damask wallpaper
    for y in range(0, 112):
        for x in range(W):
            c = 'red1'
            if (x % 12 in (5, 6)) and (y % 12 in (4, 5, 6, 7)) or ((x + 6) % 12 in (5, 6) and (y + 6) % 12 in (4, 5, 6, 7)):
                c = 'red0'
            cv.px(x, y, c)
    # crown moulding
    cv.rect(0, 0, W - 1, 5, 'brown1')
    cv.rect(0, 5, W - 1, 6, 'gold1')
    cv.rect(0, 7, W - 1, 7, 'ink1')

    # the big window over the city
    wx0, wy0, wx1, wy1 = 92, 16, 228, 104
    view = Canvas(wx1 - wx0 + 1, wy1 - wy0 + 1)
    scenery.sky(view, 0, view.h, ['blue2', 'blue3', 'blue3', 'blue4'])
    scenery.cloud(view, 30, 18, 34, rng, 'grey5', None, 'blue4', light_depth=0, dark_depth=1)
    scenery.cloud(view, 110, 30, 26, rng, 'grey5', None, 'blue4', light_depth=0, dark_depth=1)
    # the garbage mountain, small and far away, beyond the towers
    top = garbage.profile(view.w, rng, 86, [(96, 40, 26)], rough=0.8)
    far = garbage.pile(view.w, view.h, top, rng, density=0.5, s=0.4, base='mud2', base2='mud1',
                       kinds=['bag', 'box', 'paper'])
    garbage.rim_light(far, [C['dusk3']])
    view.blit(far, 0, 0)
    scenery.city(view, rng, -4, view.w, 88, 14, 40, 'blue2', windows=C['blue4'], win_p=0.5,
                 edge=C['blue3'])
    scenery.city(view, rng, -2, view.w, 90, 6, 24, 'blue1', windows=C['gold3'], win_p=0.25,
                 edge=C['blue2'])
    cv.blit(view, wx0, wy0)
    for x in (wx0 + 44, wx0 + 90):
        cv.rect(x, wy0, x + 2, wy1, 'brown1')
        cv.rect(x, wy0, x, wy1, 'brown3')
    cv.rect(wx0, 58, wx1, 60, 'brown1')
    cv.rect(wx0, 58, wx1, 58, 'brown3')
    cv.shape('rect', [wx0 - 5, wy0 - 5, wx1 + 5, wy0 - 1], 'brown2', light='brown3', dark='brown0')
    cv.shape('rect', [wx0 - 7, wy1 + 1, wx1 + 7, wy1 + 5], 'brown3', light='brown4', dark='brown1')
    cv.shape('rect', [wx0 - 5, wy0, wx0 - 1, wy1], 'brown2', light='brown3', dark='brown0')
    cv.shape('rect', [wx1 + 1, wy0, wx1 + 5, wy1], 'brown2', light='brown3', dark='brown0')
    # heavy velvet curtains with gold ties
    for side in (-1, 1):
        x_out = wx0 - 18 if side < 0 else wx1 + 18
        x_in = wx0 + 8 if side < 0 else wx1 - 8
        pts = [(x_out, 8), (x_in, 8), (x_in + side * -2, 40), (x_out + side * -10, 64),
               (x_out + side * -8, 112), (x_out, 112)]
        if side > 0:
            pts = [(x_in, 8), (x_out, 8), (x_out, 112), (x_out - 8, 112), (x_out - 10, 64), (x_in + 2, 40)]
        cv.shape('poly', pts, 'red2', light='red3', dark='red1', dark_depth=2)
        for k in range(1, 4):
            fx = x_out + (-side) * k * 4
            cv.line([(fx, 12), (fx, 110)], 'red1')
        ty = 62
        cv.shape('rect', [min(x_out, x_out - side * 12) - 1, ty, max(x_out, x_out - side * 12) + 1, ty + 3],
                 'gold2', light='gold3', dark='gold1')
    cv.rect(wx0 - 22, 6, wx1 + 22, 8, 'gold1')
    cv.rect(wx0 - 22, 6, wx1 + 22, 6, 'gold2')

    # wood panelling below
    cv.rect(0, 112, W - 1, 150, 'brown1')
    for x in range(0, W, 24):
        cv.shape('rect', [x + 3, 117, x + 20, 146], 'brown2', light='brown1', dark='brown3')
    cv.rect(0, 110, W - 1, 113, 'brown3')
    cv.rect(0, 110, W - 1, 110, 'brown4')
    # carpet
    cv.vgrad(150, H - 1, ['red1', 'red0', 'red0'])
    cv.rect(0, 150, W - 1, 151, 'brown0')

    # gilded portrait of the boss himself (right wall)
    px0, py0 = 252, 22
    cv.shape('rect', [px0, py0, px0 + 40, py0 + 50], 'gold2', light='gold3', dark='gold0', dark_depth=2)
    cv.rect(px0 + 4, py0 + 4, px0 + 36, py0 + 46, 'green0')
    cv.shape('ellipse', [px0 + 12, py0 + 14, px0 + 28, py0 + 32], 'skin2')
    cv.shape('rect', [px0 + 13, py0 + 5, px0 + 27, py0 + 15], 'ink1', light='grey0', dark='ink0')
    cv.rect(px0 + 9, py0 + 14, px0 + 31, py0 + 15, 'ink1')
    cv.shape('poly', [(px0 + 6, py0 + 46), (px0 + 10, py0 + 34), (px0 + 30, py0 + 34),
                      (px0 + 34, py0 + 46)], 'night1')
    cv.poly([(px0 + 17, py0 + 34), (px0 + 23, py0 + 34), (px0 + 20, py0 + 42)], 'grey5')
    cv.line([(px0 + 16, py0 + 27), (px0 + 24, py0 + 27)], 'grey1')
    cv.px(px0 + 17, py0 + 22, 'ink0')
    cv.px(px0 + 23, py0 + 22, 'ink0')
    # a fat safe and a globe (left)
    cv.shape('rect', [14, 112, 50, 150], 'grey1', light='grey2', dark='grey0', dark_depth=2)
    cv.rect(18, 116, 46, 146, 'grey0')
    cv.shape('ellipse', [26, 124, 38, 136], 'grey3', light='grey4', dark='grey2')
    cv.rect(31, 126, 33, 134, 'grey1')
    cv.rect(42, 128, 44, 132, 'gold2')
    cv.shape('ellipse', [18, 84, 42, 108], 'teal2', light='teal3', dark='teal1', dark_depth=2)
    cv.poly([(24, 90), (30, 88), (32, 94), (27, 100)], 'green3')
    cv.poly([(34, 96), (38, 94), (38, 102)], 'green3')
    cv.d.arc([15, 81, 45, 111], 200, 340, fill=C['gold2'] + (255,))
    cv.rect(29, 108, 31, 111, 'gold1')
    cv.rect(24, 111, 36, 112, 'gold1')
    # potted palm (right corner)
    cv.shape('rect', [288, 128, 306, 150], 'brown3', light='brown4', dark='brown1')
    cv.rect(286, 126, 308, 129, 'brown2')
    cv.rect(296, 104, 298, 126, 'brown1')
    cv.line([(297, 112), (290, 104)], 'brown1')
    cv.line([(297, 108), (304, 100)], 'brown1')
    leaves = [(rng.randint(276, 316), rng.randint(74, 118)) for _ in range(70)]
    leaves.sort(key=lambda p: p[0] + p[1])
    for (lx, ly) in leaves:
        if ((lx - 296) / 22.0) ** 2 + ((ly - 96) / 24.0) ** 2 > 1:
            continue
        c = 'green3' if lx + ly < 376 else ('green2' if lx + ly < 400 else 'green1')
        cv.shape('ellipse', [lx - 3, ly - 2, lx + 3, ly + 2], c, light_depth=1, dark_depth=1)
    cv.rect(288, 128, 306, 150, 'brown3')
    cv.shape('rect', [288, 128, 306, 150], 'brown3', light='brown4', dark='brown1')
    cv.rect(286, 126, 308, 129, 'brown2')

    # the great desk
    dx0, dx1, dy0 = 70, 250, 126
    cv.shape('rect', [dx0 - 4, dy0, dx1 + 4, dy0 + 6], 'brown3', light='brown4', dark='brown1')
    cv.shape('rect', [dx0, dy0 + 7, dx1, H - 1], 'brown2', light='brown3', dark='brown0', dark_depth=2)
    for (x0, x1) in ((dx0 + 6, dx0 + 56), (dx1 - 56, dx1 - 6)):
        for y0 in (dy0 + 12, dy0 + 30):
            cv.shape('rect', [x0, y0, x1, y0 + 14], 'brown2', light='brown1', dark='brown3')
            cv.rect((x0 + x1) // 2 - 3, y0 + 6, (x0 + x1) // 2 + 3, y0 + 7, 'gold2')
    cv.shape('rect', [dx0 + 64, dy0 + 12, dx1 - 64, H - 1], 'brown1', light='brown0', dark='brown2')
    # on the desk: lamp, money, papers, a telephone, a pen stand
    cv.shape('rect', [96, dy0 - 2, 110, dy0 - 1], 'gold1', light='gold2')
    cv.rect(102, dy0 - 14, 104, dy0 - 2, 'gold2')
    cv.shape('poly', [(92, dy0 - 14), (114, dy0 - 14), (110, dy0 - 22), (96, dy0 - 22)],
             'green2', light='green3', dark='green0')
    cv.line([(95, dy0 - 13), (111, dy0 - 13)], 'gold3')
    for i in range(4):
        cv.shape('rect', [130, dy0 - 3 - i * 2, 144, dy0 - 2 - i * 2], 'green3', light='green4', dark='green1',
                 dark_depth=0)
        cv.px(137, dy0 - 3 - i * 2, 'gold3')
    for i in range(3):
        cv.shape('rect', [152 + i * 2, dy0 - 3 - i * 2, 170 + i, dy0 - 2 - i * 2], 'grey5', light='grey5', dark='grey3',
                 dark_depth=0)
    cv.line([(156, dy0 - 7), (166, dy0 - 7)], 'grey2')
    cv.shape('rect', [196, dy0 - 6, 214, dy0 - 1], 'ink1', light='grey0', dark='ink0')
    cv.shape('rect', [194, dy0 - 10, 216, dy0 - 7], 'ink1', light='grey1', dark='ink0')
    cv.rect(203, dy0 - 5, 207, dy0 - 2, 'gold2')
    cv.shape('rect', [228, dy0 - 5, 236, dy0 - 1], 'gold1', light='gold2', dark='gold0')
    cv.line([(230, dy0 - 5), (226, dy0 - 14)], 'ink1')
    cv.line([(234, dy0 - 5), (238, dy0 - 13)], 'ink1')

    # the corners of the room fall into shadow
    cv.darken_where(lambda x, y: max(0.0, (abs(x - 160) - 110) / 60.0) + (0.5 if y > 150 else 0.0))
    cv.save(out + '/images/office.jpg', 4)


def build(out):
    home(out)
    office(out)
