#!/usr/bin/env bash
# ESLint, as tools/lint/package-lock.json pins it, over the project's
# JavaScript with tools/lint/eslint.config.mjs: any error or warning fails.
#   eslint.sh SOURCE_DIR
set -euo pipefail
cd "$1"
eslint=tools/lint/node_modules/.bin/eslint
[[ -x $eslint ]] || { echo "FAIL: no ESLint in tools/lint: scripts/test installs it (npm ci in tools/lint)"; exit 1; }
"$eslint" --config tools/lint/eslint.config.mjs --max-warnings 0 .
echo "ok: ESLint finds nothing"
