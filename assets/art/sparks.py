"""Fireworks of the won result board, and the runner's bubble shield and its breaking."""

from __future__ import annotations

import math
import random

from art import canvas as cv
from art import palette as pal
from art.registry import draws

FIREWORK_COLOURS = (pal.GOLD, pal.hex_colour("#ff4f8b"), pal.hex_colour("#36c6ff"), pal.JADE)


def _index(name: str) -> int:
    return int("".join(ch for ch in name if ch.isdigit()))


def _dot(ctx, x, y, r, colour, alpha) -> None:
    cv.circle(ctx, x, y, r * 2.6)
    ctx.set_source(cv.rgrad(x, y, r * 2.6, colour, colour, 0.8 * alpha, 0))
    ctx.fill()
    cv.circle(ctx, x, y, r)
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()
    cv.circle(ctx, x, y, r * 0.55)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


@draws("firework ({1..19}).png")
def firework(name: str) -> cv.Canvas:
    """Frames 1–5 a rocket climbs from the bottom; 6 it bursts; 7–19 the sparks spread and fall."""
    k = _index(name)
    canvas = cv.Canvas(200, 200)
    ctx = canvas.ctx
    cx, cy = 100, 80
    if k <= 5:
        y = 196 - (196 - cy) * k / 5
        for i in range(6):
            _dot(ctx, cx + math.sin(i + k) * 1.5, y + i * 7, 5 - i * 0.6, pal.GOLD, 1 - i * 0.14)
        return canvas
    t = (k - 6) / 13
    if k == 6:
        _dot(ctx, cx, cy, 16, pal.WHITE, 1.0)
    rng = random.Random(5)
    fade = 1 - max(0.0, t - 0.45) / 0.55
    for ring, colour in enumerate(FIREWORK_COLOURS[:3]):
        count = 14 - ring * 3
        for i in range(count):
            a = i * 2 * math.pi / count + ring * 0.3
            speed = (78 - ring * 20) * (1 - (1 - t) ** 2) + 8
            x = cx + speed * math.cos(a)
            y = cy + speed * math.sin(a) + 40 * t * t
            r = (5.0 - ring * 0.9) * (1 - 0.45 * t)
            # A short trail toward the centre shows the burst's motion.
            cv.stroke(ctx, [(x, y), (x - 10 * math.cos(a) * (1 - t), y - 10 * math.sin(a) * (1 - t))],
                      r * 1.2, colour, 0.8 * fade)
            twinkle = 1.0 if t < 0.6 or rng.random() > 0.4 else 0.3
            _dot(ctx, x, y, r, colour, fade * twinkle)
    return canvas


def bubble(ctx, cx, cy, r, alpha=1.0) -> None:
    cv.circle(ctx, cx, cy, r)
    ctx.set_source(cv.rgrad(cx, cy, r, pal.SKY_LIGHT, pal.SKY, 0.12 * alpha, 0.55 * alpha))
    ctx.fill()
    cv.circle(ctx, cx, cy, r)
    ctx.set_source_rgba(*pal.WHITE, 0.9 * alpha)
    ctx.set_line_width(3.0)
    ctx.stroke()
    cv.circle(ctx, cx, cy, r + 1.5)
    ctx.set_source_rgba(*pal.BLUE, 0.7 * alpha)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(cx, cy, r * 0.78, math.radians(200), math.radians(255))
    ctx.set_source_rgba(*pal.WHITE, 0.85 * alpha)
    ctx.set_line_width(5)
    ctx.stroke()
    cv.circle(ctx, cx + r * 0.45, cy + r * 0.5, 4)
    ctx.set_source_rgba(*pal.WHITE, 0.6 * alpha)
    ctx.fill()


@draws("protect (9).png")
def shield(name: str) -> cv.Canvas:
    canvas = cv.Canvas(130, 130)
    bubble(canvas.ctx, 65, 65, 58)
    return canvas


@draws("broken{1..4}.png")
def broken(name: str) -> cv.Canvas:
    """The bubble cracks (1), then bursts into shards that fly out and fade (2–4)."""
    k = _index(name)
    canvas = cv.Canvas(130, 130)
    ctx = canvas.ctx
    if k == 1:
        bubble(ctx, 65, 65, 58)
        for a in (0.4, 1.9, 3.3, 4.8):
            points = [(65 + 58 * math.cos(a), 65 + 58 * math.sin(a))]
            for step in range(1, 4):
                b = a + 0.25 * (-1) ** step
                points.append((65 + (58 - step * 14) * math.cos(b), 65 + (58 - step * 14) * math.sin(b)))
            cv.stroke(ctx, points, 2.2, pal.WHITE)
        return canvas
    t = (k - 1) / 3
    rng = random.Random(17)
    for i in range(12):
        a = i * math.pi / 6 + rng.uniform(-0.2, 0.2)
        r = 40 + 22 * t + rng.uniform(-4, 4)
        x, y = 65 + r * math.cos(a), 65 + r * math.sin(a) + 12 * t * t
        size = 9 * (1 - 0.4 * t)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a + t * 3)
        cv.polygon(ctx, [(-size, -size * 0.3), (size * 0.2, -size * 0.7), (size, size * 0.5), (-size * 0.3, size * 0.4)])
        cv.paint(ctx, pal.SKY_LIGHT, pal.BLUE, 1.4, 1 - t * 0.75)
        ctx.restore()
    return canvas
