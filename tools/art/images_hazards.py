"""The field's hazards: zombie, mosquito, ghost and explosion, and their tutorial pictures.

zombie.png      8 x 3 frames of 32x32, facing right: row 0 swaying on the spot, row 1 the
                shambling walk (8 frames), row 2 the bite (3 frames, the rest of the row empty).
mosquito.png    7 frames of 64x64 in one row (drawn at 32x32, saved 2x): wings beating, head up,
                which is the way a swarm flies.
ghost.png       one still 64x64 picture (drawn at 32x32) facing left.
explosion.png   12 frames of 64x64 in one row: flash, fireball, smoke; played once.
zombie_image.png, mosquite_image.png: the field tutorial's pictures of the first two, drawn
                at 2x and cut to what is drawn, since the tutorial shows them 50 pixels high.
"""

import math
import random

from palette import C
from pixel import Canvas, bayer, rim

# --- zombie ---------------------------------------------------------------------------------

Z = 32
ZSKIN, ZSKIN_LIGHT, ZSKIN_DARK = 'green3', 'green4', 'green2'
ZSHIRT = 'grey2'
ZTROUSERS = 'night1'


def _limb(cv, a, b, colour, width=2):
    cv.line([a, b], colour, width)


def zombie_frame(step=0.0, walking=True, lean=0, arms=0.0, mouth=0, bob=0):
    """One zombie facing right. step is the walk phase (0 to 1); lean pushes head and shoulders
    forward; arms lifts the outstretched arms (radians, up is positive); mouth 0 shut, 1 open,
    2 biting."""
    cv = Canvas(Z, Z)
    s = math.sin(2 * math.pi * step)
    c = math.cos(2 * math.pi * step)
    hip = (14, 20 + bob)
    length = 8

    def leg(angle, lift, near):
        fx = hip[0] + round(length * math.sin(angle))
        fy = hip[1] + round(length * math.cos(angle)) - lift
        kx = hip[0] + round(length * 0.5 * math.sin(angle)) + (1 if lift else 0)
        ky = hip[1] + length // 2
        tr = ZTROUSERS if near else 'night0'
        _limb(cv, hip, (kx, ky), tr, 3)
        _limb(cv, (kx, ky), (fx, fy - 1), tr, 2)
        # a torn trouser leg shows a bony shin on the near side
        if near:
            cv.px(fx, fy - 2, ZSKIN_DARK)
        # bare, dragging feet
        cv.rect(fx, fy - 1, fx + 2, fy, ZSKIN_DARK if near else 'green1')
        cv.px(fx + 2, fy - 1, ZSKIN if near else ZSKIN_DARK)

    a = 0.45 * s if walking else 0.0
    # the far leg drags: it barely leaves the ground
    leg(-a, 0, False)
    sx, sy = hip[0] + 1 + lean, 12 + bob           # the shoulder
    # the far arm, reaching a little higher than the near one
    reach = 8
    fa = arms + 0.15 + 0.08 * c
    hand_far = (sx + 1 + round(reach * math.cos(fa)), sy + 1 - round(reach * math.sin(fa)))
    _limb(cv, (sx + 1, sy + 1), hand_far, ZSKIN_DARK, 2)
    # the body: a torn shirt, ribs showing through a hole
    body = [(sx - 4, sy), (sx + 2, sy - 1), (sx + 3, sy + 2), (hip[0] + 3, hip[1] + 1),
            (hip[0] - 3, hip[1] + 1), (hip[0] - 3, hip[1] - 4)]
    cv.shape('poly', body, ZSHIRT, dark_depth=1)
    cv.px(hip[0] - 1, hip[1] - 3, ZSKIN_DARK)
    cv.px(hip[0], hip[1] - 3, ZSKIN)
    cv.px(hip[0] - 1, hip[1] - 2, 'ink1')
    cv.line([(hip[0] - 3, hip[1] + 1), (hip[0] - 2, hip[1] - 1), (hip[0] - 1, hip[1] + 1)], 'grey1')
    cv.rect(hip[0] - 3, hip[1], hip[0] + 3, hip[1] + 1, ZTROUSERS)
    leg(a, max(0, round(1.5 * c)) if (walking and c > 0.3) else 0, True)
    # the head hangs forward on the neck
    hx, hy = sx + 1, sy - 8
    cv.rect(sx, sy - 2, sx + 2, sy, ZSKIN_DARK)
    cv.shape('ellipse', [hx - 3, hy, hx + 4, hy + 7], ZSKIN, light=ZSKIN_LIGHT, dark=ZSKIN_DARK)
    # thin dark hair, a glowing red eye, a sunken cheek
    cv.line([(hx - 3, hy + 1), (hx, hy - 0)], 'ink1')
    cv.px(hx - 3, hy + 2, 'ink1')
    cv.px(hx + 2, hy + 2, 'red3')
    cv.px(hx + 3, hy + 2, 'red2')
    cv.px(hx + 2, hy + 3, ZSKIN_DARK)
    cv.px(hx - 1, hy + 3, ZSKIN_DARK)          # the ear, or what is left of it
    if mouth == 0:
        cv.line([(hx + 2, hy + 5), (hx + 4, hy + 5)], 'ink1')
    elif mouth == 1:
        cv.rect(hx + 1, hy + 5, hx + 4, hy + 7, 'ink0')
        cv.px(hx + 2, hy + 5, 'grey5')
        cv.px(hx + 4, hy + 7, 'grey5')
        cv.px(hx + 3, hy + 7, 'red1')
    else:
        cv.rect(hx + 1, hy + 5, hx + 5, hy + 6, 'ink0')
        for x in range(hx + 2, hx + 6, 2):
            cv.px(x, hy + 5, 'grey5')
            cv.px(x, hy + 6, 'grey4')
    # the near arm, straight out in front, with clawing fingers
    na = arms + 0.08 * -c
    hand = (sx + round(reach * math.cos(na)), sy + 3 - round(reach * math.sin(na)))
    _limb(cv, (sx - 1, sy + 2), (sx + 2, sy + 2 - round(2 * math.sin(na))), ZSHIRT, 3)
    _limb(cv, (sx + 2, sy + 2 - round(2 * math.sin(na))), hand, ZSKIN, 2)
    cv.px(hand[0] + 1, hand[1], ZSKIN_LIGHT)
    cv.px(hand[0] + 1, hand[1] + 1, ZSKIN_DARK)
    cv.px(hand[0], hand[1] + 2, ZSKIN_DARK)
    cv.outline('ink0')
    out = Canvas(Z, Z)
    for dy in range(-1, 1):
        for x in range(hip[0] - 6 + abs(dy), hip[0] + 8 - abs(dy)):
            out.im.putpixel((x, 30 + dy), C['ink0'] + (70,))
    out.blit(cv, 0, 0)
    return out


