#!/usr/bin/env bash
# Every test the house docs cite by its ctest name (`e2e.demo`,
# `fuzz.script_parser`) exists: in this build, or, for a kind of test this
# build does not make (fuzz, web), in the CMake file that adds that kind.
#   cited_tests.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build_dir=$2
cd "$source_dir"

all=$(ctest --test-dir "$build_dir" -N | sed -nE 's/^ *Test +#[0-9]+: (.*)$/\1/p')
[[ -n $all ]] || { echo "FAIL: ctest -N lists no test in $build_dir"; exit 1; }

# The kinds of test the project adds, "kind." in add_test(NAME kind.…), each
# with the CMake file that adds it.
kinds=$(grep -rlE --include=CMakeLists.txt --include='*.cmake' 'add_test\(NAME [a-z0-9]+\.' . |
  grep -v '^\./build' | while read -r file; do
  sed -nE 's/.*add_test\(NAME ([a-z0-9]+)\..*/\1/p' "$file" | sed "s|\$| $file|"
done | sort -u)
[[ -n $kinds ]] || { echo "FAIL: no CMake file adds a test named kind.name"; exit 1; }

failures=0
checked=0
# shellcheck disable=SC2016 # the backticks are markdown's
cited=$(for doc in README.md HACKING.md docs/*.md; do
  tr '\n' ' ' <"$doc" | grep -oE '`[a-z0-9]+\.[a-z0-9_]+`' | tr -d '`' | sed "s|\$| $doc|" || true
done | sort -u)
while read -r name doc; do
  [[ -n $name ]] || continue
  kind=${name%%.*}
  files=$(awk -v kind="$kind" '$1 == kind { print $2 }' <<<"$kinds")
  [[ -n $files ]] || continue  # not a test's name: a file, a setting
  checked=$((checked + 1))
  grep -qxF -- "$name" <<<"$all" && continue
  if grep -q "^$kind\." <<<"$all"; then
    echo "FAIL: $doc cites the test $name, which this build does not have"
    failures=$((failures + 1))
    continue
  fi
  # A kind this build leaves out: its CMake file must name the test.
  # shellcheck disable=SC2086 # one or more file names
  if ! grep -qwF -- "${name#*.}" $files; then
    echo "FAIL: $doc cites the test $name, which $(tr '\n' ' ' <<<"$files")does not add"
    failures=$((failures + 1))
  fi
done <<<"$cited"

[[ $failures -eq 0 ]] || exit 1
echo "ok: the $checked tests the docs cite by name exist"
