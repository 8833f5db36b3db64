#!/usr/bin/env python3
"""Reads screenshots (binary PPM) of the show played with the content of show_content.py.

usage: show_screen.py SOURCE_DIR SHOT.ppm BACKGROUND(RRGGBB) COMMAND [ARGS...]
  subtitle-top        prints the top row of pixels in the text colour, or -1 when there is none
  heart               checks the finished heart: every rose in place (normal or highlighted), the
                      name centred in its label, the background everywhere else; prints the
                      numbers of the highlighted roses
  box X Y W H         checks a message box at that place: frame, title bar with light text and a
                      body with dark text; prints the width of the body's text
Exit status 1, with the reason on standard error, when a check fails.
"""

import sys

import show_content as content

FRAME = (0x80, 0x80, 0x80)
FACE = (0xF0, 0xF0, 0xF0)
TITLE_BAR = (0x00, 0x78, 0xD7)
TITLE_HEIGHT = 24


class Failure(Exception):
    pass


class Shot:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = data.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("%s is not an 8-bit binary PPM" % path)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[len(data) - self.width * self.height * 3:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def region(self, left, top, width, height):
        """Every (x, y, colour) of a rectangle, clipped to the screen."""
        for y in range(max(0, top), min(self.height, top + height)):
            for x in range(max(0, left), min(self.width, left + width)):
                yield x, y, self.at(x, y)


def hex_colour(colour):
    return "%02X%02X%02X" % colour


def fill(model, width, left, top, w, h, colour):
    row = bytes(colour) * w
    for y in range(top, top + h):
        start = (y * width + left) * 3
        model[start:start + w * 3] = row


def subtitle_top(shot):
    text = bytes(content.TEXT)
    at = shot.pixels.find(text)
    while at >= 0 and at % 3 != 0:
        at = shot.pixels.find(text, at + 1)
    return -1 if at < 0 else at // 3 // shot.width


def check_name(shot, background):
    left, top, w, h = content.name_label_rect(shot.width, shot.height)
    drawn = [(x, y, c) for x, y, c in shot.region(left, top, w, h) if c != background]
    if not any(c == content.TEXT for _, _, c in drawn):
        raise Failure("no name in the text colour inside the label at %d,%d" % (left, top))
    xs = [x for x, _, _ in drawn]
    middle = (min(xs) + max(xs) + 1) / 2
    if abs(middle - shot.width / 2) > 2:
        raise Failure("the name spans x %d..%d, not centred on %d" %
                      (min(xs), max(xs), shot.width // 2))


def heart(shot, source_dir, background):
    """The numbers of the highlighted roses; a Failure when the screen is not the finished heart."""
    width = shot.width
    model = bytearray(bytes(background) * width * shot.height)
    focused = []
    side, mark = content.SQUARE[2], content.MARK_SIDE
    for number, (x, y) in enumerate(content.rose_positions(source_dir, width, shot.height), 1):
        left, top = x + content.SQUARE[0], y + content.SQUARE[1]
        state = shot.at(left + side // 2, top + side // 2)
        if state not in (content.ROSE_NORMAL, content.ROSE_FOCUS):
            raise Failure("rose %d: #%s at %d,%d is neither rose colour" %
                          (number, hex_colour(state), left + side // 2, top + side // 2))
        if state == content.ROSE_FOCUS:
            focused.append(number)
        fill(model, width, left, top, side, side, state)
        fill(model, width, left, top, mark, mark, content.MARK)
    # The label's pixels are the name's business; they are checked on their own.
    left, top, w, h = content.name_label_rect(width, shot.height)
    for y in range(top, top + h):
        start = (y * width + left) * 3
        model[start:start + w * 3] = shot.pixels[start:start + w * 3]
    if bytes(model) != shot.pixels:
        at = next(i for i in range(len(model)) if model[i] != shot.pixels[i]) // 3
        x, y = at % width, at // width
        raise Failure("pixel %d,%d is #%s, the finished heart has #%s there" %
                      (x, y, hex_colour(shot.at(x, y)), hex_colour(tuple(model[at * 3:at * 3 + 3]))))
    check_name(shot, background)
    return focused


def box(shot, left, top, width, height):
    """The width of the text in the body of the message box at that place."""
    # The title bar covers the frame's top edge.
    expected = {(left, top): TITLE_BAR, (left, top + TITLE_HEIGHT): FRAME,
                (left + 1, top + TITLE_HEIGHT): FACE,
                (left + width - 1, top + height - 1): FRAME}
    for (x, y), colour in expected.items():
        if shot.at(x, y) != colour:
            raise Failure("message box pixel %d,%d is #%s, expected #%s" %
                          (x, y, hex_colour(shot.at(x, y)), hex_colour(colour)))
    # Text at this size is thin: its strokes are blends toward white on the bar and toward black
    # in the body rather than pure colours.
    title = shot.region(left + 1, top + 1, width - 2, TITLE_HEIGHT - 1)
    if not any(min(c) >= 0x60 for _, _, c in title):
        raise Failure("the message box title bar has no white text")
    # The body: below the title bar, above the OK button's row.
    body = [x for x, _, c in shot.region(left + 1, top + TITLE_HEIGHT, width - 2,
                                         height - TITLE_HEIGHT - 40) if max(c) < 0x60]
    if not body:
        raise Failure("the message box body has no text")
    return max(body) - min(body) + 1


def main(argv):
    source_dir, path, background, command, args = argv[1], argv[2], argv[3], argv[4], argv[5:]
    shot = Shot(path)
    background = tuple(bytes.fromhex(background))
    if command == "subtitle-top":
        print(subtitle_top(shot))
    elif command == "heart":
        print(" ".join(str(n) for n in heart(shot, source_dir, background)))
    elif command == "box":
        print(box(shot, *(int(a) for a in args)))
    else:
        raise Failure("unknown command " + command)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Failure as failure:
        print(failure, file=sys.stderr)
        sys.exit(1)