def zombie(out):
    sheet = Canvas(Z * 8, Z * 3)
    for i in range(8):
        t = i / 8
        sway = round(math.sin(2 * math.pi * t))
        arms = 0.05 * math.sin(2 * math.pi * t)
        sheet.blit(zombie_frame(0.0, walking=False, lean=sway, arms=arms), i * Z, 0)
        bob = 1 if abs(math.sin(2 * math.pi * t)) > 0.7 else 0
        sheet.blit(zombie_frame(t, lean=1, bob=bob), i * Z, Z)
    # the bite: rear back with the arms up, lunge with the jaws open, snap them shut
    for i, (lean, arms, mouth) in enumerate(((-1, 0.6, 1), (3, 0.1, 1), (3, -0.15, 2))):
        bite = zombie_frame(0.0, walking=False, lean=lean, arms=arms, mouth=mouth)
        sheet.blit(bite, i * Z, 2 * Z)
    sheet.save(out + '/images/zombie.png', 1)
    # the tutorial's zombie: lunging, jaws open
    pic = zombie_frame(0.1, lean=2, arms=0.15, mouth=1)
    pic.trimmed().save(out + '/images/zombie_image.png', 2)


# --- mosquito -------------------------------------------------------------------------------

M = 32
MOSQUITO_FRAMES = 7


