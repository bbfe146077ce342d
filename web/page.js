// The page around the game: turns the address's query into the program's command line, keeps
// the save folder in the browser's storage, and hands the run's outcome to whoever drives the
// page (window.fateroll: done, exitCode, report, firstFrameMs, frames).
//
//   index.html?bot=1&seed=11&until=title   plays a bot run to the title, its report kept
//   ?seed=N  ?mute=1  ?log=1  ?frames=N  ?scene=N  ...  any of the program's options, --name=value
(function () {
  'use strict';
  const SAVE = '/save';          // mounted on the browser's storage by pre.js
  const REPORT = '/tmp/report.json';
  const FLAGS = new Set(['bot', 'bot-continue', 'mute', 'log', 'fullscreen', 'headless']);

  const params = new URLSearchParams(window.location.search);
  const args = ['--save-dir=' + SAVE];
  let wantsReport = false;
  for (const [key, value] of params) {
    if (!/^[a-z][a-z-]*$/.test(key)) continue;
    if (FLAGS.has(key)) {
      if (value !== '0' && value !== 'false') args.push('--' + key);
    } else {
      args.push('--' + key + '=' + value);
    }
    if (key === 'bot' || key === 'bot-continue' || key === 'until' || key === 'report') wantsReport = true;
  }
  if (wantsReport && !params.has('report')) args.push('--report=' + REPORT);
  const reportPath = params.get('report') || REPORT;

  const state = window.fateroll = {
    args, done: false, exitCode: null, report: null, error: null,
    startMs: performance.now(), firstFrameMs: null, frames: [],
  };
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // Frame figures: each frame's start and length as the program's main loop runs it (whether the
  // browser's frame callback or a timer calls it), the last few thousand of them.
  let frameStart = 0;
  function beforeFrame() {
    frameStart = performance.now();
  }
  function afterFrame() {
    const end = performance.now();
    if (state.firstFrameMs === null) {
      state.firstFrameMs = end;  // since the page was asked for
      if (status) status.remove();
    }
    state.frames.push([frameStart, end - frameStart]);
    if (state.frames.length > 4000) state.frames.splice(0, 1000);
  }

  function finish(code) {
    if (state.done) return;
    state.exitCode = code;
    if (state.report === null) {
      try {
        state.report = Module.FS.readFile(reportPath, { encoding: 'utf8' });
      } catch (e) {
        state.report = null;
      }
    }
    state.done = true;
  }

  window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The program hands the report out when the run ends; exiting comes right after.
    onRunEnd: (text, code) => { state.report = text; finish(code); },
    onExit: finish,
    preMainLoop: beforeFrame,
    postMainLoop: afterFrame,
    onAbort: (what) => { state.error = String(what); finish(-1); },
    setStatus: (text) => { if (status && text) status.textContent = text; },
  };
  window.addEventListener('error', (e) => { state.error = String(e.message || e); });
})();
