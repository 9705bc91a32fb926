"""The field's ground tiles, the portal, the edge arrow, the health bar and the bag button.

tile.png is a row of six 16x16 frames: frame k holds tile kind k, frame 1 is the plain ground
of packed earth that lies under every tile, frame 0 is never shown. Kinds 2 to 5 carry patches
of dark sludge and sunken rubbish round the corners of the tile named by the kind; the game
turns them by quarter turns and draws each tile as one opaque picture, so they are drawn on
their own plain ground and lit evenly (a dark brink and a pale lip all round, no light from one
side).
Every patch crosses a tile border at the middle of the edge and at right angles to it, so
turned copies join without a seam. The plain ground is never turned and repeats in a grid, so
it is kept quiet.
"""

import math
import random

from PIL import Image

from palette import C
from pixel import Canvas

TILE = 16
HALF = TILE // 2

# Corners carrying the sludge for each tile kind when it is not turned, as (x, y) of the corner:
# kind 2 the bottom-right one, kind 3 the two on top, kind 4 all, kind 5 all but the top left.
TL, TR, BL, BR = (0, 0), (1, 0), (0, 1), (1, 1)
KIND_CORNERS = {1: (), 2: (BR,), 3: (TL, TR), 4: (TL, TR, BL, BR), 5: (TR, BL, BR)}

# Open half-edges (ports) of each kind, numbered clockwise from the right half of the top edge:
# the sludge must touch exactly these, as the map generator expects.
KIND_PORTS = {1: (), 2: (2, 3), 3: (0, 1, 6, 7), 4: (0, 1, 2, 3, 4, 5, 6, 7),
              5: (0, 1, 2, 3, 4, 5)}


def _wobble(t, rng_phase, amp):
    """A gentle bend along a boundary that dies away at both ends (t from 0 to 1), so the patch
    still meets the tile border at right angles in the middle of the edge."""
    fade = math.sin(math.pi * t) ** 2
    return amp * fade * (math.sin(2 * math.pi * t * 1.5 + rng_phase) * 0.7 +
                         math.sin(2 * math.pi * t * 2.5 + rng_phase * 1.7) * 0.3)


def patch_mask(kind, seed):
    """Which pixels of a frame carry the sludge: a set of (x, y)."""
    corners = KIND_CORNERS[kind]
    rng = random.Random(seed)
    ph = rng.uniform(0, 2 * math.pi)
    inside = set()
    for y in range(TILE):
        for x in range(TILE):
            px, py = x + 0.5, y + 0.5
            if len(corners) == 4:
                on = True
            elif len(corners) == 1:
                # a quarter disc around the one corner, radius half a tile
                cx, cy = corners[0][0] * TILE, corners[0][1] * TILE
                d = math.hypot(px - cx, py - cy)
                t = math.atan2(abs(py - cy), abs(px - cx)) / (math.pi / 2)
                on = d < HALF + _wobble(t, ph, 1.4)
            elif len(corners) == 2:
                # the half of the tile next to the two corners (both on top at rotation 0)
                on = py < HALF + _wobble(px / TILE, ph, 1.2)
            else:
                # everything but a quarter disc around the one corner without sludge
                (cx, cy), = [(a * TILE, b * TILE) for a, b in (TL, TR, BL, BR)
                             if (a, b) not in corners]
                d = math.hypot(px - cx, py - cy)
                t = math.atan2(abs(py - cy), abs(px - cx)) / (math.pi / 2)
                on = d >= HALF - _wobble(t, ph, 1.4)
            if on:
                inside.add((x, y))
    return inside


def _neighbours(x, y):
    """The four side neighbours, clamped to the frame: beyond the border the patch goes on the
    same way, since the tile next to it carries the same half-edges."""
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        yield min(TILE - 1, max(0, x + dx)), min(TILE - 1, max(0, y + dy))


def _brink(inside):
    """Pixels of the patch next to a pixel outside it."""
    return {p for p in inside if any(n not in inside for n in _neighbours(*p))}


