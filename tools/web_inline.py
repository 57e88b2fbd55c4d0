#!/usr/bin/env python3
"""Puts the page's script inside index.html in DIR, so that it runs as soon as the page is
parsed, while the game's files are still on their way, instead of after a fetch of its own.

Usage: web_inline.py DIR"""
import os
import sys

root = sys.argv[1]
page, script = os.path.join(root, "index.html"), os.path.join(root, "pairline-page.js")
tag = '<script src="pairline-page.js"></script>'
with open(page, encoding="utf-8") as f:
    html = f.read()
with open(script, encoding="utf-8") as f:
    code = f.read()
if tag not in html:
    sys.exit(f"{page}: no {tag} to fill")
if "</script" in code.lower():
    sys.exit(f"{script}: holds </script, which would end the inline script early")
with open(page, "w", encoding="utf-8") as f:
    f.write(html.replace(tag, "<script>\n" + code + "</script>"))
os.remove(script)
