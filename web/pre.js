// Runs inside the program's module before it starts: the save folder lives in the browser's
// lasting storage (IndexedDB), mounted and read in before main, so the first read of the save
// already sees the last visit's. The program writes it through after each durable write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const SAVE = '/save';
  FS.mkdir(SAVE);
  FS.mount(IDBFS, {}, SAVE);
  addRunDependency('fateroll-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('fateroll: the saved game could not be read from the browser storage: ' + err);
    removeRunDependency('fateroll-save');
  });
});
