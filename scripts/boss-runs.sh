#!/usr/bin/env bash
# Plays every dungeon's boss fight straight away (--from 600) with the best kit and no damage taken, and
# prints one line a dungeon: the boss, whether it died, its highest phase, the fight's length and its shots.
# Dungeons 3 and 4 take minutes: their bosses hold millions of health against this kit.
#   scripts/boss-runs.sh [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
bin=build/arrowstorm
[ -x "$bin" ] || { echo "build the game first (scripts/test.sh or cmake --build --preset default)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=$(python3 -c 'import json; print(len(json.load(open("data/dungeons.json"))["dungeons"]))')
seq 0 $((count - 1)) | xargs -P 5 -I{} sh -c \
  "$bin --headless --autopilot --seed $seed --dungeon {} --from 600 --god --kit 4 --save-dir $work/save{} --report $work/r{}.json >/dev/null 2>&1"
python3 - "$work" "$count" <<'PY'
import json, sys
work = sys.argv[1]
for d in range(int(sys.argv[2])):
    r = json.load(open(f"{work}/r{d}.json"))
    b = r.get('boss') or {}
    print(f"dungeon {d}  {r['result']:<6} {b.get('name', '-'):<13} killed {str(b.get('killed', False)):<5} phase {b.get('highestPhase', 0)}  "
          f"fight {b.get('seconds', 0):8.1f} s  boss shots {b.get('shots', 0):>6}  enemy shots {r.get('enemyShots', 0):>6}")
PY
