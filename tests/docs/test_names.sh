#!/usr/bin/env bash
# Every test of a build has a name that is the same from build to build and
# can be selected: letters, digits, _ . / and -, and no parameterised case
# named by its index (a suite without a name generator) or by a print of its
# value (a discovery without NO_PRETTY_VALUES).
#   test_names.sh BUILD_DIR
set -euo pipefail
build_dir=$1

names=$(ctest --test-dir "$build_dir" -N | sed -nE 's/^ *Test +#[0-9]+: (.*)$/\1/p')
[[ -n $names ]] || { echo "FAIL: ctest -N lists no test in $build_dir"; exit 1; }

failures=0
unreadable=$(grep -vE '^[A-Za-z0-9_./-]+$' <<<"$names" || true)
if [[ -n $unreadable ]]; then
  echo "FAIL: test names that print a parameter's value (give the discovery NO_PRETTY_VALUES"
  echo "      and the suite a name generator, tests/support/ParamNames.h):"
  while IFS= read -r name; do echo "  $name"; done <<<"$unreadable"
  failures=1
fi
indexed=$(grep -E '/([0-9]+|true|false)$' <<<"$names" || true)
if [[ -n $indexed ]]; then
  echo "FAIL: parameterised cases without a name (give their INSTANTIATE_TEST_SUITE_P a name"
  echo "      generator, tests/support/ParamNames.h):"
  while IFS= read -r name; do echo "  $name"; done <<<"$indexed"
  failures=1
fi
[[ $failures -eq 0 ]] || exit 1
echo "ok: $(wc -l <<<"$names") test names, every one of them stable and selectable"
