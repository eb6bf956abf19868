"""The one button look of the game, in its three states: normal, pressed ("…Lock.png") and disabled.

A button is a glossy rounded face standing on a darker lip, with a soft shadow. Pressed, the face
sinks onto the lip and darkens; disabled, it loses its colour. All three states of a button have
the same canvas size, so swapping them never moves the picture.
"""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import Callable

from art import canvas as cv
from art import palette as pal
from art import text

# How far the face stands above its lip, in pixels; pressing sinks it by this much.
LIP = 5
# Room around the face for the shadow.
MARGIN = 5


@dataclass(frozen=True)
class Button:
    width: int
    height: int
    label: str = ""
    colour: pal.Colour = pal.BUTTON_GO
    icon: Callable | None = None
    shape: str = "pill"  # pill, round or box
    text_size: float = 0.0
    icon_size: float = 0.0
    stack: bool = False  # icon above the words instead of beside them
    extra: Callable | None = field(default=None, compare=False)  # draws over the face (ctx, face box)


def _face_path(ctx, shape: str, x, y, w, h) -> None:
    if shape == "round":
        cv.ellipse(ctx, x + w / 2, y + h / 2, w / 2, h / 2)
    else:
        radius = h / 2 if shape == "pill" else min(h, w) * 0.22
        cv.rounded_rect(ctx, x, y, w, h, radius)


def draw(button: Button, state: str = "normal") -> cv.Canvas:
    """The button in `state` ("normal", "pressed" or "disabled")."""
    W, H = button.width, button.height
    pressed = state == "pressed"
    x, y = MARGIN, MARGIN - 1
    w, h = W - 2 * MARGIN, H - 2 * MARGIN - LIP
    sink = LIP - 1 if pressed else 0
    colour = pal.darken(button.colour, 0.16) if pressed else button.colour
    ink = pal.ink_of(button.colour)

    def body(ctx) -> None:
        # The lip: the button's side, seen below its face.
        _face_path(ctx, button.shape, x, y + LIP, w, h)
        cv.paint(ctx, pal.darken(button.colour, 0.42), ink, width=cv.OUTLINE)
        _face_path(ctx, button.shape, x, y + sink, w, h)
        cv.paint(ctx, cv.vgrad(y + sink, y + sink + h, pal.lighten(colour, 0.42), pal.darken(colour, 0.1),
                               (0.5, colour)), ink, width=cv.OUTLINE)
        # An inner rim of light just inside the outline.
        inset = 3.2
        _face_path(ctx, button.shape, x + inset, y + sink + inset, w - 2 * inset, h - 2 * inset)
        cv.paint(ctx, None, pal.lighten(colour, 0.55), width=1.4, alpha=0.55)
        ctx.save()
        _face_path(ctx, button.shape, x, y + sink, w, h)
        ctx.clip()
        cv.gloss(ctx, x + w * 0.08, y + sink + 1.5, w * 0.84, h * 0.46, 0.32 if pressed else 0.5)
        ctx.restore()
        _content(ctx, button, x, y + sink, w, h)

    canvas = cv.with_shadow(W, H, body, dx=0, dy=2 if pressed else 3, radius=2, alpha=0.35)
    if state == "disabled":
        canvas = cv.grey_out(canvas)
    return canvas


def _content(ctx, button: Button, x, y, w, h) -> None:
    cx, cy = x + w / 2, y + h / 2
    icon_size = button.icon_size or h * 0.58
    if button.icon and button.label and button.stack:
        button.icon(ctx, cx, cy - h * 0.1, icon_size)
        text.draw(ctx, button.label, cx, cy + h * 0.27, button.text_size or h * 0.15, max_width=w * 0.7)
    elif button.icon and button.label:
        # Icon on the left, words centred in the rest of the face.
        icon_x = x + h * 0.5 + 2
        button.icon(ctx, icon_x, cy, icon_size)
        left = icon_x + icon_size * 0.55
        room = x + w - h * 0.28 - left
        text.draw(ctx, button.label, left + room / 2, cy, button.text_size or h * 0.42, max_width=room)
    elif button.icon:
        button.icon(ctx, cx, cy, icon_size)
    elif button.label:
        text.draw(ctx, button.label, cx, cy, button.text_size or h * 0.44, max_width=w - h * 0.5)
    if button.extra:
        button.extra(ctx, (x, y, w, h))


def family(table: dict[str, tuple[Button, str]]) -> Callable[[str], cv.Canvas]:
    """A drawing function for a table of picture name → (button, state)."""

    def drawer(name: str) -> cv.Canvas:
        button, state = table[name]
        return draw(button, state)

    return drawer


def pairs(buttons: dict[str, Button], pressed: dict[str, str] | None = None) -> dict[str, tuple[Button, str]]:
    """Normal and pressed names for every button: "X.png" and "XLock.png", plus odd pressed names
    given as pressed name → normal name."""
    table: dict[str, tuple[Button, str]] = {}
    for name, button in buttons.items():
        table[name] = (button, "normal")
        table[name[:-4] + "Lock.png"] = (button, "pressed")
    for odd, normal in (pressed or {}).items():
        table[odd] = (buttons[normal], "pressed")
    return table
