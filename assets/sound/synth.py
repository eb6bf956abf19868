"""Small numpy building blocks for the game's sounds: tones, sweeps, noise, envelopes, loudness.

Every tone is additive (a sum of sine harmonics), so it is band-limited by construction and needs
no filter loops; noise is shaped in the frequency domain. Everything works on float arrays at
RATE samples a second, in the range -1..1.
"""

import wave

import numpy as np

RATE = 44100
# Loudness that every effect is brought to, as RMS relative to full scale. -18 dBFS leaves room
# for the peaks of sharp sounds while keeping a quiet chime as loud as a thud to the ear.
TARGET_RMS = 10 ** (-18 / 20)
# No sample may exceed this after normalising, so the encoders never clip.
PEAK_LIMIT = 10 ** (-1 / 20)


def samples(duration):
    """Number of samples in a duration; every length in the package is counted this way."""
    return int(round(duration * RATE))


def times(duration):
    return np.arange(samples(duration)) / RATE


def note_hz(name):
    """Frequency of a note such as "A4", "C#5" or "Eb3" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semitone, rest = semitone + 1, rest[1:]
    elif rest[0] == "b":
        semitone, rest = semitone - 1, rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def envelope(n, attack, decay, sustain=0.0, release=None):
    """Attack to 1, exponential decay toward sustain; an optional linear release at the end.

    attack and release are seconds; decay is the time constant of the fall, in seconds."""
    t = np.arange(n) / RATE
    env = sustain + (1 - sustain) * np.exp(-np.maximum(t - attack, 0) / max(decay, 1e-4))
    a = int(attack * RATE)
    if a > 0:
        env[:a] *= np.linspace(0, 1, a, endpoint=False)
    if release:
        r = min(int(release * RATE), n)
        env[n - r:] *= np.linspace(1, 0, r)
    return env


def additive(freq, duration, partials, vibrato=0.0, vibrato_hz=5.5, glide_to=None):
    """Sum of harmonics of a (possibly gliding, possibly vibrating) pitch.

    partials is a list of (harmonic number, amplitude). glide_to bends the pitch exponentially to
    a second frequency over the whole duration."""
    t = times(duration)
    if glide_to is not None:
        ratio = glide_to / freq
        inst = freq * ratio ** (t / max(duration, 1e-6))
    else:
        inst = np.full_like(t, freq)
    if vibrato:
        inst = inst * (1 + vibrato * np.sin(2 * np.pi * vibrato_hz * t))
    phase = 2 * np.pi * np.cumsum(inst) / RATE
    out = np.zeros_like(t)
    top = inst.max()
    for k, amp in partials:
        if k * top < RATE * 0.45:
            out += amp * np.sin(k * phase)
    return out


# Harmonic recipes for the voices used across effects and music.
SINE = [(1, 1.0)]
BELL = [(1, 1.0), (2, 0.45), (3, 0.2), (4.2, 0.25), (5.4, 0.12)]
SOFT_SQUARE = [(k, 1.0 / k) for k in range(1, 12, 2)]
PULSE = [(k, abs(np.sin(np.pi * k * 0.25)) / k) for k in range(1, 14)]
BRASS = [(k, 1.0 / k ** 1.2) for k in range(1, 10)]
TRIANGLE = [(k, (1.0 / k ** 2) * (-1) ** ((k - 1) // 2)) for k in range(1, 12, 2)]


def noise(duration, low=None, high=None, seed=0):
    """White noise limited to a frequency band by zeroing FFT bins outside it."""
    n = samples(duration)
    rnd = np.random.default_rng(seed)
    spectrum = np.fft.rfft(rnd.standard_normal(n))
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    if low is not None:
        spectrum[freqs < low] = 0
    if high is not None:
        spectrum[freqs > high] = 0
    out = np.fft.irfft(spectrum, n)
    peak = np.abs(out).max()
    return out / peak if peak > 0 else out


def place(buffer, sound, start_seconds, gain=1.0, wrap=False):
    """Mix a sound into a buffer at a time; with wrap, what runs past the end comes in at the start."""
    start = int(round(start_seconds * RATE))
    n = len(buffer)
    if wrap:
        start %= n
        done = 0
        while done < len(sound):
            chunk = min(len(sound) - done, n - start)
            buffer[start:start + chunk] += gain * sound[done:done + chunk]
            done += chunk
            start = 0
        return
    end = min(start + len(sound), n)
    if end > start:
        buffer[start:end] += gain * sound[:end - start]


def fade_edges(signal, seconds=0.004):
    """Short fades at both ends so a one-shot never starts or stops with a click."""
    n = min(int(seconds * RATE), len(signal) // 2)
    if n > 0:
        ramp = np.linspace(0, 1, n)
        signal[:n] *= ramp
        signal[-n:] *= ramp[::-1]
    return signal


def normalise(signal, target_rms=TARGET_RMS):
    """Scale to the target RMS (over the louder half of the sound), then keep peaks in limit."""
    signal = signal - signal.mean()
    frame = 512
    frames = len(signal) // frame
    if frames >= 2:
        blocks = signal[:frames * frame].reshape(frames, frame)
        levels = np.sqrt((blocks ** 2).mean(axis=1))
        loud = np.sort(levels)[frames // 2:]
        rms = np.sqrt((loud ** 2).mean())
    else:
        rms = np.sqrt((signal ** 2).mean())
    if rms > 0:
        signal = signal * (target_rms / rms)
    peak = np.abs(signal).max()
    if peak > PEAK_LIMIT:
        signal = signal * (PEAK_LIMIT / peak)
    return signal


def write_wav(path, signal):
    """16-bit PCM WAV; a 2-D array (n, 2) is written as stereo."""
    channels = 1 if signal.ndim == 1 else signal.shape[1]
    pcm = np.clip(np.round(signal * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())
