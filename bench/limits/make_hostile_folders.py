#!/usr/bin/env python3
"""Makes content folders that a show may be sent, each the sample with one file replaced by
something huge, long or odd, to measure what a folder can cost the show, the preview and the
check (see measure.sh beside this script).

Usage: make_hostile_folders.py SAMPLE_DEFAULT_FOLDER OUTPUT_FOLDER

Needs python3, cjpeg (libjpeg-turbo-progs) and convert (imagemagick). Writes about 450 MB, most of it one sparse file.
"""

import os
import shutil
import struct
import subprocess
import sys
import zlib


def image_data(path):
    """The LZW data of the first frame of a GIF (code size byte and sub-blocks), and the size of
    its colour table."""
    b = open(path, "rb").read()
    flags = b[10]
    pos = 13 + (3 * (2 << (flags & 7)) if flags & 0x80 else 0)
    while b[pos] == 0x21:
        pos += 2
        while b[pos]:
            pos += b[pos] + 1
        pos += 1
    local = b[pos + 9]
    pos += 10 + (3 * (2 << (local & 7)) if local & 0x80 else 0)
    start = pos
    pos += 1
    while b[pos]:
        pos += b[pos] + 1
    return b[start:pos + 1], (local if local & 0x80 else flags) & 7


def gif(path, width, height, frames, work):
    """An animated GIF whose frames share the pixels of one four-colour gradient that
    ImageMagick draws, each frame with its own palette, so that every frame differs and every
    pixel is decoded."""
    first = os.path.join(work, "frame.gif")
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "gradient:red-blue",
                    "-colors", "4", "+dither", first], check=True)
    data, bits = image_data(first)
    os.remove(first)
    with open(path, "wb") as out:
        out.write(b"GIF89a" + struct.pack("<HHBBB", width, height, 0, 0, 0))
        out.write(b"!\xff\x0bNETSCAPE2.0\x03\x01\0\0\0")
        for f in range(frames):
            out.write(b"!\xf9\x04\x04" + struct.pack("<H", 10) + b"\0\0")
            out.write(b"," + struct.pack("<HHHH", 0, 0, width, height) + bytes([0x80 | bits]))
            for c in range(2 << bits):
                v = (f * 37 + c * 64) % 256
                out.write(bytes([v, 255 - v, (v * 3) % 256]))
            out.write(data)
        out.write(b";")


def ppm(path, width, height):
    with open(path, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (width, height))
        base = bytes((x * 7) % 256 for x in range(width * 3))
        for y in range(height):
            shift = (y * 3) % len(base)
            out.write(base[shift:] + base[:shift])


def jpeg(path, width, height, work):
    source = os.path.join(work, "source.ppm")
    ppm(source, width, height)
    with open(path, "wb") as out:
        subprocess.run(["cjpeg", "-quality", "85", source], stdout=out, check=True)
    os.remove(source)


def png(path, width, height):
    raw = bytearray()
    row = bytes((x * 5) % 256 for x in range(width * 3))
    for y in range(height):
        raw += b"\0" + row[(y * 3) % len(row):] + row[:(y * 3) % len(row)]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 1)))
        out.write(chunk(b"IEND", b""))


def main():
    sample, root = sys.argv[1], sys.argv[2]
    os.makedirs(root, exist_ok=True)

    def folder(name, file, make):
        path = os.path.join(root, name, "Default")
        if os.path.isdir(path):
            return
        shutil.copytree(sample, path)
        make(os.path.join(path, file))

    def text(data):
        def write(path):
            with open(path, "wb") as out:
                out.write(data)
        return write

    def zeros_after_jpeg(path):
        jpeg(path, 64, 64, root)
        with open(path, "r+b") as out:
            out.truncate(os.path.getsize(path) + (1 << 30))

    folder("sample", "Config.ini", lambda path: None)
    folder("rose-gif-10000", "MGH_Default.bmp", lambda p: gif(p, 100, 100, 10000, root))
    folder("rose-gif-4000", "MGH_Default.bmp", lambda p: gif(p, 100, 100, 4000, root))
    folder("background-gif-150-1080p", "1111.jpg", lambda p: gif(p, 1920, 1080, 150, root))
    folder("background-jpeg-1gb-zeros", "1111.jpg", zeros_after_jpeg)
    folder("background-jpeg-16000x4096", "1111.jpg", lambda p: jpeg(p, 16000, 4096, root))
    folder("background-png-6000x6000", "1111.jpg", lambda p: png(p, 6000, 6000))
    folder("rose-jpeg-16000x4096", "MGH_Default.bmp", lambda p: jpeg(p, 16000, 4096, root))
    folder("subtitle-50mb", "Subtitle.txt",
           text(b"".join(b"subtitle line %d\r\n" % i for i in range(2_900_000))))
    folder("messages-one-line-20mb", "MsgBox.txt", text(b"m" * (20 << 20) + b"|title\r\n"))
    folder("messages-million-lines", "MsgBox.txt",
           text(b"".join(b"message %d|title\r\n" % i for i in range(1_000_000))))


if __name__ == "__main__":
    main()