def _wing(cv, root, angle, length, width, alpha):
    """A see-through wing from root, angle measured from straight back (down) outwards."""
    tip = (root[0] + length * math.sin(angle), root[1] + length * math.cos(angle))
    nx, ny = math.cos(angle), -math.sin(angle)
    pts = []
    for k in range(13):
        t = k / 12
        r = width * math.sin(math.pi * t)
        px = root[0] + (tip[0] - root[0]) * t
        py = root[1] + (tip[1] - root[1]) * t
        pts.append((px + nx * r, py + ny * r))
    for k in range(12, -1, -1):
        t = k / 12
        r = width * 0.55 * math.sin(math.pi * t)
        px = root[0] + (tip[0] - root[0]) * t
        py = root[1] + (tip[1] - root[1]) * t
        pts.append((px - nx * r, py - ny * r))
    layer = Canvas(cv.w, cv.h)
    layer.poly(pts, 'grey5')
    m = layer.alpha_mask()
    layer.fill_mask(m, 'blue4')
    layer.fill_mask(rim(m, 1, 1), 'grey3')
    layer.fill_mask(rim(m, -1, -1), 'grey5')
    layer.line([root, tip], 'grey3')
    a = layer.im.getchannel('A').point(lambda v: alpha if v else 0)
    layer.im.putalpha(a)
    cv.im.alpha_composite(layer.im)


def mosquito_frame(beat, spread=None):
    """One mosquito seen from above, head up. beat runs 0 to 1 through a wing stroke."""
    cv = Canvas(M, M)
    cx = 16
    # the body: a slender striped abdomen swollen red with blood, the hunched thorax, the head
    cv.shape('ellipse', [cx - 2, 14, cx + 2, 30], 'red1', light='red2', dark='red0')
    for y in (17, 20, 23, 26):
        cv.line([(cx - 2, y), (cx + 2, y)], 'ink1')
    cv.shape('ellipse', [cx - 3, 9, cx + 3, 15], 'grey1', light='grey2', dark='grey0')
    cv.px(cx - 1, 10, 'grey4')
    cv.px(cx + 1, 10, 'grey3')
    cv.shape('ellipse', [cx - 2, 6, cx + 2, 9], 'grey0', light='grey1', dark='ink1')
    cv.outline('ink0')
    # red eyes, the needle of a proboscis pointing the way it flies, and feathery feelers
    cv.px(cx - 2, 7, 'red3')
    cv.px(cx + 2, 7, 'red3')
    cv.line([(cx, 5), (cx, 0)], 'ink0')
    cv.px(cx, 5, 'grey2')
    for side in (-1, 1):
        cv.line([(cx + side, 5), (cx + side * 3, 2), (cx + side * 4, 0)], 'ink1')
    # six long, thin, jointed legs: the front pair reaching forward, the back pair trailing
    legs = [((2, 11), (8, 7), (11, 2)), ((3, 13), (10, 14), (14, 19)),
            ((2, 14), (7, 21), (10, 31))]
    for (ax, ay), (kx, ky), (fx, fy) in legs:
        for side in (-1, 1):
            x0 = cx + side * ax - (1 if side > 0 else 0)
            cv.line([(x0, ay), (cx + side * kx, ky), (cx + side * fx, fy)], 'ink0')
    # wings on top, beating between swept back and spread wide; a faint blur trails the stroke
    ang = 0.35 + 0.8 * (0.5 - 0.5 * math.cos(2 * math.pi * beat)) if spread is None else spread
    prev = 0.35 + 0.8 * (0.5 - 0.5 * math.cos(2 * math.pi * (beat - 1 / MOSQUITO_FRAMES)))
    for side in (-1, 1):
        root = (cx + (1 if side > 0 else -1), 11)
        if spread is None:
            _wing(cv, root, side * prev, 14, 2.6, 60)
        _wing(cv, root, side * ang, 14, 2.6, 165)
    return cv


