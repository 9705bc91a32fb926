"""Small pixel-art toolkit on top of PIL.

Everything is drawn at a low native resolution with palette colours only,
then scaled up by a whole number with nearest-neighbour so the pixels stay
hard. Shapes are shaded through masks: the rim facing the top-left light gets
one ramp step lighter, the rim facing away gets one or more steps darker.
"""

import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from palette import col, darker, lighter

BAYER4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def bayer(x, y):
    """Ordered-dither threshold in [0, 1)."""
    return (BAYER4[y & 3][x & 3] + 0.5) / 16.0


def rgba(c, a=255):
    c = col(c)
    return (c[0], c[1], c[2], a)


class Canvas:
    def __init__(self, w, h, bg=None):
        self.w, self.h = w, h
        if bg is None:
            self.im = Image.new('RGBA', (w, h), (0, 0, 0, 0))
        else:
            self.im = Image.new('RGBA', (w, h), rgba(bg))
        self.d = ImageDraw.Draw(self.im)

    # --- plain drawing -------------------------------------------------
    def px(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.im.putpixel((int(x), int(y)), rgba(c))

    def get(self, x, y):
        return self.im.getpixel((int(x), int(y)))

    def rect(self, x0, y0, x1, y1, c):
        if x1 < x0 or y1 < y0:
            return
        self.d.rectangle([x0, y0, x1, y1], fill=rgba(c))

    def line(self, pts, c, width=1):
        self.d.line([tuple(p) for p in pts], fill=rgba(c), width=width)

    def ellipse(self, x0, y0, x1, y1, c):
        self.d.ellipse([x0, y0, x1, y1], fill=rgba(c))

    def poly(self, pts, c):
        self.d.polygon([tuple(p) for p in pts], fill=rgba(c))

    def clear_rect(self, x0, y0, x1, y1):
        self.d.rectangle([x0, y0, x1, y1], fill=(0, 0, 0, 0))

    # --- masks ---------------------------------------------------------
    def mask(self, fn):
        """Make an 'L' mask by calling fn(ImageDraw) that draws with fill=255."""
        m = Image.new('L', (self.w, self.h), 0)
        fn(ImageDraw.Draw(m))
        return m

    def fill_mask(self, m, c):
        self.im.paste(rgba(c), (0, 0), m)

    def paint(self, m, base, light=None, dark=None, dark_depth=1, light_depth=1,
              dark2=None, dark2_depth=0):
        """Fill mask m with base, lit rim top-left, shadow rim bottom-right."""
        base = col(base)
        if light is None:
            light = lighter(base)
        if dark is None:
            dark = darker(base)
        self.fill_mask(m, base)
        if dark_depth > 0 and dark:
            self.fill_mask(rim(m, dark_depth, dark_depth), dark)
        if dark2 and dark2_depth > 0:
            self.fill_mask(rim(m, dark2_depth, dark2_depth), dark2)
        if light_depth > 0 and light:
            self.fill_mask(rim(m, -light_depth, -light_depth), light)

    def shape(self, kind, box, base, **kw):
        """Shaded ellipse / rectangle / polygon in one call."""
        def fn(d):
            if kind == 'ellipse':
                d.ellipse(box, fill=255)
            elif kind == 'rect':
                d.rectangle(box, fill=255)
            elif kind == 'poly':
                d.polygon([tuple(p) for p in box], fill=255)
            else:
                raise ValueError(kind)
        m = self.mask(fn)
        self.paint(m, base, **kw)
        return m

    def alpha_mask(self):
        return self.im.getchannel('A').point(lambda a: 255 if a > 0 else 0)

    def outline(self, c='ink0', diagonal=False):
        """1px outline around everything opaque (sprites on transparency)."""
        a = self.alpha_mask()
        if diagonal:
            grown = a.filter(ImageFilter.MaxFilter(3))
        else:
            grown = a.copy()
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                grown = ImageChops.lighter(grown, shift(a, dx, dy))
        ring = ImageChops.subtract(grown, a)
        self.fill_mask(ring, c)

    # --- shading helpers -------------------------------------------------
    def recolor(self, m, fn):
        """Replace every pixel under mask m by fn(x, y, rgb) -> palette rgb."""
        px = self.im.load()
        mp = m.load()
        for y in range(self.h):
            for x in range(self.w):
                if mp[x, y]:
                    r, g, b, a = px[x, y]
                    if a:
                        nc = fn(x, y, (r, g, b))
                        if nc is not None:
                            px[x, y] = (nc[0], nc[1], nc[2], a)

    def darken_where(self, amount_fn, box=None):
        """Dithered darkening; amount_fn(x, y) -> steps as a float (e.g. 1.5)."""
        px = self.im.load()
        x0, y0, x1, y1 = box if box else (0, 0, self.w - 1, self.h - 1)
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                amt = amount_fn(x, y)
                if amt <= 0:
                    continue
                steps = int(amt)
                if amt - steps > bayer(x, y):
                    steps += 1
                if steps:
                    r, g, b, a = px[x, y]
                    if a:
                        c = darker((r, g, b), steps)
                        px[x, y] = (c[0], c[1], c[2], a)

    def vgrad(self, y0, y1, stops, x0=0, x1=None, mask=None):
        """Vertical dithered gradient through a list of palette colours."""
        if x1 is None:
            x1 = self.w - 1
        stops = [col(s) for s in stops]
        n = len(stops) - 1
        px = self.im.load()
        mp = mask.load() if mask is not None else None
        span = max(1, y1 - y0)
        for y in range(y0, y1 + 1):
            if not 0 <= y < self.h:
                continue
            t = (y - y0) / span * n
            i = min(int(t), n - 1) if n > 0 else 0
            f = t - i
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                if mp is not None and not mp[x, y]:
                    continue
                c = stops[i + 1] if (n > 0 and f > bayer(x, y)) else stops[i]
                px[x, y] = (c[0], c[1], c[2], 255)

    def blit(self, other, x, y):
        self.im.alpha_composite(other.im, (int(x), int(y)))

    def blit_clipped(self, other, x, y):
        """alpha_composite that tolerates sprites hanging over the edge."""
        x, y = int(x), int(y)
        sx0, sy0 = max(0, -x), max(0, -y)
        sx1 = min(other.w, self.w - x)
        sy1 = min(other.h, self.h - y)
        if sx1 <= sx0 or sy1 <= sy0:
            return
        piece = other.im.crop((sx0, sy0, sx1, sy1))
        self.im.alpha_composite(piece, (x + sx0, y + sy0))

    def trimmed(self):
        """A new canvas holding only the part of this one that has something drawn on it."""
        box = self.im.getbbox()
        out = Canvas(box[2] - box[0], box[3] - box[1])
        out.im = self.im.crop(box)
        out.d = ImageDraw.Draw(out.im)
        return out

    # --- output ----------------------------------------------------------
    def scaled(self, k):
        return self.im.resize((self.w * k, self.h * k), Image.NEAREST)

    def save(self, path, k=1, size=None, quality=95):
        """Save upscaled by k; size=(w, h) crops the result to an exact size."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        im = self.scaled(k)
        if size is not None:
            im = im.crop((0, 0, size[0], size[1]))
        if path.lower().endswith(('.jpg', '.jpeg')):
            im.convert('RGB').save(path, 'JPEG', quality=quality, subsampling=0,
                                   optimize=True)
        else:
            im.save(path, 'PNG', optimize=True)


def shift(m, dx, dy):
    """Mask moved by (dx, dy), no wrap-around."""
    out = Image.new('L', m.size, 0)
    out.paste(m, (dx, dy))
    return out


def rim(m, dx, dy):
    """Pixels of m whose neighbour at (+dx, +dy) lies outside m."""
    return ImageChops.subtract(m, shift(m, -dx, -dy))

