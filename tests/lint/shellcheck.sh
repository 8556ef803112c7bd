#!/usr/bin/env bash
# Runs shellcheck over every shell script of the source tree: the *.sh files
# and the files without an extension that start with a sh or bash #! line. The
# helpers a script sources are followed (-x), found beside it.
#   tests/lint/shellcheck.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v shellcheck >/dev/null || { echo "FAIL: no shellcheck (scripts/setup-packages test)"; exit 1; }

scripts=()
while IFS= read -r -d '' file; do
  if [[ $file == *.sh ]] || { [[ $(basename "$file") != *.* ]] &&
    head -n 1 "$file" | grep -qE '^#! */(usr/)?bin/(env +)?(ba)?sh( |$)'; }; then
    scripts+=("$file")
  fi
done < <(find . \( -path './build*' -o -name node_modules -o -name .git \) -prune -o -type f -print0 | sort -z)
[[ ${#scripts[@]} -gt 0 ]] || { echo "FAIL: no shell script found"; exit 1; }

shellcheck -x -P SCRIPTDIR "${scripts[@]}"
echo "ok: shellcheck finds nothing in ${#scripts[@]} scripts"
