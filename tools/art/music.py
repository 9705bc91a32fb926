"""allegro.mp3: the little chiptune that plays over the ending.

Cheerful on the surface, a bit sad underneath (lots of IV-V-iii-vi), in C
major at 136 bpm: a pulse-wave lead, a quieter pulse arpeggio, a triangle
bass and a noise-channel drum kit. About 51 seconds, ending on a held chord.
"""

import array
import math
import operator

from audio import RATE, Lfsr, buffer, fade_edges, freq, midi, normalize, write_mp3

BPM = 136
BEAT = 60.0 / BPM
BAR = 4 * BEAT

# chords as (root, third, fifth) note names, two per bar where needed
A_CHORDS = [['C'], ['G'], ['Am'], ['F'], ['C'], ['G'], ['F', 'G'], ['C']]
B_CHORDS = [['Am'], ['Em'], ['F'], ['C'], ['Dm'], ['G'], ['Em', 'Am'], ['F', 'G']]
OUTRO_CHORDS = [['F'], ['G'], ['C']]

CHORD_NOTES = {
    'C': ('C', 'E', 'G'), 'G': ('G', 'B', 'D'), 'Am': ('A', 'C', 'E'), 'F': ('F', 'A', 'C'),
    'Em': ('E', 'G', 'B'), 'Dm': ('D', 'F', 'A'),
}

A_MELODY = [
    [('E5', 1), ('G5', .5), ('E5', .5), ('D5', 1), ('C5', 1)],
    [('D5', 1), ('B4', .5), ('D5', .5), ('G5', 1.5), ('F5', .5)],
    [('E5', 1), ('C5', .5), ('E5', .5), ('A5', 1), ('G5', 1)],
    [('F5', 1.5), ('E5', .5), ('D5', 1), ('C5', 1)],
    [('E5', .5), ('E5', .5), ('G5', .5), ('C6', .5), ('B5', 1), ('G5', 1)],
    [('A5', .5), ('G5', .5), ('F5', .5), ('D5', .5), ('B4', 1), ('D5', 1)],
    [('C5', 1), ('A4', 1), ('B4', 1), ('D5', 1)],
    [('C5', 3), (None, 1)],
]
A2_LAST = [('C5', 1), ('E5', .5), ('G5', .5), ('C6', 1), (None, 1)]

B_MELODY = [
    [('A4', 1), ('C5', 1), ('E5', 1.5), ('D5', .5)],
    [('B4', 2), ('G4', 1), ('B4', 1)],
    [('C5', 1), ('A4', .5), ('C5', .5), ('F5', 1.5), ('E5', .5)],
    [('E5', 2), ('G5', 1), ('E5', 1)],
    [('F5', 1), ('E5', .5), ('D5', .5), ('A4', 1), ('D5', 1)],
    [('D5', 1.5), ('C5', .5), ('B4', 1), ('G4', 1)],
    [('G4', 1), ('B4', 1), ('C5', 1), ('E5', 1)],
    [('F5', 1), ('E5', 1), ('D5', 1.5), ('G4', .5)],
]
OUTRO_MELODY = [
    [('A5', 1), ('G5', 1), ('F5', 1), ('E5', 1)],
    [('D5', 1), ('B4', 1), ('G5', 2)],
    [('C6', 4)],
]


class Mixer:
    def __init__(self, seconds, wrap=False):
        """wrap: a note or drum running past the end carries on from the start, for music that
        loops without a seam."""
        self.buf = buffer(seconds)
        self.n = len(self.buf)
        self.wrap = wrap
        # where a kick's wave starts: 0.25 starts it at a zero crossing, without a click
        self.kick_phase = 0.0
        # a tune plays the same notes again and again: each is worked out once
        self._notes = {}

    def _add(self, i0, samples):
        """Mix samples into the buffer from i0 on, cut off at the end or carried round to the
        start."""
        buf, n = self.buf, self.n
        end = min(n, i0 + len(samples))
        if end > i0:
            buf[i0:end] = array.array('f', map(operator.add, buf[i0:end], samples[:end - i0]))
        rest = samples[end - i0:]
        if rest and self.wrap:
            buf[:len(rest)] = array.array('f', map(operator.add, buf[:len(rest)], rest))

    def tone(self, start, dur, f, wave, vol, attack=0.004, decay=0.12, sustain=0.7,
             release=0.03, vibrato=0.0):
        """One note: pulse ('p12', 'p25', 'p50') or 'tri', with a simple ADSR."""
        key = (dur, f, wave, vol, attack, decay, sustain, release, vibrato)
        samples = self._notes.get(key)
        if samples is None:
            samples = self._notes[key] = self._render(*key)
        self._add(int(start * RATE), samples)

    @staticmethod
    def _render(dur, f, wave, vol, attack, decay, sustain, release, vibrato):
        length = int((dur + release) * RATE)
        duty = {'p12': 0.125, 'p25': 0.25, 'p50': 0.5}.get(wave)
        ph = 0.0
        inc = f / RATE
        rel_at = dur
        samples = []
        for k in range(length):
            t = k / float(RATE)
            if t < attack:
                env = t / attack
            elif t < attack + decay:
                env = 1.0 - (1.0 - sustain) * (t - attack) / decay
            else:
                env = sustain
            if t > rel_at:
                env *= max(0.0, 1.0 - (t - rel_at) / release)
            if vibrato and t > 0.18:
                ph += inc * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
            else:
                ph += inc
            ph -= int(ph)
            if duty is not None:
                v = 1.0 if ph < duty else -1.0
            else:
                # 4-bit stepped triangle like the old chip's bass channel
                tri = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
                v = round(tri * 7.5) / 7.5
            samples.append(v * env * vol)
        return samples

    def drum(self, start, kind, vol, lfsr):
        i0 = int(start * RATE)
        if kind == 'kick':
            key = ('kick', vol, self.kick_phase)
            samples = self._notes.get(key)
            if samples is None:
                samples = []
                ph = self.kick_phase
                for k in range(int(0.16 * RATE)):
                    t = k / float(RATE)
                    ph += (140 * math.exp(-t * 28) + 45) / RATE
                    tri = ph % 1.0
                    v = 4 * tri - 1 if tri < 0.5 else 3 - 4 * tri
                    samples.append(v * math.exp(-t * 20) * vol)
                self._notes[key] = samples
        else:
            # noise is drawn afresh for every hit, and only for the part that is heard
            length = int((0.14 if kind == 'snare' else 0.04) * RATE)
            if not self.wrap:
                length = max(0, min(length, self.n - i0))
            period = 2 if kind == 'snare' else 1
            decay = 24 if kind == 'snare' else 90
            held = 0.0
            samples = []
            for k in range(length):
                if k % period == 0:
                    held = lfsr.next()
                t = k / float(RATE)
                samples.append(held * math.exp(-t * decay) * vol)
        self._add(i0, samples)


