#!/usr/bin/env bash
# Starts the game headless, lets it save its settings over and over, and kills it at random
# instants. After every kill prefs.json must be a whole file, the old one or the new one (never
# torn, never kept aside as damaged), and the game must start again with the progress in it;
# that start also clears the temporary file a cut-short save left behind.
# usage: kill-test.sh PROGRAM [KILLS]    (prints: kills, saves seen, findings)
set -euo pipefail
program=$1
kills=${2:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Progress to keep: level 5 of 7 reached. Each toggle of the sound saves the whole file.
printf '{\n  "settings_current level": "5",\n  "settings_last level": "7"\n}\n' >"$data/prefs.json"
script=$data/toggles.txt
{
  echo "wait-until settingsButton 10"
  echo "tap settingsButton"
  echo "wait-until soundToggle 10"
  for _ in $(seq 2000); do echo "tap soundToggle"; done
} >"$script"

check() {
  python3 - "$data" "$1" <<'PY'
import json, os, sys
data, state_line = sys.argv[1], sys.argv[2]
problems = []
try:
    prefs = json.load(open(os.path.join(data, "prefs.json")))
except Exception as e:
    prefs = None
    problems.append("prefs.json is not whole: %s" % e)
if prefs is not None:
    if not isinstance(prefs, dict) or not all(isinstance(v, str) for v in prefs.values()):
        problems.append("prefs.json holds something the game never writes")
    elif prefs.get("settings_current level") != "5" or prefs.get("settings_last level") != "7":
        problems.append("the progress is gone: %r" % prefs)
    elif prefs.get("settings_volume", "1") not in ("0", "1"):
        problems.append("volume %r is neither the old nor the new value" % prefs.get("settings_volume"))
if any(name.startswith("prefs.json.bad") for name in os.listdir(data)):
    problems.append("the start found a damaged file")
leftovers = [n for n in os.listdir(data) if n.startswith(".prefs.json.tmp.")]
if leftovers:
    problems.append("temporary files stayed after a start: %s" % leftovers)
try:
    settings = json.loads(state_line)["settings"]
    if settings["current level"] != 5 or settings["last level"] != 7:
        problems.append("the game started without its progress: %r" % settings)
    if prefs and "settings_volume" in prefs and float(prefs["settings_volume"]) != settings["volume"]:
        problems.append("the game started with another volume than the file's")
except Exception as e:
    problems.append("the game did not start: %s %r" % (e, state_line[:200]))
for p in problems:
    print("kill test: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}

findings=0
saves=0
for ((i = 1; i <= kills; i++)); do
  "$program" --headless --seed "$i" --data-dir "$data" --script "$script" >/dev/null 2>&1 &
  pid=$!
  # A random instant between 0.3 and 1.5 s in: past the start, in the middle of the saves.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.3 + (r % 1200) / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  volume=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("settings_volume", "-"))' "$data/prefs.json" 2>/dev/null || echo torn)
  [ "$volume" != "-" ] && saves=$((saves + 1))
  state=$("$program" --headless --data-dir "$data" 2>/dev/null | tail -n 1 || true)
  if ! check "$state"; then
    findings=$((findings + 1))
    rm -f "$data"/prefs.json.bad*
  fi
done
echo "kill test: $kills kills, $saves with a saved volume, $findings findings"
[ "$findings" -eq 0 ]
