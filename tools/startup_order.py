#!/usr/bin/env python3
"""Writes src/startup-order.txt: the app's own functions that run from its
start to its first painted window (the sign-in screen of a new device) and
its exit, one linker symbol a line.

The release link lays these out in one stretch at the front of the program
(lld's --symbol-ordering-file, with every function in a section of its own;
see src/CMakeLists.txt). Without it the start touches a few functions in
nearly every module's part of the program, and each page touched brings its
neighbours into memory: most of the program's code would be read and kept
resident for a screen that needs a tenth of it.

The list comes from one run under valgrind's callgrind, which sees every
function that runs, not a sample. Run it from the repository root on a
release build after changes to what start-up does:

  cmake --preset release && cmake --build build/release --target chenghe
  python3 tools/startup_order.py build/release/src/chenghe

A name the program no longer has is skipped by the linker; a new start-up
function missing from the list only lands where the linker puts it anyway.
"""

import os
import re
import subprocess
import sys
import tempfile

OUT = os.path.join("src", "startup-order.txt")
HEADER = "# Written by tools/startup_order.py: the functions start-up runs, laid out together.\n"


def executed_functions(profile, program):
    """Linker names of the functions of `program` that have a cost in the
    callgrind profile."""
    objects, functions = {}, {}
    current, seen, names = None, set(), []
    with open(profile, errors="replace") as lines:
        for line in lines:
            match = re.match(r"(ob|cob|fn|cfn|fl|fi|fe|cfi|cfl)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if not match:
                continue
            kind, number, name = match.groups()
            table = objects if kind in ("ob", "cob") else functions if kind in ("fn", "cfn") else None
            if table is None:
                continue
            if name:
                table[number] = name
            if kind == "ob":
                current = table[number]
            elif kind == "fn" and current and os.path.realpath(current) == program:
                symbol = re.sub(r"'\d+$", "", table[number])
                # Unnamed code and the run-time's own frames have no symbol to place.
                if symbol.startswith(("(", "0x")) or symbol in seen:
                    continue
                seen.add(symbol)
                names.append(symbol)
    return names


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tools/startup_order.py PATH/TO/chenghe")
    program = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory() as home:
        profile = os.path.join(home, "callgrind.out")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=home, APP_QUIT_AFTER_FIRST_PAINT="1")
        subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + profile, program],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        names = executed_functions(profile, program)
    if not names:
        sys.exit("startup_order: the profile names no function of " + program)
    # Sorted, so that a new list differs from the old one only where start-up
    # changed: the stretch is read whole, its order inside matters little.
    with open(OUT, "w") as out:
        out.write(HEADER)
        out.writelines(name + "\n" for name in sorted(names))
    print("%s: %d functions" % (OUT, len(names)))


if __name__ == "__main__":
    main()
