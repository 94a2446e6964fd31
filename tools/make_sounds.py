#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/SOUND.

Every sound is built from sine waves, filtered noise and envelopes, with a
fixed random seed per sound, so running this again gives the same files.
Only the Python standard library is used.

Usage: python3 tools/make_sounds.py [OUTPUT_FOLDER]
       (default: assets/SOUND next to this tools folder)

Files written (mono, 16-bit PCM, 22050 Hz):
  DEALSOFT.WAV  soft card snap, played for every card turned in a race
  HORSE2.WAV    horse whinny, for a move that is not allowed
  8STRBEL.WAV   eight strokes of the track bell, the call to the post
  CHEERS.WAV    crowd cheer at the finish
  26.WAV        victory fanfare for the game winner
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------- helpers

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(dest, src, start_sample, gain=1.0):
    """Adds src into dest from start_sample on, growing dest when needed."""
    end = start_sample + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src):
        dest[start_sample + i] += gain * v


class Biquad:
    """Second-order IIR filter (the usual cookbook formulas)."""

    def __init__(self, kind, freq, q):
        w0 = TWO_PI * freq / RATE
        cw, sw = math.cos(w0), math.sin(w0)
        alpha = sw / (2.0 * q)
        if kind == "lowpass":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif kind == "highpass":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        elif kind == "bandpass":  # constant 0 dB peak gain
            b0, b1, b2 = alpha, 0.0, -alpha
        else:
            raise ValueError(kind)
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def step(self, x):
        y = (self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2
             - self.a1 * self.y1 - self.a2 * self.y2)
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y

    def run(self, samples):
        return [self.step(x) for x in samples]


def white_noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def dc_block(samples, cutoff=20.0):
    """One-pole high-pass that removes any offset the synthesis left."""
    r = math.exp(-TWO_PI * cutoff / RATE)
    out, x1, y1 = [], 0.0, 0.0
    for x in samples:
        y = x - x1 + r * y1
        out.append(y)
        x1, y1 = x, y
    return out


def fade(samples, fade_in, fade_out):
    """Raised-cosine fades at both ends, so nothing clicks."""
    n = len(samples)
    out = list(samples)
    a = min(n, int(fade_in * RATE))
    for i in range(a):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    b = min(n, int(fade_out * RATE))
    for i in range(b):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return out


def normalise(samples, peak_dbfs):
    peak = max(abs(v) for v in samples) or 1.0
    gain = 10.0 ** (peak_dbfs / 20.0) / peak
    return [v * gain for v in samples]


def finish(samples, peak_dbfs, fade_in=0.005, fade_out=0.02):
    """Common last steps: offset removal, fades, peak normalisation."""
    return normalise(fade(dc_block(samples), fade_in, fade_out), peak_dbfs)


def write_wav(path, samples):
    frames = bytearray()
    for v in samples:
        s = int(round(v * 32767.0))
        frames += struct.pack("<h", max(-32768, min(32767, s)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# ---------------------------------------------------------------- sounds

def deal_soft():
    """A soft card snap: a short burst of mellow noise over a small thump."""
    rng = random.Random(1001)
    dur = 0.110
    n = int(dur * RATE)
    noise = white_noise(rng, n)
    # Paper rustle: mid band, then a gentle low-pass to take the hiss off.
    band = Biquad("bandpass", 2200.0, 0.7).run(noise)
    band = Biquad("lowpass", 4500.0, 0.707).run(band)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.003)
        env_noise = attack * math.exp(-t / 0.016)
        # The card landing on the cloth: a low, quickly damped tone.
        body = attack * math.exp(-t / 0.022) * math.sin(TWO_PI * 170.0 * t - 0.9 * t / 0.022)
        out.append(0.8 * band[i] * env_noise * 3.0 + 0.35 * body)
    return finish(out, -6.0, fade_in=0.002, fade_out=0.015)


def horse_whinny():
    """A whinny: a bright, shaking tone that jumps up and then falls away."""
    rng = random.Random(2002)
    dur = 1.30
    n = int(dur * RATE)
    breath = Biquad("bandpass", 1800.0, 1.2).run(white_noise(rng, n))
    f1 = Biquad("bandpass", 900.0, 3.0)
    f2 = Biquad("bandpass", 2300.0, 4.0)
    out = []
    phase = 0.0
    vib_phase = 0.0
    for i in range(n):
        t = i / RATE
        u = t / dur
        # Pitch contour: a quick rise, a short crest, then a long fall.
        if t < 0.08:
            base = 650.0 + (1150.0 - 650.0) * (t / 0.08)
        elif t < 0.25:
            base = 1150.0
        else:
            base = 1150.0 * (380.0 / 1150.0) ** ((t - 0.25) / (dur - 0.25))
        # The shake grows faster and deeper as the call goes on.
        vib_rate = 9.0 + 8.0 * u
        vib_depth = 0.03 + 0.09 * u
        vib_phase += TWO_PI * vib_rate / RATE
        vib = math.sin(vib_phase)
        freq = base * (1.0 + vib_depth * vib)
        phase += TWO_PI * freq / RATE
        tone = 0.0
        for h, amp in ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (6, 0.07)):
            if h * freq < RATE / 2 - 500:
                tone += amp * math.sin(h * phase)
        voiced = 0.45 * tone + 0.6 * f1.step(tone) + 0.5 * f2.step(tone)
        # Loudness: fast attack, a small dip at the crest, a tail that breathes out.
        env = min(1.0, t / 0.04) * (1.0 - 0.85 * u ** 2.2)
        tremolo = 0.8 + 0.2 * vib
        voice_share = 1.0 - 0.6 * u  # more breath, less voice, at the end
        out.append(env * tremolo * (voice_share * voiced + (0.25 + 0.5 * u) * 1.4 * breath[i]))
    return finish(out, -1.0, fade_in=0.01, fade_out=0.12)


