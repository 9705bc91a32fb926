"""main_ch.png: Job, the worker, walking over the garbage mountain.

The same man as the portrait in images_people.py: a worn blue cap with a faded red patch, a
patched brown shirt with grey suspenders, stubble. Seen from above and a little in front, as
everything in the field is.

The sheet has three rows of FRAMES frames, each 48x48 drawn and saved at 2x (96x96): row 0
walks towards the viewer, row 1 walks away, row 2 walks sideways facing left (the game mirrors
it to walk right). The first frame of each row is the standing pose: the walk cycle starts
with the legs passing each other. At 0.03 s a frame one cycle, two steps, takes 0.48 s.
"""

import math

from palette import C
from pixel import Canvas

SIZE = 48
FRAMES = 16

CAP, CAP_DARK, PATCH = 'blue1', 'blue0', 'red1'
SHIRT = 'brown2'
BRACES = 'grey1'
TROUSERS = 'mud1'
BOOT = 'brown0'
SKIN = 'skin2'
HAIR = 'brown0'

CX = 24          # the figure's middle
FEET = 39        # the soles when standing


def shadow(cv, cx, y, w):
    """A soft dark spot under the feet, the only thing not outlined."""
    for dy in range(-1, 2):
        half = w - abs(dy) * 2
        for x in range(cx - half, cx + half + 1):
            cv.im.putpixel((x, y + dy), C['ink0'] + (70,))


def leg_front(cv, x, top, length, lift):
    """One leg seen from the front or back: trouser leg and a boot; lift raises the boot."""
    bottom = top + length - lift
    cv.shape('rect', [x, top, x + 3, bottom - 2], TROUSERS, light_depth=1, dark_depth=1)
    cv.shape('rect', [x, bottom - 1, x + 3, bottom], BOOT, light='brown1', dark='ink1')


def arm_front(cv, x, shoulder, swing, side):
    """An arm hanging at the side; swing moves the hand up (towards the viewer) or down."""
    elbow = shoulder + 4
    hand = shoulder + 8 - swing
    cv.shape('rect', [x, shoulder, x + 2, elbow], SHIRT, light_depth=1, dark_depth=1)
    cv.shape('rect', [x, elbow + 1, x + 2, hand], SKIN, light_depth=0, dark_depth=1)
    cv.px(x + (0 if side < 0 else 2), hand, 'skin1')


