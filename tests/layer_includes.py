#!/usr/bin/env python3
"""Every include under src/ stays within the layers its library links (src/CMakeLists.txt).

The include paths already refuse a header of a higher layer named from the top
("flow/SceneNames.h" in the playfield), but a path relative to the file ("../flow/...") finds
it all the same and builds. This refuses both: any quoted include with a ".." in it, and any
that names a folder of a layer the file's own library does not link.

    layer_includes.py SRC_DIR     check the tree
    layer_includes.py --self-test plant both faults in a scratch tree and see them refused
"""
import os
import re
import sys
import tempfile

# What each library may include, by folder, as the libraries link.
PLATFORM = {"platform"}
GRID = PLATFORM | {"grid"}
PLAYER = GRID | {"player"}
PLAYFIELD = PLAYER | {"playfield"}
FLOW = PLAYFIELD | {"flow"}
MENU = FLOW | {"menu"}
ART = PLATFORM | {"content/art"}
CONTENT = MENU | ART | {"content"}
GL = PLATFORM | {"platform/gl"}
SDL = GL | {"platform/sdl"}
WEB = GL | {"platform/web"}
APP = CONTENT | SDL | WEB | {"app"}
ALLOWED = {
    "platform": PLATFORM,
    "platform/gl": GL,
    "platform/sdl": SDL,
    "platform/web": WEB,
    "grid": GRID,
    "player": PLAYER,
    "playfield": PLAYFIELD,
    "flow": FLOW,
    "menu": MENU,
    "content/art": ART,
    "content": CONTENT,
    "app": APP,
}
SOURCES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def library_of(path):
    """The library a path under src/ belongs to: its longest folder among ALLOWED's."""
    best = None
    for folder in ALLOWED:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def check(src):
    problems = []
    for top, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            full = os.path.join(top, name)
            relative = os.path.relpath(full, src).replace(os.sep, "/")
            own = library_of(relative)
            with open(full, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    where = f"src/{relative}:{number}"
                    if ".." in target.split("/"):
                        problems.append(f'{where}: "{target}" reaches out of its folder; name it from src/')
                        continue
                    theirs = library_of(target)
                    if own and theirs and theirs not in ALLOWED[own]:
                        problems.append(f'{where}: "{target}" is {theirs}\'s, a layer {own} does not link')
    return problems


def self_test():
    with tempfile.TemporaryDirectory() as scratch:
        planted = {
            "playfield/Planted.cpp": '#include "../flow/SceneNames.h"\n',
            "grid/Planted.h": '#pragma once\n#include "platform/core/Log.h"\n#include "flow/GameController.h"\n',
            "flow/Fine.cpp": '#include "playfield/LevelController.h"\n#include <vector>\n#include "Local.h"\n',
            "platform/ui/Fine.cpp": '#include "platform/core/Log.h"\n',
            # The engine's folders are the engine's library: the game's skins are above them.
            "platform/scene/Planted.cpp": '#include "platform/motion/Routine.h"\n#include "player/SkinCatalogue.h"\n',
            "platform/Planted.cpp": '#include "platform/gl/Renderer.h"\n',
        }
        for path, text in planted.items():
            full = os.path.join(scratch, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        found = check(scratch)
        expected = [
            'src/grid/Planted.h:3: "flow/GameController.h" is flow\'s, a layer grid does not link',
            'src/platform/Planted.cpp:1: "platform/gl/Renderer.h" is platform/gl\'s, a layer platform does not link',
            'src/platform/scene/Planted.cpp:2: "player/SkinCatalogue.h" is player\'s, a layer platform does not link',
            'src/playfield/Planted.cpp:1: "../flow/SceneNames.h" reaches out of its folder; name it from src/',
        ]
        if sorted(found) != expected:
            print("the check missed or misread a planted include:", *sorted(found), sep="\n  ")
            return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print("usage: layer_includes.py SRC_DIR | --self-test", file=sys.stderr)
        return 2
    problems = check(argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
