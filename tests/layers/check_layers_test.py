#!/usr/bin/env python3
"""scripts/check_layers.py on small trees of its own: a clean one it passes, and the same
tree with one include or one link that breaks the layers, which it must name.

    check_layers_test.py [SCRIPT]    (SCRIPT: scripts/check_layers.py by default)
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"

# The layers' shape in a few files: the display core, two front ends, the board, the
# listener with the words below it, and the program wiring a front end.
CLEAN_TREE = {
    "display/CMakeLists.txt": "add_subdirectory(core)\n",
    "display/core/CMakeLists.txt": "add_library(vorda STATIC GraphicInfo.cpp)\n",
    "display/core/GraphicInfo.h": "#pragma once\n#include <cstdint>\n",
    "display/core/GraphicInfo.cpp": '#include "GraphicInfo.h"\n',
    "display/window/CMakeLists.txt":
        "add_library(vorda_gl STATIC vglOpenGLDevice.cpp)\n"
        "target_link_libraries(vorda_gl PUBLIC vorda)\n",
    "display/window/vglOpenGLDevice.h": '#pragma once\n#include "GraphicInfo.h"\n',
    "display/window/vglOpenGLDevice.cpp":
        '#include "vglOpenGLDevice.h"\n#include <GL/glut.h>\n#include <X11/Xlib.h>\n',
    "display/terminal/CMakeLists.txt":
        "add_library(vorda_terminal STATIC vglTerminalDevice.cpp)\n"
        "target_link_libraries(vorda_terminal PUBLIC vorda)\n",
    "display/terminal/vglTerminalDevice.h": '#pragma once\n#include "GraphicInfo.h"\n',
    "display/terminal/vglTerminalDevice.cpp": '#include "vglTerminalDevice.h"\n',
    "board/CMakeLists.txt":
        "add_library(dadex_board STATIC Screen.cpp)\n"
        "target_link_libraries(dadex_board PUBLIC vorda)\n",
    "board/Screen.h": '#pragma once\n#include "GraphicInfo.h"\n',
    "board/Screen.cpp": '#include "Screen.h"\n',
    "ui/CMakeLists.txt":
        "add_subdirectory(words)\n"
        "add_library(dadex_ui STATIC EventLoop.cpp)\n"
        "target_link_libraries(dadex_ui PUBLIC dadex_words dadex_board)\n",
    "ui/Keys.h": "#pragma once\n",
    "ui/EventLoop.h": '#pragma once\n#include "GraphicInfo.h"\n',
    "ui/EventLoop.cpp":
        '#include "EventLoop.h"\n#include "BoardWords.h"\n#include "Keys.h"\n#include "Screen.h"\n',
    "ui/words/CMakeLists.txt":
        "add_library(dadex_words STATIC BoardWords.cpp)\n"
        "target_link_libraries(dadex_words PUBLIC dadex_board)\n",
    "ui/words/BoardWords.h": '#pragma once\n#include "Screen.h"\n',
    "ui/words/BoardWords.cpp": '#include "BoardWords.h"\n#include "Keys.h"\n',
    "program/CMakeLists.txt":
        "add_executable(dadex-term terminal.cpp)\n"
        "target_link_libraries(dadex-term PRIVATE dadex_ui vorda_terminal)\n",
    "program/terminal.cpp": '#include "EventLoop.h"\n#include "vglTerminalDevice.h"\n',
}


def check(tree, untracked=()):
    """Runs the script on a git work tree holding `tree`, every file tracked but those named
    in `untracked`: its status and its breach lines."""
    with tempfile.TemporaryDirectory() as folder:
        top = pathlib.Path(folder)
        for name, text in tree.items():
            (top / name).parent.mkdir(parents=True, exist_ok=True)
            (top / name).write_text(text)
        subprocess.run(["git", "init", "-q"], cwd=top, check=True)
        subprocess.run(["git", "add", "-A", "--", ".", *(f":!{name}" for name in untracked)],
                       cwd=top, check=True)
        run = subprocess.run([sys.executable, str(SCRIPT), "--root", str(top)],
                             capture_output=True, text=True)
    return run.returncode, run.stderr.splitlines()


def with_line(path, line):
    """The clean tree with `line` added at the end of `path`."""
    tree = dict(CLEAN_TREE)
    tree[path] = tree.get(path, "") + line + "\n"
    return tree


def line_count(path):
    return CLEAN_TREE[path].count("\n")


class CheckLayers(unittest.TestCase):
    def assertOneBreach(self, tree, *named):
        status, lines = check(tree)
        self.assertEqual(1, status, lines)
        self.assertEqual(1, len(lines), lines)
        for words in named:
            self.assertIn(words, lines[0])

    def test_a_clean_tree_passes(self):
        self.assertEqual((0, []), check(CLEAN_TREE))

    def test_a_front_end_that_includes_another_fails_naming_the_file(self):
        path = "display/window/vglOpenGLDevice.cpp"
        self.assertOneBreach(with_line(path, '#include "vglTerminalDevice.h"'),
                             f"{path}:{line_count(path) + 1}:", "vglTerminalDevice.h",
                             "display/terminal/")

    def test_the_core_that_includes_a_front_end_fails(self):
        path = "display/core/GraphicInfo.h"
        self.assertOneBreach(with_line(path, '#include "vglOpenGLDevice.h"'), f"{path}:",
                             "vglOpenGLDevice.h", "display core")

    def test_the_core_that_includes_a_window_system_fails(self):
        path = "display/core/GraphicInfo.cpp"
        for header in ("<GL/gl.h>", "<X11/Xlib.h>", "<emscripten/html5.h>"):
            with self.subTest(header=header):
                self.assertOneBreach(with_line(path, f"#include {header}"), f"{path}:", header)

    def test_ui_that_includes_a_front_end_fails(self):
        path = "ui/EventLoop.cpp"
        self.assertOneBreach(with_line(path, '#include "vglOpenGLDevice.h"'), f"{path}:",
                             "vglOpenGLDevice.h", "display/window/")

    def test_the_words_and_the_board_that_include_a_front_end_fail(self):
        for path in ("ui/words/BoardWords.h", "board/Screen.cpp"):
            with self.subTest(path=path):
                self.assertOneBreach(with_line(path, '#include "vglTerminalDevice.h"'),
                                     f"{path}:", "vglTerminalDevice.h")

    def test_the_words_that_include_the_listener_fail(self):
        path = "ui/words/BoardWords.cpp"
        self.assertOneBreach(with_line(path, '#include "EventLoop.h"'), f"{path}:",
                             "EventLoop.h")

    def test_a_layer_that_includes_one_above_fails(self):
        path = "board/Screen.h"
        self.assertOneBreach(with_line(path, '#include "EventLoop.h"'), f"{path}:",
                             "EventLoop.h", "a layer above board/")

    def test_a_link_across_front_ends_or_from_ui_to_one_fails(self):
        for cmake, line in (
                ("display/window/CMakeLists.txt",
                 "target_link_libraries(vorda_gl PRIVATE vorda_terminal)"),
                ("display/core/CMakeLists.txt", "target_link_libraries(vorda PUBLIC vorda_gl)"),
                ("ui/CMakeLists.txt", "target_link_libraries(dadex_ui PRIVATE vorda_gl)"),
                ("ui/words/CMakeLists.txt",
                 "target_link_libraries(dadex_words PRIVATE dadex_ui)")):
            with self.subTest(line=line):
                self.assertOneBreach(with_line(cmake, line), f"{cmake}:",
                                     line.split()[-1].rstrip(")"))

    def test_two_headers_of_one_name_fail(self):
        self.assertOneBreach(with_line("display/terminal/Keys.h", "#pragma once"), "Keys.h",
                             "ui/Keys.h")

    def test_a_file_git_does_not_track_is_not_checked(self):
        tree = with_line("ui/EventLoop.cpp", '#include "vglOpenGLDevice.h"')
        self.assertEqual((0, []), check(tree, untracked=["ui/EventLoop.cpp"]))

if __name__ == "__main__":
    if len(sys.argv) > 1:
        SCRIPT = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
