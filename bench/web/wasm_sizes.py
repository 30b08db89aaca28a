#!/usr/bin/env python3
"""Where a WebAssembly module's code bytes go, by the names it keeps.

Reads a module linked with function names kept (emscripten's
--profiling-funcs puts them in its "name" section), demangles them with
llvm-cxxfilt or c++filt, and sums each function's body size by its owner: the
first Qt class or namespace in its qualified name (QFileDialogPrivate counts
as QFileDialog), else that name's first part (std, OT), else the prefix of a
C library's function (hb_, FT_, png_). Bytes are of the module as linked,
after the linker's own dead-code removal, so an owner that does not appear
costs nothing. The browser build links such a module, beside its own, with
(in the Debian 13 root of scripts/web-root, after a web-build)

  cmake -B build-web -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
  cmake --build build-web --target tallisk     (then the same with the flags empty)

and then

  wasm_sizes.py MODULE.wasm                top owners, with the sections' sizes
  wasm_sizes.py MODULE.wasm --top 80       more of them
  wasm_sizes.py MODULE.wasm --match REGEX  also the sum (and largest functions)
                                           of every function whose demangled
                                           name matches REGEX; may be repeated
"""

import argparse
import collections
import re
import shutil
import subprocess
import sys

SECTION_NAMES = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory", 6: "global", 7: "export"}
SECTION_NAMES.update({8: "start", 9: "element", 10: "code", 11: "data", 12: "datacount", 13: "tag"})


class Reader:
    def __init__(self, data, pos=0):
        self.data, self.pos = data, pos

    def byte(self):
        self.pos += 1
        return self.data[self.pos - 1]

    def uleb(self):
        result = shift = 0
        while True:
            b = self.byte()
            result |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                return result

    def name(self):
        length = self.uleb()
        self.pos += length
        return self.data[self.pos - length : self.pos].decode("utf-8", "replace")


def skip_limits(r):
    flags = r.byte()
    r.uleb()
    if flags & 1:
        r.uleb()


def imported_functions(r, end):
    """How many functions the import section brings in (they come first in the index space)."""
    count = 0
    for _ in range(r.uleb()):
        r.name(), r.name()
        kind = r.byte()
        if kind == 0:
            r.uleb()
            count += 1
        elif kind == 1:
            r.byte()
            skip_limits(r)
        elif kind == 2:
            skip_limits(r)
        elif kind == 3:
            r.byte(), r.byte()
        else:
            sys.exit(f"unknown import kind {kind}")
    assert r.pos == end
    return count


def read_module(path):
    """The sections' sizes, each defined function's body size and the functions' names."""
    data = open(path, "rb").read()
    if data[:4] != b"\0asm":
        sys.exit(f"{path} is not a WebAssembly module")
    r = Reader(data, 8)
    sections = collections.Counter()
    bodies, names, imports = [], {}, 0
    while r.pos < len(data):
        section = r.byte()
        size = r.uleb()
        end = r.pos + size
        label = SECTION_NAMES.get(section, str(section))
        if section == 0:
            custom = Reader(data, r.pos).name()
            label = f"custom {custom}"
            if custom == "name":
                names = function_names(Reader(data, r.pos), end)
        elif section == 2:
            imports = imported_functions(Reader(data, r.pos), end)
        elif section == 10:
            code = Reader(data, r.pos)
            for _ in range(code.uleb()):
                body = code.uleb()
                bodies.append(body)
                code.pos += body
        sections[label] += size
        r.pos = end
    return sections, {imports + i: size for i, size in enumerate(bodies)}, names


def function_names(r, end):
    r.name()
    names = {}
    while r.pos < end:
        kind = r.byte()
        size = r.uleb()
        sub_end = r.pos + size
        if kind == 1:
            for _ in range(r.uleb()):
                index = r.uleb()
                names[index] = r.name()
        r.pos = sub_end
    return names


def demangle(names):
    tool = shutil.which("llvm-cxxfilt") or shutil.which("c++filt")
    if not tool:
        return names
    out = subprocess.run([tool], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return out.split("\n")[: len(names)]


def top_level_parts(qualified):
    """A qualified name's parts split at '::' outside template arguments and brackets."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(qualified):
        c = qualified[i]
        if c in "<([":
            depth += 1
        elif c in ">)]":
            depth -= 1
        elif depth == 0 and qualified.startswith("::", i):
            parts.append(qualified[start:i])
            start = i + 2
            i += 1
        i += 1
    parts.append(qualified[start:])
    return parts


def owner(demangled):
    """What a function belongs to: the first Qt class or namespace of its qualified name, else the name's
    first part, else the prefix of a C library's function."""
    head = demangled if demangled.startswith("(") else demangled.split("(", 1)[0]
    # A function template's name starts with its return type: "void std::__2::__introsort<...>".
    before_template = head.split("<", 1)[0]
    if " " in before_template and not head.startswith("("):
        head = head[before_template.rindex(" ") + 1 :]
    parts = top_level_parts(head)
    for part in parts[:-1] or parts:
        match = re.match(r"(Q[A-Z]\w*?)(Private|Data)?$", part.split("<", 1)[0])
        if match:
            return match.group(1)
    if len(parts) > 1:
        return parts[0].split("<", 1)[0]
    match = re.match(r"([A-Za-z0-9]+_)", head)
    return match.group(1) if match else "(other)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("module")
    parser.add_argument("--top", type=int, default=40)
    parser.add_argument("--match", action="append", default=[])
    args = parser.parse_args()

    sections, bodies, names = read_module(args.module)
    if not names:
        sys.exit("no function names in the module: link it with --profiling-funcs")
    indices = sorted(bodies)
    demangled = dict(zip(indices, demangle([names.get(i, f"function {i}") for i in indices])))
    code = sum(bodies.values())

    print("section bytes")
    for label, size in sections.most_common():
        print(f"{size:>12,}  {label}")
    by_owner = collections.Counter()
    for i in indices:
        by_owner[owner(demangled[i])] += bodies[i]
    print(f"\ncode bytes by owner (of {code:,} in {len(indices):,} functions)")
    for name, size in by_owner.most_common(args.top):
        print(f"{size:>12,}  {100 * size / code:5.1f} %  {name}")
    for pattern in args.match:
        regex = re.compile(pattern)
        matched = sorted(((bodies[i], demangled[i]) for i in indices if regex.search(demangled[i])), reverse=True)
        print(f"\n{sum(s for s, _ in matched):>12,}  in {len(matched)} functions matching {pattern}")
        for size, name in matched[:5]:
            print(f"{size:>12,}    {name[:110]}")


if __name__ == "__main__":
    main()
