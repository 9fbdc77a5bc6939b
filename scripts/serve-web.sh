#!/usr/bin/env bash
# Builds the browser version and serves build/web at http://127.0.0.1:${PORT:-8080}/ until stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
echo "serve-web: open http://127.0.0.1:${PORT:-8080}/ (the playable ad: /playable.html)" >&2
exec python3 -m http.server "${PORT:-8080}" --bind 127.0.0.1 --directory build/web
