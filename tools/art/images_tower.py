"""The tower screen's ground tile and the two pictures of the tower tutorial."""

import random

import scenery
from palette import C, darker, nearest
from pixel import Canvas, bayer

# One tower cell in the tutorial pictures: a small version of block.png, the brick cube of the
# tower grid, lit from the top left. T top face, H lit edges, L left face, R right face, M mortar,
# k outline; dots stay transparent, so stacked cubes show the sky in their corners as the grid of
# the tower screen does.
CELL = 12
CUBE = [
    '....kkkk....',
    '..kkHTTTkk..',
    'kkHTTMTTTTkk',
    'kHTTTTTMTTRk',
    'kLHTTTTTTRRk',
    'kLLHHTTRRRRk',
    'kLLLLHRRRRRk',
    'kLMLLLRRMRRk',
    'kLLLMLRMRRRk',
    'kkLLLLRRRRkk',
    '..kkLLRRkk..',
    '....kkkk....',
]

# A placed brick, and the green and red tints the screen lays over the cells of a dragged block:
# the tint replaces the brick's colour but keeps its shading.
PLACED = {'T': 'red3', 'H': 'dusk2', 'L': 'red2', 'R': 'red1', 'M': 'red1', 'k': 'ink0'}
VALID = {'T': 'green4', 'H': 'green4', 'L': 'green3', 'R': 'green2', 'M': 'green2',
         'k': 'green1'}
INVALID = {'T': 'red3', 'H': 'red3', 'L': 'red2', 'R': 'red1', 'M': 'red1', 'k': 'red0'}


# How strongly the tints show in the pictures: a little more than on the screen, where the
# moving cells catch the eye anyway.
TINT = 0.7


def cube(cv, x, y, look=PLACED, opacity=1.0, rim=None):
    """One cell with its top-left corner at (x, y). Below full opacity each pixel becomes the
    palette colour nearest to the cell's colour laid over what is already there. A rim colour
    draws the outline solid in that colour, so a tinted cell stands out from the bricks."""
    for dy, row in enumerate(CUBE):
        for dx, ch in enumerate(row):
            if ch == '.' or not (0 <= x + dx < cv.w and 0 <= y + dy < cv.h):
                continue
            c = C[look[ch]]
            if ch == 'k' and rim:
                c = C[rim]
            elif opacity < 1.0:
                under = cv.get(x + dx, y + dy)
                c = nearest(tuple(opacity * a + (1 - opacity) * b for a, b in zip(c, under)))
            cv.px(x + dx, y + dy, c)


# --- the ground ---------------------------------------------------------------

