"""The background music: a 40-second loop in G major at 96 beats a minute.

Sixteen bars (I-V-vi-IV twice, then a turn through the relative minor that ends on D to lead
back to the top) carry a pulse-wave melody, a bouncing triangle bass, a plucked arpeggio, a soft
pad and a light drum kit. Notes that ring past the last bar are folded back onto the first, so
the loop has no seam: the sample after the last is the first, exactly as it sounds in the middle.
"""

import numpy as np

from . import synth as s

BPM = 96
BEAT = 60 / BPM
BAR = 4 * BEAT
EIGHTH = BEAT / 2
BARS = 16
LENGTH = BARS * BAR  # 40 seconds

CHORDS = ["G", "D", "Em", "C", "G", "D", "C", "D",
          "Em", "C", "G", "D", "C", "D", "Em", "D"]
CHORD_TONES = {"G": ("G3", "B3", "D4"), "D": ("D3", "F#3", "A3"),
               "Em": ("E3", "G3", "B3"), "C": ("C3", "E3", "G3")}
BASS_ROOT = {"G": ("G2", "D3", "G3"), "D": ("D2", "A2", "D3"),
             "Em": ("E2", "B2", "E3"), "C": ("C2", "G2", "C3")}

# The melody, bar by bar: (note, length in eighths); None rests. Each bar adds up to 8.
MELODY = [
    [("B4", 2), ("D5", 2), ("G5", 3), ("F#5", 1)],
    [("E5", 2), ("D5", 2), ("A4", 2), ("D5", 2)],
    [("G5", 2), ("E5", 1), ("F#5", 1), ("G5", 2), ("B5", 2)],
    [("A5", 3), ("G5", 1), ("E5", 2), ("C5", 2)],
    [("D5", 2), ("G5", 2), ("B5", 2), ("A5", 1), ("G5", 1)],
    [("F#5", 2), ("A5", 2), ("D5", 3), ("E5", 1)],
    [("E5", 2), ("G5", 2), ("C6", 2), ("B5", 1), ("A5", 1)],
    [("A5", 4), ("F#5", 2), (None, 2)],
    [("G5", 1), ("F#5", 1), ("E5", 2), ("B4", 2), ("E5", 2)],
    [("G5", 1), ("F#5", 1), ("E5", 2), ("C5", 2), ("E5", 2)],
    [("D5", 2), ("G5", 2), ("B5", 3), ("A5", 1)],
    [("A5", 2), ("F#5", 2), ("D5", 2), ("E5", 1), ("F#5", 1)],
    [("G5", 2), ("E5", 2), ("C6", 2), ("B5", 1), ("A5", 1)],
    [("B5", 2), ("A5", 2), ("F#5", 2), ("D5", 2)],
    [("E5", 2), ("G5", 2), ("B5", 2), ("G5", 2)],
    [("A5", 3), ("G5", 1), ("F#5", 2), ("D5", 2)],
]

# Mix levels and stereo placement (-1 left .. 1 right) of the parts.
PARTS = {"lead": (0.34, 0.15), "arp": (0.14, -0.45), "bass": (0.42, 0.0), "pad": (0.07, 0.3),
         "kick": (0.75, 0.0), "snare": (0.38, 0.1), "hat": (0.12, -0.25)}
# The music sits under the effects: its RMS is kept this far below full scale.
MUSIC_RMS = 10 ** (-20 / 20)


class Mix:
    def __init__(self):
        self.n = s.samples(LENGTH)
        self.left = np.zeros(self.n)
        self.right = np.zeros(self.n)

    def add(self, part, sound, at):
        gain, pan = PARTS[part]
        s.place(self.left, sound, at, gain * np.sqrt((1 - pan) / 2), wrap=True)
        s.place(self.right, sound, at, gain * np.sqrt((1 + pan) / 2), wrap=True)


def _voice(name, length, partials, attack, decay, sustain, release, vibrato=0.0):
    tone = s.additive(s.note_hz(name), length, partials, vibrato=vibrato)
    return tone * s.envelope(len(tone), attack, decay, sustain, release)


def _lead(mix):
    for bar, notes in enumerate(MELODY):
        at = bar * BAR
        for name, eighths in notes:
            if name is not None:
                length = eighths * EIGHTH
                mix.add("lead", _voice(name, length + 0.08, s.PULSE, 0.012, 0.35, 0.55, 0.08, 0.004), at)
            at += eighths * EIGHTH


def _bass(mix):
    pattern = (0, 1, 2, 1)  # root, fifth, octave, fifth: one a beat
    for bar, chord in enumerate(CHORDS):
        tones = BASS_ROOT[chord]
        for beat, which in enumerate(pattern):
            tone = _voice(tones[which], BEAT * 0.9, [(1, 1.0), (2, 0.35), (3, 0.12)], 0.006, 0.2, 0.35, 0.04)
            mix.add("bass", tone, bar * BAR + beat * BEAT)


def _arp_and_pad(mix):
    order = (0, 1, 2, 1, 0, 2, 1, 2)
    for bar, chord in enumerate(CHORDS):
        tones = CHORD_TONES[chord]
        for step, which in enumerate(order):
            name = tones[which]
            octave_up = name[:-1] + str(int(name[-1]) + 1)
            pluck = _voice(octave_up, 0.4, s.TRIANGLE + [(2, 0.25), (4, 0.08)], 0.003, 0.12, 0.0, 0.02)
            mix.add("arp", pluck, bar * BAR + step * EIGHTH)
        for name in tones:
            pad = _voice(name, BAR + 0.3, s.SOFT_SQUARE, 0.25, 1.5, 0.6, 0.3)
            mix.add("pad", pad, bar * BAR)


def _drum_kit():
    kick = s.additive(150, 0.3, s.SINE, glide_to=42) * s.envelope(s.samples(0.3), 0.001, 0.11)
    snare_noise = s.noise(0.2, low=250, high=9000, seed=23) * s.envelope(s.samples(0.2), 0.001, 0.055)
    snare_tone = s.additive(190, 0.2, [(1, 1.0), (1.6, 0.4)]) * s.envelope(s.samples(0.2), 0.001, 0.04)
    hat = s.noise(0.06, low=7000, high=16000, seed=29) * s.envelope(s.samples(0.06), 0.0005, 0.015)
    return kick, snare_noise + 0.6 * snare_tone, hat


def _drums(mix):
    kick, snare, hat = _drum_kit()
    for bar in range(BARS):
        at = bar * BAR
        for beat in (0, 2):
            mix.add("kick", kick, at + beat * BEAT)
        if bar % 2 == 1:
            mix.add("kick", kick * 0.7, at + 2.5 * BEAT)
        for beat in (1, 3):
            mix.add("snare", snare, at + beat * BEAT)
        if bar % 8 == 7:  # a little fill into the next section
            for step in (6, 7):
                mix.add("snare", snare * 0.6, at + step * EIGHTH + EIGHTH / 2)
        for step in range(8):
            mix.add("hat", hat * (1.0 if step % 2 else 0.6), at + step * EIGHTH)


def render():
    """The loop as an (n, 2) stereo array."""
    mix = Mix()
    _lead(mix)
    _bass(mix)
    _arp_and_pad(mix)
    _drums(mix)
    stereo = np.stack([mix.left, mix.right], axis=1)
    stereo -= stereo.mean(axis=0)
    rms = np.sqrt((stereo ** 2).mean())
    stereo *= MUSIC_RMS / rms
    peak = np.abs(stereo).max()
    if peak > s.PEAK_LIMIT:
        stereo *= s.PEAK_LIMIT / peak
    return stereo