def front(phase, back=False):
    """Walking towards the viewer (or away, with back): legs and arms swing in turn."""
    cv = Canvas(SIZE, SIZE)
    s = math.sin(2 * math.pi * phase)
    bob = 1 if abs(s) > 0.7 else 0                 # lowest when the legs are furthest apart
    top = 13 + bob                                 # top of the face
    # towards the viewer the stepping foot comes down the screen; walking away it goes up
    stride = round(1.6 * s) * (-1 if back else 1)
    left_lift = max(0, round(1.4 * math.sin(2 * math.pi * phase + math.pi)))
    right_lift = max(0, round(1.4 * math.sin(2 * math.pi * phase)))
    hip = 30 + bob
    leg_front(cv, CX - 5, hip, 9 + max(0, stride), left_lift)
    leg_front(cv, CX + 1, hip, 9 + max(0, -stride), right_lift)
    # the body: a shirt with rolled sleeves, the trousers' waistband under it
    body = [(CX - 6, top + 8), (CX + 6, top + 8), (CX + 7, top + 10), (CX + 6, hip + 1),
            (CX - 6, hip + 1), (CX - 7, top + 10)]
    cv.shape('poly', body, SHIRT, dark_depth=2)
    cv.rect(CX - 5, hip, CX + 5, hip + 1, TROUSERS)
    cv.rect(CX - 5, hip, CX + 5, hip, 'mud2')
    swing = round(1.5 * s)
    arm_front(cv, CX - 9, top + 9, -swing if not back else swing, -1)
    arm_front(cv, CX + 7, top + 9, swing if not back else -swing, 1)
    if back:
        # suspenders crossing on the back, a patch on the shirt
        cv.line([(CX - 4, top + 9), (CX + 3, hip)], BRACES)
        cv.line([(CX + 3, top + 9), (CX - 4, hip)], BRACES)
        cv.shape('rect', [CX + 2, top + 12, CX + 4, top + 14], 'blue1', light_depth=0)
    else:
        cv.line([(CX - 4, top + 9), (CX - 4, hip)], BRACES)
        cv.line([(CX + 3, top + 9), (CX + 3, hip)], BRACES)
        cv.px(CX - 4, top + 13, 'gold2')
        cv.px(CX + 3, top + 13, 'gold2')
        # the open collar and a patch with stitches
        cv.poly([(CX - 2, top + 8), (CX + 1, top + 8), (CX, top + 10)], 'skin1')
        cv.rect(CX + 4, hip - 4, CX + 5, hip - 2, 'blue1')
        cv.px(CX - 2, hip - 3, 'brown1')
    # neck and head
    cv.rect(CX - 2, top + 8, CX + 1, top + 9, 'skin1')
    cv.shape('ellipse', [CX - 7, top + 3, CX - 5, top + 7], SKIN, light_depth=0)      # ears
    cv.shape('ellipse', [CX + 4, top + 3, CX + 6, top + 7], SKIN, light_depth=0)
    cv.shape('ellipse', [CX - 6, top - 1, CX + 5, top + 9], SKIN, dark_depth=1)
    if back:
        # the back of the head: short hair under the cap
        crown(cv, [CX - 6, top - 1, CX + 5, top + 8], top + 8, HAIR, 'brown1', 'ink1')
    else:
        # tired eyes, a nose, a flat mouth, stubble on the jaw
        for ex in (CX - 3, CX + 2):
            cv.rect(ex, top + 4, ex, top + 5, 'ink0')
        cv.line([(CX - 4, top + 3), (CX - 2, top + 3)], 'brown0')
        cv.line([(CX + 1, top + 3), (CX + 3, top + 3)], 'brown0')
        cv.px(CX - 1, top + 6, 'skin1')
        cv.line([(CX - 2, top + 8), (CX + 1, top + 8)], 'skin0')
        for x, y in ((CX - 5, top + 6), (CX + 4, top + 6), (CX - 4, top + 8), (CX + 3, top + 8),
                     (CX - 3, top + 9), (CX + 2, top + 9)):
            cv.px(x, y, 'skin1')
    # the worn cap: a soft crown, the faded patch, and the peak over the brow
    crown(cv, [CX - 6, top - 6, CX + 5, top + 6], top + 1, CAP, None, CAP_DARK)
    cv.line([(CX - 1, top - 5), (CX - 1, top)], CAP_DARK)
    if back:
        cv.rect(CX - 3, top + 1, CX + 2, top + 2, CAP_DARK)          # the strap at the back
        cv.px(CX - 1, top + 1, 'grey3')
    else:
        cv.shape('rect', [CX - 5, top - 3, CX - 3, top - 1], PATCH, light_depth=0)
        cv.rect(CX - 7, top + 1, CX + 6, top + 2, CAP_DARK)          # the peak
        cv.line([(CX - 6, top + 1), (CX + 5, top + 1)], 'blue2')
    cv.outline('ink0')
    out = Canvas(SIZE, SIZE)
    shadow(out, CX, FEET + 1, 7)
    out.blit(cv, 0, 0)
    return out


def crown(cv, box, cut, base, light, dark):
    """A shaded ellipse cut off below row cut: a cap's crown or the hair under it."""
    m = cv.mask(lambda d: d.ellipse(box, fill=255))
    m.paste(0, (0, cut + 1, SIZE, SIZE))
    cv.paint(m, base, light=light, dark=dark, dark_depth=1)


def limb(cv, x0, y0, x1, y1, colour, width):
    """A straight limb of the given width from (x0, y0) to (x1, y1)."""
    cv.line([(x0, y0), (x1, y1)], colour, width)


