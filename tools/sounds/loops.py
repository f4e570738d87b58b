#!/usr/bin/env python3
"""The car's running sounds as seamless loops (mono 48 kHz WAV files into the folder given):
engine, tyre squeal, wind and nitro, and the landing thump. Periodic tones use whole cycles
of the loop; noise is made longer than the loop and its tail crossfaded into its head, so
nothing clicks where a loop starts again. A fixed seed makes the same files every time."""

import math
import random
import struct
import sys
import wave

RATE = 48000


def write(folder, name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    with wave.open(f"{folder}/{name}.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32000 * s / peak)) for s in samples))


def lowpass(samples, cutoff):
    a = math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def seamless(samples, length, fade):
    """The first `length` samples, with the `fade` samples after them blended into the start."""
    head = samples[:length]
    for i in range(fade):
        t = i / fade
        head[i] = head[i] * t + samples[length + i] * (1 - t)
    return head


def noise(count, rng):
    return [rng.uniform(-1, 1) for _ in range(count)]


def engine(seconds=1.0):
    # A four-stroke idle at 30 firing pulses a second, rich in harmonics; pitched up in game.
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        phase = 2 * math.pi * 30 * t
        pulse = 0.55 + 0.45 * math.cos(phase) ** 8
        tone = (math.sin(2 * math.pi * 60 * t) + 0.6 * math.sin(2 * math.pi * 90 * t)
                + 0.5 * math.sin(2 * math.pi * 120 * t + 0.3) + 0.3 * math.sin(2 * math.pi * 180 * t)
                + 0.2 * math.sin(2 * math.pi * 240 * t + 1.1))
        out.append(math.tanh(1.6 * tone * pulse))
    return out


def squeal(seconds=1.0):
    # Two close tones beating against each other, with a slow wobble.
    n = int(RATE * seconds)
    return [(math.sin(2 * math.pi * 1180 * i / RATE) + 0.7 * math.sin(2 * math.pi * 1187 * i / RATE)
             + 0.3 * math.sin(2 * math.pi * 2360 * i / RATE)) * (0.75 + 0.25 * math.sin(2 * math.pi * 6 * i / RATE))
            for i in range(n)]


def wind(rng, seconds=3.0):
    n, fade = int(RATE * seconds), RATE // 2
    raw = lowpass(highpass(noise(n + fade + RATE, rng), 120), 900)[RATE:]
    gust = [0.7 + 0.3 * math.sin(2 * math.pi * i / n) for i in range(n + fade)]
    return seamless([s * g for s, g in zip(raw, gust)], n, fade)


def nitro(rng, seconds=2.0):
    n, fade = int(RATE * seconds), RATE // 4
    hiss = highpass(noise(n + fade + RATE, rng), 2500)[RATE:]
    rumble = lowpass(noise(n + fade + RATE, rng), 180)[RATE:]
    return seamless([0.5 * h + 2.5 * r for h, r in zip(hiss, rumble)], n, fade)


def thump(rng):
    n = int(RATE * 0.45)
    body = lowpass(noise(n, rng), 400)
    return [(math.sin(2 * math.pi * (70 - 40 * i / n) * i / RATE) + 2 * b) * math.exp(-i / (RATE * 0.08))
            for i, b in enumerate(body)]


def main(folder):
    rng = random.Random(20)
    write(folder, "engine_loop", engine())
    write(folder, "tyre_squeal", squeal())
    write(folder, "wind_loop", wind(rng))
    write(folder, "nitro_loop", nitro(rng))
    write(folder, "landing_thump", thump(rng))


if __name__ == "__main__":
    main(sys.argv[1])
