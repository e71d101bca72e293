#!/usr/bin/env python3
"""Draws the program's icon, a plain clock face showing ten past ten, and
writes it as a Windows icon group: 256 x 256 as PNG, the smaller sizes as
32-bit bitmaps with alpha and a 1-bit mask.

Run it from anywhere; it rewrites zentrik.ico beside itself. Only the
standard library is used, so the icon can be remade on any machine.
"""

import math
import os
import struct
import zlib

SIZES = (256, 128, 64, 48, 32, 16)

RIM = (46, 52, 64)
FACE = (236, 239, 244)
INK = (46, 52, 64)
ACCENT = (191, 97, 106)


def capsule_distance(px, py, ax, ay, bx, by, radius):
    """Signed distance from a point to a segment with round ends."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - radius


def coverage(distance):
    """Analytic anti-aliasing: the share of the pixel inside the shape."""
    return max(0.0, min(1.0, 0.5 - distance))


def shapes(size):
    """Each shape as (colour, signed distance function in pixels)."""
    centre = size / 2
    radius = size / 2 - 0.5

    def disc(fraction):
        return lambda x, y: math.hypot(x - centre, y - centre) - radius * fraction

    def spoke(angle_degrees, inner, outer, width):
        angle = math.radians(angle_degrees)
        sx, sy = math.sin(angle), -math.cos(angle)
        return lambda x, y: capsule_distance(
            x, y,
            centre + sx * radius * inner, centre + sy * radius * inner,
            centre + sx * radius * outer, centre + sy * radius * outer,
            max(radius * width / 2, 0.5))

    result = [(RIM, disc(1.0)), (FACE, disc(0.86))]
    for hour in range(12):
        width = 0.09 if hour % 3 == 0 else 0.05
        result.append((INK, spoke(hour * 30, 0.66, 0.76, width)))
    result.append((INK, spoke(10 * 30 + 10 * 0.5, 0.0, 0.45, 0.11)))
    result.append((INK, spoke(10 * 6, 0.0, 0.68, 0.07)))
    result.append((ACCENT, disc(0.08)))
    return result


def render(size):
    """Rows of straight RGBA pixels, top row first."""
    layers = shapes(size)
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            x, y = column + 0.5, row + 0.5
            red = green = blue = alpha = 0.0
            for colour, distance in layers:
                a = coverage(distance(x, y))
                if a == 0.0:
                    continue
                # "Over" with premultiplied channels.
                red = colour[0] * a + red * (1 - a)
                green = colour[1] * a + green * (1 - a)
                blue = colour[2] * a + blue * (1 - a)
                alpha = a + alpha * (1 - a)
            if alpha > 0:
                red, green, blue = red / alpha, green / alpha, blue / alpha
            pixels.append(tuple(round(v) for v in (red, green, blue, alpha * 255)))
        rows.append(pixels)
    return rows


def png(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bitmap(rows):
    """A device-independent bitmap as icons hold it: the height doubled for
    the mask, rows bottom first, then the mask (1 = transparent)."""
    size = len(rows)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for column, pixel in enumerate(row):
            if pixel[3] == 0:
                line[column // 8] |= 0x80 >> (column % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + bytes(mask)


def icon_group(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        stored = 0 if size == 256 else size
        entries += struct.pack("<BBBBHHII", stored, stored, 0, 0, 1, 32, len(image),
                               offset + len(data))
        data += image
    return directory + entries + data


def main():
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(rows) if size == 256 else bitmap(rows)))
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "zentrik.ico")
    with open(target, "wb") as output:
        output.write(icon_group(images))


if __name__ == "__main__":
    main()
