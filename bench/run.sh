#!/usr/bin/env bash
# Lumivex's benchmark. Builds lumivex-bench and the viewer (Release, in
# build-bench/), makes the corpus in bench/corpus/ when it is missing
# (deterministic, a few minutes), installs the reference tools from Debian
# when they are missing (libjpeg-turbo-progs, libvips-tools, imagemagick,
# feh), then times Lumivex and each reference in turn, on an X server of its
# own (tests/with_display.sh) for the start-up figures, and prints one line per figure:
#   RATIO <name> <value> goal <= <goal>
# Usage: bench/run.sh [--quick] [--only NAME[,NAME...]]
#   --quick       20 photos and fewer rounds: a look, not a measurement
#   --only NAMES  these figures, in the run's order: open_fit, open_full,
#                 next_ahead, next_ahead_preview, list_20k, headers_1000,
#                 gallery_1000, thumbs_200, jpgmaker_30, wmf_open,
#                 thumbs_window, thumbs_cached_1000,
#                 thumbs_first_screen_10k, mem_thumbs_10k, mem_100mp_fit,
#                 mem_100mp_full, start_fit, start_full or mem_idle_fit
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BENCH_BUILD_DIR:-build-bench}
CORPUS_DIR=${BENCH_CORPUS_DIR:-bench/corpus}
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)

# The program's own build dependencies, as make run and make test install them.
make -s deps >&2

missing=()
command -v djpeg >/dev/null 2>&1 || missing+=(libjpeg-turbo-progs)
command -v vipsthumbnail >/dev/null 2>&1 || missing+=(libvips-tools)
identify -version 2>/dev/null | grep -q ImageMagick || missing+=(imagemagick)
command -v feh >/dev/null 2>&1 || missing+=(feh)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing the reference tools: ${missing[*]}" >&2
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Everything but the RATIO lines goes to standard error.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
cmake --build "$BUILD_DIR" --target lumivex-bench lumivex -j 2 >&2

mkdir -p "$CORPUS_DIR"
"$BUILD_DIR/lumivex-bench" corpus "$CORPUS_DIR" >&2
# No window manager: the programs' windows are mapped as they ask. The X
# server picks its own display number as it starts (tests/with_display.sh),
# so that a run started beside the tests never shares their display.
exec tests/with_display.sh "-screen 0 1920x1200x24 -noreset" "$BUILD_DIR/lumivex-bench" run "$CORPUS_DIR" "$@"
