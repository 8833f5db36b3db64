"""The content folder of the end-to-end show checks, and what the screen should show with it.

The roses are markers: on magenta, a 40 x 40 square with a white 10 x 10 corner at its top left,
so that a rose's place, its orientation and its key can all be read off single pixels. The
background is one colour, the subtitle and the name are drawn in the configured colour.
"""

import os
import re
import struct
import subprocess
import sys

# Screen colours as (R, G, B).
BACKGROUND = (0x20, 0x40, 0x60)
ROSE_NORMAL = (0xC0, 0x20, 0x30)
ROSE_FOCUS = (0xF0, 0xD0, 0x00)
MARK = (0xFF, 0xFF, 0xFF)
KEY = (0xFF, 0x00, 0xFF)
# The settings give colours as 0x00BBGGRR: 16776960 is 0xFFFF00, which is cyan on the screen.
TEXT_SETTING = 16776960
TEXT = (0x00, 0xFF, 0xFF)

ROSE_SIZE = 100
SQUARE = (30, 30, 40)  # left, top and side of the marker square inside the rose picture
MARK_SIDE = 10

SUBTITLE_LINES = 30
MESSAGE_LINES = 20
LONG_ROSE = 7
NAME = "测试姓名"
# The title of the closing wish that a rose beyond the last message line shows.
WISH_TITLE = "Love"


def title_of(rose):
    """The message box title of rose `rose` (1 to MESSAGE_LINES), as UTF-8 text."""
    return "标题%d" % rose


def message_of(rose):
    if rose == LONG_ROSE:
        return "这是一条很长的消息，它比别的消息都要宽得多，用来看清楚是哪一行"
    return "花%d" % rose


def heart_tables(source_dir):
    """HeartX and HeartY as the show has them, read from its own header."""
    with open(os.path.join(source_dir, "content", "heart_layout.h"), encoding="utf-8") as f:
        header = f.read()
    tables = []
    for name in ("kHeartX", "kHeartY"):
        body = re.search(name + r"\{([^}]*)\}", header).group(1)
        tables.append([int(v) for v in body.replace("\n", " ").split(",") if v.strip()])
    return tables


def rose_positions(source_dir, width, height):
    """The top-left corner of each rose on the screen, rose 1 first, truncated toward zero."""
    xs, ys = heart_tables(source_dir)
    return [(int(x + width / 2 - 400), int(y + height / 2 - 300)) for x, y in zip(xs, ys)]


def name_label_rect(width, height):
    return (int(width / 2 - 172), int(height / 2 - 16), 344, 32)


def _bmp(path, pixel_at):
    """A bottom-up 24-bit BMP of ROSE_SIZE x ROSE_SIZE, pixel_at(x, y) giving (R, G, B)."""
    row_bytes = ROSE_SIZE * 3  # already a multiple of four
    pixels = bytearray()
    for y in reversed(range(ROSE_SIZE)):
        for x in range(ROSE_SIZE):
            r, g, b = pixel_at(x, y)
            pixels += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, ROSE_SIZE, ROSE_SIZE, 1, 24, 0, len(pixels), 2835,
                       2835, 0, 0)
    assert len(pixels) == row_bytes * ROSE_SIZE
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def rose_pixel(x, y, colour):
    left, top, side = SQUARE
    if left <= x < left + MARK_SIDE and top <= y < top + MARK_SIDE:
        return MARK
    if left <= x < left + side and top <= y < top + side:
        return colour
    return KEY


def _text(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("gbk"))


def make_content(folder, subtitle_ms=1, painting_ms=20, flicker_ms=50):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["convert", "-size", "64x48", "xc:#%02X%02X%02X" % BACKGROUND, "-quality", "95",
                    os.path.join(folder, "1111.jpg")], check=True)
    _bmp(os.path.join(folder, "MGH_Default.bmp"), lambda x, y: rose_pixel(x, y, ROSE_NORMAL))
    _bmp(os.path.join(folder, "MGH_Focus.bmp"), lambda x, y: rose_pixel(x, y, ROSE_FOCUS))
    _text(os.path.join(folder, "Subtitle.txt"),
          ["第%d行字幕 Line %d" % (i, i) for i in range(1, SUBTITLE_LINES + 1)])
    _text(os.path.join(folder, "MsgBox.txt"),
          ["%s|%s" % (message_of(k), title_of(k)) for k in range(1, MESSAGE_LINES + 1)])
    _text(os.path.join(folder, "Config.ini"),
          ["[Love]", "Name=" + NAME, "[Color]", "Color=%d" % TEXT_SETTING, "[Delay]",
           "Subtitle=%d" % subtitle_ms, "Flicker=%d" % flicker_ms, "Painting=%d" % painting_ms])


def main(argv):
    if argv[1] == "make":
        make_content(argv[2])
    elif argv[1] == "rose-centre":
        source_dir, width, height, rose = argv[2], int(argv[3]), int(argv[4]), int(argv[5])
        x, y = rose_positions(source_dir, width, height)[rose - 1]
        print(x + SQUARE[0] + SQUARE[2] // 2, y + SQUARE[1] + SQUARE[2] // 2)
    elif argv[1] == "title":
        print(WISH_TITLE if int(argv[2]) > MESSAGE_LINES else title_of(int(argv[2])))
    else:
        sys.exit("usage: show_content.py make DIR | rose-centre SOURCE_DIR W H ROSE | title ROSE")


if __name__ == "__main__":
    main(sys.argv)
