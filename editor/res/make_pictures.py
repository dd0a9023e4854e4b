#!/usr/bin/env python3
"""Draws the editor's pictures (ball, yard-number digits, triangles, toolbar buttons, icons) as
XPM files in this folder. Run it again after changing a drawing; the XPM files are kept in git."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

FONT5X7 = {
    '0': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    '3': ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    '4': ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    '5': ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    '?': ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
}


class Canvas:
    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.set(x, y, c)

    def frame(self, x1, y1, x2, y2, c):
        for x in range(x1, x2 + 1):
            self.set(x, y1, c)
            self.set(x, y2, c)
        for y in range(y1, y2 + 1):
            self.set(x1, y, c)
            self.set(x2, y, c)

    def line(self, x1, y1, x2, y2, c):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            self.set(round(x1 + (x2 - x1) * i / n), round(y1 + (y2 - y1) * i / n), c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)

    def glyph(self, ch, x0, y0, cw, chh, c):
        for gy, row in enumerate(FONT5X7[ch]):
            for gx, bit in enumerate(row):
                if bit == '1':
                    self.rect(x0 + gx * cw, y0 + gy * chh, x0 + gx * cw + cw - 1, y0 + gy * chh + chh - 1, c)

    def save(self, name):
        colours = sorted({c for row in self.px for c in row if c is not None})
        keys = {}
        alphabet = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        for i, c in enumerate(colours):
            keys[c] = alphabet[i + 1]
        lines = ['/* XPM */', 'static const char* const %s[] = {' % name.replace('-', '_'),
                 '"%d %d %d 1",' % (self.w, self.h, len(colours) + 1), '"  c None",']
        for c in colours:
            lines.append('"%s c %s",' % (keys[c], c))
        rows = []
        for row in self.px:
            rows.append('"' + ''.join(' ' if c is None else keys[c] for c in row) + '"')
        lines.append(',\n'.join(rows))
        lines.append('};')
        with open(os.path.join(HERE, name + '.xpm'), 'w') as f:
            f.write('\n'.join(lines) + '\n')


WHITE, BLACK, GREY, DARK, LIGHT = '#FFFFFF', '#000000', '#C0C0C0', '#808080', '#E0E0E0'
NAVY, MAROON, YELLOW, RED, BROWN, TAN = '#000080', '#800000', '#FFFF00', '#FF0000', '#7A3D12', '#B86A2E'
TURF, TURF_DARK, BLUE = '#426247', '#2A5236', '#0080FF'


def ball():
    c = Canvas(21, 30)
    c.ellipse(10.5, 15, 10, 14.5, '#3A1A06')
    c.ellipse(10.5, 15, 9, 13.5, BROWN)
    c.ellipse(8.5, 11, 3, 6, TAN)
    for y in (5, 6, 23, 24):
        for x in range(4, 17):
            if c.px[y][x] is not None:
                c.set(x, y, WHITE)
    c.line(10, 9, 10, 20, WHITE)
    for y in range(10, 20, 2):
        c.line(8, y, 12, y, WHITE)
    c.save('ball')


def in_rrect(x, y, x0, y0, x1, y1, r):
    """Inside the rectangle from (x0, y0) to (x1, y1) whose corners are rounded with radius r."""
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_ring(x, y, outer, inner):
    return in_rrect(x, y, *outer) and not in_rrect(x, y, *inner)


def in_poly(x, y, pts):
    inside = False
    for i in range(len(pts)):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


# Block numerals of the kind painted on a field: strokes 5 units wide and 6 high, rounded outer
# corners, in an upright box 20 wide and 52 high (the picture adds 4 free units above and below).
STEM, BAR, TOP, BOT = 5.0, 6.0, 0.0, 52.0
MID = (TOP + BOT) / 2


def numeral(d, x, y):
    if d == '0':
        return in_ring(x, y, (0, TOP, 20, BOT, 8), (STEM, TOP + BAR, 20 - STEM, BOT - BAR, 3))
    if d == '1':
        return (8 <= x <= 13 and TOP <= y <= BOT) or in_poly(x, y, [(8.5, TOP), (8.5, TOP + 7), (3, TOP + 11), (3, TOP + 5)]) \
            or (3 <= x <= 18 and BOT - BAR <= y <= BOT)
    if d == '2':
        upper = in_ring(x, y, (0, TOP, 20, 30, 8), (STEM, TOP + BAR, 20 - STEM, 30 - BAR, 3))
        upper = upper and (y <= 16 or x >= 10)
        if y < 16 and x < STEM:
            upper = upper and y <= 12
        slant = in_poly(x, y, [(20 - STEM, 20), (20, 24), (STEM, BOT - BAR), (0, BOT - BAR)])
        return upper or slant or (0 <= x <= 20 and BOT - BAR <= y <= BOT)
    if d == '3':
        top = in_ring(x, y, (0, TOP, 20, MID + BAR / 2, 8), (STEM, TOP + BAR, 20 - STEM, MID - BAR / 2, 3))
        low = in_ring(x, y, (0, MID - BAR / 2, 20, BOT, 8), (STEM, MID + BAR / 2, 20 - STEM, BOT - BAR, 3))
        if not (top or low):
            return False
        if TOP + 10 < y < BOT - 10 and x < 7:
            return False
        return not (MID - BAR / 2 <= y <= MID + BAR / 2 and x < 7)
    if d == '4':
        stem = 11 <= x <= 16 and TOP <= y <= BOT
        bar = 0 <= x <= 20 and 34 <= y <= 34 + BAR
        slant = in_poly(x, y, [(11, TOP), (16, TOP), (16, 6), (5.5, 34), (0, 34)])
        return stem or bar or slant
    if d == '5':
        top = 0 <= x <= 20 and TOP <= y <= TOP + BAR
        stem = 0 <= x <= STEM and TOP <= y <= 26
        bowl = in_ring(x, y, (0, 20, 20, BOT, 8), (STEM, 20 + BAR, 20 - STEM, BOT - BAR, 3))
        bowl = bowl and not (x < 7 and 20 + BAR < y < BOT - 12) and not (x < STEM and 20 <= y < 20 + BAR)
        return top or stem or bowl or (STEM - 1 <= x <= 12 and 20 <= y <= 20 + BAR)
    raise ValueError(d)


def digits():
    sub = 6  # samples per pixel along each axis
    for d in '012345':
        g = Canvas(20, 60)
        for py in range(60):
            for px in range(20):
                hits = 0
                for sy in range(sub):
                    for sx in range(sub):
                        if numeral(d, px + (sx + 0.5) / sub, py - 4 + (sy + 0.5) / sub):
                            hits += 1
                if hits * 2 >= sub * sub:
                    g.px[py][px] = WHITE
        # Turned a quarter turn so that the top of the number faces left.
        r = Canvas(60, 20)
        for gy in range(60):
            for gx in range(20):
                r.px[19 - gx][gy] = g.px[gy][gx]
        r.save('digit' + d)


def triangle():
    # The arrow fills the end of its picture that points to the goal and leaves the six rows next
    # to the number free, so that it never runs into a tens digit beside it.
    c = Canvas(10, 20)
    sub = 6
    for y in range(14):
        for x in range(10):
            hits = 0
            for sy in range(sub):
                for sx in range(sub):
                    fy, fx = y + (sy + 0.5) / sub, x + (sx + 0.5) / sub
                    if abs(fx - 5) <= fy * 5 / 14:
                        hits += 1
            if hits * 2 >= sub * sub:
                c.set(x, y, WHITE)
    c.save('triangle')


def button_base():
    c = Canvas(20, 20)
    return c


def page(c, x1=4, y1=1, x2=15, y2=18):
    c.rect(x1, y1, x2, y2, WHITE)
    c.frame(x1, y1, x2, y2, BLACK)
    c.line(x2 - 3, y1, x2, y1 + 3, BLACK)
    c.rect(x2 - 2, y1, x2, y1 + 1, None)
    c.line(x2 - 3, y1, x2 - 3, y1 + 3, BLACK)
    c.line(x2 - 3, y1 + 3, x2, y1 + 3, BLACK)


def new_formation():
    c = button_base()
    page(c)
    for x, y in ((7, 7), (11, 7), (9, 11)):
        c.ellipse(x + 0.5, y + 0.5, 1.6, 1.6, NAVY)
    c.rect(6, 14, 13, 14, DARK)
    c.save('tool_new_formation')


def new_play():
    c = button_base()
    page(c)
    c.ellipse(7.5, 14.5, 1.8, 1.8, NAVY)
    c.line(7, 12, 7, 7, RED)
    c.line(7, 7, 12, 5, RED)
    c.line(12, 5, 10, 4, RED)
    c.line(12, 5, 11, 7, RED)
    c.save('tool_new_play')


def open_folder():
    c = button_base()
    c.rect(1, 5, 6, 6, '#C0A000')
    c.rect(1, 6, 15, 16, '#FFD040')
    c.frame(1, 6, 15, 16, BLACK)
    c.line(1, 5, 6, 5, BLACK)
    for i in range(5):
        c.line(4 + i, 10 + i // 2, 18, 10 + i // 2, '#E0B000')
    c.line(4, 10, 18, 10, BLACK)
    c.line(18, 10, 15, 16, BLACK)
    c.line(13, 2, 16, 2, BLACK)
    c.line(16, 2, 16, 5, BLACK)
    c.line(15, 4, 17, 4, BLACK)
    c.save('tool_open')


def save_disk():
    c = button_base()
    c.rect(2, 2, 17, 17, '#404080')
    c.frame(2, 2, 17, 17, BLACK)
    c.rect(5, 3, 14, 9, WHITE)
    c.rect(6, 12, 13, 17, GREY)
    c.rect(11, 13, 12, 16, '#404080')
    c.save('tool_save')


def printer():
    c = button_base()
    c.rect(5, 2, 14, 8, WHITE)
    c.frame(5, 2, 14, 8, BLACK)
    c.rect(2, 8, 17, 15, GREY)
    c.frame(2, 8, 17, 15, BLACK)
    c.rect(4, 13, 15, 17, WHITE)
    c.frame(4, 13, 15, 17, BLACK)
    c.set(15, 10, '#00C000')
    c.line(7, 4, 12, 4, DARK)
    c.line(7, 6, 12, 6, DARK)
    c.save('tool_print')


def about():
    c = button_base()
    c.ellipse(10, 10, 9, 9, '#FFFFC0')
    c.glyph('?', 5, 3, 2, 2, NAVY)
    c.save('tool_about')


def category():
    c = button_base()
    page(c, 3, 1, 16, 18)
    for i, y in enumerate((5, 9, 13)):
        c.frame(5, y, 7, y + 2, BLACK)
        if i != 1:
            c.line(5, y + 1, 6, y + 2, RED)
            c.line(6, y + 2, 8, y - 1, RED)
        c.line(9, y + 1, 14, y + 1, DARK)
    c.save('tool_category')


def app_icon():
    c = Canvas(32, 32)
    c.rect(1, 3, 30, 28, '#8B5A2B')
    c.rect(3, 5, 28, 26, TURF)
    for x in (8, 15, 22):
        c.line(x, 5, x, 26, '#5E8A66')
    for x, y in ((7, 10), (7, 16), (7, 22)):
        c.ellipse(x + 0.5, y + 0.5, 2.2, 2.2, WHITE)
        c.ellipse(x + 0.5, y + 0.5, 1.2, 1.2, TURF)
    for x, y in ((21, 10), (21, 16), (21, 22)):
        c.line(x - 2, y - 2, x + 2, y + 2, WHITE)
        c.line(x - 2, y + 2, x + 2, y - 2, WHITE)
    c.line(10, 16, 17, 12, YELLOW)
    c.line(17, 12, 15, 11, YELLOW)
    c.line(17, 12, 16, 14, YELLOW)
    c.save('icon_app')


def doc_icon():
    c = Canvas(32, 32)
    c.rect(5, 1, 26, 30, WHITE)
    c.frame(5, 1, 26, 30, BLACK)
    c.rect(8, 5, 23, 26, TURF)
    for y in (10, 15, 20):
        c.line(8, y, 23, y, '#5E8A66')
    c.ellipse(12.5, 18.5, 2.2, 2.2, WHITE)
    c.ellipse(12.5, 18.5, 1.2, 1.2, TURF)
    c.line(12, 16, 12, 9, YELLOW)
    c.line(12, 9, 19, 9, YELLOW)
    c.line(19, 9, 17, 8, YELLOW)
    c.line(19, 9, 17, 10, YELLOW)
    c.save('icon_doc')


if __name__ == '__main__':
    ball()
    digits()
    triangle()
    new_formation()
    new_play()
    open_folder()
    save_disk()
    printer()
    about()
    category()
    app_icon()
    doc_icon()
