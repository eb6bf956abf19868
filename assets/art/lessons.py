"""The five tutorial pictures: each teaches the control that its tutorial stop waits for.

1 and 3 are answered with the jump control, 2 with the attack control, 4 with the power-pill
button; 5 (never shown by the tutorial) teaches the shield button.
"""

from __future__ import annotations

import math

from art import boards
from art import canvas as cv
from art import palette as pal
from art import registry
from art import text
from art.registry import draws

W, H = 440, 240

LESSONS = {
    1: ("Tap the right side to JUMP", "Tap again in the air for a double jump.", "jumpMenu.png", None),
    2: ("Tap the left side to ATTACK", "Strike enemies before they strike you!", "attMenu.png", "goblin"),
    3: ("Power full! Tap JUMP 3 times", "The third tap takes you flying on a cloud.", "jumpMenu.png", "cloud"),
    4: ("Tap the power pill", "Grow giant and run over everything!", "bigMenu.png", "pill"),
    5: ("Tap the shield", "It blocks one hit from enemies or fire.", "protectMenu.png", "shield"),
}


def _picture(ctx, name: str, x: float, y: float, scale: float) -> None:
    picture = registry.draw(name)
    ctx.save()
    ctx.translate(x - picture.width * scale / 2, y - picture.height * scale / 2)
    ctx.scale(scale, scale)
    ctx.set_source_surface(picture.surface, 0, 0)
    ctx.paint()
    ctx.restore()


def _arrow(ctx, x0, y0, x1, y1) -> None:
    cv.stroke(ctx, [(x0, y0), (x1, y1)], 5, pal.RED)
    a = math.atan2(y1 - y0, x1 - x0)
    cv.polygon(ctx, [(x1 + 10 * math.cos(a), y1 + 10 * math.sin(a)),
                     (x1 + 9 * math.cos(a + 2.3), y1 + 9 * math.sin(a + 2.3)),
                     (x1 + 9 * math.cos(a - 2.3), y1 + 9 * math.sin(a - 2.3))])
    cv.paint(ctx, pal.RED, width=1.5)


@draws("teacher{1..5}.png")
def lesson(name: str) -> cv.Canvas:
    number = int(name[7:-4])
    title, hint, control, scene = LESSONS[number]

    def paint(ctx) -> None:
        boards.board(ctx, 4, 18, W - 8, H - 26, f"Lesson {number}")
        text.draw(ctx, title, W / 2, 72, 24, pal.WHITE, pal.PANEL_RIM, max_width=W - 60, fill_bottom=pal.GOLD_LIGHT)
        text.draw(ctx, hint, W / 2, 104, 15, pal.PANEL_RIM, None, max_width=W - 60, shadow=0)
        taps = 3 if number == 3 else 1
        for k in range(taps):
            _picture(ctx, control, 110 - (taps - 1 - k) * 26, 172, 0.7)
        _arrow(ctx, 190, 172, 240, 172)
        if scene == "goblin":
            _picture(ctx, "enemy_att5.png", 320, 168, 0.8)
        elif scene == "pill":
            ctx.save()
            ctx.translate(318, 224)
            ctx.scale(1.2, 1.2)
            _picture(ctx, "run3.png", 0, -40, 0.9)
            ctx.restore()
        elif scene == "cloud":
            _picture(ctx, "fly2.png", 320, 168, 0.8)
        elif scene == "shield":
            _picture(ctx, "load.png", 318, 166, 0.8)
            _picture(ctx, "protect (9).png", 322, 164, 0.7)
        else:
            _picture(ctx, "jump_2.png", 320, 160, 0.8)

    return cv.with_shadow(W, H, paint, dy=4, radius=4)
