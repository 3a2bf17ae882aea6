"""The list of pictures: each is a name, a frame size, a frame count and a function that draws
one frame. The driver renders them to strips and writes the manifest from the same list."""
import random
import zlib
from dataclasses import dataclass, field
from typing import Callable, Optional, Tuple, Union

PICTURES = []


@dataclass
class Picture:
    name: str
    w: int
    h: int
    frames: int
    draw: Callable
    origin: Tuple[float, float]
    # 'alpha': the box around every pixel that is drawn in any frame; a tuple (x, y, w, h);
    # None: the whole frame.
    bbox: Union[str, Tuple[int, int, int, int], None]
    speed: Optional[float]
    group: str
    note: str = ""
    alpha_cut: int = 128
    path: str = field(init=False, default="")

    def __post_init__(self):
        self.path = f"sprites/{self.name}.png"

    def rng(self, frame, salt=0):
        """A random source that depends only on the picture, the frame and a salt, so that every
        run draws the same pictures."""
        return random.Random(zlib.crc32(f"{self.name}/{frame}/{salt}".encode()))


def add(name, w, h, draw, *, frames=1, origin="centre", bbox=None, speed=None, group="",
        note="", alpha_cut=128):
    if origin == "centre":
        origin = (w / 2, h / 2)
    elif origin == "topleft":
        origin = (0, 0)
    if any(p.name == name for p in PICTURES):
        raise ValueError(f"picture {name} defined twice")
    p = Picture(name, w, h, frames, draw, origin, bbox, speed, group, note, alpha_cut)
    PICTURES.append(p)
    return p


def picture(name, w, h, **kw):
    """Decorator form of add(): the function takes (ctx, frame, pic)."""
    def deco(fn):
        add(name, w, h, fn, **kw)
        return fn
    return deco
