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
function that runs, not a sample, of a release build (its optimiser decides
which functions exist to be placed). Beside it goes its witness,
tests/startup/startup-functions.txt: the functions of src/ that a Debug build
runs to the same point, by name. The test startup.order_list runs the Debug
build of the test suite the same way and fails when start-up no longer runs
what the witness says, that is, when the list has gone stale. After changing
what start-up does, write both again from the repository root with

  tools/startup_order.py

which builds the app of the release and the default presets (build/release,
build/default) and runs each once; `tools/startup_order.py --check APP` is
the test's comparison.

A name the program no longer has is skipped by the linker; a new start-up
function missing from the list only lands where the linker puts it anyway.
"""

import hashlib
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
OUT = os.path.join(ROOT, "src", "startup-order.txt")
WITNESS = os.path.join(ROOT, "tests", "startup", "startup-functions.txt")
SOURCES = os.path.join(ROOT, "src") + os.sep
HEADER = "# Written by tools/startup_order.py: the functions start-up runs, laid out together.\n"
WITNESS_HEADER = (
    "# Written by tools/startup_order.py with src/startup-order.txt: the functions\n"
    "# of src/ that a Debug build runs from its start to its first painted window.\n"
    "# The test startup.order_list fails when start-up differs from this, which\n"
    "# means src/startup-order.txt is stale: run tools/startup_order.py.\n"
)
LIST_HASH = "# for src/startup-order.txt with sha256 "


def profile(program, demangle):
    """Runs the program under callgrind to its first paint; the profile's text."""
    with tempfile.TemporaryDirectory() as home:
        out = os.path.join(home, "callgrind.out")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=home, APP_QUIT_AFTER_FIRST_PAINT="1")
        subprocess.run(["valgrind", "--tool=callgrind", "--demangle=" + ("yes" if demangle else "no"),
                        "--callgrind-out-file=" + out, program],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out, errors="replace") as text:
            return text.read().splitlines()


def in_sources(path):
    """Whether the source file is one of src/. The compiler cache hands over
    objects built in other checkouts of the repository, whose debug
    information names their own folder: a path counts by its part below a
    src/ folder that this checkout has."""
    if not path:
        return False
    parts = os.path.normpath(path).split(os.sep)
    return any(parts[i] == "src" and os.path.isfile(os.path.join(SOURCES, *parts[i + 1:]))
               for i in range(len(parts) - 1))


def executed_functions(lines, program, sources_only):
    """Names of the functions of `program` that have a cost in the callgrind
    profile, in the order they first appear; with `sources_only`, only those
    whose source file lies in src/."""
    objects, functions, files = {}, {}, {}
    current, current_file, seen, names = None, None, set(), []
    for line in lines:
        match = re.match(r"(ob|cob|fn|cfn|fl|fi|fe|cfi|cfl)=\((\d+)\)(?: (.*))?$", line)
        if not match:
            continue
        kind, number, name = match.groups()
        table = (objects if kind in ("ob", "cob") else functions if kind in ("fn", "cfn")
                 else files if kind in ("fl", "fi", "fe", "cfi", "cfl") else None)
        if name:
            table[number] = name
        if kind == "ob":
            current = table[number]
        elif kind == "fl":
            current_file = table[number]
        elif kind == "fn" and current and os.path.realpath(current) == program:
            symbol = re.sub(r"'\d+$", "", table[number])
            # Unnamed code and the run-time's own frames have no symbol to place.
            if (symbol.startswith(("(", "0x")) and not symbol.startswith("(anonymous namespace)")) or symbol in seen:
                continue
            if sources_only and not in_sources(current_file):
                continue
            seen.add(symbol)
            names.append(symbol)
    return names


def debug_functions(program):
    """The witness's names: the functions of src/ a Debug build runs, sorted."""
    program = os.path.realpath(program)
    names = executed_functions(profile(program, demangle=True), program, sources_only=True)
    if not names:
        sys.exit("startup_order: the profile names no function of src/ in " + program + " (a Debug build?)")
    return sorted(names)


def list_hash():
    with open(OUT, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


def read_witness(path):
    with open(path) as text:
        lines = text.read().splitlines()
    stamp = next((line[len(LIST_HASH):] for line in lines if line.startswith(LIST_HASH)), None)
    return stamp, [line for line in lines if line and not line.startswith("#")]


def check(program, witness):
    """Exit status 0 when start-up runs what the witness says and the list is
    the one written with it; otherwise says what changed."""
    stamp, expected = read_witness(witness)
    if stamp != list_hash():
        print("src/startup-order.txt was changed without its witness %s; write both with tools/startup_order.py"
              % os.path.relpath(witness, ROOT))
        return 1
    now = debug_functions(program)
    added = sorted(set(now) - set(expected))
    gone = sorted(set(expected) - set(now))
    if not added and not gone:
        print("start-up runs the %d functions of src/ that src/startup-order.txt was written for" % len(now))
        return 0
    print("src/startup-order.txt is stale: start-up now runs %d functions of src/ it did not when the list was "
          "written, and no longer runs %d. Write it again with tools/startup_order.py." % (len(added), len(gone)))
    for name in added[:40]:
        print("  + " + name)
    for name in gone[:40]:
        print("  - " + name)
    return 1


def build(preset):
    """Configures and builds the app of the preset; its path."""
    subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", preset, "--target", "chenghe"], cwd=ROOT, check=True)
    return os.path.join(ROOT, "build", preset, "src", "chenghe")


def write():
    release = os.path.realpath(build("release"))
    debug = build("default")
    names = executed_functions(profile(release, demangle=False), release, sources_only=False)
    if not names:
        sys.exit("startup_order: the profile names no function of " + release)
    # Sorted, so that a new list differs from the old one only where start-up
    # changed: the stretch is read whole, its order inside matters little.
    with open(OUT, "w") as out:
        out.write(HEADER)
        out.writelines(name + "\n" for name in sorted(names))
    witness = debug_functions(debug)
    with open(WITNESS, "w") as out:
        out.write(WITNESS_HEADER)
        out.write(LIST_HASH + list_hash() + "\n")
        out.writelines(name + "\n" for name in witness)
    print("%s: %d functions; %s: %d functions" % (os.path.relpath(OUT, ROOT), len(names),
                                                 os.path.relpath(WITNESS, ROOT), len(witness)))


def main():
    args = sys.argv[1:]
    if len(args) in (2, 4) and args[0] == "--check" and (len(args) == 2 or args[2] == "--witness"):
        sys.exit(check(args[1], args[3] if len(args) == 4 else WITNESS))
    if args:
        sys.exit("usage: tools/startup_order.py              write src/startup-order.txt and its witness\n"
                 "       tools/startup_order.py --check APP [--witness FILE]\n"
                 "                                           compare a Debug build's start-up with the witness")
    write()


if __name__ == "__main__":
    main()
