#!/usr/bin/env python3
"""Arial and Times New Roman for a Wine prefix, which has neither.

The layout is drawn for Arial and Times New Roman, which Windows ships.
Liberation Sans and Liberation Serif have their metrics; copies of them named
Arial and Times New Roman, under Windows' own file names, stand in for them
in the prefix's Fonts folder, where both of Windows' font engines (GDI and
DirectWrite) find them, as fontconfig's aliases do on Linux.

    stand-in-fonts.py LIBERATION_DIR FONTS_DIR   prints the registry lines
"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

FACES = {
    "Sans": ("Arial", "arial", "ArialMT"),
    "Serif": ("Times New Roman", "times", "TimesNewRomanPSMT"),
}
STYLES = {  # Liberation's style: Windows' style name, file suffix, PostScript suffix
    "Regular": ("Regular", "", ""),
    "Bold": ("Bold", "bd", "-BoldMT"),
    "Italic": ("Italic", "i", "-ItalicMT"),
    "BoldItalic": ("Bold Italic", "bi", "-BoldItalicMT"),
}


def main(source_dir: Path, fonts_dir: Path) -> None:
    for kind, (family, file_stem, postscript) in FACES.items():
        for style, (style_name, file_suffix, postscript_suffix) in STYLES.items():
            font = TTFont(source_dir / f"Liberation{kind}-{style}.ttf")
            full = family if style == "Regular" else f"{family} {style_name}"
            names = font["name"]
            for record in list(names.names):
                if record.nameID in (16, 17, 21, 22):  # typographic names, which would name Liberation
                    names.removeNames(nameID=record.nameID)
            for name_id, text in ((1, family), (2, style_name), (3, f"{full} (Liberation stand-in)"),
                                  (4, full), (6, postscript.replace("MT", "") + postscript_suffix
                                              if style != "Regular" else postscript)):
                names.setName(text, name_id, 3, 1, 0x409)
                names.setName(text, name_id, 1, 0, 0)
            file_name = f"{file_stem}{file_suffix}.ttf"
            font.save(fonts_dir / file_name)
            print(f'"{full} (TrueType)"="{file_name}"')


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
