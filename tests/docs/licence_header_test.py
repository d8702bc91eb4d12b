#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file of orvik's own names its licence in its first lines, so a file copied out of
the tree still says under what terms. Vendored files (the Wayland lab, the protocol descriptions)
keep their own headers; fixtures and fuzz inputs are data, not source."""
import os
import sys

SOURCE_SUFFIXES = ('.cpp', '.h', '.c', '.sh', '.py', '.cmake')
SOURCE_NAMES = ('CMakeLists.txt',)
TOP_FOLDERS = ('src', 'tools', 'tests', 'bench', 'fuzz', 'scripts', 'cmake', 'data', 'po')
SKIPPED = ('tests/wayland/lab', 'fuzz/corpus', 'protocols', 'fixtures', '__pycache__')
LINE = 'SPDX-License-Identifier: GPL-3.0-or-later'


def source_files(root):
    yield 'CMakeLists.txt'
    yield '.ci/run'
    for top in TOP_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            relative = os.path.relpath(folder, root)
            dirs[:] = [d for d in dirs
                       if not any(s in os.path.join(relative, d) for s in SKIPPED)]
            for name in files:
                if name.endswith(SOURCE_SUFFIXES) or name in SOURCE_NAMES:
                    yield os.path.join(relative, name)


def main():
    root = sys.argv[1]
    missing = []
    for path in source_files(root):
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            head = [f.readline() for _ in range(3)]
        if not any(LINE in line for line in head):
            missing.append(path)
    for path in missing:
        print(f'{path}: no "{LINE}" line at the top')
    sys.exit(1 if missing else 0)


if __name__ == '__main__':
    main()
