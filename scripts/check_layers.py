#!/usr/bin/env python3
"""Checks that the layers point one way, in the includes and in the CMake targets alike.

The folders are the layers, lowest first: display <- record <- board <- game <- ui <- program.
A source file may include headers of its own folder and of the folders below it, never of a
folder above. Within display, the core library (the target vorda) knows no window system: its
files include neither a device's headers nor GL, X or Emscripten. A library or program target
links only targets of its own folder or of the folders below.

    scripts/check_layers.py      prints each breach and fails if there is one
"""
import pathlib
import re
import subprocess
import sys

LAYERS = ["display", "record", "board", "game", "ui", "program"]
CORE_TARGET = "vorda"
WINDOW_SYSTEM_INCLUDE = re.compile(r'#\s*include\s*<(GL/|X11/|emscripten)')
QUOTED_INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
TARGET_DEFINITION = re.compile(r'add_(?:library|executable)\(\s*([A-Za-z0-9_]+)\s+([^)]*)\)',
                               re.S)
TARGET_LINKS = re.compile(r'target_link_libraries\(\s*([A-Za-z0-9_]+)\s+([^)]*)\)', re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}

top = pathlib.Path(__file__).resolve().parent.parent


def tracked_sources():
    listing = subprocess.run(["git", "ls-files", "--", *LAYERS], cwd=top, check=True,
                             capture_output=True, text=True).stdout.split()
    return [pathlib.Path(name) for name in listing if name.endswith((".h", ".cpp"))]


def layer_of(path):
    return LAYERS.index(path.parts[0])


def cmake_files():
    return sorted(p.relative_to(top) for layer in LAYERS for p in (top / layer).rglob("CMakeLists.txt"))


def target_folders():
    """Every target the layers define, with the layer it is defined in and its sources."""
    targets = {}
    for cmake in cmake_files():
        text = (top / cmake).read_text()
        for name, body in TARGET_DEFINITION.findall(text):
            sources = [word for word in body.split() if word.endswith((".cpp", ".h"))]
            targets[name] = (layer_of(cmake), cmake.parent, sources)
    return targets


def include_breaches(sources):
    header_layer = {path.name: layer_of(path) for path in sources if path.suffix == ".h"}
    breaches = []
    for path in sources:
        for number, line in enumerate((top / path).read_text().splitlines(), 1):
            match = QUOTED_INCLUDE.search(line)
            if not match:
                continue
            included = pathlib.Path(match.group(1)).name
            if included in header_layer and header_layer[included] > layer_of(path):
                breaches.append(f"{path}:{number}: {included} is in "
                                f"{LAYERS[header_layer[included]]}/, a layer above "
                                f"{LAYERS[layer_of(path)]}/")
    return breaches


def core_breaches(sources, targets):
    """The display core's files, and every header they include, know no window system."""
    _, folder, core_sources = targets[CORE_TARGET]
    device_headers = {pathlib.Path(source).with_suffix(".h").name
                      for name, (_, where, files) in targets.items()
                      if where == folder and name != CORE_TARGET for source in files}
    core_files = [folder / source for source in core_sources]
    core_files += [path.with_suffix(".h") for path in core_files]
    breaches = []
    for path in core_files:
        if not (top / path).exists():
            continue
        for number, line in enumerate((top / path).read_text().splitlines(), 1):
            quoted = QUOTED_INCLUDE.search(line)
            if WINDOW_SYSTEM_INCLUDE.search(line) or (quoted and
                                                       quoted.group(1) in device_headers):
                breaches.append(f"{path}:{number}: the display core includes a window "
                                f"system: {line.strip()}")
    return breaches


def link_breaches(targets):
    breaches = []
    for cmake in cmake_files():
        for name, body in TARGET_LINKS.findall((top / cmake).read_text()):
            if name not in targets:
                continue
            own = targets[name][0]
            for dependency in body.split():
                if dependency in LINK_KEYWORDS or dependency not in targets:
                    continue
                if targets[dependency][0] > own:
                    breaches.append(f"{cmake}: {name} links {dependency}, a target of "
                                    f"{LAYERS[targets[dependency][0]]}/, a layer above "
                                    f"{LAYERS[own]}/")
    return breaches


def main():
    sources = tracked_sources()
    targets = target_folders()
    breaches = include_breaches(sources) + core_breaches(sources, targets) + link_breaches(targets)
    for breach in breaches:
        print(f"layers: {breach}", file=sys.stderr)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
