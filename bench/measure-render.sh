#!/bin/sh
# Every window figure in one run on one virtual screen (Xvfb, Mesa's llvmpipe): frame times of
# the largest shipped level at 1080x1920 and 540x960 and of a 16x16 level, multisampling 4
# and 0, the world at the share of the screen the game chooses, at full size and straight into
# the window, the time from launch to the first frame beside an empty window's (with 4 samples, and
# without), and memory.
#   bench/measure-render.sh [BUILD_DIR]      (default build/release)
set -eu
build=${1:-build/release}
bench=$(realpath "$build/bench/railslide_render_bench")
empty=$(realpath "$build/bench/railslide_empty_window")
command -v xvfb-run >/dev/null 2>&1 || { echo "needs xvfb-run"; exit 77; }
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
cat >/tmp/railslide-measure-render.$$ <<INNER
#!/bin/sh
set -eu
echo "== start: five launches each, alternating"
for i in 1 2 3 4 5; do
  "$empty" --launched-ns \$(date +%s%N)
  "$empty" --samples 0 --launched-ns \$(date +%s%N)
  "$bench" --frames 0 --launched-ns \$(date +%s%N) | grep "launch to first"
done
for run in "--size 1080x1920" "--size 1080x1920 --world-scale 1" "--size 1080x1920 --world-scale -1" \
    "--size 1080x1920 --samples 0" "--size 540x960" "--size 1080x1920 --grid"; do
  echo "== \$run"
  "$bench" --frames 120 \$run
done
INNER
chmod +x /tmp/railslide-measure-render.$$
trap 'rm -f /tmp/railslide-measure-render.$$' EXIT
xvfb-run -a -s "-screen 0 1080x1920x24" /tmp/railslide-measure-render.$$
