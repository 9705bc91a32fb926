"""Sound plumbing: 8-bit-console style oscillators, WAV writing and MP3 encoding."""

import array
import os
import subprocess
import tempfile
import wave

RATE = 22050

_NOTE = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def midi(name):
    """'C5', 'F#4', 'Bb3' -> MIDI number."""
    n = _NOTE[name[0]]
    i = 1
    if name[i] == '#':
        n += 1
        i += 1
    elif name[i] == 'b':
        n -= 1
        i += 1
    return 12 * (int(name[i:]) + 1) + n


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


class Lfsr:
    """The 15-bit noise register of the old consoles: deterministic hiss."""

    def __init__(self, seed=1, short=False):
        self.r = seed or 1
        self.tap = 6 if short else 1

    def next(self):
        r = self.r
        bit = (r ^ (r >> self.tap)) & 1
        self.r = (r >> 1) | (bit << 14)
        return 1.0 if r & 1 else -1.0


def buffer(seconds):
    return array.array('f', bytes(4 * int(seconds * RATE)))


def normalize(buf, peak=0.9):
    m = max(1e-9, max(abs(v) for v in buf))
    k = peak / m
    for i in range(len(buf)):
        buf[i] *= k
    return buf


def fade_edges(buf, ms_in=2, ms_out=10):
    a = int(RATE * ms_in / 1000)
    b = int(RATE * ms_out / 1000)
    n = len(buf)
    for i in range(min(a, n)):
        buf[i] *= i / float(a)
    for i in range(min(b, n)):
        buf[n - 1 - i] *= i / float(b)


def write_mp3(buf, path, lame='lame', bitrate=96):
    """Write buf (floats in -1..1) as 16-bit mono WAV, then encode with lame."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = array.array('h', (int(max(-1.0, min(1.0, v)) * 32000) for v in buf))
    fd, tmp = tempfile.mkstemp(suffix='.wav')
    os.close(fd)
    try:
        with wave.open(tmp, 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run([lame, '--quiet', '--noreplaygain', '-m', 'm', '-b', str(bitrate),
                        '--resample', '22.05', tmp, path], check=True)
    finally:
        os.unlink(tmp)
