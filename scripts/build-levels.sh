#!/usr/bin/env bash
# Rebuilds the shipped pack from assets/levels/pack.txt: every level_NNN.json and database.json
# with each level's fewest swipes, then prints those. Each level gets a run of its own, so that no
# level depends on the ones before it. Pass a build's railslide-levels to use it. With --check it
# replaces nothing and exits 1 unless the pack it builds is the shipped one, byte for byte.
#   build-levels.sh [RAILSLIDE-LEVELS] [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
tool=build/debug/tools/railslide-levels
for arg in "$@"; do
  case $arg in
    --check) check=true ;;
    *) tool=$arg ;;
  esac
done
folder=assets/levels
pack=$folder/pack.txt

if [[ ! -x $tool ]]; then
  echo "build-levels: no railslide-levels at $tool; build first or pass its path" >&2
  exit 2
fi

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
# Each level is made from its line into drawn/, then the pack commands make the pack of them in
# pack/: add checks every level as the game will and stores the fewest swipes the solver proves.
drawn=$staging/drawn
built=$staging/pack
mkdir "$drawn"
"$tool" pack new "$built" >/dev/null

expected=1
made=()
while read -r number command rest; do
  [[ -z $number || $number == \#* ]] && continue
  if [[ $number != "$expected" ]]; then
    echo "build-levels: $pack: level $number where level $expected was expected" >&2
    exit 2
  fi
  out=$drawn/$(printf 'level_%03d.json' "$number")
  read -ra words <<<"$rest"
  case $command in
    shuffle)
      cp "$folder/${words[0]}" "$out"
      "$tool" shuffle "$out" "${words[@]:1}" >/dev/null
      ;;
    generate)
      "$tool" generate "${words[@]}" "$out" >/dev/null
      ;;
    *)
      echo "build-levels: $pack: level $number: unknown source \"$command\"" >&2
      exit 2
      ;;
  esac
  made+=("$out")
  expected=$((expected + 1))
done <"$pack"

"$tool" pack add "$built" "${made[@]}" >/dev/null

# The game shows every level's fewest swipes, so a count the solver cannot prove stops the build.
if ! report=$("$tool" pack check "$built"); then
  echo "$report" >&2
  echo "build-levels: the pack does not check" >&2
  exit 2
fi
if unproven=$(grep -F "not proven" <<<"$report"); then
  echo "$unproven" >&2
  echo "build-levels: the fewest swipes of these levels are not proven" >&2
  exit 2
fi

if $check; then
  shipped=$(cd "$folder" && ls level_*.json database.json)
  rebuilt=$(cd "$built" && ls level_*.json database.json)
  if [[ $shipped != "$rebuilt" ]]; then
    echo "build-levels: the pack file builds other files than $folder holds" >&2
    diff <(echo "$shipped") <(echo "$rebuilt") >&2 || true
    exit 1
  fi
  differ=0
  for name in $rebuilt; do
    if ! cmp -s "$built/$name" "$folder/$name"; then
      echo "build-levels: $folder/$name is not what the pack file builds" >&2
      differ=1
    fi
  done
  [[ $differ == 0 ]] && echo "build-levels: $folder is the pack its pack file builds"
  exit "$differ"
fi

# Only a pack that built whole replaces the shipped one.
rm -f "$folder"/level_*.json
mv "$built"/level_*.json "$built/database.json" "$folder/"
echo "$report"