def chord_midis(name, octave):
    return [midi(n + str(octave)) for n in CHORD_NOTES[name]]


def build(out, lame):
    sections = [('intro', [['C'], ['C']], None)]
    sections.append(('A', A_CHORDS, A_MELODY))
    sections.append(('B', B_CHORDS, B_MELODY))
    sections.append(('A2', A_CHORDS, A_MELODY[:-1] + [A2_LAST]))
    sections.append(('outro', OUTRO_CHORDS, OUTRO_MELODY))
    bars = sum(len(c) for _, c, _ in sections)
    total = bars * BAR + 1.5
    mx = Mixer(total)
    lf = Lfsr(0x1D3)

    bar = 0
    for name, chords, melody in sections:
        for bi, bar_chords in enumerate(chords):
            t0 = bar * BAR
            last_bar = name == 'outro' and bi == len(chords) - 1
            # melody
            if melody:
                t = t0
                for note, beats in melody[bi]:
                    d = beats * BEAT
                    if note:
                        if last_bar:
                            mx.tone(t, d + 0.6, freq(midi(note)), 'p50', 0.16, decay=1.6,
                                    sustain=0.0001, release=0.5, vibrato=0.006)
                        else:
                            mx.tone(t, d * 0.92, freq(midi(note)), 'p25' if name != 'B' else 'p50',
                                    0.15, vibrato=0.004 if beats >= 1 else 0.0)
                            # a faint echo a dotted eighth behind, one octave up in B
                            if name == 'B':
                                mx.tone(t + 0.75 * BEAT, d * 0.8, freq(midi(note)) * 2, 'p12', 0.035)
                    t += d
            per = len(bar_chords)
            span = 4.0 / per
            for ci, ch in enumerate(bar_chords):
                cs = t0 + ci * span * BEAT
                root = midi(CHORD_NOTES[ch][0] + '2')
                if root < midi('E2'):
                    root += 12
                if last_bar:
                    mx.tone(cs, 3 * BEAT, freq(root), 'tri', 0.34, decay=1.5, sustain=0.2, release=0.6)
                    for k, m in enumerate(chord_midis(ch, 4)):
                        mx.tone(cs + k * 0.06, 3 * BEAT, freq(m), 'p12', 0.06, decay=1.5, sustain=0.1,
                                release=0.6)
                    continue
                # bass: bouncing octaves in A, long roots and fifths in B
                steps = int(span * 2)
                for s in range(steps):
                    st = cs + s * 0.5 * BEAT
                    if name == 'B':
                        if s % 4 == 0:
                            m = root if s % 8 == 0 else root + 7
                            mx.tone(st, 1.9 * BEAT, freq(m), 'tri', 0.34, sustain=0.8)
                    else:
                        m = root + (12 if s % 2 else 0)
                        mx.tone(st, 0.42 * BEAT, freq(m), 'tri', 0.34, sustain=0.9)
                # arpeggio sparkle: sixteenths through the chord
                if name in ('A2', 'intro', 'outro') or (name == 'A' and bi >= 4):
                    notes = chord_midis(ch, 5 if name != 'intro' else 4)
                    notes = notes + [notes[1]]
                    for s in range(int(span * 4)):
                        mx.tone(cs + s * 0.25 * BEAT, 0.2 * BEAT, freq(notes[s % 4]), 'p12',
                                0.045 if name != 'intro' else 0.06, sustain=0.5)
            # drums
            if last_bar:
                mx.drum(t0, 'kick', 0.5, lf)
                mx.drum(t0, 'snare', 0.18, lf)
            else:
                for e in range(8):
                    st = t0 + e * 0.5 * BEAT
                    if name != 'intro' or bi == 1:
                        if e in (0, 4) or (name != 'B' and e == 5):
                            mx.drum(st, 'kick', 0.5, lf)
                        if e in (2, 6):
                            mx.drum(st, 'snare', 0.2, lf)
                    mx.drum(st, 'hat', 0.07 if e % 2 else 0.1, lf)
                if name == 'B' and bi == len(chords) - 1:  # fill into the return
                    for e in range(4):
                        mx.drum(t0 + (2 + e * 0.5) * BEAT, 'snare', 0.14 + e * 0.03, lf)
            bar += 1

    buf = mx.buf
    normalize(buf, 0.92)
    fade_edges(buf, 2, 200)
    write_mp3(buf, out + '/audio/allegro.mp3', lame, bitrate=128)
