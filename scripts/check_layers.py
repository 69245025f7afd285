#!/usr/bin/env python3
"""Checks that the layers point one way, in the includes and in the CMake targets alike.

The folders are the layers, lowest first: display <- record <- board <- game <- ui <- program.
A source file may include headers of its own folder and of the folders below it, never of a
folder above. A library or program target links only targets of its own folder or of the
folders below.

Within display, the core (display/core, the target vorda) knows no front end: its files
include neither a front end's headers nor GL, X or Emscripten, and it links no front end's
target. Each front end (display/window, display/canvas, display/terminal) builds on the core
alone: it includes no other front end's headers and links no other front end's target. Above
the display, record, board, game and ui know its core only; program/ alone wires a front end.
Within ui, the board's words (ui/words) know what the keys mean (Keys.h, CommandKeys.h) but
not the listener: they include no other header of ui/ and link no target of it.

Includes name headers by file name alone (each target gives its folder as an include
directory), so two headers of the same name are a breach too.

    scripts/check_layers.py             checks this repository: prints each breach, fails if any
    scripts/check_layers.py --root DIR  checks the git work tree at DIR instead
"""
import argparse
import pathlib
import re
import subprocess
import sys

LAYERS = ["display", "record", "board", "game", "ui", "program"]
CORE = "display/core"
FRONT_ENDS = ["display/window", "display/canvas", "display/terminal"]
# The layers above the display that know its core only.
CORE_ONLY_LAYERS = ["record", "board", "game", "ui"]
WORDS = "ui/words"
KEY_HEADERS = {"Keys.h", "CommandKeys.h"}
# Folders within a layer that the checks tell apart from the rest of it.
PARTS = [CORE, *FRONT_ENDS, WORDS]

WINDOW_SYSTEM_INCLUDE = re.compile(r'#\s*include\s*<(GL/|X11/|emscripten)')
QUOTED_INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
TARGET_DEFINITION = re.compile(r'add_(?:library|executable)\(\s*([A-Za-z0-9_-]+)\s+([^)]*)\)',
                               re.S)
TARGET_LINKS = re.compile(r'target_link_libraries\(\s*([A-Za-z0-9_-]+)\s+([^)]*)\)', re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


def tracked_sources(top):
    listing = subprocess.run(["git", "ls-files", "--", *LAYERS], cwd=top, check=True,
                             capture_output=True, text=True).stdout.split()
    return [pathlib.Path(name) for name in listing if name.endswith((".h", ".cpp"))]


def layer_of(path):
    return LAYERS.index(path.parts[0])


def part_of(path):
    """The folder a file or a folder belongs to: one of PARTS, or else its layer."""
    for part in PARTS:
        if path.as_posix().startswith(part + "/") or path.as_posix() == part:
            return part
    return path.parts[0]


def cmake_files(top):
    return sorted(p.relative_to(top) for layer in LAYERS
                  for p in (top / layer).rglob("CMakeLists.txt"))


def target_folders(top):
    """Every target the layers define, with the folder of the CMakeLists.txt defining it."""
    targets = {}
    for cmake in cmake_files(top):
        for name, _ in TARGET_DEFINITION.findall((top / cmake).read_text()):
            targets[name] = cmake.parent
    return targets


def part_breach(source, target, header=None):
    """Why `source`'s part may not reach `target`'s (folders), or None when it may."""
    own, other = part_of(source), part_of(target)
    if own == other:
        return None
    if own == CORE and other in FRONT_ENDS:
        return f"the display core knows no front end, and {other}/ is one"
    if own in FRONT_ENDS and other in FRONT_ENDS:
        return f"{other}/ is another front end: a front end builds on the display core alone"
    if source.parts[0] in CORE_ONLY_LAYERS and other in FRONT_ENDS:
        return f"{other}/ is a front end: {own}/ knows the display core only"
    if own == WORDS and other == "ui" and header not in KEY_HEADERS:
        return "the words know the keys, not the listener"
    return None


def headers_by_name(sources):
    headers = {}
    for path in sources:
        if path.suffix == ".h":
            headers.setdefault(path.name, []).append(path)
    return headers


def same_name_breaches(headers):
    return [f"{paths[0]}: {name} is also {', '.join(map(str, paths[1:]))}; the includes "
            f"name headers by file name alone" for name, paths in headers.items()
            if len(paths) > 1]


def quoted_includes(top, path):
    for number, line in enumerate((top / path).read_text().splitlines(), 1):
        match = QUOTED_INCLUDE.search(line)
        if match:
            yield number, pathlib.Path(match.group(1)).name


def include_breaches(top, sources, headers):
    breaches = []
    for path in sources:
        for number, included in quoted_includes(top, path):
            # A name two headers share is a breach of its own; which one is meant is unknown.
            if len(headers.get(included, [])) != 1:
                continue
            header = headers[included][0]
            if layer_of(header) > layer_of(path):
                breaches.append(f"{path}:{number}: {included} is in "
                                f"{LAYERS[layer_of(header)]}/, a layer above "
                                f"{LAYERS[layer_of(path)]}/")
            elif reason := part_breach(path.parent, header.parent, included):
                breaches.append(f"{path}:{number}: {included} is in {header.parent}/; {reason}")
    return breaches


def window_system_breaches(top, sources):
    """The display core's files include no GL, X or Emscripten header."""
    breaches = []
    for path in sources:
        if part_of(path) != CORE:
            continue
        for number, line in enumerate((top / path).read_text().splitlines(), 1):
            if WINDOW_SYSTEM_INCLUDE.search(line):
                breaches.append(f"{path}:{number}: the display core includes a window "
                                f"system: {line.strip()}")
    return breaches


def link_breaches(top, targets):
    breaches = []
    for cmake in cmake_files(top):
        for name, body in TARGET_LINKS.findall((top / cmake).read_text()):
            if name not in targets:
                continue
            own = targets[name]
            for dependency in body.split():
                if dependency in LINK_KEYWORDS or dependency not in targets:
                    continue
                other = targets[dependency]
                if layer_of(other) > layer_of(own):
                    breaches.append(f"{cmake}: {name} links {dependency}, a target of "
                                    f"{LAYERS[layer_of(other)]}/, a layer above "
                                    f"{LAYERS[layer_of(own)]}/")
                elif reason := part_breach(own, other):
                    breaches.append(f"{cmake}: {name} links {dependency}, a target of "
                                    f"{other}/; {reason}")
    return breaches


def breaches_in(top):
    sources = tracked_sources(top)
    headers = headers_by_name(sources)
    targets = target_folders(top)
    return (same_name_breaches(headers) + include_breaches(top, sources, headers) +
            window_system_breaches(top, sources) + link_breaches(top, targets))


def main():
    parser = argparse.ArgumentParser(description="Checks that the layers point one way.")
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent,
                        help="the git work tree to check (this repository by default)")
    top = parser.parse_args().root.resolve()
    breaches = breaches_in(top)
    for breach in breaches:
        print(f"layers: {breach}", file=sys.stderr)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
