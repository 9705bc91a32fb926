"""Sound effects: explosion (the blast), footstep, mosquito (a swarm's buzz), pickup (something
goes into the bag), zombie (the bite)."""

import math
import random

from audio import RATE, Lfsr, buffer, fade_edges, normalize, write_mp3


def crush(v, levels=32):
    """Quantise to a few levels, the gritty sound of an old sound chip."""
    return round(v * levels) / float(levels)


def explosion(out, lame):
    dur = 1.2
    buf = buffer(dur)
    n = len(buf)
    lf = Lfsr(0x4A3)
    held = 0.0
    lp = 0.0
    ph = 0.0
    for i in range(n):
        t = i / float(RATE)
        # noise clocked slower and slower: a bright crack sinking into a roar
        period = 1 + int(t * 26)
        if i % period == 0:
            held = lf.next()
        cut = 0.9 * math.exp(-t * 2.2) + 0.05
        lp += cut * (held - lp)
        env = math.exp(-t * 3.2) * (min(1.0, t / 0.004))
        # falling low rumble underneath
        f = 70.0 * math.exp(-t * 1.1) + 28.0
        ph += f / RATE
        rumble = math.sin(2 * math.pi * ph) * math.exp(-t * 2.0) * 0.8
        buf[i] = crush(lp * env * 1.1 + rumble * min(1.0, t / 0.02))
    normalize(buf, 0.95)
    fade_edges(buf, 1, 60)
    write_mp3(buf, out + '/audio/explosion.mp3', lame)


def footstep(out, lame):
    dur = 0.15
    buf = buffer(dur)
    rng = random.Random(5)
    lp = 0.0
    ph = 0.0
    clicks = set(rng.randint(200, 2600) for _ in range(9))
    for i in range(len(buf)):
        t = i / float(RATE)
        noise = rng.uniform(-1, 1)
        lp += 0.25 * (noise - lp)
        env = math.exp(-t * 38) * min(1.0, t / 0.002)
        f = 110 * math.exp(-t * 12) + 50
        ph += f / RATE
        thump = math.sin(2 * math.pi * ph) * math.exp(-t * 30)
        crunch = (rng.uniform(-0.6, 0.6) if any(abs(i - c) < 20 for c in clicks) else 0.0) * math.exp(-t * 18)
        buf[i] = crush(lp * env * 0.8 + thump * 0.9 + crunch * 0.4, 24)
    normalize(buf, 0.8)
    fade_edges(buf, 1, 15)
    write_mp3(buf, out + '/audio/footstep.mp3', lame)


def mosquito(out, lame):
    dur = 1.5
    buf = buffer(dur)
    ph = 0.0
    for i in range(len(buf)):
        t = i / float(RATE)
        # wings around 620 Hz, wobbling as it circles your ear
        f = 620 * (1 + 0.035 * math.sin(2 * math.pi * 7.0 * t) + 0.02 * math.sin(2 * math.pi * 1.3 * t))
        ph = (ph + f / RATE) % 1.0
        pulse = 1.0 if ph < 0.18 else -0.22
        saw = 2 * ph - 1
        env = min(1.0, t / 0.15) * min(1.0, (dur - t) / 0.25)
        env *= 0.65 + 0.35 * math.sin(2 * math.pi * 0.9 * t + 0.5)
        buf[i] = (pulse * 0.6 + saw * 0.4) * env
    # soften the very top a touch
    prev = 0.0
    for i in range(len(buf)):
        prev += 0.55 * (buf[i] - prev)
        buf[i] = crush(prev, 40)
    normalize(buf, 0.6)
    write_mp3(buf, out + '/audio/mosquito.mp3', lame)


def pickup(out, lame):
    """Two quick rising square-wave notes, an old console's 'got it'."""
    dur = 0.22
    buf = buffer(dur)
    ph = 0.0
    for i in range(len(buf)):
        t = i / float(RATE)
        f = 880.0 if t < 0.07 else 1318.5
        ph = (ph + f / RATE) % 1.0
        square = 1.0 if ph < 0.5 else -1.0
        local = t if t < 0.07 else t - 0.07
        env = min(1.0, local / 0.004) * math.exp(-local * (30 if t < 0.07 else 14))
        buf[i] = crush(square * env * 0.7, 24)
    normalize(buf, 0.6)
    fade_edges(buf, 1, 20)
    write_mp3(buf, out + '/audio/pickup.mp3', lame)


def zombie(out, lame):
    """The bite: teeth snapping shut twice, then a short wet snarl. A zombie bites again every
    0.6 s while it touches the worker, so the whole sound stays under that."""
    dur = 0.55
    buf = buffer(dur)
    rng = random.Random(13)
    lf = Lfsr(0x5C1)
    ph1 = ph2 = 0.0
    lp1 = lp2 = 0.0
    breath = 0.0
    hp_prev = 0.0
    snaps = (0.0, 0.055)
    for i in range(len(buf)):
        t = i / float(RATE)
        # the snaps: bright bursts of noise a few milliseconds long
        click = 0.0
        for s0 in snaps:
            if s0 <= t < s0 + 0.018:
                n = lf.next()
                click += (n - hp_prev) * 0.5 * math.exp(-(t - s0) * 260)
                hp_prev = n
        # the snarl: a growl that jumps up as the jaws close and sinks away
        f = 96 + 40 * math.exp(-t * 9) - 30 * t + 4 * math.sin(2 * math.pi * 23 * t)
        ph1 = (ph1 + f / RATE) % 1.0
        ph2 = (ph2 + f * 1.505 / RATE) % 1.0
        v = (1.0 if ph1 < 0.3 else -0.45) + 0.4 * (1.0 if ph2 < 0.5 else -1.0)
        lp1 += 0.12 * (v - lp1)
        lp2 += 0.22 * (lp1 - lp2)
        breath += 0.08 * (rng.uniform(-1, 1) - breath)
        rough = 1.0 + 0.5 * math.sin(2 * math.pi * 37 * t)
        start = t - 0.07
        env = min(1.0, start / 0.03) * math.exp(-start * 5.5) if start > 0 else 0.0
        buf[i] = crush(click * 1.6 + (lp2 * rough + breath * 1.8) * env, 48)
    normalize(buf, 0.9)
    fade_edges(buf, 1, 40)
    write_mp3(buf, out + '/audio/zombie.mp3', lame)


def build(out, lame):
    explosion(out, lame)
    footstep(out, lame)
    mosquito(out, lame)
    pickup(out, lame)
    zombie(out, lame)