# Partials of a small bell: (ratio to the strike note, amplitude, decay time in s)
BELL_PARTIALS = (
    (0.50, 0.35, 1.40),   # hum
    (1.00, 1.00, 1.00),   # prime
    (1.19, 0.55, 0.80),   # minor third
    (1.51, 0.40, 0.60),   # fifth
    (2.00, 0.60, 0.55),   # nominal
    (2.51, 0.30, 0.35),
    (2.66, 0.25, 0.30),
    (3.01, 0.18, 0.25),
    (4.17, 0.12, 0.15),
    (5.43, 0.08, 0.10),
)


def bell_stroke(rng, note, ring):
    n = int(ring * RATE)
    out = [0.0] * n
    for ratio, amp, decay in BELL_PARTIALS:
        f = note * ratio * (1.0 + rng.uniform(-0.002, 0.002))
        if f > RATE / 2 - 500:
            continue
        ph = rng.uniform(0.0, TWO_PI)
        k = TWO_PI * f / RATE
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.exp(-t / decay) * math.sin(k * i + ph)
    # The clapper: a very short knock of filtered noise.
    knock = Biquad("bandpass", 3000.0, 1.0).run(white_noise(rng, int(0.012 * RATE)))
    for i, v in enumerate(knock):
        out[i] += 0.6 * v * math.exp(-i / (0.003 * RATE))
    # A 1.5 ms ramp on the strike keeps the onset from clicking.
    return fade(out, 0.0015, 0.05)


def eight_strokes():
    """The track bell: eight strokes, the last one left to ring."""
    rng = random.Random(3003)
    gap = 0.40
    total = 0.01 + 7 * gap + 1.0
    out = silence(total)
    for k in range(8):
        start = 0.01 + k * gap + rng.uniform(-0.01, 0.01)
        loud = 1.0 if k % 2 == 0 else 0.9  # the clapper does not hit evenly
        # Every stroke rings on under the next ones until the end.
        stroke = bell_stroke(rng, 1320.0, total - start)
        mix_into(out, stroke, int(start * RATE), loud)
    return finish(out, -1.0, fade_in=0.002, fade_out=0.4)


# Formants (F1, F2) of the open vowels a crowd shouts.
VOWELS = ((750.0, 1200.0), (650.0, 1700.0), (550.0, 1000.0), (700.0, 1500.0))


def crowd_voice(rng, length):
    """One shouting voice: a buzzing pitch that rises and falls, through two formants."""
    n = int(length * RATE)
    f0 = rng.uniform(160.0, 420.0)
    rise = rng.uniform(1.15, 1.5)
    fa, fb = rng.choice(VOWELS)
    fa *= rng.uniform(0.9, 1.1)
    fb *= rng.uniform(0.9, 1.1)
    form1 = Biquad("bandpass", fa, 3.5)
    form2 = Biquad("bandpass", fb, 5.0)
    soften = Biquad("lowpass", 2500.0, 0.707)
    jitter = Biquad("lowpass", 12.0, 0.7)
    out = []
    phase = 0.0
    for i in range(n):
        u = i / n
        pitch = f0 * (1.0 + (rise - 1.0) * math.sin(math.pi * min(1.0, u * 1.4)))
        pitch *= 1.0 + 0.6 * jitter.step(rng.uniform(-1.0, 1.0))
        phase += pitch / RATE
        phase -= math.floor(phase)
        buzz = 2.0 * phase - 1.0  # sawtooth, rich like a voice
        env = math.sin(math.pi * u) ** 0.7
        out.append(env * (form1.step(buzz) + 0.6 * form2.step(buzz) + 0.15 * soften.step(buzz)))
    peak = max(abs(v) for v in out) or 1.0
    return [v / peak for v in out]


