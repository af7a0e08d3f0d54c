# What the window tests share; each sources it first: . "$(dirname "$0")/window-test-setup.sh"
# The windows draw with the software renderer and play no sound.
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# skip_without WHAT TOOL...: ends the test with exit code 77, which CTest counts as skipped,
# when a TOOL is not installed.
skip_without() {
  what=$1
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is not installed; skipping $what"
      exit 77
    fi
  done
}
