#!/usr/bin/env python3
"""Draws Bramblecast's window icon, a green terminal prompt over three task bars,
and writes it as a multi-size .ico (small sizes as BMP, large ones as PNG).

    python3 scripts/make-icon.py [src/Assets/Bramblecast.ico]
"""
import math
import struct
import sys
import zlib

GREEN = (0x00, 0xFF, 0x41)
# Task bars: colour and how far each is filled.
BARS = [((0x00, 0xE5, 0xFF), 0.80), ((0xFF, 0xD7, 0x00), 0.55), ((0xFF, 0x00, 0xFF), 0.30)]
SIZES = [16, 24, 32, 48, 64, 128, 256]
PNG_FROM = 128


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


def shade(x, y, detailed):
    """Colour (r, g, b, a) of the icon at (x, y) in 0..1 coordinates."""
    frame = rounded_box(x, y, 0.04, 0.04, 0.96, 0.96, 0.17)
    if frame > 0:
        return (0, 0, 0, 0)
    border = 0.045 if detailed else 0.07
    if frame > -border:
        return GREEN + (255,)
    # Prompt: a chevron and a cursor.
    stroke = 0.06 if detailed else 0.09
    y_top, y_mid, y_bottom = (0.24, 0.36, 0.48) if detailed else (0.26, 0.44, 0.62)
    chevron = min(segment(x, y, 0.22, y_top, 0.40, y_mid), segment(x, y, 0.40, y_mid, 0.22, y_bottom))
    if chevron < stroke / 2:
        return GREEN + (255,)
    cursor_y = y_bottom - 0.01
    if 0.47 <= x <= 0.74 and cursor_y - stroke <= y <= cursor_y:
        return GREEN + (255,)
    if detailed:
        for i, (colour, filled) in enumerate(BARS):
            y0 = 0.60 + i * 0.10
            if 0.20 <= x <= 0.80 and y0 <= y <= y0 + 0.055:
                return (colour if x <= 0.20 + 0.60 * filled else (0x22, 0x22, 0x22)) + (255,)
    # Background: near-black with a faint green cast, lighter at the top.
    g = 0x14 - int(8 * y)
    return (0x06, g, 0x0A, 255)


def render(size):
    detailed = size >= 32
    samples = 4
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    r, g, b, a = shade((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size,
                                       detailed)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / acc[3]) for c in acc[:3]) + (round(alpha),))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def bmp(rows):
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytes(mask_stride * size)  # alpha decides; the AND mask stays clear
    return header + pixels + mask


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'src/Assets/Bramblecast.ico'
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(rows) if size >= PNG_FROM else bmp(rows)))
    offset = 6 + 16 * len(images)
    directory = b''
    for size, data in images:
        directory += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, len(images)) + directory + b''.join(d for _, d in images))


if __name__ == '__main__':
    main()