def paint_soil(cv, x0, y0, w, h, rng, wrap):
    """Packed earth of the garbage mountain in the box (x0, y0, w, h): a lit crust on top, strata
    darkening with depth, stones and bits of buried trash. With wrap, whatever crosses the right
    edge comes back on the left, so copies of the box tile side by side without a seam."""
    px = cv.im.load()

    def put(x, y, c):
        if wrap:
            x = x0 + (x - x0) % w
        if x0 <= x < x0 + w and y0 <= y < y0 + h:
            px[x, y] = C[c] + (255,) if isinstance(c, str) else tuple(c) + (255,)

    # earth: a warm band under the crust, darker with depth through short dithered steps
    for y in range(h):
        t = y / max(1, h - 1)
        for x in range(w):
            if t < 0.35:
                c = 'brown2' if (0.35 - t) * 3.5 > bayer(x, y) else 'brown1'
            elif t < 0.7:
                c = 'brown1'
            else:
                c = 'brown0' if (t - 0.7) * 5 > bayer(x, y) else 'brown1'
            put(x0 + x, y0 + y, c)
    # strata: long wavy seams of lighter and darker earth
    for k in range(max(1, h // 12)):
        sy = int(h * (0.35 + 0.25 * k)) + rng.randint(-2, 2)
        if sy >= h - 1:
            break
        phase = rng.randrange(w)
        for x in range(w):
            wave = 1 if ((x + phase) // max(3, w // 6)) % 2 else 0
            put(x0 + x, y0 + sy + wave, 'brown0')
            if (x + phase) % 7 < 3:
                put(x0 + x, y0 + sy + wave - 1, 'brown2')
    # stones: small pebbles, lit on top, dark underneath
    pebbles = [['.ll.', 'lbbd', '.dd.'], ['lb', 'bd'], ['.lll.', 'lbbbd', 'bbbdd', '.ddd.']]
    for _ in range(max(2, w * h // 200)):
        shape = rng.choice(pebbles if h >= 16 else pebbles[1:2])
        sx, sy = x0 + rng.randrange(w), y0 + rng.randint(3, max(3, h - len(shape)))
        base = rng.choice(('grey1', 'grey2', 'mud1'))
        ramp = {'l': 'grey3' if base != 'mud1' else 'mud2', 'b': base, 'd': darker(C[base])}
        for dy, row in enumerate(shape):
            for dx, ch in enumerate(row):
                if ch != '.':
                    put(sx + dx, sy + dy, ramp[ch])
    # buried trash: a bottle cap, glass, paper, a rusty nail, roots
    if h >= 16:
        bits = ['cap', 'glass', 'paper', 'nail', 'root', 'root', 'glass']
        for kind in bits:
            bx, by = x0 + rng.randrange(w), y0 + rng.randint(6, h - 4)
            if kind == 'cap':
                for dx in range(3):
                    put(bx + dx, by, 'red2')
                put(bx, by, 'red3')
                put(bx + 1, by + 1, 'red1')
            elif kind == 'glass':
                put(bx, by, 'teal3')
                put(bx + 1, by, 'teal2')
                put(bx + 1, by + 1, 'teal1')
            elif kind == 'paper':
                for dx in range(3):
                    put(bx + dx, by, 'grey4')
                    put(bx + dx, by + 1, 'grey3')
            elif kind == 'nail':
                for d in range(4):
                    put(bx + d, by + d // 2, 'mud1' if d else 'grey3')
            else:
                x, y = bx, by
                for _ in range(rng.randint(4, 7)):
                    put(x, y, 'brown2')
                    x += rng.choice((-1, 0, 1))
                    y += 1
    # the crust the tower stands on: lit top row, a darker lip under it
    crust = 'mud2'
    for x in range(w):
        put(x0 + x, y0, crust)
        put(x0 + x, y0 + 1, 'mud1' if (x * 5) % 11 else 'mud2')
        if h >= 16:
            put(x0 + x, y0 + 2, 'mud0' if (x * 3) % 7 else 'brown2')
    # pebbles poking out of the surface
    for _ in range(max(1, w // 10)):
        x = x0 + rng.randrange(w)
        put(x, y0, 'grey3')
        put(x + 1, y0, 'grey2')


def soil(out):
    """One ground tile under the tower; the screen repeats it side by side."""
    cv = Canvas(48, 48, 'brown1')
    paint_soil(cv, 0, 0, 48, 48, random.Random(2417), wrap=True)
    cv.save(out + '/images/soil.png', 2)


# --- tutorial pictures ---------------------------------------------------------

def backdrop(cv, ground_y, rng):
    """The overcast sky of the tower screen above a strip of earth one cell high."""
    cv.vgrad(0, ground_y - 1, ['grey1', 'grey2', 'grey2', 'grey3', 'grey3'])
    for i in range(4):
        y = 6 + i * ground_y // 5 + rng.randint(-2, 2)
        shade = 'grey1' if i < 2 else 'grey2'
        scenery.cloud(cv, rng.randint(0, cv.w), y, rng.randint(cv.w // 2, cv.w), rng, shade,
                      None, darker(C[shade]), light_depth=0, dark_depth=1, flat=0.45)
    paint_soil(cv, 0, ground_y, cv.w, cv.h - ground_y, rng, wrap=False)


def tower_cells(cv, x0, ground_y, heights, look=PLACED):
    for column, height in enumerate(heights):
        for level in range(height):
            cube(cv, x0 + column * CELL, ground_y - (level + 1) * CELL, look)


def sixlayer(out):
    """A tower of five columns and six layers filling the green goal frame."""
    rng = random.Random(606)
    W, H = 100, 92
    ground = H - CELL
    cv = Canvas(W, H, 'grey2')
    backdrop(cv, ground, rng)
    x0 = (W - 5 * CELL) // 2
    tower_cells(cv, x0, ground, [6] * 5)
    # the goal frame, just outside the six layers
    top = ground - 6 * CELL - 2
    left, right = x0 - 2, x0 + 5 * CELL + 1
    for (a, b) in (((left, top), (right, top)), ((left, top), (left, ground - 1)),
                   ((right, top), (right, ground - 1))):
        cv.line([a, b], 'green3')
    cv.line([(left + 1, top + 1), (right - 1, top + 1)], 'green4')
    cv.line([(left + 1, top + 1), (left + 1, ground - 1)], 'green4')
    cv.line([(right - 1, top + 1), (right - 1, ground - 1)], 'green2')
    # six notches up the right side count the layers
    for level in range(6):
        y = ground - level * CELL - CELL // 2
        cv.line([(right + 2, y), (right + 4, y)], 'green3')
    cv.save(out + '/images/sixlayer.png', 2)


def pointer(cv, x, y):
    """The hand that holds a dragged block: a white arrow with a dark outline, tip at (x, y)."""
    arrow = [
        'k.......',
        'kk......',
        'kwk.....',
        'kwwk....',
        'kwwwk...',
        'kwwwwk..',
        'kwwwwwk.',
        'kwwwkkkk',
        'kwkwk...',
        'kk.kwk..',
        '....kwk.',
        '.....kk.',
    ]
    for dy, row in enumerate(arrow):
        for dx, ch in enumerate(row):
            if ch != '.':
                cv.px(x + dx, y + dy, 'ink0' if ch == 'k' else 'grey5')


def towerdemo(out):
    """A block dragged over the tower: its cells that would stand on the tower show green, the
    ones that would hang in the air red."""
    rng = random.Random(1313)
    W, H = 100, 92
    ground = H - CELL
    cv = Canvas(W, H, 'grey2')
    backdrop(cv, ground, rng)
    x0 = (W - 5 * CELL) // 2
    tower_cells(cv, x0, ground, [2, 0, 0, 1, 2])

    # the L-shaped block (X.. / XXX) rests on column 0 at height 2: the column over the tower
    # stands, the two cells over the empty columns would hang
    def at(column, level):
        return x0 + column * CELL, ground - (level + 1) * CELL
    for column, level in ((0, 2), (0, 3)):
        cube(cv, *at(column, level), VALID, TINT, rim='green4')
    for column, level in ((1, 2), (2, 2)):
        cube(cv, *at(column, level), INVALID, TINT, rim='red3')

    # the half-transparent drag picture above, held by the pointer, with dots down to the tower
    gx, gy = x0 - 2, 3
    for (dx, dy) in ((0, 0), (0, 1), (1, 1), (2, 1)):
        cube(cv, gx + dx * CELL, gy + dy * CELL, PLACED, 0.5)
    for k in range(2):
        y = gy + 2 * CELL + 2 + 4 * k
        cv.rect(gx + CELL // 2 - 1, y, gx + CELL // 2, y + 1, 'grey5')
    pointer(cv, gx + CELL + 5, gy + CELL + 4)
    cv.save(out + '/images/towerdemo.png', 2)


def build(out):
    soil(out)
    sixlayer(out)
    towerdemo(out)