def _open_ports(inside):
    """The half-edges of the frame the patch touches, numbered like KIND_PORTS."""
    last = TILE - 1
    halves = {0: [(x, 0) for x in range(HALF, TILE)], 1: [(last, y) for y in range(HALF)],
              2: [(last, y) for y in range(HALF, TILE)], 3: [(x, last) for x in range(HALF, TILE)],
              4: [(x, last) for x in range(HALF)], 5: [(0, y) for y in range(HALF, TILE)],
              6: [(0, y) for y in range(HALF)], 7: [(x, 0) for x in range(HALF)]}
    return tuple(p for p, pts in halves.items() if any(q in inside for q in pts))


def plain_ground(cv, x0):
    """Frame 1: bare packed earth between the patches of sludge. It repeats in a grid and is
    never turned, so it stays quiet: a few crumbs of grit and nothing that makes a pattern."""
    px = cv.im.load()
    for y in range(TILE):
        for x in range(TILE):
            px[x0 + x, y] = C['brown1'] + (255,)
    for x, y, c in ((2, 3, 'brown0'), (11, 1, 'mud0'), (6, 10, 'brown0'), (13, 12, 'mud0'),
                    (9, 6, 'brown0')):
        px[x0 + x, y] = C[c] + (255,)


# Bits of rubbish sunk in the sludge: a pixel or two each, drawn flat and dark (the frames turn,
# so nothing may be lit from one side, and nothing may outshine the things to pick up).
BITS = [
    (['ab'], ('grey1', 'grey0')),
    (['a'], ('teal0',)),
    (['a'], ('red0',)),
    (['ab'], ('brown2', 'brown1')),
    (['a'], ('grey1',)),
    (['a'], ('mud2',)),
]


def sludge(cv, x0, kind):
    """Frames 2 to 5: a sunken patch of dark sludge on the plain ground, lit evenly: a dark brink
    all round and a pale lip of dried earth just outside it."""
    inside = patch_mask(kind, 50 + kind)
    # the map generator joins tiles by these half-edges, so the picture must match them exactly
    ports = _open_ports(inside)
    assert ports == KIND_PORTS[kind], \
        'tile kind %d touches half-edges %s instead of %s' % (kind, ports, KIND_PORTS[kind])
    rim = _brink(inside)
    lip = {(x, y) for y in range(TILE) for x in range(TILE)
           if (x, y) not in inside and any(n in inside for n in _neighbours(x, y))}
    px = cv.im.load()
    grain = random.Random(600 + kind)
    for (x, y) in sorted(lip):
        px[x0 + x, y] = C['brown2'] + (255,)
    for (x, y) in sorted(inside):
        c = 'mud0' if grain.random() < 0.2 else 'brown0'
        if (x, y) in rim:
            c = 'ink1'
        px[x0 + x, y] = C[c] + (255,)
    rng = random.Random(700 + kind)
    core = inside - rim
    tries = 0
    placed = 0
    want = len(core) // 32
    while placed < want and tries < 400:
        tries += 1
        shape, cols = rng.choice(BITS)
        if rng.random() < 0.5:
            shape = [''.join(r[i] for r in shape) for i in range(len(shape[0]))]
        bx, by = rng.randrange(1, TILE - 1), rng.randrange(1, TILE - 1)
        pts = [(bx + dx, by + dy, ch) for dy, row in enumerate(shape) for dx, ch in enumerate(row)]
        if not all((x, y) in core and 0 < x < TILE - 1 and 0 < y < TILE - 1 for x, y, _ in pts):
            continue
        for x, y, ch in pts:
            px[x0 + x, y] = C[cols[min(len(cols) - 1, 'ab'.index(ch))]] + (255,)
        placed += 1


def tiles(out):
    cv = Canvas(TILE * 6, TILE)
    plain_ground(cv, 0)          # frame 0 is never shown; it holds the plain ground too
    plain_ground(cv, TILE)
    for kind in (2, 3, 4, 5):
        # each tile is drawn as one opaque picture: the sludge lies on its own ground
        plain_ground(cv, TILE * kind)
        sludge(cv, TILE * kind, kind)
    cv.save(out + '/images/tile.png', 1)


# --- the portal -------------------------------------------------------------------------------

P = 32
PORTAL_FRAMES = 8


