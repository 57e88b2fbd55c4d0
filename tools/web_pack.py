#!/usr/bin/env python3
"""Packs the files under SOURCE into OUT for the browser, where the page keeps them by their
path under MOUNT and hands one to the game when it asks for it.

OUT is: a 4-byte little-endian length N, N bytes of UTF-8 JSON {"mount": MOUNT,
"files": [[path, size], ...]} (paths relative to MOUNT), then every file's bytes in that order.

Usage: web_pack.py SOURCE MOUNT OUT"""
import json
import os
import struct
import sys

source, mount, out = sys.argv[1], sys.argv[2], sys.argv[3]
files = []
for folder, subfolders, names in os.walk(source):
    subfolders.sort()
    rel = os.path.relpath(folder, source).replace(os.sep, "/")
    for name in sorted(names):
        path = os.path.join(folder, name)
        files.append((name if rel == "." else rel + "/" + name, path))

index = json.dumps({"mount": mount,
                    "files": [[rel, os.path.getsize(path)] for rel, path in files]},
                   separators=(",", ":")).encode()
tmp = out + ".tmp"
with open(tmp, "wb") as f:
    f.write(struct.pack("<I", len(index)))
    f.write(index)
    for _, path in files:
        with open(path, "rb") as src:
            f.write(src.read())
os.replace(tmp, out)
