#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and runs its tests (tests/web) in Debian's
# chromium; puppeteer-core comes from npm at the version tests/web/package-lock.json pins, into
# the build tree. ARCHERY_WEB_SHOTS=DIR keeps the tests' screenshots there; ARCHERY_NATIVE names
# the native program the Node one is compared with (by default build/default/archery-runner).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh chromium
scripts/build-web.sh
modules=build/web/test-modules
if ! cmp -s tests/web/package-lock.json "$modules/package-lock.json"; then
  rm -rf "$modules" && mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$PWD/$modules/node_modules" node --test tests/web/
