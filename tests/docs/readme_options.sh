#!/usr/bin/env bash
# README.md names every option a program's --help lists, so that a reader of
# the README learns of each one.
#   readme_options.sh PROGRAM README
set -euo pipefail
program=$1 readme=$2
name=$(basename "$program")

help=$("$program" --help | sed -nE 's/^ +(--[a-z][a-z0-9-]*).*/\1/p' | sort -u)
[[ -n $help ]] || { echo "FAIL: $name --help lists no option"; exit 1; }

missing=()
while IFS= read -r option; do
  # The option as a word: --replay is not found in --replay-link.
  grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|$)" "$readme" || missing+=("$option")
done <<<"$help"
if [[ ${#missing[@]} -ne 0 ]]; then
  echo "FAIL: $name --help lists ${missing[*]}, which README.md never names; say what each does there"
  exit 1
fi
echo "ok: README.md names every option of $name --help: $(tr '\n' ' ' <<<"$help")"
