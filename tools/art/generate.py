#!/usr/bin/python3
"""Quillmont asset generator.

    /usr/bin/python3 tools/art/generate.py OUTDIR [--lame PATH] [--jobs N]

Paints every picture and synthesises every sound the game uses into OUTDIR
(images/ and audio/). Nothing is downloaded; every run gives the same files.
"""

import argparse
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True          # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import images_field     # noqa: E402
import images_hazards   # noqa: E402
import images_icon      # noqa: E402
import images_items     # noqa: E402
import images_people    # noqa: E402
import images_rooms     # noqa: E402
import images_story     # noqa: E402
import images_title     # noqa: E402
import images_tower     # noqa: E402
import images_trash     # noqa: E402
import images_worker    # noqa: E402
import music            # noqa: E402
import music_field      # noqa: E402
import sounds           # noqa: E402


def _run(job):
    name, out, lame = job
    t = time.time()
    if name == 'music':
        music.build(out, lame)
    elif name == 'traversing':
        music_field.build(out, lame)
    elif name == 'sounds':
        sounds.build(out, lame)
    else:
        {'title': images_title, 'rooms': images_rooms, 'story': images_story,
         'people': images_people, 'items': images_items,
         'tower': images_tower, 'field': images_field, 'hazards': images_hazards,
         'trash': images_trash, 'worker': images_worker, 'icon': images_icon}[name].build(out)
    return name, time.time() - t


def main():
    ap = argparse.ArgumentParser(description='Generate Quillmont pictures and sounds.')
    ap.add_argument('outdir')
    ap.add_argument('--lame', default=shutil.which('lame') or '/usr/bin/lame')
    ap.add_argument('--jobs', type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument('--verbose', action='store_true')
    args = ap.parse_args()

    out = os.path.abspath(args.outdir)
    os.makedirs(os.path.join(out, 'images'), exist_ok=True)
    os.makedirs(os.path.join(out, 'audio'), exist_ok=True)
    # longest first so the work spreads evenly over the processes
    jobs = [(n, out, args.lame) for n in
            ('music', 'traversing', 'rooms', 'title', 'worker', 'sounds', 'hazards', 'story',
             'field', 'items', 'trash', 'people', 'tower', 'icon')]
    t0 = time.time()
    if args.jobs > 1:
        from multiprocessing import Pool
        with Pool(args.jobs) as pool:
            results = pool.map(_run, jobs, chunksize=1)
    else:
        results = [_run(j) for j in jobs]
    if args.verbose:
        for name, dt in results:
            print('  %-10s %.2fs' % (name, dt))
    print('assets written to %s in %.1fs' % (out, time.time() - t0))


if __name__ == '__main__':
    main()
