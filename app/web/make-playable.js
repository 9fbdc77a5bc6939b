// Writes the playable ad as one page: the shell with the program's script and its WebAssembly
// (which carries the content) inside, both gzipped and base64-encoded. The page
// unpacks it with the browser's DecompressionStream before it runs the script; packed this
// way the page is a third of the size the raw base64 would make it.
//   node make-playable.js shell.html program.js program.wasm page.html
const fs = require('node:fs');
const zlib = require('node:zlib');

const [shellFile, scriptFile, wasmFile, pageFile] = process.argv.slice(2);
const shell = fs.readFileSync(shellFile, 'utf8');
// Both packed, so no text of the script can end or change the page's <script> element.
const pack = file => zlib.gzipSync(fs.readFileSync(file), {level: 9}).toString('base64');

const loader = `<script>
(async () => {
  const unpack = async text => {
    const packed = atob(text);
    const bytes = new Uint8Array(packed.length);
    for (let i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  };
  const [wasm, script] = await Promise.all([unpack('${pack(wasmFile)}'), unpack('${pack(scriptFile)}')]);
  Module.wasmBinary = wasm;
  const program = document.createElement('script');
  program.textContent = new TextDecoder().decode(script);
  document.body.appendChild(program);
})();
</script>`;
if (!shell.includes('{{{ SCRIPT }}}')) throw new Error(`${shellFile} has no {{{ SCRIPT }}} line`);
fs.writeFileSync(pageFile, shell.replace('{{{ SCRIPT }}}', () => loader));