def portal_frame(i):
    """A swirling hole standing on end: the game lays it on its side, turning it a quarter turn
    to the left, so the light in the picture comes from the top right."""
    cv = Canvas(P, P)
    cx, cy = 15.5, 15.5
    a, b = 7.5, 13.0                   # the half width and half height of the mouth
    px = cv.im.load()
    turn = 2 * math.pi * i / PORTAL_FRAMES
    for y in range(P):
        for x in range(P):
            u, v = (x + 0.5 - cx) / a, (y + 0.5 - cy) / b
            r = math.hypot(u, v)
            if r > 1.0:
                continue
            ang = math.atan2(v, u)
            # two spiral arms winding in towards the middle, turning a whole arm's width
            # over the eight frames so the loop is seamless
            arm = math.sin(2 * ang + 7.0 * r - 2 * turn)
            if r < 0.22:
                c = 'grey5'
            elif r < 0.4:
                c = 'teal3' if arm > -0.6 else 'blue4'
            elif r < 0.65:
                c = 'teal2' if arm > 0.1 else ('blue3' if arm > -0.5 else 'blue2')
            elif r < 0.85:
                c = 'blue2' if arm > 0.3 else ('night2' if arm > -0.4 else 'blue1')
            else:
                c = 'night1' if arm > 0 else 'night0'
            px[x, y] = C[c] + (255,)
    # the brink: dark rock on the shadow side, lit on the top right
    for y in range(P):
        for x in range(P):
            u, v = (x + 0.5 - cx) / a, (y + 0.5 - cy) / b
            uo, vo = (x + 0.5 - cx) / (a + 1.7), (y + 0.5 - cy) / (b + 1.7)
            if math.hypot(u, v) > 1.0 and math.hypot(uo, vo) <= 1.0:
                lit = u - v * 0.8
                c = 'grey3' if lit > 0.8 else ('grey2' if lit > -0.5 else 'grey1')
                px[x, y] = C[c] + (255,)
    # sparks drifting round the brink, one step further each frame
    for k in range(4):
        t = 2 * math.pi * (k / 4 + i / PORTAL_FRAMES / 4)
        sx, sy = cx + (a + 1.5) * math.cos(t), cy + (b + 1.5) * math.sin(t)
        cv.px(int(sx), int(sy), 'teal3')
    cv.outline('ink0')
    return cv


def portal(out):
    sheet = Canvas(P * PORTAL_FRAMES, P)
    for i in range(PORTAL_FRAMES):
        sheet.blit(portal_frame(i), i * P, 0)
    sheet.save(out + '/images/portal.png', 2)
    # the tutorial shows it as it lies in the field, a quarter turn to the left
    pic = portal_frame(0)
    pic.im = pic.im.transpose(Image.Transpose.ROTATE_90)
    pic.trimmed().save(out + '/images/portal_image.png', 2)


# --- the edge arrow ---------------------------------------------------------------------------

def arrow(out):
    """A gold navigation arrowhead pointing up, a round window in its middle: the arrow at the
    edge of the view. The game puts a small picture of what it points at (a block, the portal)
    in the window, at 0.375 of the arrow's size, and turns the whole arrow to face its target."""
    A = 32
    cv = Canvas(A, A)
    cx, cy = 15.5, 15.5
    head = [(cx - 0.5, 1), (cx + 0.5, 1), (30, 29), (cx + 0.5, 23), (cx - 0.5, 23), (1, 29)]
    shape = cv.mask(lambda d: (d.polygon(head, fill=255),
                               d.ellipse([cx - 9, cy - 9, cx + 9, cy + 9], fill=255)))
    cv.paint(shape, 'gold2', light='gold3', dark='gold1', dark_depth=2)
    # a bright edge down the left flank of the head, the right flank in shade
    cv.line([(cx - 1, 2), (3, 27)], 'gold3')
    cv.line([(cx + 1, 2), (28, 27)], 'gold1')
    # the window: a pale disc set into the arrow, centred on the middle of the frame (16, 16)
    window = cv.mask(lambda d: None)
    wp = window.load()
    for y in range(A):
        for x in range(A):
            d = math.hypot(x + 0.5 - A / 2, y + 0.5 - A / 2)
            if d < 7.9:
                cv.px(x, y, 'gold0')
            if d < 6.9:
                wp[x, y] = 255
    cv.paint(window, 'grey4', light='grey5', dark='grey3')
    cv.outline('ink0')
    cv.save(out + '/images/arrow.png', 2)


# --- the health bar -----------------------------------------------------------------------------

