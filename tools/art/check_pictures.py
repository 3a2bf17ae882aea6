#!/usr/bin/python3
"""Checks that every sprite in assets/*.manifest matches its PNG: the file exists, its size holds
the frames as laid out, the origin and collision box lie inside a frame, and no name is listed
twice. Standard library only, so it runs on any machine; exits 1 on the first list of faults.

    /usr/bin/python3 tools/art/check_pictures.py [ASSET_DIR]
"""
import glob
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def sprites(asset_dir):
    for manifest in sorted(glob.glob(os.path.join(asset_dir, "*.manifest"))):
        with open(manifest) as f:
            for number, line in enumerate(f, 1):
                words = line.split()
                if not words or words[0].startswith("#") or words[0] != "sprite":
                    continue
                opts = dict(w.split("=", 1) for w in words[3:] if "=" in w)
                yield f"{os.path.basename(manifest)}:{number}", words[1], words[2], opts


def check(asset_dir):
    faults, seen, count = [], {}, 0
    for where, name, path, o in sprites(asset_dir):
        count += 1
        say = lambda why: faults.append(f"{where}: {name}: {why}")  # noqa: E731
        if name in seen:
            say(f"listed again (first at {seen[name]})")
        seen[name] = where
        full = os.path.join(asset_dir, path)
        size = png_size(full) if os.path.isfile(full) else None
        if size is None:
            say(f"{path} is missing or not a PNG")
            continue
        frames = int(o.get("frames", 1))
        cols = int(o.get("cols", frames))
        rows = math.ceil(frames / cols)
        w = int(o.get("w", size[0] // cols))
        h = int(o.get("h", size[1] // rows))
        if size != (w * cols, h * rows):
            say(f"{path} is {size[0]}x{size[1]}, {frames} frames of {w}x{h} in {cols} columns "
                f"need {w * cols}x{h * rows}")
        ox, oy = float(o.get("ox", 0)), float(o.get("oy", 0))
        if not (0 <= ox <= w and 0 <= oy <= h):
            say(f"origin ({ox:g}, {oy:g}) outside the {w}x{h} frame")
        if "bbox" in o:
            bx, by, bw, bh = (int(v) for v in o["bbox"].split(","))
            if bw <= 0 or bh <= 0 or bx < 0 or by < 0 or bx + bw > w or by + bh > h:
                say(f"bbox {o['bbox']} not inside the {w}x{h} frame")
    return count, faults


def main():
    asset_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    count, faults = check(asset_dir)
    for fault in faults:
        print(fault)
    if faults or count == 0:
        sys.exit(1 if faults else "no sprite listed")
    print(f"{count} sprites match their pictures")


if __name__ == "__main__":
    main()
