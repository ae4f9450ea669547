#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

usage: fuzz/make_corpus.py DATAFILE

DATAFILE is a datafile our builder made (build-fuzz/corpus_setdata_builder fonts OUT), with its
extension DATAFILE.EXT beside it; the extension's seeds come from the sets that draw the most
digits and punctuation, so build it from fonts that draw some. The ANSI,
key and text seeds are written here by hand. Each target's input layout is described at the top
of its source file; the set-up bytes some targets take from the end are appended here.
"""

import pathlib
import re
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"

ESC = b"\x1b"
CSI = ESC + b"["


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


# --- fuzz_ansi_console: the bytes, then seed (4), pending wrap, column, row, background, and
# foreground as the very last byte (FuzzedDataProvider takes integers from the end).
def ansi_trailer(foreground=7, background=0, row=1, column=1, pending=False, seed=0x9E3779B9):
    return struct.pack("<I", seed) + bytes([int(pending), column - 1, row - 1, background,
                                            foreground])


def sgr(*codes):
    return CSI + b";".join(str(c).encode() for c in codes) + b"m"


def ansi_seeds():
    colours = b"".join(sgr(0, 30 + f, 40 + (7 - f)) + b"Colour %d " % f for f in range(8))
    colours += sgr(1) + b"bright" + sgr(22) + b" normal " + sgr(5) + b"blink" + sgr(25)
    colours += sgr(7) + b" reverse " + sgr(27) + sgr(39, 49) + b" default" + sgr() + b"\r\n"
    yield "colours", colours + ansi_trailer()

    cursor = CSI + b"2J" + CSI + b"10;20HHello" + CSI + b"5A" + CSI + b"3C*" + CSI + b"s"
    cursor += CSI + b"25;80H@" + CSI + b"u" + CSI + b"K" + CSI + b"1K" + CSI + b"2K"
    cursor += CSI + b"12;40f" + CSI + b"J" + CSI + b"1J" + CSI + b"99B" + CSI + b"99D"
    cursor += b"\ttab\bback\x07\x00" + CSI + b"H" + CSI + b";40H" + CSI + b"0J"
    yield "cursor", cursor + ansi_trailer(foreground=14, background=1, row=12, column=40)

    # Box and block characters of code page 437, with shading, as a picture file holds them.
    box = sgr(0, 1, 34, 40) + b"\xc9" + b"\xcd" * 78 + b"\xbb"
    for row in range(3):
        box += b"\xba" + sgr(0, 33, 44) + (b"\xb0\xb1\xb2\xdb" * 19) + b"  " + sgr(1, 34, 40)
        box += b"\xba"
    box += b"\xc8" + b"\xcd" * 78 + b"\xbc" + sgr() + b"\r\n"
    yield "box", box + ansi_trailer(row=20)

    # Enough lines to scroll, and rows that fill column 80 and wrap.
    scroll = b"".join(b"line %02d\r\n" % n for n in range(30))
    scroll += b"x" * 80 + b"y" * 85 + b"\n\rend" + CSI + b"25;1H" + b"z" * 80
    yield "scroll", scroll + ansi_trailer(foreground=23, background=5, row=25, column=80,
                                              pending=True)

    odd = CSI + b"38;5;200m" + CSI + b"99999999;1H" + CSI + b"1;;2m" + CSI + b"?7h" + CSI
    odd += b"=5h" + CSI + b">1c" + ESC + b"7" + ESC + b"c" + CSI + b"12\x0dA" + CSI + b"1$q"
    odd += CSI + b"0" * 70 + b"m" + ESC + ESC + b"[31mred" + CSI + b"6n" + ESC
    yield "unusual", odd + ansi_trailer(foreground=31, background=7, row=5, column=79)

    # Sequences other than CSI, consumed whole: strings to BEL or ST, escapes with
    # intermediates, and escapes that break into a sequence already begun.
    strings = b"1A" + ESC + b"]0;T\x07B 3A" + ESC + b"(0B " + ESC + b"]2;title" + ESC + b"\\"
    strings += ESC + b"]8;;link\r\nacross lines\x07" + ESC + b"$(B" + ESC + b"#8" + ESC + b" F"
    strings += ESC + b"Pq#0;2;0;0;0" + ESC + b"\\" + ESC + b"_apc" + ESC + b"\\" + ESC + b"^pm"
    strings += ESC + b"\\" + ESC + b"Xsos" + ESC + b"\\" + ESC + ESC + b"[1m" + CSI + b"3" + ESC
    strings += b"[32mgreen" + ESC + b"]0;cut" + CSI + b"4m" + ESC + b"(" + b"\x01" + ESC + b"]"
    yield "strings", strings + ansi_trailer(row=3, column=70)


# --- fuzz_key_decoder: the bytes, then seed (4), the Backspace byte when there is one, and the
# Backspace choice as the last byte (0 none, 1 that one byte, 2 Esc and a string from the front).
def key_trailer(seed=0x2545F491, backspace=0, backspace_byte=None):
    middle = b"" if backspace_byte is None else bytes([backspace_byte])
    return struct.pack("<I", seed) + middle + bytes([backspace])


def key_seeds():
    arrows = b"".join(CSI + bytes([f]) for f in b"ABCDHF")
    arrows += b"".join(ESC + b"O" + bytes([f]) for f in b"ABCDHF")
    arrows += CSI + b"1;5A" + CSI + b"1;2C" + CSI + b"a" + ESC + b"Od" + CSI + b"Z"
    yield "cursor-keys", arrows + key_trailer()

    tilde = b"".join(CSI + str(n).encode() + b"~" for n in (1, 2, 3, 4, 5, 6, 7, 8))
    tilde += b"".join(CSI + str(n).encode() + b";2~" for n in (11, 12, 13, 14, 15, 17, 18, 19,
                                                                 20, 21, 23, 24))
    tilde += CSI + b"2$" + CSI + b"3^" + CSI + b"5@" + CSI + b"[A" + CSI + b"[E"
    tilde += ESC + b"OP" + ESC + b"OQ" + ESC + b"OR" + ESC + b"OS"
    yield "function-keys", tilde + key_trailer(seed=7)

    alt = b"".join(ESC + bytes([c]) for c in b"aqxZ19") + ESC + ESC + ESC + b"[" + ESC + b"O"
    alt += ESC + b"\r" + b"plain Text\r\n\n\r" + b"\x7f\x08\x00\x01"
    yield "alt-and-text", alt + key_trailer(seed=3)

    # UTF-8 the terminal sends for code page 437 characters, and some that it has no code for.
    utf8 = "é ║ ═ ░ ▓ █ £ ¥ π".encode() + b"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82"
    utf8 += ESC + b"Oj" + ESC + b"Op" + ESC + b"Oy" + ESC + b"OX" + ESC + b"OM"
    yield "utf8-and-keypad", utf8 + key_trailer(seed=11)

    replies = CSI + b"<0;10;5M" + CSI + b"?1;2c" + CSI + b"12;40R" + CSI + b"1" * 40 + b"~"
    replies += CSI + b"200~pasted\r\n" + CSI + b"201~" + CSI + b"1 q" + CSI + b"\x03"
    yield "replies", replies + key_trailer(seed=5)

    # A terminal whose Backspace is ^H, and one whose Backspace is an escape sequence.
    yield "backspace-byte", b"ab\x08\x7fcd" + key_trailer(backspace=1, backspace_byte=0x08)
    yield "backspace-sequence", b"[3~\\x" + b"ab" + CSI + b"3~" + CSI + b"3;5~" + key_trailer(
        backspace=2)


# --- fuzz_figfont: six settings bytes, the text's length (2), the text, the font. The fonts
# are our own small test fonts, and one of them zipped (stored and deflated).
def figfont_seeds():
    import io
    import zipfile
    fonts = [(f.stem, f.read_bytes()) for f in sorted((HERE.parent / "tests/figfont/fonts").glob("*.[ft]lf"))]
    for method, name in ((zipfile.ZIP_DEFLATED, "zipped"), (zipfile.ZIP_STORED, "stored")):
        archive = io.BytesIO()
        with zipfile.ZipFile(archive, "w", method) as z:
            z.writestr("edges.flf", dict(fonts)["edges"])
        fonts.append((name, archive.getvalue()))
    texts = [b"Hello, World!", b"ab  cd\n\n  ef gh ij kl", b"[]{}()<>|/\\_ $#", b"\xc3\x84x\xe2\x82\xac"]
    for n, (stem, font) in enumerate(fonts):
        text = texts[n % len(texts)]
        settings = bytes([n % 7, 63, n % 12, 20 + 7 * n, 0, (n % 2) | (n << 2)])
        yield "font-" + stem, settings + struct.pack("<H", len(text)) + text + font


# --- fuzz_datafile: one byte choosing set s (byte % 54 + 1), then what stands in the file
# from set s's position on.
def set_positions():
    source = (HERE.parent / "src/charset/set_offsets.h").read_text()
    table = source[source.index("SetOffsetTable"):source.index("};")]
    body = re.sub(r"//[^\n]*", "", table.split("=", 1)[1])  # the comments number the sets
    positions = [int(n) for n in re.findall(r"\b\d+\b", body)]
    assert len(positions) == 54, positions
    return positions


def datafile_seeds(datafile):
    data = pathlib.Path(datafile).read_bytes()
    positions = set_positions()

    def room(s):
        end = positions[s] - 4 if s < 54 else len(data) + 1
        return data[positions[s - 1] - 1:end - 1]

    # Sets of each glyph height and the smallest, largest and last records.
    for s in (1, 3, 7, 18, 33, 46, 54):
        yield "set-%02d" % s, bytes([s - 1]) + room(s)
    # Two records in a row with their separator line between, so the loader reads both.
    yield "sets-02-03", bytes([1]) + data[positions[1] - 1:positions[3] - 5]
    # Slices that end in the header, inside a quoted row and inside the glyphs.
    one = room(12)
    yield "slice-header", bytes([11]) + one[:one.index(b"\n") - 3]
    quote = one.find(b'"')
    if quote > 0:
        yield "slice-quote", bytes([11]) + one[:quote + 3]
    yield "slice-glyphs", bytes([11]) + one[:len(one) // 2]
    # A height the glyph table cannot take: the header alone is read.
    yield "height-8", bytes([47]) + b"48,8,9,3,4,1,1,1,1,1,1,1,1,3,9,3,4\r\nnot,glyphs"
    yield "numbers", bytes([0]) + b" -1 , 32767,-32768,+5, 40000,\"q,uo\"ted \r\n\r,,\n\r\n\"open"


# --- fuzz_datafile with the top bit of the first byte set: the record of set s and, after the
# two bytes of its length, an extension. Each seed's extension keeps set s's part alone (the
# others are empty), so it stays small.
INDEX_LINE = b"%2d,%5d\r\n"


def section_parts(extension, start):
    """The marker line and the 54 parts of the section at `start`, and where it ends."""
    lines = extension[start:].split(b"\r\n")
    lengths = [int(line.split(b",")[1]) for line in lines[1:55]]
    marker = lines[0] + b"\r\n"
    at = start + len(marker) + 54 * len(INDEX_LINE % (1, 1))
    parts = []
    for length in lengths:
        parts.append(extension[at:at + length])
        at += length
    return marker, parts, at


def extension_parts(extension):
    """The digits' marker and parts, then the lower case's (empty when the file has none)."""
    marker, parts, end = section_parts(extension, 0)
    lower_marker, lower_parts = b"", []
    if end < len(extension):
        lower_marker, lower_parts, _ = section_parts(extension, end)
    return marker, parts, lower_marker, lower_parts


def extension_seeds(datafile):
    data = pathlib.Path(datafile).read_bytes()
    marker, parts, lower_marker, lower_parts = extension_parts(
        pathlib.Path(str(datafile) + ".EXT").read_bytes())
    positions = set_positions()

    def record(s):
        end = positions[s] - 4 if s < 54 else len(data) + 1
        return data[positions[s - 1] - 1:end - 1]

    def seed(s, extension):
        head = record(s)
        return bytes([0x80 | (s - 1)]) + struct.pack("<H", len(head)) + head + extension

    def only(s, part, section_marker=None):
        index = b"".join(INDEX_LINE % (n, len(part) if n == s else 0) for n in range(1, 55))
        return (section_marker or marker) + index + part

    # The sets with the most glyphs, by their parts' sizes; a part cut short; letters that
    # cannot load, so every part is out of step.
    richest = sorted(range(1, 55), key=lambda s: -len(parts[s - 1]))[:4]
    for s in richest:
        yield "extension-%02d" % s, seed(s, only(s, parts[s - 1]))
    s = richest[0]
    part = parts[s - 1]
    yield "extension-cut", seed(s, only(s, part)[:-len(part) // 2])
    yield "extension-no-record", bytes([0x80 | (s - 1)]) + b"\x00\x00" + only(s, part)
    # The lower case after set 54's part, of the set that draws the most of it.
    if lower_parts:
        s = max(range(1, 55), key=lambda n: len(lower_parts[n - 1]))
        lower = only(s, lower_parts[s - 1], lower_marker)
        yield "extension-lower-case", seed(s, only(s, parts[s - 1]) + lower)


# --- fuzz_line_splitter: one flag byte, then the file's bytes.
def text_seeds():
    yield "mixed-ends", b"\x00" + b"crlf\r\nlf\ncr\rcr cr\r\rlf lf\n\nlast"
    yield "trailing-cr", b"\x02" + b"\r\n\r\n\rone\rtwo\r"
    yield "eof-mark", b"\x00" + b"before\r\nthe mark\x1aafter\r\nmore"
    # Rows as the writer lays out a plain-text block: 79 characters and CR LF.
    rows = b"".join(bytes([0xdb, 0xdf, 0xdc, 0x20]) * 19 + b"xyz\r\n" for _ in range(7))
    yield "block-rows", b"\x00" + rows + b"\r\n"
    yield "empty-lines", b"\x00" + b"\n" * 10 + b"\r" * 10 + b"\r\n" * 10


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for name, data in ansi_seeds():
        write("fuzz_ansi_console", name, data)
    for name, data in key_seeds():
        write("fuzz_key_decoder", name, data)
    for name, data in datafile_seeds(sys.argv[1]):
        write("fuzz_datafile", name, data)
    for name, data in extension_seeds(sys.argv[1]):
        write("fuzz_datafile", name, data)
    for name, data in figfont_seeds():
        write("fuzz_figfont", name, data)
    for name, data in text_seeds():
        write("fuzz_line_splitter", name, data)


if __name__ == "__main__":
    main()
