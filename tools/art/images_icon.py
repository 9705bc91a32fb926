"""The game's icon: the red block tower on the garbage mountain, as the title screen shows it.

One 32 x 32 picture, drawn once and upscaled by whole numbers to the sizes the desktop asks
for, so the pixels stay as hard at 256 as at 64. At 64 every native pixel is two screen pixels:
the tower's blocks are three native pixels wide and read as bricks even there.
"""

import random

from PIL import ImageChops

import garbage
import scenery
from images_title import small_block
from palette import C
from pixel import Canvas, rim

SIZE = 32
SCALES = (2, 4, 8)

# The tower's columns: the title screen's silhouette (4, 6, 3, 5, 2) at two thirds of its height,
# so it fits under the top edge and keeps its ragged, unfinished look.
HEIGHTS = [3, 4, 2, 3, 1]
BLOCK = 3


def badge_mask(cv):
    """A square with its corners cut off in steps, the shape of the whole icon."""
    cut = [3, 2, 1]   # pixels missing from each corner on the outermost rows

    def fn(d):
        d.rectangle([0, 0, SIZE - 1, SIZE - 1], fill=255)
        for row, n in enumerate(cut):
            for y in (row, SIZE - 1 - row):
                d.rectangle([0, y, n - 1, y], fill=0)
                d.rectangle([SIZE - n, y, SIZE - 1, y], fill=0)
    return cv.mask(fn)


def tower(cv, cx, base_y):
    """The tower of the cover in miniature: a concrete footing, the blocks, a ladder at its
    left side and a crane pole at its right."""
    n = len(HEIGHTS)
    x0 = cx - (n * BLOCK) // 2
    x1 = x0 + n * BLOCK - 1
    cv.rect(x0 - 1, base_y, x1 + 1, base_y + 1, 'grey3')
    cv.rect(x0 - 1, base_y, x1 + 1, base_y, 'grey4')
    cv.rect(x0 - 1, base_y + 1, x1 + 1, base_y + 1, 'grey1')
    for i, hgt in enumerate(HEIGHTS):
        for j in range(hgt):
            small_block(cv, x0 + i * BLOCK, base_y - (j + 1) * BLOCK, BLOCK)
    top = base_y - max(HEIGHTS) * BLOCK
    # the ladder: one pole with rungs sticking out, lit on the side facing the light
    lx = x0 - 2
    cv.rect(lx, top + 3, lx, base_y - 1, 'brown3')
    for y in range(top + 4, base_y, 2):
        cv.px(lx - 1, y, 'brown2')
    # the crane: a pole beside the short last column and its gold jib over the tower
    rx = x1 + 2
    jib = top + 2
    cv.rect(rx, jib, rx, base_y - 1, 'grey2')
    cv.rect(rx - 5, jib, rx + 2, jib, 'gold2')
    cv.px(rx + 2, jib + 1, 'grey1')   # counterweight
    cv.rect(rx - 4, jib + 1, rx - 4, jib + 2, 'grey1')   # hook line


def icon():
    rng = random.Random(3232)
    cv = Canvas(SIZE, SIZE, 'night0')
    # the dusk sky of the title screen squeezed into the top: violet above, warm at the horizon
    scenery.sky(cv, 0, 24, ['night0', 'night1', 'night2', 'night3', 'dusk0', 'dusk1', 'dusk2'])
    for (x, y, c) in ((4, 3, 'grey5'), (26, 5, 'grey4'), (21, 2, 'dusk3'), (7, 9, 'grey4')):
        cv.px(x, y, c)

    # the mountain: a heap levelled on top where the tower stands, its lumpy slopes falling
    # gently to the edges
    ground = 20
    level = 8   # half the width of the level top
    lumps = garbage.profile(SIZE, rng, 0, [], rough=0.8, octaves=2)
    top = []
    for x in range(SIZE):
        out = abs(x - SIZE // 2) - level
        top.append(ground + 1 + (int(out * 0.6) + lumps[x] if out > 0 else 0))
    layer = garbage.pile(SIZE, SIZE, top, rng, density=1.6, s=0.55, min_s=0.4)
    peak = SIZE // 2
    # the slopes get the cover's rims, warm on the sunny left and cool on the right; the level top
    # gets none, since a lit rim there would melt into the warm sky behind it
    garbage.rim_light(layer, [C['brown3']], side_fn=lambda x: 1.0 if x < peak - level else 0.0)
    garbage.rim_light(layer, [C['night3']], side_fn=lambda x: 1.0 if x > peak + level else 0.0)
    # deeper is darker, and the side away from the sun darker still
    layer.darken_where(lambda x, y: 0.2 + max(0.0, (y - top[x]) / 10.0) +
                       (0.5 if x > peak + 1 else 0.0))
    cv.blit(layer, 0, 0)

    tower(cv, SIZE // 2, ground)

    # cut the badge out and ring it with the outline every sprite of the game has
    shape = badge_mask(cv)
    cut = Canvas(SIZE, SIZE)
    cut.im.paste(cv.im, (0, 0), shape)
    ring = rim(shape, 1, 0)
    for dx, dy in ((-1, 0), (0, 1), (0, -1)):
        ring = ImageChops.lighter(ring, rim(shape, dx, dy))
    cut.fill_mask(ring, 'ink0')
    return cut


def build(out):
    cv = icon()
    for k in SCALES:
        cv.save('%s/images/icon_%d.png' % (out, SIZE * k), k)