# The game lays health_bar.png over health_background.png at the same width and shows the bar
# from 30/256 to 250/256 of that width, as far as the player's health reaches. Drawn 128 wide at
# 2x, that is from pixel 15 to pixel 124 of the drawing: the trough of the background and the
# fill of the bar span exactly those columns.
HB_W, HB_H = 128, 16
FILL_X0, FILL_X1 = 15, 124
FILL_Y0, FILL_Y1 = 5, 11


def heart(cv, x, y):
    """A 13x12 heart with a lit top left."""
    rows = [
        '.kkk...kkk...',
        'kRRRk.kRRRk..',
        'kRHHRkRRRRRk.',
        'kRHRRRRRRRDk.',
        'kRRRRRRRRRDk.',
        '.kRRRRRRRDk..',
        '..kRRRRRDk...',
        '...kRRRDk....',
        '....kRDk.....',
        '.....kk......',
    ]
    cols = {'k': 'ink0', 'R': 'red2', 'H': 'red3', 'D': 'red1'}
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != '.':
                cv.px(x + dx, y + dy, cols[ch])


def health(out):
    bg = Canvas(HB_W, HB_H)
    # the frame: a dark plate with rounded ends, the heart badge on its left end
    plate = bg.mask(lambda d: d.rounded_rectangle([9, 2, HB_W - 1, HB_H - 3], radius=4, fill=255))
    bg.paint(plate, 'grey1', light='grey2', dark='grey0', dark_depth=1)
    bg.rect(FILL_X0 - 1, FILL_Y0 - 1, FILL_X1 + 1, FILL_Y1 + 1, 'ink1')
    bg.rect(FILL_X0, FILL_Y0, FILL_X1, FILL_Y1, 'night0')
    bg.rect(FILL_X0, FILL_Y0, FILL_X1, FILL_Y0, 'ink1')          # the trough's inner shadow
    for x in range(FILL_X0 + 10, FILL_X1, 11):                    # tick marks every tenth
        bg.px(x, FILL_Y1, 'night1')
    disc = bg.mask(lambda d: d.ellipse([0, 0, 15, 15], fill=255))
    bg.paint(disc, 'grey2', light='grey3', dark='grey0', dark_depth=1)
    bg.outline('ink0')
    heart(bg, 2, 3)
    bg.save(out + '/images/health_background.png', 2)

    bar = Canvas(HB_W, HB_H)
    bar.rect(FILL_X0, FILL_Y0, FILL_X1, FILL_Y1, 'red2')
    bar.rect(FILL_X0, FILL_Y0, FILL_X1, FILL_Y0, 'red3')
    bar.rect(FILL_X0, FILL_Y0 + 1, FILL_X1, FILL_Y0 + 1, 'dusk0')
    bar.rect(FILL_X0, FILL_Y1 - 1, FILL_X1, FILL_Y1, 'red1')
    for x in range(FILL_X0 + 3, FILL_X1, 7):                     # a glint running along it
        bar.px(x, FILL_Y0, 'dusk2')
    bar.save(out + '/images/health_bar.png', 2)


def briefcase(out):
    """The bag button beside the health bar: a battered leather case with brass clasps."""
    cv = Canvas(32, 32)
    # the handle, a loop of leather on top
    cv.shape('rect', [11, 3, 20, 9], 'brown1', light='brown2', dark='brown0')
    cv.clear_rect(13, 5, 18, 9)
    cv.shape('rect', [2, 8, 29, 28], 'brown2', light='brown3', dark='brown1', dark_depth=2)
    # the lid's seam, stitching, a scuff and two clasps
    cv.line([(3, 15), (28, 15)], 'brown1')
    cv.line([(3, 16), (28, 16)], 'brown3')
    for x in range(4, 28, 3):
        cv.px(x, 10, 'brown4')
        cv.px(x, 26, 'brown1')
    for x in (7, 22):
        cv.shape('rect', [x, 13, x + 3, 17], 'gold2', light='gold3', dark='gold1')
    cv.px(14, 21, 'brown3')
    cv.px(15, 22, 'brown4')
    cv.outline('ink0')
    cv.save(out + '/images/briefcase.png', 2)


def build(out):
    tiles(out)
    portal(out)
    arrow(out)
    health(out)
    briefcase(out)
