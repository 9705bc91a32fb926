"""Shop items, the shop's sold-out sign, the building block and the add-to-wallet button."""

from font5x7 import draw_text, text_size
from palette import C
from pixel import Canvas


def shoe(out):
    cv = Canvas(32, 32)
    # worn leather upper
    cv.shape('poly', [(3, 12), (8, 9), (13, 9), (16, 14), (22, 16), (27, 18), (30, 22),
                      (30, 25), (3, 25)], 'brown2', dark_depth=2)
    # the opening and tongue
    cv.poly([(6, 11), (12, 10), (14, 13), (7, 13)], 'brown0')
    cv.poly([(12, 10), (15, 8), (17, 10), (16, 14)], 'brown3')
    # laces
    for i, (x, y) in enumerate(((15, 14), (17, 15), (19, 15), (21, 16))):
        cv.px(x, y, 'grey4')
        cv.px(x + 1, y + 1, 'grey3')
    cv.line([(16, 10), (18, 7), (20, 8)], 'grey4')
    # creases, scuffs and a patch
    cv.line([(19, 19), (23, 20)], 'brown1')
    cv.line([(17, 21), (21, 22)], 'brown1')
    cv.rect(6, 17, 10, 21, 'mud1')
    cv.rect(6, 17, 10, 17, 'mud2')
    for x in (6, 8, 10):
        cv.px(x, 21, 'grey3')
    cv.px(12, 15, 'brown4')
    cv.px(4, 14, 'brown3')
    # a hole at the toe with a red sock showing
    cv.ellipse(25, 20, 28, 23, 'ink0')
    cv.px(26, 21, 'red2')
    cv.px(27, 22, 'red1')
    # sole, peeling at the front
    cv.rect(2, 25, 29, 27, 'grey1')
    cv.rect(2, 25, 29, 25, 'grey2')
    cv.rect(2, 26, 8, 28, 'grey0')
    cv.line([(29, 25), (31, 27)], 'grey1')
    cv.px(31, 28, 'grey0')
    cv.outline('ink0')
    cv.save(out + '/images/shoe.png', 2)


def jacket(out):
    cv = Canvas(32, 32)
    base = 'teal1'
    # sleeves
    cv.shape('poly', [(8, 7), (3, 14), (2, 28), (7, 28), (9, 15)], base, dark_depth=1)
    cv.shape('poly', [(23, 7), (29, 14), (29, 28), (24, 28), (22, 15)], base, dark_depth=2)
    cv.rect(2, 27, 7, 29, 'teal0')
    cv.rect(24, 27, 29, 29, 'teal0')
    # padded body
    cv.shape('rect', [8, 6, 23, 29], base, dark_depth=2)
    for y in range(10, 29, 4):                 # quilting
        cv.line([(8, y), (23, y)], 'teal0')
        cv.line([(8, y + 1), (23, y + 1)], 'teal2')
    for y in range(12, 28, 4):
        cv.line([(3, y), (8, y - 1)], 'teal0')
        cv.line([(23, y - 1), (28, y)], 'teal0')
    # collar and hood trim
    cv.shape('poly', [(9, 3), (22, 3), (24, 7), (20, 9), (11, 9), (7, 7)], 'brown3')
    cv.poly([(12, 5), (19, 5), (18, 8), (13, 8)], 'teal0')
    # zipper
    cv.line([(15, 8), (15, 29)], 'grey3')
    cv.line([(16, 8), (16, 29)], 'grey1')
    cv.rect(15, 12, 16, 14, 'gold2')
    cv.px(15, 12, 'gold3')
    # pockets
    cv.line([(10, 22), (13, 19)], 'teal0')
    cv.line([(21, 22), (18, 19)], 'teal0')
    cv.outline('ink0')
    cv.save(out + '/images/jacket.png', 2)


