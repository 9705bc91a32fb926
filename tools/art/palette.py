"""The one palette every Quillmont picture is painted with.

Colours come in ramps (dark -> light). Drawing code asks for colours by
name, e.g. ``C['grey3']`` or ``ramp('skin')``, so no picture can sneak in a
colour of its own. Light always falls from the top left: the lighter end of
a ramp faces up-left, the darker end down-right.
"""

RAMPS = {
    # outlines and the deepest shadows
    'ink':    [(22, 17, 28), (34, 27, 42)],
    # dusk sky, night shadows
    'night':  [(44, 33, 60), (68, 48, 86), (104, 68, 112), (150, 92, 128)],
    'dusk':   [(198, 106, 112), (232, 142, 104), (247, 186, 112), (252, 228, 156)],
    'blue':   [(30, 44, 80), (44, 72, 122), (72, 112, 166), (122, 164, 206), (188, 216, 234)],
    'grey':   [(52, 52, 62), (84, 82, 92), (120, 118, 124), (162, 160, 160),
               (204, 202, 196), (242, 240, 232)],
    'brown':  [(56, 38, 34), (88, 58, 42), (126, 84, 54), (170, 120, 74), (208, 162, 106)],
    'green':  [(30, 54, 44), (46, 86, 52), (78, 124, 60), (128, 168, 72), (188, 208, 106)],
    'red':    [(96, 30, 40), (152, 46, 48), (206, 74, 60), (238, 122, 86)],
    'skin':   [(126, 76, 60), (178, 114, 84), (222, 158, 118), (244, 198, 158)],
    'gold':   [(150, 104, 40), (200, 150, 46), (242, 204, 74), (252, 240, 160)],
    'teal':   [(26, 70, 80), (42, 108, 112), (76, 152, 140), (144, 200, 172)],
    'mud':    [(70, 68, 46), (108, 104, 60), (150, 142, 82)],
}

C = {}
for _name, _cols in RAMPS.items():
    for _i, _c in enumerate(_cols):
        C['%s%d' % (_name, _i)] = _c
C['black'] = RAMPS['ink'][0]
C['white'] = RAMPS['grey'][5]

PALETTE = sorted(set(C.values()))


def ramp(name):
    return list(RAMPS[name])


def col(name_or_rgb):
    """Accept a palette name or an RGB tuple that must already be in the palette."""
    if isinstance(name_or_rgb, str):
        return C[name_or_rgb]
    rgb = tuple(name_or_rgb[:3])
    if rgb not in _PALSET:
        raise ValueError('colour %r is not in the palette' % (rgb,))
    return rgb


_PALSET = set(PALETTE)


def nearest(rgb):
    r, g, b = rgb[:3]
    best = None
    bd = 1 << 30
    for p in PALETTE:
        d = (p[0] - r) ** 2 * 3 + (p[1] - g) ** 2 * 4 + (p[2] - b) ** 2 * 2
        if d < bd:
            bd = d
            best = p
    return best


def _lum(c):
    return c[0] * 0.30 + c[1] * 0.59 + c[2] * 0.11


def _nearest_where(target, ok):
    r, g, b = target
    best, bd = None, 1 << 30
    for p in PALETTE:
        if not ok(p):
            continue
        d = (p[0] - r) ** 2 * 3 + (p[1] - g) ** 2 * 4 + (p[2] - b) ** 2 * 2
        if d < bd:
            bd, best = d, p
    return best


def _build_shift_tables():
    """For each palette colour, the palette colour one shading step darker / lighter.

    Shadows lean cool (toward violet), lit sides lean warm, which is what the
    dusk light over the mountain looks like. Luminance must really change, so
    shading never wanders sideways into an unrelated hue of the same brightness.
    """
    dark, light = {}, {}
    for c in PALETTE:
        lc = _lum(c)
        t = (c[0] * 0.72, c[1] * 0.72, c[2] * 0.76 + 6)
        d = _nearest_where(t, lambda p: _lum(p) < lc - 6)
        dark[c] = d if d else C['black']
        t = (min(255, c[0] * 1.22 + 16), min(255, c[1] * 1.22 + 12), min(255, c[2] * 1.18 + 8))
        l = _nearest_where(t, lambda p: _lum(p) > lc + 6)
        light[c] = l if l else c
    # inside a proper light-to-dark ramp the neighbour is the natural step
    for name, cols in RAMPS.items():
        if name == 'dusk':
            continue
        for i, c in enumerate(cols):
            if i > 0:
                dark[c] = cols[i - 1]
            if i + 1 < len(cols):
                light[c] = cols[i + 1]
    return dark, light


DARKER, LIGHTER = _build_shift_tables()


def darker(c, steps=1):
    c = tuple(c[:3])
    for _ in range(steps):
        c = DARKER.get(c, c)
    return c


def lighter(c, steps=1):
    c = tuple(c[:3])
    for _ in range(steps):
        c = LIGHTER.get(c, c)
    return c