def mosquito(out):
    sheet = Canvas(M * MOSQUITO_FRAMES, M)
    for i in range(MOSQUITO_FRAMES):
        sheet.blit(mosquito_frame(i / MOSQUITO_FRAMES), i * M, 0)
    sheet.save(out + '/images/mosquito.png', 2)
    mosquito_frame(0, spread=1.0).trimmed().save(out + '/images/mosquite_image.png', 2)


# --- ghost ----------------------------------------------------------------------------------

def ghost(out):
    """A sheet ghost drifting left, its tail streaming back and down, arms raised, wailing.
    Slightly see-through, so the ground shows faintly through it."""
    G = 32
    cv = Canvas(G, G)

    def body(d):
        d.ellipse([5, 2, 25, 22], fill=255)
        d.rectangle([5, 12, 25, 20], fill=255)
        # the tail streams back to the lower right
        d.polygon([(5, 18), (25, 12), (29, 22), (30, 29), (24, 27), (19, 29), (13, 26), (8, 27)],
                  fill=255)
    m = cv.mask(body)
    cv.paint(m, 'grey5', light='grey5', dark='blue3', dark_depth=2)
    # a cool shadow down its right side and under the hem, dithered into the white
    px = cv.im.load()
    mp = m.load()
    for y in range(G):
        for x in range(G):
            if not mp[x, y] or px[x, y][:3] != C['grey5']:
                continue
            amt = max(0.0, (x - 17) / 9.0) + max(0.0, (y - 19) / 7.0) * 0.8
            if amt > 1.0 + bayer(x, y):
                px[x, y] = C['blue3'] + (255,)
            elif amt > bayer(x, y):
                px[x, y] = C['blue4'] + (255,)
    # the ragged hem
    for x, y in ((10, 27), (16, 26), (22, 28), (27, 28)):
        cv.px(x, y, 'blue3')
    # a stubby arm raised towards whoever it haunts
    cv.shape('poly', [(8, 13), (2, 9), (1, 11), (7, 17)], 'grey5', light='grey5', dark='blue4')
    # hollow eyes looking the way it drifts, and a wailing mouth
    for ex in (9, 15):
        cv.shape('ellipse', [ex, 7, ex + 3, 12], 'ink1', light_depth=0, dark_depth=0)
        cv.px(ex + 1, 8, 'blue2')
    cv.shape('ellipse', [10, 14, 14, 19], 'ink1', light_depth=0, dark_depth=0)
    cv.px(11, 17, 'night1')
    cv.px(12, 17, 'night1')
    cv.outline('night0')
    a = cv.im.getchannel('A').point(lambda v: 225 if v else 0)
    cv.im.putalpha(a)
    cv.save(out + '/images/ghost.png', 2)


# --- explosion ------------------------------------------------------------------------------

E = 64
EXPLOSION_FRAMES = 12

# From hottest to coolest: what a puff looks like as it burns out.
HEAT = ['grey5', 'dusk3', 'gold2', 'dusk1', 'red2', 'red1', 'grey2', 'grey1', 'grey0']


