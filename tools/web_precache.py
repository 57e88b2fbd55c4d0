#!/usr/bin/env python3
"""Fills the service worker in DIR with the list of every file of the page and a version
taken from their contents, so that a new build replaces the old cache."""
import hashlib
import json
import os
import sys

root = sys.argv[1]
files, digest = [], hashlib.sha256()
for folder, _, names in os.walk(root):
    for name in sorted(names):
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel == "sw.js":
            continue
        files.append(rel)
files.sort()
for rel in files:
    with open(os.path.join(root, rel), "rb") as f:
        digest.update(rel.encode() + b"\0" + f.read())
sw = os.path.join(root, "sw.js")
with open(sw, encoding="utf-8") as f:
    text = f.read()
urls = ["./"] + files
text = text.replace('"@VERSION@"', json.dumps(digest.hexdigest()[:16])).replace("@FILES@", json.dumps(urls))
with open(sw, "w", encoding="utf-8") as f:
    f.write(text)
