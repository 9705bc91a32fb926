"""Chunky 5x7 pixel letters for text baked into pictures (buttons, signs)."""

_GLYPHS = {
    'A': ' ### |#   #|#   #|#####|#   #|#   #|#   #',
    'B': '#### |#   #|#   #|#### |#   #|#   #|#### ',
    'C': ' ####|#    |#    |#    |#    |#    | ####',
    'D': '#### |#   #|#   #|#   #|#   #|#   #|#### ',
    'E': '#####|#    |#    |#### |#    |#    |#####',
    'F': '#####|#    |#    |#### |#    |#    |#    ',
    'G': ' ####|#    |#    |# ###|#   #|#   #| ####',
    'H': '#   #|#   #|#   #|#####|#   #|#   #|#   #',
    'I': '#####|  #  |  #  |  #  |  #  |  #  |#####',
    'J': '  ###|    #|    #|    #|#   #|#   #| ### ',
    'K': '#   #|#  # |# #  |##   |# #  |#  # |#   #',
    'L': '#    |#    |#    |#    |#    |#    |#####',
    'M': '#   #|## ##|# # #|# # #|#   #|#   #|#   #',
    'N': '#   #|##  #|# # #|#  ##|#   #|#   #|#   #',
    'O': ' ### |#   #|#   #|#   #|#   #|#   #| ### ',
    'P': '#### |#   #|#   #|#### |#    |#    |#    ',
    'Q': ' ### |#   #|#   #|#   #|# # #|#  # | ## #',
    'R': '#### |#   #|#   #|#### |# #  |#  # |#   #',
    'S': ' ####|#    |#    | ### |    #|    #|#### ',
    'T': '#####|  #  |  #  |  #  |  #  |  #  |  #  ',
    'U': '#   #|#   #|#   #|#   #|#   #|#   #| ### ',
    'V': '#   #|#   #|#   #|#   #|#   #| # # |  #  ',
    'W': '#   #|#   #|#   #|# # #|# # #|## ##|#   #',
    'X': '#   #|#   #| # # |  #  | # # |#   #|#   #',
    'Y': '#   #|#   #| # # |  #  |  #  |  #  |  #  ',
    'Z': '#####|    #|   # |  #  | #   |#    |#####',
    '0': ' ### |#   #|#  ##|# # #|##  #|#   #| ### ',
    '1': '  #  | ##  |  #  |  #  |  #  |  #  | ### ',
    '2': ' ### |#   #|    #|   # |  #  | #   |#####',
    '3': '#### |    #|    #| ### |    #|    #|#### ',
    '4': '#   #|#   #|#   #|#####|    #|    #|    #',
    '5': '#####|#    |#    |#### |    #|    #|#### ',
    '6': ' ### |#    |#    |#### |#   #|#   #| ### ',
    '7': '#####|    #|   # |  #  |  #  |  #  |  #  ',
    '8': ' ### |#   #|#   #| ### |#   #|#   #| ### ',
    '9': ' ### |#   #|#   #| ####|    #|    #| ### ',
    '+': '     |  #  |  #  |#####|  #  |  #  |     ',
    '-': '     |     |     |#####|     |     |     ',
    '!': '  #  |  #  |  #  |  #  |  #  |     |  #  ',
    '.': '     |     |     |     |     |     |  #  ',
    '$': '  #  | ####|# #  | ### |  # #|#### |  #  ',
    ' ': '   |   |   |   |   |   |   ',
}

FONT = {k: v.split('|') for k, v in _GLYPHS.items()}


def text_size(s, scale=1, spacing=1):
    w = 0
    for ch in s.upper():
        w += len(FONT.get(ch, FONT[' '])[0]) + spacing
    return (max(0, w - spacing) * scale, 7 * scale)


def draw_text(cv, x, y, s, c, scale=1, spacing=1, shadow=None, outline=None):
    """Draw s at (x, y) on a Canvas. shadow / outline are palette colours."""
    if outline is not None:
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (1, 1),
                       (-1, 1), (1, -1), (0, 2), (1, 2), (-1, 2)):
            _draw(cv, x + dx, y + dy, s, outline, scale, spacing)
    if shadow is not None:
        _draw(cv, x + scale, y + scale, s, shadow, scale, spacing)
    _draw(cv, x, y, s, c, scale, spacing)


def _draw(cv, x, y, s, c, scale, spacing):
    cx = x
    for ch in s.upper():
        rows = FONT.get(ch, FONT[' '])
        for ry, row in enumerate(rows):
            for rx, bit in enumerate(row):
                if bit == '#':
                    cv.rect(cx + rx * scale, y + ry * scale,
                            cx + rx * scale + scale - 1, y + ry * scale + scale - 1, c)
        cx += (len(rows[0]) + spacing) * scale
