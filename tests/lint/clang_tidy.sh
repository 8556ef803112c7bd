#!/usr/bin/env bash
# clang-tidy 14 over the C++ of src/ and app/, each file as this build compiles
# it (compile_commands.json), with the checks of .clang-tidy: any finding
# fails. As many files at once as the machine has cores.
#   clang_tidy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build_dir=$2
tidy=clang-tidy-14
command -v "$tidy" >/dev/null || { echo "FAIL: no $tidy (Debian's clang-tidy: scripts/setup-packages test)"; exit 1; }
database=$build_dir/compile_commands.json
[[ -f $database ]] || { echo "FAIL: no $database (CMAKE_EXPORT_COMPILE_COMMANDS)"; exit 1; }

files=()
while IFS= read -r file; do
  case $file in
    "$source_dir"/src/* | "$source_dir"/app/*) files+=("$file") ;;
  esac
done < <(sed -nE 's/^ *"file": "(.*)",?$/\1/p' "$database" | sort -u)
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: $database names no file of src/ or app/"; exit 1; }

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Each file's findings go to a log of its own, so that they print whole.
# shellcheck disable=SC2016 # expanded by the sh that xargs starts
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I '{}' sh -c '
  log="$3/$(printf "%s" "$2" | tr / _).log"
  "$0" -p "$1" --quiet "$2" >"$log" 2>&1 || mv "$log" "$log.failed"' "$tidy" "$build_dir" '{}' "$logs"

failed=("$logs"/*.failed)
if [[ -e ${failed[0]} ]]; then
  cat "${failed[@]}"
  echo "FAIL: clang-tidy finds something in ${#failed[@]} of ${#files[@]} files (.clang-tidy says how to silence a false positive)"
  exit 1
fi
echo "ok: clang-tidy finds nothing in ${#files[@]} files of src/ and app/"
