#!/usr/bin/env bash
# Plays autopiloted runs headless and prints one line a run: seed, result, survival, kills, level, the boss
# fight, zones, elites and boxes.
#   scripts/balance.sh [DUNGEON] [SEEDS] [extra arrowstorm options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dungeon=${1:-0}
seeds=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
bin=build/arrowstorm
[ -x "$bin" ] || { echo "build the game first (scripts/test.sh or cmake --build --preset default)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
  "$bin --headless --autopilot --seed {} --dungeon $dungeon --save-dir $work/save{} --report $work/r{}.json $* >/dev/null 2>&1"
python3 - "$work" "$seeds" <<'PY'
import json, sys, statistics
work, n = sys.argv[1], int(sys.argv[2])
rows = [json.load(open(f"{work}/r{i}.json")) for i in range(1, n + 1)]
for r in rows:
    b = r.get('boss') or {}
    boss = f"boss {b.get('name', '-'):<12} phase {b.get('highestPhase', 0)} {'killed' if b.get('killed') else '      '}" if b else "boss -"
    print(f"seed {r['seed']:>3}  {r['result']:<6} {r['survivalSeconds']:7.1f} s  kills {r['kills']:>5}  level {r['level']:>3}  peak {r['peakMonsters']:>4}  "
          f"{boss}  zones {r.get('zones', 0):>3} elites {r.get('elitesKilled', 0):>2} boxes {r.get('rewardBoxes', 0):>2}  frame p99 {r['frameMs']['cpu']['p99']:.2f} ms CPU, {r['frameMs']['wall']['p99']:.2f} ms wall")
surv = [r['survivalSeconds'] for r in rows]
print(f"median survival {statistics.median(surv):.1f} s; at least 180 s: {sum(s >= 180 for s in surv)}/{n}; boss stage: {sum(r['result'] in ('boss','clear') for r in rows)}/{n}; clear: {sum(r['result'] == 'clear' for r in rows)}/{n}")
PY
