"""The game's fifteen sound effects, each a short recipe over the synth building blocks.

Each recipe returns a mono float signal; the build normalises their loudness and encodes them.
The character of each is chosen so that no two are confused in play: chimes for jewels, rising
sweeps for jumps, thuds for hurts and landings, a fanfare for a win.
"""

import numpy as np

from . import synth as s


def _seq(notes, step, voice, decay, gain=1.0, tail=0.25, attack=0.003, start=0.0):
    """A run of notes `step` seconds apart, each ringing for `tail` seconds."""
    total = start + step * (len(notes) - 1) + tail
    out = np.zeros(s.samples(total) + 1)
    for i, name in enumerate(notes):
        tone = s.additive(s.note_hz(name), tail, voice)
        tone *= s.envelope(len(tone), attack, decay)
        s.place(out, tone, start + i * step, gain)
    return out


def jewel():
    """A plain coin: two bright bell notes a fourth apart."""
    return _seq(["B5", "E6"], 0.06, s.BELL, 0.08, tail=0.22)


def jewel1():
    """A sparkle of three rising notes (kept for a jewel kind the game does not use)."""
    return _seq(["E6", "G#6", "B6"], 0.045, s.BELL, 0.07, tail=0.2)


def jewel2():
    """A gem: a quick major arpeggio that rings a little longer than a coin."""
    return _seq(["C6", "E6", "G6", "C7"], 0.04, s.BELL, 0.12, tail=0.3)


def broken():
    """The shield shattering: a glassy crack, tinkling shards and a falling tone."""
    crack = s.noise(0.5, low=2500, high=12000, seed=3) * s.envelope(s.samples(0.5), 0.001, 0.05)
    shards = np.zeros(s.samples(0.55))
    rnd = np.random.default_rng(5)
    for i in range(9):
        f = rnd.uniform(2200, 5200)
        ping = s.additive(f, 0.15, [(1, 1.0), (2.7, 0.4)]) * s.envelope(s.samples(0.15), 0.001, 0.03)
        s.place(shards, ping, 0.02 + i * 0.035 + rnd.uniform(0, 0.02), 0.4)
    fall = s.additive(900, 0.4, s.SOFT_SQUARE, glide_to=300) * s.envelope(s.samples(0.4), 0.002, 0.12)
    out = np.zeros(s.samples(0.55))
    s.place(out, crack, 0, 0.7)
    s.place(out, shards, 0)
    s.place(out, fall, 0.02, 0.25)
    return out


def buy():
    """A purchase: a drawer-like click and a bright two-note ka-ching."""
    click = s.noise(0.04, low=1500, high=6000, seed=8) * s.envelope(s.samples(0.04), 0.0005, 0.008)
    ching = _seq(["E6", "A6"], 0.08, s.BELL, 0.15, tail=0.35, start=0.05)
    s.place(ching, click, 0, 0.8)
    return ching


def open_box():
    """The lottery box: a rising magic whoosh that blooms into a glittering arpeggio."""
    whoosh_len = 0.5
    whoosh = s.noise(whoosh_len, low=600, high=7000, seed=11)
    whoosh *= np.linspace(0, 1, len(whoosh)) ** 2
    rise = s.additive(300, whoosh_len, s.SINE, glide_to=1200) * np.linspace(0, 1, s.samples(whoosh_len))
    sparkle = _seq(["C6", "E6", "G6", "C7", "E7"], 0.05, s.BELL, 0.15, tail=0.4)
    out = np.zeros(s.samples(1.05))
    s.place(out, whoosh, 0, 0.35)
    s.place(out, rise, 0, 0.5)
    s.place(out, sparkle, 0.45)
    return out


def jump():
    """A single jump: a quick rising sweep."""
    tone = s.additive(260, 0.17, s.SOFT_SQUARE, glide_to=720)
    return tone * s.envelope(len(tone), 0.004, 0.07)


def jump2():
    """A double jump: a higher sweep with a flutter, so the two jumps tell apart."""
    tone = s.additive(420, 0.2, s.PULSE, glide_to=1150, vibrato=0.06, vibrato_hz=28)
    return tone * s.envelope(len(tone), 0.004, 0.08)


def enemy_died():
    """An enemy defeated: a pop followed by a falling boing."""
    pop = s.noise(0.05, low=300, high=5000, seed=13) * s.envelope(s.samples(0.05), 0.0005, 0.01)
    boing = s.additive(620, 0.32, s.SOFT_SQUARE, glide_to=140, vibrato=0.04, vibrato_hz=18)
    boing *= s.envelope(len(boing), 0.003, 0.12)
    out = np.zeros(s.samples(0.36))
    s.place(out, pop, 0, 0.9)
    s.place(out, boing, 0.015, 0.7)
    return out


