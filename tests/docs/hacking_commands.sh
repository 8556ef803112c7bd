#!/usr/bin/env bash
# The ctest commands the house docs give select the tests they say they do,
# and HACKING.md's table of labels names every label the project gives.
# Each command found in HACKING.md, README.md or docs/*.md needs a row in the
# table below, and each row a command still in the docs.
#   hacking_commands.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build_dir=$2
cd "$source_dir"

# command as the docs write it  =>  what it must select:
#   file:GLOB      every test that the C++ files GLOB define
#   name:NAME      the test NAME
#   prefix:TEXT    every test whose name starts with TEXT (at least one)
#   only           and nothing else
expectations=$(
  cat <<'TABLE'
ctest --test-dir build/release -L 'level|sim' => file:tests/core/RulesTest.cpp file:tests/core/LayoutTest.cpp file:tests/core/SimulatorTest.cpp file:tests/core/AutoplayerTest.cpp file:tests/core/DemoPilotTest.cpp name:sim_command_line
ctest --test-dir build/release -R SnapshotState --output-on-failure => name:SnapshotState.RestoredMidLevel7EqualsEveryStateAtTheSave only
ctest --test-dir build/release -L qt => file:tests/desktop/*.cpp name:qt.pictures_at_scale_2 only
ctest -L layers => prefix:layers. only
ctest -R style.clang_format => name:style.clang_format only
ctest --test-dir build/release -L lint => prefix:lint. only
ctest -L docs => prefix:docs. only
ctest -L e2e -j4 => prefix:e2e. only
ctest --test-dir build/release -L bench => prefix:bench. only
TABLE
)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# A list of names on one line.
inline() { tr '\n' ' ' <<<"$1" | sed 's/ *$//'; }

# Every test of this build: "  Test  #12: Name" lines.
list_tests() { sed -nE 's/^ *Test +#[0-9]+: (.*)$/\1/p'; }
all=$(ctest --test-dir "$build_dir" -N | list_tests)
[[ -n $all ]] || { echo "FAIL: ctest -N lists no test in $build_dir"; exit 1; }

# The ctest names of the tests a C++ file defines, as extended regexes:
# TEST(Suite, Name) and TEST_F give Suite.Name, TEST_P gives
# Cases/Suite.Name/Case.
tests_of_file() {
  tr '\n' ' ' <"$1" |
    grep -oE '(^|[^A-Za-z0-9_])TEST(_F|_P)? *\( *[A-Za-z0-9_]+ *, *[A-Za-z0-9_]+ *\)' |
    sed -E 's/.*TEST(_F|_P)? *\( *([A-Za-z0-9_]+) *, *([A-Za-z0-9_]+) *\)/^([A-Za-z0-9_]+\/)?\2\\.\3(\/[A-Za-z0-9_]+)?$/' || true
}

# The tests of this build that each of PATTERNS (one a line) matches, and
# "unmatched PATTERN" for a pattern that matches none; one pass.
match_tests() {
  awk 'NR == FNR { if ($0 != "") patterns[++n] = $0; next }
    { names[++m] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        hit = 0
        for (j = 1; j <= m; j++) if (names[j] ~ patterns[i]) { print names[j]; hit = 1 }
        if (!hit) print "unmatched " patterns[i]
      }
    }' <(echo "$1") <(echo "$all")
}

# The commands the docs give: inline code spans starting with "ctest ", lines
# joined first so that a span may wrap, and lines of code blocks starting
# with "ctest " (without a trailing comment). Spaces are squeezed.
documented_commands() {
  local doc
  for doc in HACKING.md README.md docs/*.md; do
    # shellcheck disable=SC2016 # the backticks are markdown's
    tr '\n' ' ' <"$doc" | grep -oE '`ctest [^`]*`' | tr -d '`' || true
    sed -nE 's/^(ctest [^#]*[^# ])( *#.*)?$/\1/p' "$doc"
  done | tr -s ' ' | sed 's/ *$//' | sort -u
}

declare -A wanted=()
while IFS= read -r row; do
  wanted["${row%% => *}"]=${row#* => }
done <<<"$expectations"

documented=$(documented_commands)
while IFS= read -r command; do
  [[ -n $command ]] || continue
  if [[ -z ${wanted[$command]+set} ]]; then
    fail "the docs give \`$command\`, which tests/docs/hacking_commands.sh does not check: add a row for it there"
  fi
done <<<"$documented"

for command in "${!wanted[@]}"; do
  if ! grep -qxF -- "$command" <<<"$documented"; then
    fail "\`$command\` is no longer in the docs: update or remove its row in tests/docs/hacking_commands.sh"
    continue
  fi
  # The command's own words, quotes removed as a shell removes them (the
  # commands are plain words and quoted regexes, nothing to expand), then run
  # with -N in this build.
  [[ $command =~ ^ctest[[:space:]][-A-Za-z0-9_./\'\|[:space:]]*$ ]] || {
    fail "\`$command\` has characters this check does not run"
    continue
  }
  words=()
  eval "words=(${command#ctest })"
  args=()
  for ((i = 0; i < ${#words[@]}; i++)); do
    case ${words[i]} in
      --test-dir) ((i += 1)) ;;
      --output-on-failure | -j*) ;;
      *) args+=("${words[i]}") ;;
    esac
  done
  selected=$(ctest --test-dir "$build_dir" -N "${args[@]}" | list_tests)

  claimed=""
  only=false
  for expectation in ${wanted[$command]}; do
    case $expectation in
      file:*)
        found=false
        for file in ${expectation#file:}; do
          patterns=$(tests_of_file "$file")
          [[ -n $patterns ]] || continue
          found=true
          matched=$(match_tests "$patterns")
          while IFS= read -r pattern; do
            [[ -n $pattern ]] && fail "$file: no test of this build matches $pattern"
          done < <(sed -n 's/^unmatched //p' <<<"$matched")
          matching=$(grep -v '^unmatched ' <<<"$matched" || true)
          missed=$(grep -vxF -f <(echo "$selected") <<<"$matching" || true)
          [[ -z $missed ]] || fail "\`$command\` leaves out tests of $file: $(inline "$missed")"
          claimed+=$matching$'\n'
        done
        $found || fail "${expectation#file:} defines no test that this check can read"
        ;;
      name:*)
        name=${expectation#name:}
        grep -qxF -- "$name" <<<"$selected" || fail "\`$command\` does not select $name"
        claimed+=$name$'\n'
        ;;
      prefix:*)
        prefix=${expectation#prefix:}
        matching=$(grep -F -- "$prefix" <<<"$all" | grep -E "^${prefix//./\\.}" || true)
        [[ -n $matching ]] || fail "no test of this build starts with $prefix"
        missed=$(grep -vxF -f <(echo "$selected") <<<"$matching" || true)
        [[ -z $missed ]] || fail "\`$command\` leaves out $(inline "$missed")"
        claimed+=$matching$'\n'
        ;;
      only) only=true ;;
      *) fail "tests/docs/hacking_commands.sh: unknown expectation $expectation" ;;
    esac
  done
  if $only; then
    extra=$(grep -vxF -f <(echo "$claimed" | sed '/^$/d') <<<"$selected" || true)
    [[ -z $extra ]] || fail "\`$command\` also selects $(inline "$extra")"
  fi
  echo "ok: \`$command\` selects $(grep -c . <<<"$selected") tests"
done

# The labels: HACKING.md's table (rows of the table headed "| label |") and
# those the project gives, in its CMake files or this build.
# shellcheck disable=SC2016 # the backticks are markdown's
hacking_labels=$(awk '/^\| label \|/ { table = 1; next } table && !/^\|/ { exit }
  table { split($0, cells, "|"); print cells[2] }' HACKING.md | grep -oE '`[a-z0-9_]+`' | tr -d '`' | sort -u)
[[ -n $hacking_labels ]] || fail "HACKING.md has no table headed \"| label |\""
given_labels=$({
  grep -rhoE --include=CMakeLists.txt --include='*.cmake' 'LABELS +("[^"]*"|[a-z0-9_$]+)' . |
    grep -v '^\./build' | sed -E 's/LABELS +//' | tr -d '"' | tr ';' '\n' | grep -v '\$' || true
  ctest --test-dir "$build_dir" --print-labels | sed -nE 's/^  ([a-z0-9_]+)$/\1/p'
} | sort -u)
while IFS= read -r label; do
  [[ -n $label ]] || continue
  grep -qxF "$label" <<<"$hacking_labels" || fail "label $label is missing from HACKING.md's table of labels"
done <<<"$given_labels"
while IFS= read -r label; do
  [[ -n $label ]] || continue
  grep -qxF "$label" <<<"$given_labels" || fail "HACKING.md's table of labels names $label, which no test has"
done <<<"$hacking_labels"

if [[ $failures -ne 0 ]]; then
  exit 1
fi
echo "ok: HACKING.md names the labels $(inline "$given_labels")"