def phone(out):
    cv = Canvas(32, 32)
    # antenna
    cv.rect(19, 1, 20, 6, 'grey1')
    cv.rect(19, 1, 19, 6, 'grey2')
    cv.rect(18, 0, 21, 1, 'grey0')
    # body
    cv.shape('rect', [10, 5, 22, 30], 'grey2', dark_depth=2)
    cv.px(10, 5, 'ink0')
    cv.px(22, 5, 'ink0')
    cv.px(10, 30, 'ink0')
    cv.px(22, 30, 'ink0')
    cv.rect(15, 7, 18, 7, 'grey0')                 # speaker
    # little green screen with a cracked corner and a weak signal
    cv.rect(12, 9, 20, 15, 'grey0')
    cv.rect(13, 10, 19, 14, 'green3')
    cv.rect(13, 10, 19, 10, 'green4')
    cv.px(14, 12, 'green1')
    cv.px(15, 12, 'green1')
    cv.px(15, 11, 'green1')
    cv.rect(17, 13, 18, 13, 'green1')
    cv.line([(19, 10), (17, 12), (18, 14)], 'grey5')
    # keypad
    cv.rect(12, 17, 20, 18, 'grey1')
    cv.rect(15, 17, 17, 18, 'grey3')
    for r in range(4):
        for k in range(3):
            x, y = 12 + k * 3, 20 + r * 2 + r // 2
            cv.rect(x, y, x + 1, y, 'grey4')
            cv.px(x + 1, y, 'grey3')
    cv.rect(12, 29, 20, 29, 'grey1')
    # sticky tape holding it together
    cv.rect(9, 24, 23, 25, 'gold3')
    cv.rect(9, 25, 23, 25, 'gold2')
    cv.outline('ink0')
    cv.save(out + '/images/phone.png', 2)


