"""The four kinds of sellable trash lying in the field: wood, bag, bottle and can.

Each is one 32x32 picture saved as it is drawn: the field stretches it over a piece of 48 to
96 pixels and turns it any way, the bag dialog shows it in a slot. Everything reads from its
outline first, so a player knows a bottle from a can at a glance.
"""

import math

from pixel import Canvas


def wood(out):
    """A broken, mouldy plank lying corner to corner, two bent nails in it."""
    cv = Canvas(32, 32)
    plank = [(3, 22), (22, 3), (29, 10), (10, 29)]
    cv.shape('poly', plank, 'brown3', light='brown4', dark='brown1', dark_depth=2)
    # the splintered end at the bottom left
    cv.poly([(3, 22), (7, 25), (5, 27), (8, 28), (10, 29), (2, 29), (1, 24)], 'brown2')
    cv.clear_rect(1, 28, 3, 29)
    cv.px(6, 27, 'brown4')
    # grain running along it
    for k in range(3):
        x0, y0 = 8 + k * 3, 21 + k * 2
        cv.line([(x0, y0), (x0 + 12, y0 - 12)], 'brown2')
    cv.line([(14, 20), (20, 14)], 'brown4')
    # mould: grey-green blotches, darker at their hearts
    for (x, y, r) in ((19, 10, 2), (12, 19, 2), (23, 14, 1), (16, 22, 1)):
        cv.ellipse(x - r, y - r, x + r, y + r, 'green2')
        cv.px(x, y, 'green1')
        cv.px(x - r, y - r + 1, 'green3')
    cv.px(9, 15, 'mud2')
    cv.px(25, 9, 'green3')
    # nails: heads lit on top, the bent shank throwing a dark line
    for (x, y) in ((21, 7), (9, 21)):
        cv.rect(x, y, x + 1, y + 1, 'grey3')
        cv.px(x, y, 'grey5')
        cv.line([(x + 2, y), (x + 4, y - 2)], 'grey2')
    cv.outline('ink0')
    cv.save(out + '/images/wood.png', 1)


def bag(out):
    """A bulging black bin bag tied at the neck, lit from the top left, a can poking out."""
    cv = Canvas(32, 32)
    body = cv.mask(lambda d: (d.ellipse([3, 9, 29, 31], fill=255),
                              d.polygon([(11, 12), (14, 6), (18, 6), (21, 12)], fill=255)))
    cv.paint(body, 'grey1', light='grey2', dark='ink1', dark_depth=2)
    # folds and the stretched plastic shining where the light hits it
    cv.line([(9, 14), (13, 22)], 'grey0')
    cv.line([(21, 13), (19, 24)], 'grey0')
    cv.line([(15, 24), (17, 29)], 'grey0')
    cv.ellipse(7, 13, 10, 16, 'grey3')
    cv.px(8, 14, 'grey5')
    cv.px(22, 16, 'grey2')
    # the knot and its two ears
    cv.shape('rect', [14, 4, 17, 7], 'grey1', light='grey2', dark='grey0')
    cv.shape('poly', [(14, 4), (10, 0), (9, 2), (13, 6)], 'grey1', light='grey3', dark='grey0')
    cv.shape('poly', [(17, 4), (22, 1), (23, 3), (18, 6)], 'grey1', light='grey2', dark='grey0')
    # a tear with crumpled paper showing
    cv.poly([(19, 20), (24, 18), (25, 23), (20, 24)], 'ink0')
    cv.rect(20, 20, 23, 22, 'grey4')
    cv.px(20, 20, 'grey5')
    cv.px(22, 22, 'grey3')
    cv.outline('ink0')
    cv.save(out + '/images/bag.png', 1)


def bottle(out):
    """A brown beer bottle lying corner to corner, neck up to the right, label half torn off."""
    cv = Canvas(32, 32)
    # the body and the shoulders as one shape, then the neck and the cap
    body = [(3, 24), (16, 11), (21, 16), (8, 29)]
    cv.shape('poly', body, 'brown3', light='gold1', dark='brown1', dark_depth=2)
    cv.ellipse(2, 23, 8, 29, 'brown2')
    cv.shape('poly', [(16, 11), (20, 9), (23, 12), (21, 16)], 'brown3', light='gold1',
             dark='brown1')
    cv.shape('poly', [(19, 9), (25, 3), (28, 6), (22, 12)], 'brown3', light='gold1', dark='brown1')
    cv.shape('poly', [(25, 2), (27, 0), (31, 4), (29, 6)], 'gold2', light='gold3', dark='gold0')
    # the label, cream with a red band
    cv.poly([(7, 20), (11, 16), (16, 21), (12, 25)], 'grey4')
    cv.line([(9, 21), (13, 17)], 'red2')
    cv.line([(10, 22), (14, 18)], 'red1')
    cv.line([(12, 25), (16, 21)], 'grey3')
    cv.px(12, 24, 'brown3')                                 # a torn corner
    # glass glints down the lit side
    cv.line([(6, 22), (15, 13)], 'gold2')
    cv.line([(20, 9), (24, 5)], 'gold2')
    cv.px(5, 23, 'dusk3')
    cv.outline('ink0')
    cv.save(out + '/images/bottle.png', 1)


def can(out):
    """A red soda can standing up, a white swoosh on it, a dent in its side."""
    cv = Canvas(32, 32)
    x0, x1 = 8, 23
    cv.shape('rect', [x0, 6, x1, 27], 'red2', light='red3', dark='red1', dark_depth=2)
    # rounded top and bottom rims in metal
    cv.shape('ellipse', [x0, 2, x1, 9], 'grey3', light='grey4', dark='grey2')
    cv.ellipse(x0 + 2, 4, x1 - 2, 7, 'grey2')
    cv.rect(x0 + 6, 4, x0 + 9, 5, 'grey4')                 # the ring pull
    cv.px(x0 + 8, 5, 'grey1')
    cv.shape('ellipse', [x0, 24, x1, 30], 'grey2', light='grey3', dark='grey1')
    cv.rect(x0 + 1, 24, x1 - 1, 26, 'red1')
    cv.rect(x0 + 1, 23, x1 - 1, 23, 'red2')
    # the swoosh, lit side and shade side of the cylinder
    for x in range(x0 + 1, x1):
        y = 16 + round(3 * math.sin((x - x0) / (x1 - x0) * 2 * math.pi))
        cv.px(x, y, 'grey5')
        cv.px(x, y + 1, 'grey4')
    cv.rect(x0 + 2, 9, x0 + 3, 22, 'red3')
    cv.px(x0 + 2, 11, 'grey5')
    cv.rect(x1 - 2, 9, x1 - 1, 23, 'red1')
    # a dent
    cv.px(x1 - 4, 20, 'red0')
    cv.px(x1 - 5, 21, 'red1')
    cv.px(x1 - 3, 21, 'red3')
    cv.outline('ink0')
    cv.save(out + '/images/can.png', 1)


def build(out):
    wood(out)
    bag(out)
    bottle(out)
    can(out)
