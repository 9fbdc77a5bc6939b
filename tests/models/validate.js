// Checks glTF binary files with the Khronos validator: node validate.js <file.glb>...
// Prints every error and warning; fails when a file has an error or no file is given.
const fs = require("fs");
const validator = require("gltf-validator");

async function main(files) {
  if (files.length === 0) throw new Error("no model files given");
  let failed = false;
  for (const file of files) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), { maxIssues: 0 });
    const { numErrors, numWarnings, messages } = report.issues;
    console.log(`${file}: ${numErrors} errors, ${numWarnings} warnings`);
    for (const message of messages)
      if (message.severity <= 1) console.log(`  ${message.severity === 0 ? "error" : "warning"} ${message.code} at ${message.pointer}: ${message.message}`);
    if (numErrors > 0) failed = true;
  }
  return failed ? 1 : 0;
}

main(process.argv.slice(2)).then(
  (code) => process.exit(code),
  (error) => {
    console.error(`validate.js: ${error.message}`);
    process.exit(1);
  }
);