def side(phase, standing=False):
    """Walking to the left, seen from his right side: legs scissor, the near arm swings.
    standing keeps both feet on the ground in the first frame, which is also the idle pose."""
    cv = Canvas(SIZE, SIZE)
    s = math.sin(2 * math.pi * phase)
    c = math.cos(2 * math.pi * phase)
    bob = 1 if abs(s) > 0.7 else 0
    top = 13 + bob
    hip = 30 + bob
    hx = CX
    length = 9

    def leg(angle, lifted, near):
        fx = hx - round(length * math.sin(angle))
        fy = hip + round(length * math.cos(angle)) - lifted
        kx = hx - round(length * 0.5 * math.sin(angle)) - (1 if lifted else 0)
        ky = hip + length // 2
        trouser = TROUSERS if near else 'mud0'
        limb(cv, hx, hip, kx, ky, trouser, 3)
        limb(cv, kx, ky, fx, fy - 1, trouser, 3)
        # the boot points the way he walks
        cv.rect(fx - 2, fy - 1, fx + 1, fy, BOOT if near else 'ink1')
        cv.px(fx - 2, fy - 1, 'brown1' if near else BOOT)

    # far leg first, then the near one over it; the leg swinging forward is lifted
    a = 0.62 * s
    leg(-a, max(0, round(1.6 * c)) if c > 0.2 and not standing else 0, False)
    far_arm = round(3 * s)
    # the far arm, mostly hidden behind the body
    limb(cv, hx + 1, top + 10, hx + 1 + far_arm, top + 16, 'brown1', 2)
    body = [(hx - 3, top + 8), (hx + 3, top + 8), (hx + 4, top + 11), (hx + 3, hip + 1),
            (hx - 4, hip + 1), (hx - 4, top + 11)]
    cv.shape('poly', body, SHIRT, dark_depth=2)
    leg(a, max(0, round(1.6 * -c)) if -c > 0.2 and not standing else 0, True)
    cv.rect(hx - 4, hip, hx + 3, hip + 1, TROUSERS)
    cv.rect(hx - 4, hip, hx + 3, hip, 'mud2')
    # a suspender over the shoulder, a patch on the back
    cv.line([(hx - 1, top + 8), (hx - 1, hip)], BRACES)
    cv.rect(hx + 2, top + 13, hx + 3, top + 15, 'blue1')
    # head in profile, looking left: face in front, hair and an ear behind
    cv.rect(hx - 1, top + 8, hx + 1, top + 9, 'skin1')
    cv.shape('ellipse', [hx - 5, top - 1, hx + 4, top + 9], SKIN, dark_depth=1)
    crown(cv, [hx - 1, top - 1, hx + 5, top + 8], top + 8, HAIR, 'brown1', 'ink1')
    cv.shape('rect', [hx, top + 3, hx + 1, top + 6], SKIN, light_depth=0)          # the ear
    cv.px(hx + 1, top + 4, 'skin1')
    cv.rect(hx - 4, top + 4, hx - 4, top + 5, 'ink0')                             # the eye
    cv.line([(hx - 5, top + 3), (hx - 3, top + 3)], 'brown0')
    cv.px(hx - 6, top + 5, SKIN)                                                   # the nose
    cv.px(hx - 6, top + 6, 'skin1')
    cv.px(hx - 5, top + 8, 'skin0')
    for x, y in ((hx - 3, top + 8), (hx - 2, top + 9), (hx - 1, top + 8), (hx - 2, top + 7)):
        cv.px(x, y, 'skin1')
    # the cap, its peak pointing the way he walks
    crown(cv, [hx - 5, top - 6, hx + 5, top + 6], top + 1, CAP, None, CAP_DARK)
    cv.shape('rect', [hx - 1, top - 3, hx + 1, top - 1], PATCH, light_depth=0)
    cv.rect(hx - 8, top + 1, hx - 3, top + 2, CAP_DARK)
    cv.line([(hx - 8, top + 1), (hx - 3, top + 1)], 'blue2')
    # the near arm swings against the near leg
    sw = -round(4 * s)
    limb(cv, hx, top + 10, hx + sw, top + 14, SHIRT, 3)
    limb(cv, hx + sw, top + 14, hx + round(sw * 1.4), top + 17, SKIN, 2)
    cv.px(hx + round(sw * 1.4), top + 18, 'skin1')
    cv.outline('ink0')
    out = Canvas(SIZE, SIZE)
    shadow(out, CX, FEET + 1, 6)
    out.blit(cv, 0, 0)
    return out


def main_ch(out):
    sheet = Canvas(SIZE * FRAMES, SIZE * 3)
    for i in range(FRAMES):
        phase = i / FRAMES
        sheet.blit(front(phase), i * SIZE, 0)
        sheet.blit(front(phase, back=True), i * SIZE, SIZE)
        sheet.blit(side(phase, standing=i == 0), i * SIZE, 2 * SIZE)
    sheet.save(out + '/images/main_ch.png', 2)


def build(out):
    main_ch(out)
