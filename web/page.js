// The page around the game: the program reads its command line from the address's query
// (index.html?bot=1&seed=11&until=title plays the bot's run to the title; any of the program's
// options, name=value or name=1 for a switch) and keeps its save in the browser's storage. The
// page shows the canvas and hands the run's outcome to whoever drives it (window.fateroll: done,
// exitCode, report, firstFrameMs, frames).
(function () {
  'use strict';
  const state = window.fateroll = {
    done: false, exitCode: null, report: null, error: null,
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
    state.done = true;
  }

  window.Module = {
    canvas,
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

  // Fullscreen on request: a button in the bar the letterbox leaves beside (or under) the 16:9
  // picture, where there is room for it; without room (a 16:9 window) the browser's own
  // fullscreen key does it. The canvas covers the screen either way and the game letterboxes.
  const full = document.getElementById('fullscreen');
  const root = document.documentElement;
  const ask = root.requestFullscreen || root.webkitRequestFullscreen;
  function placeFullscreenButton() {
    if (!full) return;
    const w = window.innerWidth, h = window.innerHeight;
    const side = (w - Math.min(w, h * 16 / 9)) / 2, below = (h - Math.min(h, w * 9 / 16)) / 2;
    const inFull = document.fullscreenElement || document.webkitFullscreenElement;
    const size = 44, margin = 8;
    full.style.display = 'none';
    if (!ask || inFull) return;
    if (side >= size + 2 * margin) {
      full.style.left = (w - side + (side - size) / 2) + 'px';
      full.style.top = margin + 'px';
    } else if (below >= size + 2 * margin) {
      full.style.left = (w - size - margin) + 'px';
      full.style.top = (h - below + (below - size) / 2) + 'px';
    } else {
      return;
    }
    full.style.display = 'block';
  }
  // Held upright, a phone shows the 16:9 picture a third of the screen high: a turning phone in
  // the bar under it says to turn it (drawn, so it needs no language).
  const turn = document.getElementById('turn');
  function placeTurnHint() {
    if (!turn) return;
    const w = window.innerWidth, h = window.innerHeight;
    const picture = Math.min(h, w * 9 / 16), below = (h - picture) / 2;
    const upright = h > w * 1.2 && below >= 100;
    turn.style.display = upright ? 'block' : 'none';
    if (upright) turn.style.top = (h - below + (below - 72) / 2) + 'px';
  }
  window.addEventListener('resize', placeTurnHint);
  placeTurnHint();

  if (full) {
    full.addEventListener('click', () => { if (ask) ask.call(root); });
    window.addEventListener('resize', placeFullscreenButton);
    document.addEventListener('fullscreenchange', placeFullscreenButton);
    document.addEventListener('webkitfullscreenchange', placeFullscreenButton);
    placeFullscreenButton();
  }
})();