def cheers():
    """A crowd cheering: swelling band-passed roar with many voices on top."""
    rng = random.Random(4004)
    dur = 2.2
    n = int(dur * RATE)
    roar = Biquad("bandpass", 900.0, 0.6).run(white_noise(rng, n))
    roar = Biquad("highpass", 250.0, 0.707).run(roar)
    roar = Biquad("lowpass", 3500.0, 0.707).run(roar)
    wobble = Biquad("lowpass", 6.0, 0.7)
    out = []
    for i in range(n):
        t = i / RATE
        swell = min(1.0, t / 0.45) ** 1.5
        tail = 1.0 if t < 1.5 else max(0.0, 1.0 - (t - 1.5) / 0.7) ** 1.3
        flutter = 1.0 + 2.5 * wobble.step(rng.uniform(-1.0, 1.0))
        out.append(0.6 * roar[i] * swell * tail * flutter)
    for _ in range(28):
        start = rng.uniform(0.0, 1.2)
        length = rng.uniform(0.35, 0.9)
        if start + length > dur - 0.1:
            length = dur - 0.1 - start
        voice = crowd_voice(rng, length)
        mix_into(out, voice, int(start * RATE), rng.uniform(0.15, 0.35))
    # A scatter of hand claps under the voices.
    for _ in range(40):
        start = rng.uniform(0.2, 1.9)
        clap = Biquad("bandpass", rng.uniform(1200.0, 2200.0), 1.5).run(
            white_noise(rng, int(0.02 * RATE)))
        clap = [v * math.exp(-i / (0.004 * RATE)) for i, v in enumerate(clap)]
        mix_into(out, clap, int(start * RATE), rng.uniform(0.3, 0.7))
    return finish(out, -1.0, fade_in=0.05, fade_out=0.3)


def brass_note(freq, length, attack=0.035, release=0.06, vibrato=0.0):
    """A brass-like tone: harmonics that brighten as the note gets louder."""
    n = int(length * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack)
        if t > length - release:
            env *= max(0.0, (length - t) / release)
        # The lip slides up into the note during the attack.
        scoop = 1.0 - 0.02 * max(0.0, 1.0 - t / attack)
        f = freq * scoop * (1.0 + vibrato * math.sin(TWO_PI * 5.2 * t) * min(1.0, t / 0.4))
        phase += TWO_PI * f / RATE
        v = 0.0
        for h in range(1, 11):
            if h * f > RATE / 2 - 600:
                break
            # Upper harmonics follow the envelope more steeply: dull when soft, bright at full.
            v += (1.0 / h ** 0.9) * env ** (1.0 + 0.35 * h) * math.sin(h * phase)
        out.append(v)
    return out


def fanfare():
    """Victory fanfare: a rising G-C-E-G call ending on a held C major chord."""
    g4, c5, e5, g5, c4, e4 = 392.00, 523.25, 659.26, 783.99, 261.63, 329.63
    out = silence(0.02)
    step = 0.15
    for k, f in enumerate((g4, c5, e5)):
        mix_into(out, brass_note(f, 0.16), int((0.02 + k * step) * RATE), 1.5)
    # The top G is held, and the rest of the band comes in under it.
    hold_start = 0.02 + 3 * step
    hold_len = 2.05 - hold_start
    for f, gain, delay in ((g5, 1.0, 0.0), (e5, 0.45, 0.03), (c5, 0.45, 0.03),
                           (g4, 0.4, 0.05), (c4, 0.4, 0.05), (e4, 0.25, 0.06)):
        note = brass_note(f, hold_len - delay, attack=0.05, release=0.45, vibrato=0.004)
        mix_into(out, note, int((hold_start + delay) * RATE), gain)
    return finish(out, -1.0, fade_in=0.005, fade_out=0.15)


SOUNDS = (
    ("DEALSOFT.WAV", deal_soft),
    ("HORSE2.WAV", horse_whinny),
    ("8STRBEL.WAV", eight_strokes),
    ("CHEERS.WAV", cheers),
    ("26.WAV", fanfare),
)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "SOUND")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS:
        samples = make()
        path = os.path.join(folder, name)
        write_wav(path, samples)
        peak = max(abs(v) for v in samples)
        print("%-13s %5.2f s  peak %5.1f dBFS" % (name, len(samples) / RATE, 20 * math.log10(peak)))


if __name__ == "__main__":
    main()
