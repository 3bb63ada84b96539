#!/usr/bin/env python3
"""Reads an xwd screen dump (ZPixmap, 24 or 32 bits per pixel) and answers pixel
questions about it, so the process test can check what a user would see.

  xwdimage.py pixel FILE X Y            prints RRGGBB at (X, Y)
  xwdimage.py count FILE RRGGBB [X Y W H]  prints how many pixels have that colour
  xwdimage.py share FILE RRGGBB          prints the percentage of pixels of that colour
  xwdimage.py png FILE OUT.png          writes the dump as PNG (for looking at failures)
"""
import struct
import sys
import zlib


class XwdImage:
    def __init__(self, path):
        with open(path, 'rb') as f:
            data = f.read()
        fields = struct.unpack('>25I', data[:100])
        header_size = fields[0]
        if fields[1] != 7:
            raise ValueError('not an xwd version 7 file')
        pixmap_format, self.width, self.height = fields[2], fields[4], fields[5]
        byte_order, bits_per_pixel, self.stride = fields[7], fields[11], fields[12]
        red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
        ncolors = fields[19]
        if pixmap_format != 2 or bits_per_pixel not in (24, 32):
            raise ValueError('only 24/32-bit ZPixmap dumps are read')
        self.bytes_per_pixel = bits_per_pixel // 8
        self.little = byte_order == 0
        self.masks = (red_mask, green_mask, blue_mask)
        self.shifts = tuple((m & -m).bit_length() - 1 for m in self.masks)
        offset = header_size + 12 * ncolors
        self.pixels = data[offset:offset + self.stride * self.height]

    def rgb(self, x, y):
        i = y * self.stride + x * self.bytes_per_pixel
        raw = self.pixels[i:i + self.bytes_per_pixel]
        value = int.from_bytes(raw, 'little' if self.little else 'big')
        return tuple((value & m) >> s for m, s in zip(self.masks, self.shifts))

    def count(self, colour, x=0, y=0, w=None, h=None):
        w = self.width - x if w is None else w
        h = self.height - y if h is None else h
        if self.bytes_per_pixel == 4 and self.little:
            # Whole rows at a time: a million pixels in a fraction of a second.
            wanted = sum(c << s for c, s in zip(colour, self.shifts))
            mask = self.masks[0] | self.masks[1] | self.masks[2]
            words = memoryview(self.pixels).cast('I')
            per_row = self.stride // 4
            total = 0
            for yy in range(y, y + h):
                row = words[yy * per_row + x:yy * per_row + x + w]
                total += sum(1 for v in row if v & mask == wanted)
            return total
        return sum(1 for yy in range(y, y + h) for xx in range(x, x + w) if self.rgb(xx, yy) == colour)

    def write_png(self, out):
        rows = b''.join(b'\0' + b''.join(bytes(self.rgb(x, y)) for x in range(self.width))
                        for y in range(self.height))

        def chunk(kind, body):
            return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

        with open(out, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b'IDAT', zlib.compress(rows, 6)))
            f.write(chunk(b'IEND', b''))


def parse_colour(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def main(argv):
    command, path = argv[1], argv[2]
    image = XwdImage(path)
    if command == 'pixel':
        print('%02X%02X%02X' % image.rgb(int(argv[3]), int(argv[4])))
    elif command == 'count':
        box = [int(v) for v in argv[4:8]]
        print(image.count(parse_colour(argv[3]), *box))
    elif command == 'share':
        print(round(100 * image.count(parse_colour(argv[3])) / (image.width * image.height)))
    elif command == 'png':
        image.write_png(argv[3])
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
