#!/usr/bin/env python3
"""Writes the online-order alarm: a two-note chime (880 Hz then 1175 Hz with a
soft attack and decay, then a short rest, 1.2 s in all, 22.05 kHz mono) as a
WAV file, which `lame` turns into notification.mp3:

    python3 make_notification_tone.py notification.wav
    lame --quiet -m m -b 64 notification.wav notification.mp3

The sound is made here from its formula; no recorded sample is used."""

import math
import struct
import sys
import wave

RATE = 22050


def note(freq, seconds, volume=0.6):
    count = int(RATE * seconds)
    out = []
    for i in range(count):
        t = i / RATE
        attack = min(1.0, t / 0.01)
        decay = math.exp(-4.0 * t / seconds)
        # The fundamental with a quieter octave for a bell-like edge.
        s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
        out.append(volume * attack * decay * s / 1.3)
    return out


def main(path):
    samples = note(880.0, 0.35) + note(1174.66, 0.55) + [0.0] * int(RATE * 0.3)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "notification.wav")
