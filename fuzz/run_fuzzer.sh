#!/usr/bin/env bash
# Runs a fuzz target for a while on a scratch copy of its corpus, so that the
# committed seeds stay as they are. Any finding fails the run and is kept in
# the build folder for replay.
#   run_fuzzer.sh FUZZER SEEDS SECONDS ARTIFACTS
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3 artifacts=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"
# Inputs up to twice the longest script line, so that too long lines are tried.
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -artifact_prefix="$artifacts/" "$scratch" "$seeds"
