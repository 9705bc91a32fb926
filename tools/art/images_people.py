"""Speaker portraits: Job the worker, his wife, the rich man and the office boy.

Each is drawn at 48x64 (head and shoulders, facing the viewer), outlined in
ink and saved at 2x as a transparent PNG.
"""

from palette import C, darker
from pixel import Canvas

W, H = 48, 64


def head(cv, cx, top, w, h, skin='skin2', jaw=0):
    """Face oval with ears and neck. Returns the face mask."""
    x0, x1 = cx - w // 2, cx + w // 2
    y1 = top + h
    # neck first, it sits behind the jaw
    cv.shape('rect', [cx - 4, y1 - 6, cx + 3, y1 + 8], skin, light_depth=0, dark_depth=2)
    cv.rect(cx - 4, y1 - 2, cx + 3, y1 + 1, darker(C[skin]))      # chin shadow
    # ears
    cv.shape('ellipse', [x0 - 2, top + h // 2 - 3, x0 + 2, top + h // 2 + 3], skin)
    cv.shape('ellipse', [x1 - 2, top + h // 2 - 3, x1 + 2, top + h // 2 + 3], skin, light_depth=0)
    cv.px(x0 - 1, top + h // 2, darker(C[skin]))
    cv.px(x1 + 1, top + h // 2, darker(C[skin]))

    def fn(d):
        d.ellipse([x0, top, x1, y1], fill=255)
        if jaw:
            d.rectangle([x0 + 1, top + h // 2, x1 - 1, y1 - 4], fill=255)
            d.ellipse([x0 - jaw, top + h // 2, x1 + jaw, y1 + 1], fill=255)
    m = cv.mask(fn)
    cv.paint(m, skin, dark_depth=2)
    return m


def eyes(cv, cx, y, gap=4, brow='brown0', brow_dy=-2, tired=False, lashes=False,
         small=False, brow_tilt=0):
    for side in (-1, 1):
        ex = cx + side * gap - (1 if side < 0 else 0)
        if small:
            cv.px(ex, y, 'ink0')
            cv.px(ex, y + 1, 'ink1')
        else:
            cv.rect(ex, y, ex, y + 1, 'ink0')
            cv.px(ex - side, y, 'grey5')
            cv.px(ex - side, y + 1, 'grey4')
            cv.px(ex, y, 'ink1')
        if tired:
            cv.line([(ex - 1, y + 2), (ex + 1, y + 2)], 'skin1')
        if lashes:
            cv.px(ex + side, y - 1, 'ink0')
            cv.px(ex, y - 1, 'ink0')
        # eyebrow, a touch of tilt gives each face its mood
        by = y + brow_dy
        cv.line([(ex - 1, by + (brow_tilt if side < 0 else 0)),
                 (ex + 1, by + (brow_tilt if side > 0 else 0))], brow)


def nose_mouth(cv, cx, y, mouth_w=4, mouth='red1', smile=0, nose_c='skin1'):
    cv.px(cx, y, nose_c)
    cv.px(cx, y + 1, nose_c)
    cv.px(cx + 1, y + 1, darker(C[nose_c]))
    my = y + 4
    x0, x1 = cx - mouth_w // 2, cx + mouth_w // 2 - (1 if mouth_w % 2 == 0 else 0)
    cv.line([(x0, my), (x1, my)], mouth)
    if smile > 0:
        cv.px(x0 - 1, my - 1, mouth)
        cv.px(x1 + 1, my - 1, mouth)
    elif smile < 0:
        cv.px(x0 - 1, my + 1, mouth)
        cv.px(x1 + 1, my + 1, mouth)


def torso(cv, pts, base, **kw):
    return cv.shape('poly', pts, base, dark_depth=2, **kw)


def arms_seams(cv, xl, xr, y0, c):
    cv.line([(xl, y0), (xl - 1, H)], c)
    cv.line([(xr, y0), (xr + 1, H)], c)


# ---------------------------------------------------------------------------

def job(out):
    cv = Canvas(W, H)
    cx = 24
    shirt = 'brown2'
    torso(cv, [(5, 63), (7, 49), (14, 44), (34, 44), (41, 49), (43, 63)], shirt)
    arms_seams(cv, 12, 36, 48, 'brown1')
    # torn open collar
    cv.poly([(19, 44), (29, 44), (24, 52)], 'skin1')
    cv.poly([(20, 44), (28, 44), (24, 50)], 'skin2')
    cv.line([(18, 44), (24, 53)], 'brown3')
    cv.line([(30, 44), (24, 53)], 'brown1')
    # patches with stitches
    cv.shape('rect', [28, 54, 33, 59], 'blue1')
    for x in range(28, 34, 2):
        cv.px(x, 54, 'gold2')
        cv.px(x + 1, 59, 'gold1')
    cv.shape('rect', [8, 57, 12, 61], 'mud1')
    cv.px(8, 57, 'grey4')
    cv.px(12, 61, 'grey3')
    # holes and a frayed shoulder
    cv.px(16, 58, 'ink0')
    cv.px(17, 59, 'ink0')
    cv.px(38, 52, 'ink1')
    cv.px(39, 53, 'skin1')
    for x in (6, 8, 40, 42):
        cv.px(x, 63, 'brown0')
    # suspenders
    cv.line([(15, 45), (15, 63)], 'grey1')
    cv.line([(33, 45), (33, 63)], 'grey1')
    cv.px(15, 56, 'gold2')
    cv.px(33, 56, 'gold2')

    head(cv, cx, 18, 18, 21, jaw=1)
    # stubble on the jaw
    for (x, y) in ((18, 33), (20, 35), (22, 36), (26, 36), (28, 35), (30, 33), (19, 35),
                   (21, 37), (25, 37), (27, 37), (29, 34), (24, 37), (23, 35), (31, 32)):
        cv.px(x, y, 'skin1')
    eyes(cv, cx, 28, brow='brown0', tired=True, brow_tilt=-1)
    nose_mouth(cv, cx, 29, mouth_w=4, mouth='skin0', smile=-1)
    # hair peeking out under the cap
    for x in (14, 15, 33, 34):
        cv.rect(x, 22, x, 26 - (x % 2), 'brown0')
    # the worn cap: a soft crown and a peak that throws a shadow on the brow
    cv.rect(16, 23, 32, 24, 'skin1')
    def capfn(d):
        d.ellipse([14, 11, 34, 33], fill=255)
    m = cv.mask(capfn)
    m.paste(0, (0, 22, W, H))
    cv.paint(m, 'blue1', dark_depth=1)
    cv.line([(24, 12), (24, 21)], 'blue0')           # crown seam
    cv.px(24, 11, 'blue2')
    cv.shape('rect', [17, 15, 21, 18], 'red1', light_depth=0)   # faded patch
    cv.px(17, 15, 'red2')
    cv.poly([(13, 22), (35, 22), (33, 25), (15, 25)], 'blue0')   # the peak
    cv.line([(13, 22), (35, 22)], 'blue2')
    cv.line([(16, 25), (32, 25)], 'ink1')
    cv.outline('ink0')
    cv.save(out + '/images/job.png', 2)


def wife(out):
    cv = Canvas(W, H)
    cx = 24
    # hair falling behind the shoulders
    cv.shape('ellipse', [12, 16, 36, 50], 'brown1', light_depth=0)
    torso(cv, [(6, 63), (8, 50), (15, 45), (33, 45), (40, 50), (42, 63)], 'green2')
    arms_seams(cv, 13, 35, 49, 'green1')
    cv.poly([(19, 45), (29, 45), (24, 50)], 'skin1')
    cv.poly([(20, 45), (28, 45), (24, 49)], 'skin2')
    # apron: bib, straps, pocket, a stain or two from the stove
    cv.line([(18, 45), (19, 52)], 'grey4')
    cv.line([(30, 45), (29, 52)], 'grey4')
    cv.shape('poly', [(18, 52), (30, 52), (32, 63), (16, 63)], 'grey4', light='grey5', dark='grey3')
    cv.line([(20, 57), (28, 57)], 'grey3')
    cv.px(19, 61, 'mud2')
    cv.px(29, 54, 'mud2')
    cv.px(30, 55, 'brown4')
    for x in range(18, 31, 3):
        cv.px(x, 63, 'red2')

    head(cv, cx, 18, 17, 21)
    eyes(cv, cx, 28, brow='brown0', lashes=True, brow_tilt=-1)
    nose_mouth(cv, cx, 30, mouth_w=3, mouth='red2', smile=1)
    cv.px(19, 31, 'dusk1')
    cv.px(29, 31, 'dusk1')
    # hair: middle parting, tied back in a bun
    cv.shape('ellipse', [19, 5, 29, 14], 'brown1')
    cv.px(22, 7, 'brown3')

    def hairfn(d):
        d.ellipse([14, 12, 34, 34], fill=255)
    m = cv.mask(hairfn)
    face = Canvas(W, H).mask(lambda d: d.ellipse([17, 21, 31, 44], fill=255))
    from PIL import ImageChops
    m = ImageChops.subtract(m, face)
    m.paste(0, (0, 30, W, H))
    cv.paint(m, 'brown1', light='brown2', dark='brown0')
    cv.line([(24, 13), (24, 20)], 'brown0')
    cv.line([(20, 14), (22, 13)], 'brown3')
    cv.rect(14, 26, 16, 36, 'brown1')
    cv.rect(32, 26, 34, 36, 'brown0')
    cv.px(19, 13, 'red2')   # hair tie
    cv.outline('ink0')
    cv.save(out + '/images/wife.png', 2)


def richman(out):
    cv = Canvas(W, H)
    cx = 24
    suit = 'night1'
    # a big round belly pushing the jacket out
    torso(cv, [(0, 63), (2, 50), (10, 43), (38, 43), (46, 50), (47, 63)], suit)
    cv.shape('ellipse', [6, 48, 42, 76], suit, dark_depth=2)
    # shirt front and lapels
    cv.poly([(18, 43), (30, 43), (28, 63), (20, 63)], 'grey5')
    cv.line([(28, 44), (27, 63)], 'grey4')
    cv.poly([(14, 43), (19, 43), (22, 56), (19, 63)], 'night2')
    cv.poly([(34, 43), (29, 43), (26, 56), (29, 63)], 'night0')
    cv.rect(23, 47, 24, 63, 'red2')                        # tie
    cv.rect(23, 47, 23, 63, 'red3')
    cv.rect(22, 45, 25, 47, 'red1')
    # gold watch chain over the belly
    cv.line([(10, 56), (14, 59), (19, 60)], 'gold2')
    cv.px(12, 57, 'gold3')
    cv.px(9, 55, 'gold3')
    # flower in the buttonhole
    cv.rect(35, 47, 36, 48, 'red3')
    cv.px(35, 47, 'dusk3')
    arms_seams(cv, 9, 39, 48, 'night0')
    # pinstripes
    for x in (4, 7, 40, 43):
        for y in range(52, 64, 2):
            cv.px(x, y, 'night2')

    head(cv, cx, 18, 22, 22, jaw=2, skin='skin2')
    cv.line([(16, 40), (24, 42), (32, 40)], 'skin1')       # double chin
    cv.px(17, 31, 'red3')
    cv.px(18, 31, 'dusk1')
    cv.px(30, 31, 'red3')
    cv.px(31, 31, 'dusk1')
    eyes(cv, cx, 27, gap=5, brow='grey1', small=True, brow_tilt=1, brow_dy=-2)
    cv.px(18, 28, 'skin1')
    cv.px(30, 28, 'skin1')
    # nose, curly moustache and a smug mouth
    cv.rect(23, 28, 25, 31, 'skin3')
    cv.rect(24, 30, 25, 31, 'red3')
    cv.line([(18, 34), (23, 33)], 'grey1')
    cv.line([(25, 33), (30, 34)], 'grey1')
    cv.px(17, 33, 'grey1')
    cv.px(31, 33, 'grey1')
    cv.line([(21, 36), (27, 36)], 'red1')
    cv.px(28, 35, 'red1')
    # the cigar, glowing, with a thread of smoke
    cv.line([(27, 36), (35, 39)], 'brown2')
    cv.line([(27, 37), (35, 40)], 'brown1')
    cv.px(29, 37, 'gold2')   # band
    cv.px(36, 39, 'red3')
    cv.px(36, 40, 'gold3')
    cv.px(37, 40, 'grey3')
    for (x, y) in ((37, 37), (38, 35), (38, 34), (37, 32), (38, 30), (39, 29), (39, 27), (40, 26)):
        cv.px(x, y, 'grey4' if y > 31 else 'grey3')
    # top hat
    cv.shape('rect', [15, 1, 33, 18], 'ink1', light='grey1', dark='ink0')
    cv.rect(15, 14, 33, 16, 'red1')
    cv.rect(15, 14, 33, 14, 'red2')
    cv.rect(17, 3, 17, 12, 'grey0')
    cv.shape('rect', [10, 17, 38, 20], 'ink1', light='grey1', dark='ink0')
    cv.rect(13, 21, 14, 25, 'grey3')   # greying sideburns
    cv.rect(34, 21, 35, 25, 'grey2')
    cv.outline('ink0')
    cv.save(out + '/images/richman.png', 2)


def officeboy(out):
    cv = Canvas(W, H)
    cx = 24
    torso(cv, [(8, 63), (10, 51), (16, 46), (32, 46), (38, 51), (40, 63)], 'grey4',
          light='grey5', dark='grey3')
    arms_seams(cv, 14, 34, 50, 'grey3')
    # collar, tie, pocket with pens and a name badge
    cv.poly([(18, 45), (24, 49), (21, 51)], 'grey5')
    cv.poly([(30, 45), (24, 49), (27, 51)], 'grey5')
    cv.line([(21, 51), (24, 49), (27, 51)], 'grey3')
    cv.rect(23, 49, 25, 50, 'blue1')
    cv.poly([(23, 51), (25, 51), (26, 61), (24, 63), (22, 61)], 'blue2')
    cv.line([(23, 51), (22, 61)], 'blue3')
    cv.line([(23, 55), (25, 54)], 'blue1')
    cv.rect(28, 54, 32, 57, 'grey3')
    cv.rect(29, 52, 29, 54, 'blue1')
    cv.rect(31, 52, 31, 54, 'red2')
    cv.shape('rect', [15, 54, 19, 57], 'gold2', light_depth=0)
    cv.line([(16, 55), (18, 55)], 'ink1')

    head(cv, cx, 21, 16, 20)
    eyes(cv, cx, 30, gap=4, brow='brown1', brow_tilt=0)
    nose_mouth(cv, cx, 32, mouth_w=4, mouth='red1', smile=1)
    cv.px(19, 33, 'skin1')
    cv.px(29, 33, 'skin1')
    cv.px(20, 32, 'skin1')
    # round glasses
    for ex in (20, 28):
        cv.line([(ex - 2, 29), (ex + 1, 29)], 'grey1')
        cv.line([(ex - 2, 32), (ex + 1, 32)], 'grey1')
        cv.line([(ex - 2, 29), (ex - 2, 32)], 'grey1')
        cv.line([(ex + 1, 29), (ex + 1, 32)], 'grey1')
    cv.line([(22, 30), (25, 30)], 'grey1')
    cv.px(19, 30, 'grey5')
    cv.px(27, 30, 'grey5')
    # neat side-parted hair with a comb line
    def hairfn(d):
        d.ellipse([15, 16, 33, 32], fill=255)
    m = cv.mask(hairfn)
    m.paste(0, (0, 27, W, H))
    cv.paint(m, 'brown2', light='brown3', dark='brown1')
    cv.poly([(27, 18), (34, 22), (34, 27), (31, 27), (29, 22)], 'brown2')
    cv.line([(20, 18), (19, 24)], 'brown1')
    cv.line([(21, 19), (28, 19)], 'brown4')
    cv.rect(15, 24, 16, 28, 'brown1')
    cv.outline('ink0')
    cv.save(out + '/images/officeboy.png', 2)


def build(out):
    job(out)
    wife(out)
    richman(out)
    officeboy(out)
