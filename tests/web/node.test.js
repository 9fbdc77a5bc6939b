// The headless program built for Node plays the very game the native one plays: the same
// summary, recording and state hash, and each replays the other's recording to the same end.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {execFile} = require('node:child_process');
const {SITE} = require('./support');

const NODE_PROGRAM = path.join(SITE, 'node', 'archery-runner.js');
// CI names the native program it built; on its own the suite looks for the default build's.
const NATIVE = process.env.ARCHERY_NATIVE || path.resolve(__dirname, '../../build/default/archery-runner');
const missingNative = !process.env.ARCHERY_NATIVE && !fs.existsSync(NATIVE) &&
                      `no native program at ${NATIVE} (ARCHERY_NATIVE names one)`;

function run(program, args) {
  const [file, fullArgs] = program.endsWith('.js') ? [process.execPath, [program, ...args]] : [program, args];
  return new Promise((resolve, reject) => {
    execFile(file, fullArgs, {maxBuffer: 1 << 24}, (error, stdout, stderr) => {
      if (error) reject(new Error(`${program} ${args.join(' ')} failed: ${error.message}\n${stderr}`));
      else resolve(stdout);
    });
  });
}

// The summary without its wall time, which is the one figure that may differ, and the state line.
function outcome(stdout) {
  const summary = stdout.split('\n').find(line => line.startsWith('level '));
  const state = stdout.split('\n').find(line => line.startsWith('state '));
  assert.ok(summary && state, `a summary and a state hash in:\n${stdout}`);
  return {summary: summary.replace(/, wall [0-9.]+ s/, ''), state};
}

test('Node and native play the same 12 levels, and replay each other\'s recordings', {skip: missingNative},
     async t => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'archery-node-'));
  t.after(() => fs.rmSync(folder, {recursive: true, force: true}));
  const play = (program, name) => {
    const data = path.join(folder, name + '-data');
    fs.mkdirSync(data);
    const recording = path.join(folder, name + '.jsonl');
    return run(program, ['--headless', '--autoplay', '--levels', '12', '--record', recording, '--data-dir', data])
        .then(stdout => ({...outcome(stdout), recording}));
  };
  const [native, node] = await Promise.all([play(NATIVE, 'native'), play(NODE_PROGRAM, 'node')]);
  assert.deepEqual({summary: node.summary, state: node.state}, {summary: native.summary, state: native.state});
  assert.ok(fs.readFileSync(node.recording).equals(fs.readFileSync(native.recording)), 'the same recording');

  const replay = (program, recording, name) => {
    const data = path.join(folder, name + '-data');
    fs.mkdirSync(data);
    return run(program, ['--headless', '--levels', '12', '--replay', recording, '--data-dir', data]).then(outcome);
  };
  const [nodeOfNative, nativeOfNode] = await Promise.all([replay(NODE_PROGRAM, native.recording, 'node-replay'),
                                                         replay(NATIVE, node.recording, 'native-replay')]);
  assert.deepEqual(nodeOfNative, {summary: native.summary, state: native.state}, 'Node replaying the native run');
  assert.deepEqual(nativeOfNode, {summary: native.summary, state: native.state}, 'native replaying the Node run');
});
