// Run before the game's module and its content package are set up (emcc --extern-pre-js). Under node the game is a command-line
// program like the native one: it sees the machine's folders (each top-level folder mounted
// through NODEFS at its own path, so a path on the command line means what it means natively),
// starts in the working folder node was started in, and reads node's environment. The
// packaged content stays in the module's own file system, at the install folder it was built
// for (/paintball/share/paintball), which no machine folder covers.
if (typeof process == 'object' && process.versions && process.versions.node) {
  // Node's built-in fetch does not read local files; without it the module loads its
  // .wasm and .data files with node's fs instead.
  delete globalThis.fetch;
  // The .wasm and .data files lie beside paintball.js, whatever the working folder.
  var Module = {
    locateFile: function (path) { return __dirname + '/' + path; },
    preRun: [],
  };
  Module['preRun'].push(function () {
    var fs = require('fs');
    var kept = { dev: true, proc: true, sys: true };
    fs.readdirSync('/').forEach(function (name) {
      if (kept[name]) return;
      var host = '/' + name;
      var stat;
      try { stat = fs.lstatSync(host); } catch (e) { return; }
      if (!stat.isDirectory()) return;
      try { FS.mkdir(host); } catch (e) { /* already there: /tmp, /home */ }
      FS.mount(NODEFS, { root: host }, host);
    });
    FS.chdir(process.cwd());
    Object.keys(process.env).forEach(function (key) { ENV[key] = process.env[key]; });
  });
}
