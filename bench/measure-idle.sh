#!/bin/sh
# CPU the game's window uses while nobody touches it, on a virtual screen with Mesa's software
# renderer: once on the menu, once on a level waiting to be played, once on level 1 in play
# with its guide on. Prints the share of one core over
# SECONDS (default 10) for each screen, from the process's own clock ticks in /proc.
#   bench/measure-idle.sh build/release/src/app/railslide [SECONDS] [SETTLE_SECONDS]
# SETTLE_SECONDS (default 8) is how long the screen gets to come to rest first; a busy machine
# needs more, as scripts wait in game time. SCREENS (default "menu level guide") picks which.
# AGAINST=OTHER_PROGRAM measures another build beside it, the two in turn on each screen,
# RUNS times each (default 1), so both see the same load:
#   AGAINST=/tmp/railslide-before RUNS=3 bench/measure-idle.sh build/release/src/app/railslide 10 30
set -eu
program=$(realpath "$1")
against=${AGAINST:+$(realpath "$AGAINST")}
runs=${RUNS:-1}
seconds=${2:-10}
command -v xvfb-run >/dev/null 2>&1 || { echo "needs xvfb-run"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settle=${3:-8}
wait=$((settle + seconds + 5))
printf 'frames 30\nwait %s\nquit\n' "$wait" >"$work/menu.txt"
printf 'frames 30\ntap playButton\nwait 1\ntap level 1\nwait %s\nquit\n' "$wait" >"$work/level.txt"
# Level 1 in play with its guide: the finger making its swipe over the board, nothing else moving.
printf 'frames 30\ntap playButton\nwait 1\ntap level 1\nwait-until menuPanel\ntap menuPanel\nwait %s\nquit\n' "$wait" >"$work/guide.txt"

# utime + stime of the process, in clock ticks.
cat >"$work/sample.sh" <<'INNER'
#!/bin/sh
set -eu
program=$1 script=$2 data=$3 settle=$4 seconds=$5
"$program" --data-dir "$data" --seed 1 --script "$script" >/dev/null 2>>"$data/stderr.txt" &
pid=$!
sleep "$settle"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f %% of one core\n", 100 * t / hz / s }'
INNER
chmod +x "$work/sample.sh"

export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
measure() {
  rm -rf "$work/data-$2"
  mkdir -p "$work/data-$2"
  xvfb-run -a -s "-screen 0 1080x1920x24" "$work/sample.sh" "$1" "$work/$2.txt" "$work/data-$2" "$settle" "$seconds"
}
for screen in ${SCREENS:-menu level guide}; do
  run=0
  while [ "$run" -lt "$runs" ]; do
    run=$((run + 1))
    printf '%s idle: ' "$screen"
    measure "$program" "$screen"
    if [ -n "$against" ]; then
      printf '%s idle, against: ' "$screen"
      measure "$against" "$screen"
    fi
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
