#!/usr/bin/env bash
# Takes the screenshots of the equipment screens in docs/ (headless, on fresh saves with the developers'
# grant): the inventory with 500 pieces and a piece's detail panel, and the three crafting modes with their
# results.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target arrowstorm
game="$PWD/build/arrowstorm"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/inventory" "$work/craft"
(cd docs && "$game" --headless --save-dir "$work/inventory" --seed 3 --test-items 500 --script ../scripts/equipment/inventory.txt)
(cd docs && "$game" --headless --save-dir "$work/craft" --seed 3 --test-items 0 --script ../scripts/equipment/craft.txt)
