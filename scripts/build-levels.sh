#!/usr/bin/env bash
# Rebuilds the shipped pack from assets/levels/pack.txt: every level_NNN.json and database.json
# with each level's fewest swipes, then prints those. Each level gets a run of its own, so that no
# level depends on the ones before it. Pass a build's railslide-levels to use it.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/debug/tools/railslide-levels}
folder=assets/levels
pack=$folder/pack.txt

if [[ ! -x $tool ]]; then
  echo "build-levels: no railslide-levels at $tool; build first or pass its path" >&2
  exit 2
fi

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

expected=1
files=()
while read -r number command rest; do
  [[ -z $number || $number == \#* ]] && continue
  if [[ $number != "$expected" ]]; then
    echo "build-levels: $pack: level $number where level $expected was expected" >&2
    exit 2
  fi
  name=$(printf 'level_%03d.json' "$number")
  out=$staging/$name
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
  files+=("$name")
  expected=$((expected + 1))
done <"$pack"

"$tool" check "$staging"/level_*.json >/dev/null

# The fewest swipes of every level go into its database entry, for the game to show.
fewest=()
for name in "${files[@]}"; do
  line=$("$tool" solve "$staging/$name")
  count=${line#*: }
  count=${count%% *}
  if [[ ! $count =~ ^[1-9][0-9]*$ || $line != *" swipe"* ]]; then
    echo "build-levels: $name: no fewest swipes: $line" >&2
    exit 2
  fi
  fewest+=("$count")
done

{
  echo '{'
  echo '  "database": ['
  for i in "${!files[@]}"; do
    separator=,
    [[ $i -eq $((${#files[@]} - 1)) ]] && separator=
    echo "    {\"number\": $((i + 1)), \"level\": \"${files[$i]}\", \"fewestSwipes\": ${fewest[$i]}}$separator"
  done
  echo '  ]'
  echo '}'
} >"$staging/database.json"

# Only a pack that built whole replaces the shipped one.
rm -f "$folder"/level_*.json
mv "$staging"/level_*.json "$staging/database.json" "$folder/"
for i in "${!files[@]}"; do echo "$folder/${files[$i]}: ${fewest[$i]} swipes"; done