def hinder_hurt():
    """The runner hurt: a dull thud with a short buzzing sting on top."""
    thud = s.additive(130, 0.3, [(1, 1.0), (2, 0.3)], glide_to=48) * s.envelope(s.samples(0.3), 0.002, 0.08)
    hit = s.noise(0.08, low=100, high=2500, seed=17) * s.envelope(s.samples(0.08), 0.0005, 0.02)
    sting = s.additive(220, 0.16, s.SOFT_SQUARE, glide_to=160, vibrato=0.08, vibrato_hz=30)
    sting *= s.envelope(len(sting), 0.002, 0.05)
    out = np.zeros(s.samples(0.32))
    s.place(out, thud, 0)
    s.place(out, hit, 0, 0.6)
    s.place(out, sting, 0.01, 0.3)
    return out


def add_life():
    """A revival: a warm rising major arpeggio with a shimmer on the last note."""
    out = _seq(["C5", "E5", "G5", "C6"], 0.09, s.BRASS, 0.2, tail=0.5, attack=0.01)
    shimmer = s.additive(s.note_hz("C7"), 0.5, s.BELL, vibrato=0.01, vibrato_hz=9)
    shimmer *= s.envelope(len(shimmer), 0.02, 0.2)
    s.place(out, shimmer, 0.27, 0.3)
    return out


def big_load():
    """A big landing: a deep boom with a rumble."""
    boom = s.additive(85, 0.45, [(1, 1.0), (2, 0.25)], glide_to=34) * s.envelope(s.samples(0.45), 0.002, 0.14)
    rumble = s.noise(0.4, low=30, high=400, seed=19) * s.envelope(s.samples(0.4), 0.003, 0.1)
    out = np.zeros(s.samples(0.45))
    s.place(out, boom, 0)
    s.place(out, rumble, 0, 0.5)
    return out


def menu():
    """A button press: a short soft blip."""
    tone = s.additive(990, 0.09, [(1, 1.0), (2, 0.2), (3, 0.1)])
    return tone * s.envelope(len(tone), 0.002, 0.025)


def win():
    """The win: a brass fanfare, pickup triplet then a held major chord."""
    out = np.zeros(s.samples(1.9))
    for i, name in enumerate(["G4", "C5", "E5"]):
        tone = s.additive(s.note_hz(name), 0.2, s.BRASS) * s.envelope(s.samples(0.2), 0.01, 0.15, 0.4, 0.05)
        s.place(out, tone, i * 0.12, 0.8)
    held = s.additive(s.note_hz("G5"), 0.35, s.BRASS) * s.envelope(s.samples(0.35), 0.01, 0.2, 0.5, 0.08)
    s.place(out, held, 0.36, 0.8)
    for name, gain in (("C5", 0.6), ("E5", 0.55), ("G5", 0.5), ("C6", 0.7)):
        chord = s.additive(s.note_hz(name), 1.2, s.BRASS, vibrato=0.004)
        chord *= s.envelope(len(chord), 0.02, 0.6, 0.3, 0.3)
        s.place(out, chord, 0.7, gain)
    return out


def lose():
    """The loss: a sad trombone - four notes sliding down, the last one wobbling."""
    out = np.zeros(s.samples(1.7))
    names = ["G4", "F#4", "F4"]
    for i, name in enumerate(names):
        tone = s.additive(s.note_hz(name), 0.3, s.BRASS) * s.envelope(s.samples(0.3), 0.02, 0.3, 0.6, 0.06)
        s.place(out, tone, i * 0.3, 0.8)
    last = s.additive(s.note_hz("E4"), 0.75, s.BRASS, vibrato=0.02, vibrato_hz=6)
    last *= s.envelope(len(last), 0.02, 0.5, 0.5, 0.3)
    s.place(out, last, 0.9, 0.8)
    return out


# File name -> recipe, in the order the game preloads them.
EFFECTS = {
    "jewel.ogg": jewel, "jewel1.ogg": jewel1, "jewel2.ogg": jewel2, "broken.ogg": broken,
    "buy.ogg": buy, "openBox.ogg": open_box, "jump.ogg": jump, "jump2.ogg": jump2,
    "enemyDied.mp3": enemy_died, "hinderHurt.mp3": hinder_hurt, "addLife.ogg": add_life,
    "bigLoad.ogg": big_load, "menu.ogg": menu, "win.ogg": win, "lose.ogg": lose,
}
