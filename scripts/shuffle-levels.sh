#!/usr/bin/env bash
# Shuffles the shipped levels again from their solved layouts, each with the seed it shipped
# with, so that the pack can be rebuilt exactly. Each level gets a run of its own, so that no
# level's layout depends on the ones before it. Pass a build's railslide-levels to use it.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/debug/tools/railslide-levels}
while read -r level seed; do
  "$tool" shuffle "assets/levels/$level" --seed "$seed"
done <<'SEEDS'
level_001.json 11
level_002.json 3
level_003.json 11
level_004.json 2
level_005.json 13
level_006.json 1
level_007.json 5
level_008.json 18
level_009.json 7
level_010.json 2
level_011.json 10
level_012.json 2
level_013.json 114
level_014.json 53
SEEDS
