#!/usr/bin/env bash
# Installs the validator pinned by package-lock.json into <work folder> (once per lock file)
# and checks every model of <models folder> with it: validate-models.sh <work folder> <models folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$1"
models="$2"
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/gltf-validator" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
shopt -s nullglob
files=("$models"/*.glb)
NODE_PATH="$work/node_modules" node "$here/validate.js" "${files[@]}"
