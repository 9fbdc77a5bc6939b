// Node's fetch takes no file paths, and the loader would try it before reading the file:
// hand it the code itself.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'archery-runner.wasm'));
