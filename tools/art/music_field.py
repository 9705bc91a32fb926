"""traversing.mp3: the loop that plays while the worker roams the garbage mountain.

The same little sound chip as allegro.mp3 (music.py): a pulse-wave lead, a quieter pulse
arpeggio, a triangle bass and the noise channel, but calm and uneasy: D minor at 100 bpm,
a bass that never stops pulsing, a heartbeat kick, and a lead that keeps leaning on the
dominant without ever settling. Sixteen bars, 38.4 seconds, and the last bar leads straight
back into the first: the music is rendered round a circle, so the notes still ringing at the
end sound on at the start and the file loops without a click.
"""

from audio import Lfsr, freq, midi, normalize, write_mp3
from music import Mixer

BPM = 100
BEAT = 60.0 / BPM
BAR = 4 * BEAT

CHORDS = {
    'Dm': ('D', 'F', 'A'), 'Bb': ('Bb', 'D', 'F'), 'C': ('C', 'E', 'G'), 'Gm': ('G', 'Bb', 'D'),
    'A': ('A', 'C#', 'E'), 'F': ('F', 'A', 'C'), 'Asus': ('A', 'D', 'E'),
}

# the first half broods low, the second climbs and leans harder on the dominant
A_CHORDS = ['Dm', 'Dm', 'Bb', 'C', 'Dm', 'Dm', 'Gm', 'A']
B_CHORDS = ['Bb', 'F', 'C', 'Dm', 'Bb', 'F', 'Gm', 'Asus']

A_MELODY = [
    [(None, 1), ('A4', 1.5), ('G4', .5), ('F4', 1)],
    [('E4', 3), (None, 1)],
    [(None, .5), ('F4', .5), ('D4', 1), ('F4', 1), ('Bb4', 1)],
    [('A4', 2), ('G4', 1.5), (None, .5)],
    [(None, 1), ('A4', 1), ('D5', 1.5), ('C5', .5)],
    [('A4', 3), (None, 1)],
    [('Bb4', 1), ('A4', .5), ('G4', .5), ('D4', 2)],
    [('E4', 1.5), ('F4', .5), ('C#4', 1.5), (None, .5)],
]
B_MELODY = [
    [('D5', 2), ('C5', 1), ('Bb4', 1)],
    [('A4', 2.5), ('F4', 1), (None, .5)],
    [('G4', 1), ('A4', 1), ('C5', 1), ('E5', 1)],
    [('D5', 3), (None, 1)],
    [('F5', 1.5), ('E5', .5), ('D5', 1), ('Bb4', 1)],
    [('C5', 2), ('A4', 1.5), (None, .5)],
    [('Bb4', 1), ('A4', 1), ('G4', 1), ('Bb4', 1)],
    [('A4', 2), ('E4', 1), (None, 1)],
]


def chord_midis(name, octave):
    root = midi(CHORDS[name][0] + str(octave))
    notes = []
    for n in CHORDS[name]:
        m = midi(n + str(octave))
        notes.append(m + 12 if m < root else m)
    return notes


def build(out, lame):
    bars = [(c, m, 'A') for c, m in zip(A_CHORDS, A_MELODY)]
    bars += [(c, m, 'B') for c, m in zip(B_CHORDS, B_MELODY)]
    mx = Mixer(len(bars) * BAR, wrap=True)
    mx.kick_phase = 0.25          # the loop starts on a kick: start it without a click
    lf = Lfsr(0x2B7)

    for b, (chord, melody, part) in enumerate(bars):
        t0 = b * BAR
        # the lead: long, slightly bent notes; in the second half an octave-up echo trails it
        t = t0
        for note, beats in melody:
            d = beats * BEAT
            if note:
                mx.tone(t, d * 0.9, freq(midi(note)), 'p25', 0.13, decay=0.3, sustain=0.55,
                        release=0.08, vibrato=0.006 if beats >= 1 else 0.0)
                if part == 'B':
                    mx.tone(t + 0.75 * BEAT, d * 0.7, freq(midi(note)) * 2, 'p12', 0.03,
                            decay=0.2, sustain=0.4, release=0.05)
            t += d
        # the bass: a root pulsing in eighths, the fifth on the last one of the bar
        root = midi(CHORDS[chord][0] + '2')
        if root > midi('A2'):
            root -= 12
        for s in range(8):
            m = root + (7 if s == 7 else 0) + (12 if s in (3, 6) else 0)
            mx.tone(t0 + s * 0.5 * BEAT, 0.4 * BEAT, freq(m), 'tri', 0.3, decay=0.1, sustain=0.7,
                    release=0.02)
        # the arpeggio: a quiet ripple of eighths up and down the chord, fuller in the second half
        notes = chord_midis(chord, 4)
        pattern = [0, 1, 2, 1, 2, 1, 0, 1] if part == 'A' else [0, 1, 2, 0, 2, 1, 2, 1]
        octave = 0 if part == 'A' else 12
        for s, k in enumerate(pattern):
            mx.tone(t0 + s * 0.5 * BEAT, 0.35 * BEAT, freq(notes[k] + octave), 'p12',
                    0.04 if part == 'A' else 0.05, decay=0.15, sustain=0.4, release=0.03)
        # the drums: a heartbeat, lub-dub on the first beat, a dull thud on the third in the
        # second half, a shaker of hats, a rim on the fourth beat of every other bar
        mx.drum(t0, 'kick', 0.42, lf)
        mx.drum(t0 + 0.5 * BEAT, 'kick', 0.28, lf)
        if part == 'B':
            mx.drum(t0 + 2 * BEAT, 'kick', 0.3, lf)
        for e in range(8):
            mx.drum(t0 + e * 0.5 * BEAT, 'hat', 0.05 if e % 2 else 0.035, lf)
        if b % 2 == 1:
            mx.drum(t0 + 3 * BEAT, 'snare', 0.09, lf)

    buf = mx.buf
    normalize(buf, 0.9)
    write_mp3(buf, out + '/audio/traversing.mp3', lame, bitrate=128)
