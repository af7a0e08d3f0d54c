// The game's sound, off the page's main thread: an AudioWorklet plays blocks the game's mixer
// made a little ahead of time, posted to it as they are made, so a long frame does not stutter
// it. Sound may start only from a touch or a key; while the page is hidden it is silent, as
// the game is still.
(function () {
  'use strict';

  // About three frames ahead of what is heard, in blocks of 256 frames.
  var Ahead = 0.06;
  var Block = 256;

  var Player = [
    'class RailslideOutput extends AudioWorkletProcessor {',
    '  constructor() { super(); this.queue = []; this.at = 0; this.port.onmessage = (e) => this.queue.push(e.data); }',
    '  process(inputs, outputs) {',
    '    const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];',
    '    let i = 0;',
    '    while (i < left.length && this.queue.length) {',
    '      const block = this.queue[0], frames = block.length / 2;',
    '      const take = Math.min(left.length - i, frames - this.at);',
    '      for (let k = 0; k < take; ++k) { left[i + k] = block[2 * (this.at + k)]; right[i + k] = block[2 * (this.at + k) + 1]; }',
    '      i += take; this.at += take;',
    '      if (this.at >= frames) { this.queue.shift(); this.at = 0; }',
    '    }',
    '    for (; i < left.length; ++i) { left[i] = 0; right[i] = 0; }',
    '    return true;',
    '  }',
    '}',
    "registerProcessor('railslide-output', RailslideOutput);",
  ].join('\n');

  var audio = null;
  var node = null;
  var made = 0;

  function mix(frames) {
    var block = new Float32Array(frames * 2);
    var at = Module._railslide_audio_mix(frames, audio.sampleRate);
    if (at) block.set(Module.HEAPF32.subarray(at >> 2, (at >> 2) + frames * 2));
    return block;
  }

  function feed() {
    if (!node || audio.state !== 'running') return;
    var heard = Math.floor(audio.currentTime * audio.sampleRate);
    // Blocks that would already be late are not made at all.
    if (made < heard) made = heard;
    var wanted = heard + Math.ceil(Ahead * audio.sampleRate);
    while (made < wanted) {
      var block = mix(Block);
      node.port.postMessage(block, [block.buffer]);
      made += Block;
    }
  }

  function start() {
    if (audio || !window.railslide || !window.Module || !Module._railslide_audio_mix) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
    } catch (e) {
      return;
    }
    if (!audio.audioWorklet || typeof AudioWorkletNode !== 'function') return;
    var url = URL.createObjectURL(new Blob([Player], { type: 'text/javascript' }));
    audio.audioWorklet.addModule(url).then(function () {
      node = new AudioWorkletNode(audio, 'railslide-output', { numberOfInputs: 0, outputChannelCount: [2] });
      node.connect(audio.destination);
      setInterval(feed, 15);
      feed();
    }).catch(function (err) {
      console.log('Railslide: no sound:', err);
    });
    if (audio.state === 'suspended') audio.resume();
  }

  window.railslideSound = {
    // Called once the game runs.
    started: function () {
      ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
        window.addEventListener(type, start, { passive: true });
      });
    },
    // Whether the worklet plays.
    playing: function () { return !!node && audio.state === 'running'; },
  };

  document.addEventListener('visibilitychange', function () {
    if (!audio) return;
    if (document.hidden) audio.suspend(); else audio.resume();
  });
})();
