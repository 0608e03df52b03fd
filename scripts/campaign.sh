#!/usr/bin/env bash
# Plays whole campaigns headless for seeds 1..SEEDS (at most RUNS runs each, each from a fresh save), then the
# two-behind check (dungeon d played 3 times with the save kept at dungeon d-2's first clear), and prints the
# summary docs/balance.md is made from.
#   scripts/campaign.sh [SEEDS] [RUNS] [OUT] [extra arrowstorm options...]
#   JOBS=N plays N at once (default 8); PLOT=FILE.png also draws power against run number (with matplotlib:
#   on Debian, apt-get install python3-matplotlib).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-10}
runs=${2:-150}
out=${3:-build/campaigns}
shift $(( $# > 3 ? 3 : $# ))
bin=build/arrowstorm
# The data of the source tree, so a changed value counts without a rebuild.
data="--data-dir data"
jobs=${JOBS:-8}
[ -x "$bin" ] || { echo "build the game first (scripts/test.sh or cmake --build --preset default)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed for the summary" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
extra="$*"
start=$(date +%s)
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
  "$bin $data --headless --campaign $runs --seed {} --save-dir $out/save{} --snapshots $out/snap{} --report $out/campaign-{}.json $extra 2>$out/log{}.txt"
echo "campaigns: $(( $(date +%s) - start )) s of wall time for $seeds seeds ($jobs at once)" >&2
for s in $(seq 1 "$seeds"); do
  for d in 2 3 4; do
    snap="$out/snap$s/clear-$((d - 2))"
    [ -d "$snap" ] || continue
    for k in 1 2 3; do
      dir="$out/behind$s-$d-$k"
      echo "cp -r $snap $dir && $bin $data --headless --autopilot --dungeon $d --seed $((s * 100 + k)) --save-dir $dir --report $out/behind-$s-$d-$k.json >/dev/null 2>&1"
    done
  done
done | xargs -r -P "$jobs" -d "\n" -n1 sh -c || true
python3 scripts/campaign-report.py "$out" ${PLOT:+--plot "$PLOT"}
