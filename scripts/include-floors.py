#!/usr/bin/env python3
"""Counts how the source folders include each other: the game's folders (src/<folder>) and the engine's rooms
(src/platform/<room>). Prints the folders, the arrows between them (one arrow for each pair of folders where a
file of the first includes a file of the second), the arrows running up (those inside a circle of folders:
the second folder reaches back to the first), and the files in the largest include circle (a header and its
source counted together, since the source includes its header).
  scripts/include-floors.py [ROOT] [-v]     -v also lists the circles and the arrows of each folder"""
import collections
import os
import re
import sys

args = [a for a in sys.argv[1:] if not a.startswith('-')]
verbose = '-v' in sys.argv
src = os.path.join(args[0] if args else os.path.join(os.path.dirname(__file__), '..'), 'src')
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

files = {}
for d, _, names in os.walk(src):
    for n in names:
        if n.endswith(('.h', '.cpp')):
            p = os.path.relpath(os.path.join(d, n), src)
            with open(os.path.join(d, n), encoding='utf-8') as f:
                files[p] = include.findall(f.read())


def resolve(p, target):
    # The game's include root is src, the engine's src/platform.
    for cand in (target, 'platform/' + target):
        if cand in files:
            return cand
    return None


def folder(p):
    parts = p.split('/')
    return 'platform/' + parts[1] if parts[0] == 'platform' else parts[0]


def unit(p):
    h = p[:-4] + '.h'
    return h if p.endswith('.cpp') and h in files else p


def circles(nodes, edges):
    # Tarjan's strongly connected components, without recursion.
    index, low, on, stack, out, counter = {}, {}, set(), [], [], [0]
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]; counter[0] += 1; stack.append(start); on.add(start)
        while work:
            v, it = work[-1]
            w = next(it, None)
            if w is not None:
                if w not in index:
                    index[w] = low[w] = counter[0]; counter[0] += 1; stack.append(w); on.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                elif w in on:
                    low[v] = min(low[v], index[w])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop(); on.discard(w); comp.append(w)
                    if w == v:
                        break
                out.append(sorted(comp))
    return out


unit_edges, folder_edges = collections.defaultdict(set), collections.defaultdict(set)
for p, targets in files.items():
    for t in targets:
        r = resolve(p, t)
        if r is None:
            continue
        if unit(p) != unit(r):
            unit_edges[unit(p)].add(unit(r))
        if folder(p) != folder(r):
            folder_edges[folder(p)].add(folder(r))

folders = sorted({folder(p) for p in files})
game = [f for f in folders if not f.startswith('platform/')]
folder_circles = circles(folders, folder_edges)
where = {f: i for i, c in enumerate(folder_circles) for f in c}
arrows = sum(len(v) for v in folder_edges.values())
up = sum(1 for a, bs in folder_edges.items() for b in bs if where[a] == where[b])
biggest = max(circles(sorted({unit(p) for p in files}), unit_edges), key=len)
biggest_files = [p for p in files if unit(p) in set(biggest)] if len(biggest) > 1 else []

print(f"folders: {len(folders)} ({len(game)} of the game, {len(folders) - len(game)} engine rooms)")
print(f"arrows between folders: {arrows}")
print(f"arrows running up (inside a circle of folders): {up}")
print(f"folders in the largest circle: {max(len(c) for c in folder_circles) if up else 0}")
print(f"files in the largest include circle: {len(biggest_files)}")
if verbose:
    for c in folder_circles:
        if len(c) > 1:
            print('circle of folders:', ' '.join(c))
    if biggest_files:
        print('largest circle of files:', ' '.join(sorted(biggest_files)))
    for a in game:
        print(f"{a} -> {' '.join(sorted(folder_edges[a]))}")
