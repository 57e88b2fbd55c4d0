#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the game can show.

Usage: web_fonts.py OUT_DIR SOURCE_ROOT FONT...

The whole fonts are most of what a first visit downloads, and the browser prepares each one
before it draws a letter; the game only writes a few alphabets' worth of characters. The cut
keeps every glyph, kerning pair and ligature those characters need (HarfBuzz's subsetter), so
the letters the game draws are the same. Kept: Latin, punctuation and currency, and every
character written anywhere in the game's sources and content (escapes included), so a label
added later cannot fall outside the cut.
"""
import ctypes
import ctypes.util
import pathlib
import re
import sys

BLOCKS = [
    (0x20, 0x7E), (0xA0, 0x17F),  # Latin, Latin-1, Latin Extended-A
    (0x2000, 0x206F),             # punctuation: dashes, quotes, ellipsis, spaces
    (0x20A0, 0x20CF),             # currency
]
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def characters(root):
    chars = set()
    for lo, hi in BLOCKS:
        chars.update(range(lo, hi + 1))
    for pattern in ("src/**/*.cpp", "src/**/*.hpp", "assets/**/*.json", "src/platform/web/page/*.js"):
        for path in pathlib.Path(root).glob(pattern):
            text = path.read_text(encoding="utf-8")
            chars.update(ord(c) for c in text if ord(c) > 0x7E)
            chars.update(int(a or b, 16) for a, b in ESCAPE.findall(text))
    return chars


def load_harfbuzz():
    for name in ("libharfbuzz-subset.so.0", ctypes.util.find_library("harfbuzz-subset")):
        if name:
            try:
                return ctypes.CDLL(name)
            except OSError:
                pass
    sys.exit("web_fonts.py: HarfBuzz's subset library is missing (Debian: libharfbuzz-subset0)")


def main():
    out_dir, root, fonts = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3:]
    hb = load_harfbuzz()
    vp = ctypes.c_void_p
    for fn, res, args in [
        ("hb_blob_create_from_file_or_fail", vp, [ctypes.c_char_p]),
        ("hb_face_create", vp, [vp, ctypes.c_uint]),
        ("hb_subset_input_create_or_fail", vp, []),
        ("hb_subset_input_unicode_set", vp, [vp]),
        ("hb_set_add", None, [vp, ctypes.c_uint32]),
        ("hb_subset_or_fail", vp, [vp, vp]),
        ("hb_face_reference_blob", vp, [vp]),
        ("hb_blob_get_data", ctypes.POINTER(ctypes.c_char), [vp, ctypes.POINTER(ctypes.c_uint)]),
        ("hb_blob_destroy", None, [vp]), ("hb_face_destroy", None, [vp]),
        ("hb_subset_input_destroy", None, [vp]),
    ]:
        getattr(hb, fn).restype, getattr(hb, fn).argtypes = res, args
    wanted = characters(root)
    out_dir.mkdir(parents=True, exist_ok=True)
    for font in fonts:
        blob = hb.hb_blob_create_from_file_or_fail(font.encode())
        if not blob:
            sys.exit(f"web_fonts.py: cannot read {font}")
        face = hb.hb_face_create(blob, 0)
        given = hb.hb_subset_input_create_or_fail()
        unicodes = hb.hb_subset_input_unicode_set(given)
        for c in wanted:
            hb.hb_set_add(unicodes, c)
        cut = hb.hb_subset_or_fail(face, given)
        if not cut:
            sys.exit(f"web_fonts.py: cannot cut {font}")
        data = hb.hb_face_reference_blob(cut)
        size = ctypes.c_uint()
        bytes_ = ctypes.string_at(hb.hb_blob_get_data(data, ctypes.byref(size)), size.value)
        target = out_dir / pathlib.Path(font).name
        if not target.exists() or target.read_bytes() != bytes_:
            target.write_bytes(bytes_)
        for obj, free in ((data, hb.hb_blob_destroy), (cut, hb.hb_face_destroy), (given, hb.hb_subset_input_destroy),
                          (face, hb.hb_face_destroy), (blob, hb.hb_blob_destroy)):
            free(obj)


if __name__ == "__main__":
    main()
