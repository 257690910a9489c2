#!/usr/bin/env bash
# Runs the fuzz targets built in BUILD for SECONDS in all, in equal shares,
# each from its corpus in BUILD/fuzz-corpus/ (started from the seed files and
# fixtures of tests/data, kept between runs). A crash, a hang or a memory
# blow-up stops the run with the input in BUILD/fuzz-findings/: make it a
# fixture in tests/data/hostile and a case of the tests that it fails alone.
# Usage: tests/fuzz/run.sh BUILD SECONDS [TARGET...]
#   default targets: picture_loader_fuzzer header_size_fuzzer small_files_fuzzer photo_fuzzer
#   metafile_fuzzer (libwmf and libemf2svg in-process) finds their known
#   crashes quickly: run it by name to find new fixtures.
# The decoder helper the loader starts for metafiles is built with the
# sanitizers too: the reports it prints of libwmf's and libemf2svg's faults
# are contained in it and do not stop the run. A hang is an input that takes
# a minute: the helper's own time limits (a few seconds for these small
# inputs, more under the sanitizers and on a busy machine) come well before.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:?usage: tests/fuzz/run.sh BUILD SECONDS [TARGET...]}
seconds=${2:-60}
shift 2 || shift $#
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(picture_loader_fuzzer header_size_fuzzer small_files_fuzzer photo_fuzzer)
share=$(( seconds / ${#targets[@]} ))
[ "$share" -gt 0 ] || share=1

mkdir -p "$build/fuzz-findings"
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  if [ ! -d "$corpus" ]; then
    mkdir -p "$corpus"
    if [ "$target" = small_files_fuzzer ]; then
      cp tests/data/small_files/* "$corpus/"
    elif [ "$target" = photo_fuzzer ]; then
      # The HEIF encoder (x265) the seed writer uses keeps a block to the end.
      ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/photo_seeds" "$corpus"
    else
      cp tests/data/seeds/* tests/data/*.wmf tests/data/*.emf tests/data/hostile/* "$corpus/"
      # The loader's targets see the photo formats too.
      ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/photo_seeds" "$corpus"
    fi
  fi
  echo "== $target, ${share} s"
  # Leaks are not looked for: libwmf never frees the picture it draws.
  ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/$target" -max_total_time="$share" -timeout=60 -rss_limit_mb=3072 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$target-" "$corpus"
done
