// Stand-ins under node for what the smoke needs of a browser page.
//
// Web Audio, so that SDL's own Web Audio output opens as it does in a page, and the smoke can run
// its mixing callback by hand: Module.khPumpAudio(n) asks for n buffers and returns the loudest
// sample mixed into them.
(function () {
  const processors = [];
  class AudioContextStandIn {
    constructor() {
      this.sampleRate = 44100;
      this.state = 'running';
      this.destination = {};
    }
    createScriptProcessor(frames, inputs, outputs) {
      const node = { frames, outputs, onaudioprocess: null, connect() {}, disconnect() {} };
      processors.push(node);
      return node;
    }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  }
  globalThis.AudioContext = AudioContextStandIn;
  // SDL resumes the context on the page's first tap (it listens on the document), and asks the
  // navigator whether there is a microphone.
  if (typeof document === 'undefined') {
    globalThis.document = { addEventListener() {}, removeEventListener() {}, getElementById() { return null; } };
  }
  if (typeof navigator === 'undefined') globalThis.navigator = {};
  Module['khPumpAudio'] = function (buffers) {
    let loudest = 0;
    const node = processors[processors.length - 1];
    if (!node || !node.onaudioprocess) return -1;
    for (let b = 0; b < buffers; ++b) {
      const channels = [];
      for (let c = 0; c < node.outputs; ++c) channels.push(new Float32Array(node.frames));
      node.onaudioprocess({ outputBuffer: { numberOfChannels: node.outputs, getChannelData: (c) => channels[c] } });
      for (const data of channels) for (const v of data) loudest = Math.max(loudest, Math.abs(v));
    }
    return loudest;
  };
})();

// The page's window, for window.open only, put up once the program runs (before, it would make
// emscripten take node for a page): Module.khStandInWindow() puts it up, Module.khTakeOpened()
// takes it down and returns what was opened, "ADDRESS TARGET" joined by "|".
(function () {
  let opened = [];
  Module['khStandInWindow'] = function () {
    opened = [];
    globalThis.window = { open(url, target) { opened.push(url + ' ' + target); return null; } };
  };
  Module['khTakeOpened'] = function () {
    delete globalThis.window;
    return opened.join('|');
  };
})();
