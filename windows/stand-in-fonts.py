#!/usr/bin/env python3
"""Arial and Times New Roman for a Wine prefix, which has neither.

The layout is drawn for Arial and Times New Roman, which Windows ships.
Liberation Sans and Liberation Serif have their metrics; copies of them named
Arial and Times New Roman, under Windows' own file names, stand in for them
in the prefix's Fonts folder, where both of Windows' font engines (GDI and
DirectWrite) find them, as fontconfig's aliases do on Linux. Only the font's
naming table changes (the OpenType 'name' table, Windows' own records).

    stand-in-fonts.py LIBERATION_DIR FONTS_DIR
writes the fonts and prints their lines for the registry's Fonts key.
"""
import struct
import sys
from pathlib import Path

FACES = {  # Liberation's face: the family it stands for, Windows' file stem, PostScript name
    "Sans": ("Arial", "arial", "ArialMT"),
    "Serif": ("Times New Roman", "times", "TimesNewRomanPSMT"),
}
STYLES = {  # Liberation's style: Windows' style name, file suffix, PostScript suffix
    "Regular": ("Regular", "", ""),
    "Bold": ("Bold", "bd", "-Bold"),
    "Italic": ("Italic", "i", "-Italic"),
    "BoldItalic": ("Bold Italic", "bi", "-BoldItalic"),
}
WINDOWS, UNICODE_BMP, US_ENGLISH = 3, 1, 0x409
RENAMED = {1, 2, 3, 4, 6, 16, 17, 21, 22}  # family, style, unique, full, PostScript, typographic names


def checksum(data: bytes) -> int:
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def naming_table(old: bytes, names: dict[int, str]) -> bytes:
    """The 'name' table with Windows' records of `names` replaced, every
    other platform's records dropped."""
    _, count, storage = struct.unpack(">HHH", old[:6])
    records = []
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack(">6H", old[6 + 12 * i : 18 + 12 * i])
        if platform == WINDOWS and name_id not in RENAMED:
            records.append((platform, encoding, language, name_id, old[storage + offset : storage + offset + length]))
    for name_id, text in names.items():
        records.append((WINDOWS, UNICODE_BMP, US_ENGLISH, name_id, text.encode("utf-16-be")))
    records.sort(key=lambda r: r[:4])
    header = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    strings = b""
    for platform, encoding, language, name_id, data in records:
        header += struct.pack(">6H", platform, encoding, language, name_id, len(data), len(strings))
        strings += data
    return header + strings


def renamed_font(font: bytes, names: dict[int, str]) -> bytes:
    version, count = struct.unpack(">IH", font[:6])
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i : 28 + 16 * i])
        tables[tag] = font[offset : offset + length]
    tables[b"name"] = naming_table(tables[b"name"], names)
    tables[b"head"] = tables[b"head"][:8] + b"\0\0\0\0" + tables[b"head"][12:]  # checkSumAdjustment, below
    search = 1 << (count.bit_length() - 1)
    out = struct.pack(">IHHHH", version, count, search * 16, search.bit_length() - 1, count * 16 - search * 16)
    offset = len(out) + 16 * count
    body = b""
    for tag in sorted(tables):
        data = tables[tag]
        out += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = out + body
    head = font.index(b"head")  # its record, whose offset points at the table
    head_offset = struct.unpack(">I", font[head + 8 : head + 12])[0]
    adjustment = (0xB1B0AFBA - checksum(font)) & 0xFFFFFFFF
    return font[: head_offset + 8] + struct.pack(">I", adjustment) + font[head_offset + 12 :]


def main(source_dir: Path, fonts_dir: Path) -> None:
    for kind, (family, file_stem, postscript) in FACES.items():
        for style, (style_name, file_suffix, postscript_suffix) in STYLES.items():
            full = family if style == "Regular" else f"{family} {style_name}"
            names = {
                1: family,
                2: style_name,
                3: f"{full} (Liberation {kind} {style})",
                4: full,
                6: postscript + postscript_suffix,
            }
            font = (source_dir / f"Liberation{kind}-{style}.ttf").read_bytes()
            file_name = f"{file_stem}{file_suffix}.ttf"
            (fonts_dir / file_name).write_bytes(renamed_font(font, names))
            print(f'"{full} (TrueType)"="{file_name}"')


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