def basket(out):
    cv = Canvas(32, 32)
    # handle
    cv.d.arc([6, 1, 25, 22], 180, 360, fill=C['brown2'] + (255,), width=2)
    cv.d.arc([7, 2, 24, 21], 190, 300, fill=C['brown4'] + (255,), width=1)
    # woven body
    m = cv.shape('poly', [(3, 13), (28, 13), (26, 28), (5, 28)], 'brown3', dark_depth=0,
                 light_depth=0)
    px = cv.im.load()
    mp = m.load()
    for y in range(13, 29):
        for x in range(3, 29):
            if not mp[x, y]:
                continue
            row = (y - 14) // 3
            over = ((x + (row % 2) * 2) // 4) % 2 == 0
            c = C['brown3'] if over else C['brown2']
            if (y - 14) % 3 == 2:
                c = C['brown1']
            elif over and (y - 14) % 3 == 0:
                c = C['brown4']
            if x >= 24:
                c = C['brown1'] if c == C['brown2'] else (C['brown2'] if c != C['brown1'] else c)
            px[x, y] = c + (255,)
    # rim
    cv.shape('rect', [2, 11, 29, 14], 'brown3', light='brown4', dark='brown1')
    for x in range(3, 29, 3):
        cv.px(x, 12, 'brown2')
    cv.rect(5, 28, 26, 29, 'brown1')
    cv.outline('ink0')
    cv.save(out + '/images/basket.png', 2)


def sold_out(out):
    """The sign the shop hangs up once every good is sold: a plank on a string from a nail, the
    words painted on in red, four hooks below it with nothing left on them. 72x48, drawn at 2x."""
    W, H = 72, 48
    cv = Canvas(W, H)
    # the nail and the string to the plank's two screws
    cv.line([(12, 13), (36, 2), (59, 13)], 'grey1')
    cv.rect(35, 1, 37, 3, 'grey2')
    cv.px(35, 1, 'grey4')
    # the plank, lit from the top left, with grain and a knot
    cv.shape('rect', [3, 12, 68, 33], 'brown3', light='brown4', dark='brown1', dark_depth=2)
    for y, x0, x1 in ((16, 18, 34), (16, 42, 54), (30, 6, 24), (30, 40, 62)):
        cv.line([(x0, y), (x1, y)], 'brown2')
    cv.ellipse(61, 25, 64, 27, 'brown1')
    cv.px(62, 26, 'brown2')
    for x in (12, 59):
        cv.rect(x - 1, 14, x + 1, 15, 'grey2')
        cv.px(x - 1, 14, 'grey4')
    # the words, painted a little unevenly
    w, _ = text_size('SOLD OUT')
    draw_text(cv, (W - w) // 2, 19, 'SOLD OUT', 'red2', shadow='red0')
    cv.px((W - w) // 2 + 3, 26, 'red1')
    cv.px((W - w) // 2 + 31, 26, 'red1')
    # four empty hooks where the goods hung
    for k in range(4):
        x = 15 + k * 14
        cv.rect(x, 36, x, 41, 'grey3')
        cv.line([(x, 41), (x + 1, 42), (x + 2, 42), (x + 3, 41), (x + 3, 40)], 'grey3')
        cv.px(x, 36, 'grey4')
    cv.outline('ink0')
    cv.save(out + '/images/sold_out.png', 2)


def block(out):
    """A chunky brick block in three-quarter view: top lit, left mid, right dark. 128x128, the
    whole picture one frame: the field cuts the 128x128 frame at its top left."""
    cv = Canvas(64, 64)
    top = [(32, 5), (60, 19), (32, 33), (4, 19)]
    left = [(4, 19), (32, 33), (32, 61), (4, 47)]
    right = [(32, 33), (60, 19), (60, 47), (32, 61)]
    cv.poly(left, 'red2')
    cv.poly(right, 'red1')
    cv.poly(top, 'red3')
    # mortar courses on the sides, four courses of bricks
    for k in range(1, 4):
        y = 19 + 7 * k
        cv.line([(4, y), (32, y + 14)], 'red1')
        cv.line([(32, y + 14), (60, y)], 'red0')
    for k in range(4):
        for j in range(2):
            # staggered head joints
            off = 7 if k % 2 else 0
            xl = 4 + off + 14 * j + 7
            yl = 19 + 7 * k + (xl - 4) // 2
            if 4 < xl < 32:
                cv.line([(xl, yl + 1), (xl, yl + 6)], 'red1')
            xr = 32 + off + 14 * j + 7
            yr = 33 + 7 * k - (xr - 32) // 2
            if 32 < xr < 60:
                cv.line([(xr, yr + 1), (xr, yr + 6)], 'red0')
    # bricks on the top face
    for k in range(1, 4):
        ax, ay = 32 - 7 * k, 5 + 3.5 * k
        cv.line([(ax, int(ay)), (ax + 28, int(ay) + 14)], 'red2')
    # lit edges and a few chips
    cv.line([(4, 19), (32, 5)], 'dusk2')
    cv.line([(4, 19), (32, 33)], 'dusk1')
    cv.line([(32, 33), (60, 19)], 'red2')
    cv.line([(32, 34), (32, 61)], 'red0')
    cv.line([(4, 20), (4, 47)], 'red3')
    for (x, y, c) in ((13, 36, 'red3'), (19, 44, 'red1'), (45, 40, 'red2'), (51, 32, 'red0'),
                      (27, 16, 'dusk1'), (40, 13, 'red2'), (12, 28, 'grey3'), (41, 47, 'grey2'),
                      (24, 51, 'red3'), (53, 42, 'red0')):
        cv.px(x, y, c)
    cv.outline('ink0')
    cv.save(out + '/images/block.png', 2)


def add_to_wallet(out):
    W, H = 128, 40
    cv = Canvas(W, H)

    def pill(d, dy=0, inset=0):
        d.rounded_rectangle([inset, dy + inset, W - 1 - inset, 35 + dy - inset], radius=7, fill=255)
    cv.fill_mask(cv.mask(lambda d: pill(d, 4)), 'green0')      # 3D underside
    m = cv.mask(lambda d: pill(d))
    cv.paint(m, 'green2', light='green3', dark='green1', dark_depth=2)
    cv.line([(8, 1), (W - 9, 1)], 'green4')

    # wallet: leather body, flap, a bill sticking out, a "+" badge
    wx, wy = 9, 9
    cv.shape('rect', [wx + 3, wy - 3, wx + 21, wy + 4], 'green4', light='grey5', dark='green3')
    cv.rect(wx + 6, wy - 1, wx + 9, wy + 1, 'green3')
    cv.shape('rect', [wx, wy, wx + 26, wy + 19], 'brown2', light='brown3', dark='brown1',
             dark_depth=2)
    cv.shape('rect', [wx + 14, wy + 6, wx + 27, wy + 13], 'brown3', light='brown4', dark='brown1')
    cv.rect(wx + 22, wy + 9, wx + 24, wy + 10, 'gold2')
    cv.px(wx + 22, wy + 9, 'gold3')
    for x in range(wx + 2, wx + 25, 3):
        cv.px(x, wy + 17, 'brown1')
    bx, by = wx + 19, wy + 12
    cv.ellipse(bx - 1, by - 1, bx + 11, by + 11, 'ink0')
    cv.shape('ellipse', [bx, by, bx + 10, by + 10], 'blue2', light='blue3', dark='blue1')
    cv.rect(bx + 4, by + 2, bx + 6, by + 8, 'grey5')
    cv.rect(bx + 2, by + 4, bx + 8, by + 6, 'grey5')

    x0 = 46
    draw_text(cv, x0, 3, 'ADD TO', 'grey5', scale=2, shadow='green0')
    draw_text(cv, x0, 19, 'WALLET', 'grey5', scale=2, shadow='green0')
    cv.outline('ink0')
    cv.save(out + '/images/add_to_wallet.png', 2)


def build(out):
    shoe(out)
    jacket(out)
    phone(out)
    basket(out)
    sold_out(out)
    block(out)
    add_to_wallet(out)
