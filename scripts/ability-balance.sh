#!/usr/bin/env bash
# Measures each ability rune alone: autopiloted headless runs of one dungeon on fresh saves, seeds 1..SEEDS,
# holding one copy of the rune from the start (--rune ID), against the same seeds without it. Prints a
# Markdown table: median survival, mean kills, the rune's share of all damage dealt, boss stage reached.
#   scripts/ability-balance.sh [DUNGEON] [SEEDS] [extra arrowstorm options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dungeon=${1:-0}
seeds=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
bin=build/arrowstorm
[ -x "$bin" ] || { echo "build the game first (cmake --build --preset default)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=()
for rune in 0 $(seq 1 24); do
  for seed in $(seq 1 "$seeds"); do
    opt=""; [ "$rune" -gt 0 ] && opt="--rune $rune"
    jobs+=("$bin --headless --autopilot --seed $seed --dungeon $dungeon $opt --save-dir $work/s$rune-$seed --report $work/r$rune-$seed.json $*")
  done
done
printf '%s\n' "${jobs[@]}" | xargs -P "$(( $(nproc) / 2 > 1 ? $(nproc) / 2 : 1 ))" -I{} sh -c "{} >/dev/null 2>&1"
python3 - "$work" "$seeds" <<'PY'
import json, sys, statistics
work, n = sys.argv[1], int(sys.argv[2])
def load(rune):
    return [json.load(open(f"{work}/r{rune}-{s}.json")) for s in range(1, n + 1)]
def share(r, rune):
    a = r["abilities"].get(str(rune), {})
    dmg = a.get("damage", 0.0)
    total = sum(v["damage"] for v in r["damageBySource"].values())
    return 100.0 * dmg / total if total else 0.0
base = load(0)
bs = statistics.median(x["survivalSeconds"] for x in base)
bk = statistics.mean(x["kills"] for x in base)
print("| rune | name | median survival (without: %.0f s) | mean kills (without: %.0f) | share of damage | boss stage |" % (bs, bk))
print("|---|---|---|---|---|---|")
for rune in range(1, 25):
    rows = load(rune)
    name = rows[0]["abilities"].get(str(rune), {}).get("name", "?")
    s = statistics.median(x["survivalSeconds"] for x in rows)
    k = statistics.mean(x["kills"] for x in rows)
    sh = statistics.mean(share(x, rune) for x in rows)
    boss = sum(x["result"] in ("boss", "clear") for x in rows)
    print(f"| {rune} | {name} | {s:.0f} s ({s - bs:+.0f}) | {k:.0f} ({k - bk:+.0f}) | {sh:.1f} % | {boss}/{n} |")
PY
