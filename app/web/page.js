// What the game's pages share: the emscripten Module, stored settings in IndexedDB, and errors
// on the screen as well as in the console. (Sound starts at the first touch through SDL.)
const ArcheryPage = {
  // The game's own options from the page address (?autoplay=1&levels=2&level=3), nothing else.
  argumentsFromAddress(search, base) {
    const params = new URLSearchParams(search);
    const args = base.slice();
    if (params.get('autoplay') === '1') args.push('--autoplay');
    for (const name of ['levels', 'level']) {
      const value = params.get(name);
      if (value !== null && /^[0-9]{1,4}$/.test(value)) args.push('--' + name, value);
    }
    return args;
  },

  // options: arguments, storedFolder (kept in IndexedDB; none keeps nothing), noInitialRun,
  // onExit(code).
  start(options) {
    const status = document.getElementById('status');
    const failure = document.getElementById('failure');
    const errors = [];
    const showFailure = () => {
      failure.textContent = errors.join('\n') || 'The game stopped.';
      failure.style.display = 'block';
    };
    let syncing = false, syncAgain = false;
    const flushStorage = () => {
      if (!options.storedFolder) return;
      if (syncing) { syncAgain = true; return; }
      syncing = true;
      FS.syncfs(false, error => {
        syncing = false;
        if (error) console.error('Stored settings: the browser did not keep them: ' + error);
        else console.info('Stored settings kept by the browser');
        if (syncAgain) { syncAgain = false; flushStorage(); }
      });
    };
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: options.arguments,
      noInitialRun: !!options.noInitialRun,
      print: line => console.log(line),
      printErr: line => { console.error(line); errors.push(line); },
      setStatus: text => { status.textContent = text; },
      preRun: [() => {
        if (!options.storedFolder) return;
        FS.mkdir(options.storedFolder);
        FS.mount(IDBFS, {}, options.storedFolder);
        addRunDependency('stored settings');
        FS.syncfs(true, error => {
          if (error) console.error('Stored settings: the browser gave none back: ' + error);
          removeRunDependency('stored settings');
        });
      }],
      onRuntimeInitialized: () => { status.style.display = 'none'; },
      flushStorage,
      onExit: code => {
        if (code !== 0) showFailure();
        if (options.onExit) options.onExit(code);
      },
      onAbort: what => { errors.push(String(what)); showFailure(); },
    };
  },
};