def explosion_frame(i, puffs, sparks):
    """Frame i of the blast: a white flash, a fireball of round puffs filling the hit circle
    (about 0.6 of the frame across), then rolling smoke that spreads, darkens and breaks up."""
    cv = Canvas(E, E)
    t = i / (EXPLOSION_FRAMES - 1)
    cx = cy = E / 2
    grow = 1 - (1 - min(1.0, (i + 1) / 4.0)) ** 2          # the fireball swells over 4 frames
    drawn = []
    for (ang, dist, size, lag) in puffs:
        # each puff flies out and swells, the smoke rises a little as it cools, then shrinks away
        d = dist * (0.3 + 0.7 * grow) * (1 + 0.45 * t)
        r = size * (0.4 + 0.6 * grow) * (1 + 0.3 * t) * (1 - max(0.0, t - 0.6) * 1.6)
        if r < 1.2:
            continue
        x = cx + d * math.cos(ang)
        y = cy + d * math.sin(ang) - 6 * t * t
        heat = i * 0.8 + lag * 3 + d / 10.0 - 1.0
        drawn.append((heat, x, y, r))
    # the coolest puffs at the back, the hot heart in front
    for heat, x, y, r in sorted(drawn, key=lambda p: -p[0]):
        k = max(0, min(len(HEAT) - 1, int(round(heat))))
        base = HEAT[k]
        light = HEAT[max(0, k - 1)]
        dark = HEAT[min(len(HEAT) - 1, k + 1)] if k < len(HEAT) - 1 else 'ink1'
        cv.shape('ellipse', [x - r, y - r, x + r, y + r], base, light=light, dark=dark,
                 dark_depth=2 if r > 4 else 1)
    if i >= 8:
        # the last of the smoke breaks up into holes
        fade = (i - 7) / 5.0
        holes = random.Random(77)
        noise = [[holes.random() for _ in range(E // 2)] for _ in range(E // 2)]
        alpha = cv.im.getchannel('A')
        a = alpha.load()
        for y in range(E):
            for x in range(E):
                if a[x, y] and fade > noise[y // 2][x // 2] * 0.9 + 0.1:
                    a[x, y] = 0
        cv.im.putalpha(alpha)
    # flying embers
    for (ang, speed, life) in sparks:
        if i > life or i == 0:
            continue
        d = 8 + speed * i
        x, y = cx + d * math.cos(ang), cy + d * math.sin(ang) + 0.3 * i * i
        if 0 <= x < E - 1 and 0 <= y < E - 1:
            cv.px(int(x), int(y), 'dusk3' if i < life * 0.6 else 'gold2')
            cv.px(int(x - 1.5 * math.cos(ang)), int(y - 1.5 * math.sin(ang)), 'red2')
    if i <= 1:
        # the flash: a white-hot star over the young fireball
        n = 14 if i == 0 else 22
        cv.ellipse(cx - 4, cy - 4, cx + 3, cy + 3, 'grey5')
        for k in range(8):
            a = k * math.pi / 4
            ln = n if k % 2 == 0 else n * 0.6
            cv.line([(cx, cy), (cx + ln * math.cos(a), cy + ln * math.sin(a))],
                    'grey5' if k % 2 == 0 else 'dusk3', 2 if k % 2 == 0 else 1)
    return cv


def explosion(out):
    rng = random.Random(4242)
    puffs = []
    for k in range(22):
        ang = k / 22 * 2 * math.pi + rng.uniform(-0.15, 0.15)
        puffs.append((ang, rng.uniform(6, 13), rng.uniform(6, 9), rng.uniform(0, 0.4)))
    puffs.sort(key=lambda p: -p[1])       # the outer puffs first, the hot core over them
    for k in range(5):
        # the heart of the fireball: a cluster of small hot puffs
        puffs.append((k / 5 * 2 * math.pi + 0.4, rng.uniform(1, 4), rng.uniform(5, 7), -0.3))
    sparks = [(rng.uniform(0, 2 * math.pi), rng.uniform(2.5, 4.0), rng.randint(4, 9))
              for _ in range(14)]
    sheet = Canvas(E * EXPLOSION_FRAMES, E)
    for i in range(EXPLOSION_FRAMES):
        sheet.blit(explosion_frame(i, puffs, sparks), i * E, 0)
    sheet.save(out + '/images/explosion.png', 1)


def build(out):
    zombie(out)
    mosquito(out)
    ghost(out)
    explosion(out)
