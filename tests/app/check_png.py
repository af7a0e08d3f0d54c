#!/usr/bin/env python3
"""Checks that a screenshot shows a scene: a real PNG of the expected size, not blank, not one
colour, and busy in the middle where the grid sits. Usage: check_png.py FILE WIDTH HEIGHT"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("expected 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    width, height, channels, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        sys.exit(f"{path}: {width}x{height}, expected {want_w}x{want_h}")
    counts = {}
    middle = set()
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            px = bytes(rows[y][x * channels:x * channels + 3])
            counts[px] = counts.get(px, 0) + 1
            if width // 4 < x < 3 * width // 4 and height // 4 < y < 3 * height // 4:
                middle.add(px)
    total = sum(counts.values())
    dominant = max(counts.values()) / total
    if len(counts) < 12 or dominant > 0.9:
        sys.exit(f"{path}: looks blank ({len(counts)} colours, {dominant:.0%} one colour)")
    if len(middle) < 8:
        sys.exit(f"{path}: nothing drawn in the middle ({len(middle)} colours)")
    print(f"{path}: {width}x{height}, {len(counts)} colours, {len(middle)} in the middle")


if __name__ == "__main__":
    main()
