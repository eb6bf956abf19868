"""The cover: title screen background, logo, the button column, the settings switches, and the
confirmation panel (quit question and version notice).

The column buttons are shown at half scale, so they are drawn at twice their on-screen size.
"""

from __future__ import annotations

import math

from art import backgrounds as bg
from art import boards
from art import buttons as bt
from art import canvas as cv
from art import icons
from art import palette as pal
from art import pet
from art import registry
from art import runner
from art import text
from art.registry import draws


def paste(ctx, name: str, x: float, y: float, scale: float = 1.0, angle: float = 0.0) -> None:
    """Draws another of our pictures centred at (x, y)."""
    picture = registry.draw(name)
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(scale, scale)
    ctx.translate(-picture.width / 2, -picture.height / 2)
    ctx.set_source_surface(picture.surface, 0, 0)
    ctx.paint()
    ctx.restore()


def draw_large(ctx, width: float, height: float, drawing, x: float, y: float, scale: float) -> None:
    """Draws a frame's drawing centred at (x, y), `scale` times its frame's size: drawn at that size,
    it is as sharp as the rest of the cover (a frame's picture enlarged would be blurred)."""
    w, h = math.ceil(width * scale), math.ceil(height * scale)

    def scaled(c) -> None:
        c.scale(scale, scale)
        drawing(c)

    picture = cv.with_shadow(w, h, scaled, dx=3, dy=4, radius=4, alpha=0.3)
    ctx.save()
    ctx.set_source_surface(picture.surface, x - w / 2, y - h / 2)
    ctx.paint()
    ctx.restore()


@draws("mainBackground.jpg")
def cover_background(name: str) -> cv.Canvas:
    canvas = cv.Canvas(800, 480)
    ctx = canvas.ctx
    bg.bamboo_valley(ctx, 800)
    # A soft light behind the title and the button column, on the left.
    cv.ellipse(ctx, 170, 250, 220, 260)
    ctx.set_source(cv.rgrad(170, 250, 260, pal.WHITE, pal.WHITE, 0.45, 0))
    ctx.fill()
    # The road and the heroes on the right: the runner leaping, the pet beside, a jewel trail.
    ctx.rectangle(0, 420, 800, 60)
    ctx.set_source(cv.vgrad(420, 480, pal.STYLES[0].ground, pal.darken(pal.STYLES[0].soil, 0.1), (0.3, pal.STYLES[0].soil)))
    ctx.fill()
    cv.stroke(ctx, [(0, 421), (800, 421)], 3, pal.darken(pal.STYLES[0].ground, 0.4))
    for k in range(6):
        x = 380 + k * 60
        y = 330 - 110 * math.sin(math.pi * (k + 0.5) / 6)
        if k % 2 == 0:
            icons.jade(ctx, x, y, 22)
        else:
            icons.coin(ctx, x, y, 20)
    draw_large(ctx, 99, runner.HEIGHT, runner.jump_drawing(2), 600, 250, 2.3)
    draw_large(ctx, pet.WIDTH, pet.HEIGHT, pet.run_drawing(3), 430, 170, 1.4)
    paste(ctx, "cloud1.png", 700, 80, 0.8)
    return canvas


