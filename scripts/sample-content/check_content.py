#!/usr/bin/env python3
"""Checks a generated content folder against the formats the show reads.

Usage: check_content.py CONTENT_DIR SOURCE_DIR
Prints each problem and exits with 1 when there is any.
"""

import math
import os
import struct
import sys

MAGENTA = (255, 0, 255)
# A rose pixel this close to magenta would survive the colour key as a pink fringe.
FRINGE_DISTANCE = 90

problems = []


def Check(ok, message):
    if not ok:
        problems.append(message)
    return ok


def CheckRose(path):
    name = os.path.basename(path)
    data = open(path, "rb").read()
    if not Check(len(data) >= 54 and data[:2] == b"BM", f"{name}: not a BMP"):
        return
    offset = struct.unpack_from("<I", data, 10)[0]
    size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if not Check(
        (size, width, height, planes, bits, compression) == (40, 100, 100, 1, 24, 0),
        f"{name}: not a bottom-up 100x100 24-bit BI_RGB picture",
    ):
        return
    if not Check(len(data) == offset + 30000, f"{name}: {len(data)} bytes, expected {offset + 30000}"):
        return
    pixels = []
    for i in range(offset, offset + 30000, 3):
        b, g, r = data[i : i + 3]
        pixels.append((r, g, b))
    rose = [p for p in pixels if p != MAGENTA]
    Check(pixels[0] == MAGENTA and pixels[-1] == MAGENTA, f"{name}: corners are not magenta")
    Check(len(rose) > 2000, f"{name}: only {len(rose)} rose pixels")
    fringe = [p for p in rose if math.dist(p, MAGENTA) < FRINGE_DISTANCE]
    Check(not fringe, f"{name}: {len(fringe)} pixels close to magenta, e.g. {fringe[:3]}")


def SingleBytePipes(line):
    # Counts "|" bytes that stand alone, skipping the second byte of every two-byte character.
    count, i = 0, 0
    while i < len(line):
        if line[i] >= 0x80:
            i += 2
            continue
        count += line[i] == 0x7C
        i += 1
    return count


def ReadGbkLines(path, source):
    name = os.path.basename(path)
    data = open(path, "rb").read()
    Check(data.endswith(b"\r\n"), f"{name}: the last line does not end with CR LF")
    Check(data.count(b"\n") == data.count(b"\r\n") == data.count(b"\r"), f"{name}: not CR LF only")
    Check(not data.startswith(b"\xef\xbb\xbf"), f"{name}: starts with a byte-order mark")
    Check(b"\0" not in data, f"{name}: holds a zero byte")
    try:
        text = data.decode("gbk")
    except UnicodeDecodeError as e:
        Check(False, f"{name}: not GBK ({e})")
        return []
    expected = open(source, encoding="utf-8").read()
    Check(text.replace("\r\n", "\n") == expected, f"{name}: differs from {os.path.basename(source)}")
    return data[:-2].split(b"\r\n")


def CheckTexts(content, sources):
    subtitle = ReadGbkLines(f"{content}/Subtitle.txt", f"{sources}/Subtitle.utf8.txt")
    Check(10 <= len(subtitle) <= 20, f"Subtitle.txt: {len(subtitle)} lines")
    Check(b"" in subtitle, "Subtitle.txt: no empty line between stanzas")

    messages = ReadGbkLines(f"{content}/MsgBox.txt", f"{sources}/MsgBox.utf8.txt")
    Check(len(messages) == 30, f"MsgBox.txt: {len(messages)} lines, expected 30")
    for k, line in enumerate(messages, 1):
        text, _, title = line.partition(b"|")
        Check(
            line.count(b"|") == SingleBytePipes(line) == 1 and text and title,
            f"MsgBox.txt line {k}: not one message, one '|' and one title",
        )

    settings, section = {}, None
    for line in ReadGbkLines(f"{content}/Config.ini", f"{sources}/Config.utf8.ini"):
        line = line.decode("gbk").strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1].lower()
        elif "=" in line and section:
            key, _, value = line.partition("=")
            settings[(section, key.strip().lower())] = value.strip()
    Check(settings.get(("love", "name")), "Config.ini: no name")
    for key in [("color", "color"), ("delay", "subtitle"), ("delay", "flicker"), ("delay", "painting")]:
        Check(settings.get(key, "").isdigit(), f"Config.ini: {key} is not a number")
    Check(settings.get(("color", "color")) != str(0xFF00FF), "Config.ini: the text colour is the key")


def Main():
    content, sources = sys.argv[1], sys.argv[2]
    CheckRose(f"{content}/MGH_Default.bmp")
    CheckRose(f"{content}/MGH_Focus.bmp")
    CheckTexts(content, sources)
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    Main()
