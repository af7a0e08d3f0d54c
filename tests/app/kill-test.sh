#!/usr/bin/env bash
# Starts the game headless and kills it at random instants, half the time while it saves its
# settings over and over, half the time while it plays through the levels. After every kill
# prefs.json must be a whole file, the old one or the new one (never torn, never kept aside as
# damaged), a level finish must be all there or not at all (the progress, the level to play
# next and the level's best count), and the game must start again with the progress in it;
# that start also clears the temporary file a cut-short save left behind.
# usage: kill-test.sh PROGRAM LEVELS-TOOL ASSETS [KILLS]   (prints: kills, saves seen, findings)
set -euo pipefail
program=$1
levels_tool=$2
assets=$3
kills=${4:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data

# Each toggle of the sound saves the whole file.
toggles=$work/toggles.txt
{
  echo "wait-until settingsButton 10"
  echo "tap settingsButton"
  echo "wait-until soundToggle 10"
  for _ in $(seq 2000); do echo "tap soundToggle"; done
} >"$toggles"

# Every shipped level in turn, each solved by the level tool's answer. The rating prompt is
# answered beforehand, so nothing stands between one level and the next.
play=$work/play.txt
count=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["database"]))' "$assets/levels/database.json")
{
  for ((n = 1; n <= count; n++)); do
    level=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))["database"]; print(next(e["level"] for e in d if e["number"]==int(sys.argv[2])))' "$assets/levels/database.json" "$n")
    moves=$("$levels_tool" solve "$assets/levels/$level" | sed -n 's/.*swipes: \(.*\) (states.*/\1/p')
    echo "wait-until menuPanel 10"
    echo "tap menuPanel"
    echo "frames 30"
    for m in $moves; do echo "swipe $m"; echo "frames 20"; done
    echo "wait-until nextLevelButton 10"
    echo "tap nextLevelButton"
  done
} >"$play"

check() {
  python3 - "$data" "$1" "$2" "$count" <<'PY'
import json, os, sys
data, mode, state_line, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
problems = []
try:
    prefs = json.load(open(os.path.join(data, "prefs.json")))
except Exception as e:
    prefs = None
    problems.append("prefs.json is not whole: %s" % e)
if prefs is not None:
    if not isinstance(prefs, dict) or not all(isinstance(v, str) for v in prefs.values()):
        problems.append("prefs.json holds something the game never writes")
    elif mode == "toggles":
        if prefs.get("settings_current level") != "5" or prefs.get("settings_last level") != "7":
            problems.append("the progress is gone: %r" % prefs)
        elif prefs.get("settings_volume", "1") not in ("0", "1"):
            problems.append("volume %r is neither the old nor the new value" % prefs.get("settings_volume"))
    else:
        last = int(prefs.get("settings_last level", "1"))
        current = int(prefs.get("settings_current level", "1"))
        bests = {int(k[len("settings_best-swipes-"):]) for k in prefs if k.startswith("settings_best-swipes-")}
        if bests != set(range(1, last)):
            problems.append("a partial finish: last level %d with best counts for %s" % (last, sorted(bests)))
        if last > 1 and current != (last if last <= count else 1):
            problems.append("a partial finish: current level %d with last level %d" % (current, last))
if any(name.startswith("prefs.json.bad") for name in os.listdir(data)):
    problems.append("the start found a damaged file")
leftovers = [n for n in os.listdir(data) if n.startswith(".prefs.json.tmp.")]
if leftovers:
    problems.append("temporary files stayed after a start: %s" % leftovers)
try:
    settings = json.loads(state_line)["settings"]
    if prefs:
        for key in ("current level", "last level"):
            if settings[key] != int(prefs.get("settings_" + key, "1")):
                problems.append("the game started with another %s than the file's: %r" % (key, settings))
        if "settings_volume" in prefs and float(prefs["settings_volume"]) != settings["volume"]:
            problems.append("the game started with another volume than the file's")
except Exception as e:
    problems.append("the game did not start: %s %r" % (e, state_line[:200]))
for p in problems:
    print("kill test (%s): %s" % (mode, p), file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}

findings=0
saves=0
finishes=0
for ((i = 1; i <= kills; i++)); do
  rm -rf "$data"
  mkdir -p "$data"
  if ((i % 2)); then
    mode=toggles
    # Progress to keep: level 5 of 7 reached.
    printf '{\n  "settings_current level": "5",\n  "settings_last level": "7"\n}\n' >"$data/prefs.json"
    "$program" --headless --seed "$i" --data-dir "$data" --script "$toggles" >/dev/null 2>&1 &
    # A random instant between 0.3 and 1.5 s in: past the start, in the middle of the saves.
    pause=$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.3 + (r % 1200) / 1000 }')
  else
    mode=play
    printf '{\n  "settings_rating-done": "1",\n  "settings_first-check": "1"\n}\n' >"$data/prefs.json"
    "$program" --headless --seed "$i" --level 1 --data-dir "$data" --script "$play" >/dev/null 2>&1 &
    # The whole pack plays in about a second: anywhere from its first levels on.
    pause=$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + (r % 900) / 1000 }')
  fi
  pid=$!
  sleep "$pause"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$mode" = toggles ]; then
    volume=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("settings_volume", "-"))' "$data/prefs.json" 2>/dev/null || echo torn)
    [ "$volume" != "-" ] && saves=$((saves + 1))
  else
    last=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("settings_last level", "1"))' "$data/prefs.json" 2>/dev/null || echo 1)
    finishes=$((finishes + last - 1))
  fi
  state=$("$program" --headless --data-dir "$data" 2>/dev/null | tail -n 1 || true)
  check "$mode" "$state" || findings=$((findings + 1))
done
echo "kill test: $kills kills, $saves with a saved volume, $finishes levels finished before the kills, $findings findings"
[ "$findings" -eq 0 ]