@draws("game_title.png")
def logo(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        for k in range(4):
            y = 78 + k * 14
            cv.stroke(ctx, [(16 + k * 10, y), (70 + k * 6, y)], 5, pal.WHITE, 0.8)
        text.draw(ctx, "JADE", 176, 52, 66, pal.JADE_LIGHT, pal.INK, outline=5, fill_bottom=pal.JADE_DARK)
        text.draw(ctx, "DASH", 196, 112, 60, pal.GOLD_LIGHT, pal.INK, outline=5, fill_bottom=pal.ORANGE)
        icons.jade(ctx, 310, 48, 40)
        cv.star(ctx, 40, 30, 12, 4.5, 4)
        cv.paint(ctx, pal.WHITE, pal.GOLD_DARK, 1.4)

    return cv.with_shadow(340, 150, paint, dy=4, radius=4)


COLUMN = {
    "startMenu.png": bt.Button(250, 84, "Start", pal.BUTTON_GO, icons.play, "pill", icon_size=34),
    "alpha.png": bt.Button(250, 84, "Version", pal.BUTTON_INFO, icons.info, "pill", icon_size=34),
    "aboutMenu.png": bt.Button(250, 84, "About", pal.BUTTON_INFO, icons.info, "pill", icon_size=34),
    "moreMenu.png": bt.Button(250, 84, "More Games", pal.PURPLE, icons.star_icon, "pill", icon_size=34),
    "exitMenu.png": bt.Button(250, 84, "Exit", pal.BUTTON_STOP, icons.cross, "pill", icon_size=30),
    "setMenu.png": bt.Button(72, 72, "", pal.BLUE, icons.gear, "round", icon_size=40),
    "toastSure.png": bt.Button(150, 62, "OK", pal.BUTTON_GO, icons.check, "pill", icon_size=26),
    "toastCancer.png": bt.Button(150, 62, "Cancel", pal.BUTTON_STOP, icons.cross, "pill", icon_size=24),
}
SWITCHES = {
    "musicOn.png": bt.Button(68, 68, "", pal.JADE, icons.note, "round", icon_size=34),
    "soundOn.png": bt.Button(68, 68, "", pal.JADE, icons.speaker, "round", icon_size=34),
}
TABLE = bt.pairs(COLUMN) | {name: (button, "normal") for name, button in SWITCHES.items()}
# The start button's disabled picture (the menu is disabled as a whole, so it is rarely seen).
TABLE["map1.png"] = (COLUMN["startMenu.png"], "disabled")
draws(*TABLE)(bt.family(TABLE))


@draws("musicOff.png", "soundOff.png")
def off_mark(name: str) -> cv.Canvas:
    """A red slash over the switch; anchored at the switch's lower-left corner, same size."""
    canvas = cv.Canvas(68, 68)
    ctx = canvas.ctx
    centre = (34, 32)
    cv.circle(ctx, *centre, 25)
    ctx.set_source_rgba(*pal.hex_colour("#20142c"), 0.45)
    ctx.fill()
    cv.circle(ctx, *centre, 24)
    ctx.set_source_rgb(*pal.INK)
    ctx.set_line_width(9)
    ctx.stroke()
    cv.circle(ctx, *centre, 24)
    ctx.set_source_rgb(*pal.RED)
    ctx.set_line_width(5)
    ctx.stroke()
    cv.limb(ctx, [(centre[0] - 16, centre[1] + 16), (centre[0] + 16, centre[1] - 16)], 5, pal.RED, pal.INK)
    return canvas


@draws("toastBoard.png")
def panel_board(name: str) -> cv.Canvas:
    return cv.with_shadow(470, 270, lambda ctx: boards.board(ctx, 5, 5, 460, 258), dy=4, radius=4)


@draws("toastTitle3.png")
def quit_title(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        text.draw(ctx, "Leave the game?", 180, 28, 30, pal.WHITE, pal.PANEL_RIM, fill_bottom=pal.GOLD_LIGHT)
        text.draw(ctx, "Your gold and stages are saved.", 180, 66, 16, pal.PANEL_RIM, None, shadow=0)

    return _plain(360, 84, paint)


@draws("toastTitle6.png")
def version_title(name: str) -> cv.Canvas:
    """The version notice; the game writes the version digit at (192, 5) from its lower-left."""
    def paint(ctx) -> None:
        text.draw(ctx, "Jade Dash", 160, 20, 28, pal.JADE_LIGHT, pal.INK, fill_bottom=pal.JADE)
        text.draw(ctx, "version", 186, 76 - 18, 22, pal.WHITE, pal.PANEL_RIM, align="right")

    return _plain(320, 76, paint)


def _plain(width, height, paint) -> cv.Canvas:
    canvas = cv.Canvas(width, height)
    paint(canvas.ctx)
    return canvas


# The desktop's about and more-games pages: boards the game shows over the cover (the phone's Java
# side shows pages of its own), and the notice of a second copy. A click, Enter or Esc closes them.
NOTICES = {
    "aboutNotice.png": (
        "About Jade Dash",
        "Run, jump and fly through 24 stages, strike the enemies in your way and collect jewels "
        "that count as gold.",
    ),
    "moreGamesNotice.png": ("More games", "No other games yet. Thank you for playing Jade Dash!"),
    # A second copy of the game on the same save shows only this, and quits when it is closed.
    "runningNotice.png": (
        "Already running",
        "Jade Dash is already running;\nclose it first.\n\nThis copy closes with this notice, so that "
        "your progress stays in one place.",
    ),
}


@draws(*NOTICES)
def notice(name: str) -> cv.Canvas:
    title, body = NOTICES[name]

    def paint(ctx) -> None:
        boards.board(ctx, 5, 5, 440, 240)
        text.draw(ctx, title, 225, 48, 28, pal.WHITE, pal.PANEL_RIM, fill_bottom=pal.GOLD_LIGHT, max_width=380)
        text.paragraph(ctx, body, 50, 86, 350, 17, pal.INK, align="center")
        text.draw(ctx, "Click, Enter or Esc to close", 225, 212, 14, pal.PANEL_RIM, None, shadow=0)

    return cv.with_shadow(450, 250, paint, dy=4, radius=4)
