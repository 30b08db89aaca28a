#!/usr/bin/env python3
"""Prints the path a Windows shortcut (.lnk) starts: its LinkInfo's local
base path, else the relative path from its string data, as the shell would.

    shortcut-target.py SHORTCUT.lnk
"""
import struct
import sys
from pathlib import Path

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, IS_UNICODE = 0x1, 0x2, 0x4, 0x8, 0x80


def target(data: bytes) -> str:
    if struct.unpack("<I", data[:4])[0] != 0x4C:
        raise ValueError("not a shortcut")
    flags = struct.unpack("<I", data[20:24])[0]
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack("<H", data[at : at + 2])[0]
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _, base = struct.unpack("<5I", data[at : at + 20])
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if header >= 0x24:
                unicode_base = struct.unpack("<I", data[at + 28 : at + 32])[0]
                end = data.index(b"\0\0", at + unicode_base)
                return data[at + unicode_base : end + (end - at - unicode_base) % 2].decode("utf-16-le")
            return data[at + base : data.index(b"\0", at + base)].decode(
                "mbcs" if sys.platform == "win32" else "cp1252"
            )
        at += size
    strings = []
    for flag in (HAS_NAME, HAS_RELATIVE_PATH):
        if flags & flag:
            count = struct.unpack("<H", data[at : at + 2])[0]
            width = 2 if flags & IS_UNICODE else 1
            text = data[at + 2 : at + 2 + count * width]
            strings.append(text.decode("utf-16-le" if width == 2 else "cp1252"))
            at += 2 + count * width
    if flags & HAS_RELATIVE_PATH:
        return strings[-1]
    raise ValueError("the shortcut names no path")


if __name__ == "__main__":
    print(target(Path(sys.argv[1]).read_bytes()))
