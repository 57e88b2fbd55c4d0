// The page around the game: loads the wasm, replays each frame's draw list on the canvas,
// feeds the pointer, the page's visibility and the first tap (which unlocks sound) to the
// game, plays its clips on Web Audio, and exposes the driver as pairline.command(line).
"use strict";

(function () {
  const LOGICAL_W = 1080, LOGICAL_H = 1920;
  const STRIDE = 28; // numbers per draw command, as the backend packs them
  const EMOJI_FONT = '"Apple Color Emoji","Segoe UI Emoji","Noto Color Emoji",sans-serif';
  const MUSIC_VOLUME = 0.75; // music sits under the effects, as on the desktop

  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d", { alpha: false });
  const statusBox = document.getElementById("status");
  const statusText = document.getElementById("status-text");

  function fail(message) {
    statusBox.classList.add("failed");
    statusBox.style.display = "flex";
    statusText.textContent = message;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("This browser cannot run Pairline: it has no WebAssembly. Please open the page in a current browser.");
    return;
  }

  // The game's code compiles while the rest of the page sets up and its script arrives, not
  // after: the script would only ask for it once it runs.
  const wasmCompiled = (typeof WebAssembly.compileStreaming === "function"
    ? WebAssembly.compileStreaming(fetch("pairline.wasm", { credentials: "same-origin" }))
        .catch(() => fetch("pairline.wasm", { credentials: "same-origin" })
          .then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))
    : fetch("pairline.wasm", { credentials: "same-origin" })
        .then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));

  // The game's files come in one package (see tools/web_pack.py): a 4-byte index length, the
  // JSON index, then the files' bytes. The program has no file system: it asks the page for a
  // file by its path and gets a copy of its bytes.
  let packageBytes = null;
  const packageFetched = fetch("pairline.data", { credentials: "same-origin" })
    .then((r) => {
      if (!r.ok) throw new Error(r.status + " " + r.statusText);
      return r.arrayBuffer();
    })
    .then((bytes) => { packageBytes = bytes; });
  const files = new Map(); // path -> view of the package's bytes
  function layOutFiles(bytes) {
    const length = new DataView(bytes).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(bytes, 4, length)));
    let at = 4 + length;
    for (const [path, size] of index.files) {
      files.set(index.mount + "/" + path, new Uint8Array(bytes, at, size));
      at += size;
    }
  }
  function unpackFiles() {
    if (packageBytes) {
      layOutFiles(packageBytes);
      return;
    }
    Module.addRunDependency("pairline.data");
    packageFetched.then(() => {
      layOutFiles(packageBytes);
      Module.removeRunDependency("pairline.data");
    }, (e) => fail("Pairline could not be loaded (" + e.message + "). Check the connection and reload the page."));
  }

  // --- the save: one tab at a time ---
  // The tab that holds the lock keeps the save; another tab of the page plays on a copy of it and
  // keeps nothing, so two tabs never write over each other's progress. The lock goes with its tab.
  // A reload asks once more a moment later, in case the page it replaces still held the lock.
  let saveElsewhere = false;
  const askForSave = () => new Promise((answered) => {
    navigator.locks.request("pairline-save", { ifAvailable: true }, (lock) => {
      answered(!!lock);
      return lock ? new Promise(() => {}) : undefined;
    }).catch(() => answered(true));
  });
  const saveLocked = navigator.locks && typeof navigator.locks.request === "function"
    ? askForSave()
        .then((held) => held || new Promise((later) => setTimeout(later, 300)).then(askForSave))
        .then((held) => { saveElsewhere = !held; })
    : Promise.resolve();
  function waitForSaveLock() {
    Module.addRunDependency("save-lock");
    saveLocked.then(() => Module.removeRunDependency("save-lock"));
  }

  // --- screen: the 9:16 logical screen fitted into the window, sharp at the pixel ratio ---
  let scale = 1; // canvas pixels per logical pixel
  function fit() {
    const vw = window.innerWidth, vh = window.innerHeight;
    const s = Math.min(vw / LOGICAL_W, vh / LOGICAL_H);
    const cssW = Math.max(1, Math.floor(LOGICAL_W * s)), cssH = Math.max(1, Math.floor(LOGICAL_H * s));
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    // Setting the size, even to the same one, empties the canvas and its context's state.
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      forgetPen();
    }
    scale = canvas.width / LOGICAL_W;
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);

  // --- pictures: emoji drawn once into offscreen canvases per size step ---
  const emojiCache = new Map(); // by picture: one canvas per size step
  const tintCache = new Map();
  function emojiImage(text, size, r, g, b) {
    const slot = size <= 48 ? 0 : size <= 96 ? 1 : size <= 192 ? 2 : 3;
    if (r < 1 || g < 1 || b < 1) {
      const key = text + "|" + slot + "|" + r.toFixed(2) + g.toFixed(2) + b.toFixed(2);
      let img = tintCache.get(key);
      if (img) return img;
      const base = emojiImage(text, size, 1, 1, 1);
      img = new OffscreenCanvasOr(base.width, base.height);
      const c = img.getContext("2d");
      c.drawImage(base, 0, 0);
      c.globalCompositeOperation = "multiply";
      c.fillStyle = rgba(r, g, b, 1);
      c.fillRect(0, 0, img.width, img.height);
      c.globalCompositeOperation = "destination-in";
      c.drawImage(base, 0, 0);
      tintCache.set(key, img);
      return img;
    }
    let steps = emojiCache.get(text);
    if (!steps) emojiCache.set(text, (steps = [null, null, null, null]));
    let img = steps[slot];
    if (img) return img;
    const step = 48 << slot;
    img = new OffscreenCanvasOr(step, step);
    const c = img.getContext("2d");
    c.font = Math.round(step * 0.8) + "px " + EMOJI_FONT;
    c.textAlign = "center";
    c.textBaseline = "alphabetic";
    const m = c.measureText(text);
    const ascent = m.actualBoundingBoxAscent || step * 0.7, descent = m.actualBoundingBoxDescent || step * 0.1;
    c.fillText(text, step / 2, step / 2 + (ascent - descent) / 2);
    steps[slot] = img;
    return img;
  }
  function OffscreenCanvasOr(w, h) {
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    return c;
  }

  // Colour strings are made once per colour: building one for every command of every frame
  // was much of a frame's script time. Keyed by the 8-bit channels, then by alpha.
  const colours = new Map();
  let colourCount = 0;
  function rgba(r, g, b, a) {
    const R = Math.round(r * 255), G = Math.round(g * 255), B = Math.round(b * 255);
    if (!(R >= 0 && R <= 255 && G >= 0 && G <= 255 && B >= 0 && B <= 255))
      return "rgba(" + R + "," + G + "," + B + "," + a + ")";
    const rgb = (R << 16) | (G << 8) | B;
    let byAlpha = colours.get(rgb);
    if (!byAlpha) colours.set(rgb, (byAlpha = new Map()));
    let css = byAlpha.get(a);
    if (css === undefined) {
      if (++colourCount > 4096) { // fades make new alphas every frame
        colours.clear();
        colourCount = 1;
        colours.set(rgb, (byAlpha = new Map()));
      }
      css = "rgba(" + R + "," + G + "," + B + "," + a + ")";
      byAlpha.set(a, css);
    }
    return css;
  }
  function clamp01(v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

  // Built-in shapes in a unit square centred on the origin.
  function shapePath(name) {
    ctx.beginPath();
    switch (name) {
      case "@circle": ctx.arc(0, 0, 0.5, 0, Math.PI * 2); return true;
      case "@ring":
        ctx.arc(0, 0, 0.5, 0, Math.PI * 2);
        ctx.arc(0, 0, 0.36, 0, Math.PI * 2, true);
        return true;
      case "@square": ctx.rect(-0.5, -0.5, 1, 1); return true;
      case "@star": {
        const outer = 0.45, inner = outer / 2;
        for (let i = 0; i < 10; ++i) {
          const rr = i % 2 ? inner : outer, a = -Math.PI / 2 + i * Math.PI / 5;
          const x = rr * Math.cos(a), y = 0.03 + rr * Math.sin(a);
          if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
        }
        ctx.closePath();
        return true;
      }
      case "@heart": {
        const k = 0.96 / 34;
        for (let i = 0; i < 64; ++i) {
          const t = 2 * Math.PI * i / 64;
          const x = 16 * Math.pow(Math.sin(t), 3);
          const y = 13 * Math.cos(t) - 5 * Math.cos(2 * t) - 2 * Math.cos(3 * t) - Math.cos(4 * t);
          if (i === 0) ctx.moveTo(x * k, -(y + 2.5) * k); else ctx.lineTo(x * k, -(y + 2.5) * k);
        }
        ctx.closePath();
        return true;
      }
    }
    return false;
  }

  function roundedRect(x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    ctx.beginPath();
    if (r < 0.5) { ctx.rect(x, y, w, h); return; }
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  // Lines of a label broken to fit width (0: no breaking), as the desktop's text does; kept per
  // string, font and width, so a label is measured once, not every frame.
  const wrapCache = new Map();
  let wrapCount = 0;
  function wrapLines(id, text, fontKey, width) {
    let byLook = wrapCache.get(id);
    if (!byLook) wrapCache.set(id, (byLook = new Map()));
    const key = fontKey * 16777216 + width;
    let lines = byLook.get(key);
    if (lines) return lines;
    lines = [];
    for (const para of text.split("\n")) {
      // Most labels fit whole: one measure instead of one per word.
      if (width <= 0 || para.indexOf(" ") < 0 || ctx.measureText(para).width <= width) {
        lines.push(para);
        continue;
      }
      let line = "";
      for (const word of para.split(" ")) {
        const next = line ? line + " " + word : word;
        if (line && ctx.measureText(next).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = next;
        }
      }
      lines.push(line);
    }
    if (++wrapCount > 2000) {
      wrapCache.clear();
      wrapCount = 1;
      wrapCache.set(id, (byLook = new Map()));
    }
    byLook.set(key, lines);
    return lines;
  }

  // The context's state as last set here: every setter is a call into the browser, a colour or
  // font to parse, so each is set only when it changes. A resize of the canvas and restore()
  // change the state behind our back: both forget it.
  let penFill, penStroke, penFont, penAlpha, penAlign, penWidth, penCap, penMoved, penMiddle;
  function forgetPen() {
    penFill = penStroke = penFont = penAlign = penCap = null;
    penAlpha = penWidth = -1;
    penMoved = true;
    penMiddle = false;
  }
  forgetPen();
  function unmoved() {
    if (penMoved) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      penMoved = false;
    }
  }
  function alpha(a) {
    if (a !== penAlpha) ctx.globalAlpha = penAlpha = a;
  }
  function fillWith(style) {
    if (style !== penFill) ctx.fillStyle = penFill = style;
  }
  function strokeWith(style, width) {
    if (style !== penStroke) ctx.strokeStyle = penStroke = style;
    if (width !== penWidth) ctx.lineWidth = penWidth = width;
  }
  const FONTS = ['"PairlineBody", sans-serif', '"PairlineTitle", sans-serif'];
  const fontNames = [[], []]; // by face, then size in pixels
  function fontOf(face, px) {
    return fontNames[face][px] || (fontNames[face][px] = px + "px " + FONTS[face]);
  }

  const strings = [];
  function draw(heap, at, count, cr, cg, cb) {
    const s = scale;
    unmoved();
    alpha(1);
    fillWith(rgba(cr, cg, cb, 1));
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    for (let n = 0; n < count; ++n, at += STRIDE) {
      const kind = heap[at], x = heap[at + 1] * s, y = heap[at + 2] * s;
      const w = heap[at + 5] * s, h = heap[at + 6] * s;
      const r = heap[at + 8], g = heap[at + 9], b = heap[at + 10], a = clamp01(heap[at + 11]);
      const id = heap[at + 26];
      if (a <= 0.002 && kind !== 2) continue;
      if (kind === 0) { // sprite
        const name = id >= 0 ? strings[id] : null;
        const fill = clamp01(heap[at + 22]), rot = heap[at + 7];
        if (!name || w <= 0 || h <= 0 || fill <= 0) continue;
        if (fill < 1) ctx.save();
        ctx.setTransform(1, 0, 0, 1, x, y);
        penMoved = true;
        if (rot % 360 !== 0) ctx.rotate(-rot * Math.PI / 180);
        if (fill < 1) {
          ctx.beginPath();
          ctx.rect(-w / 2, -h / 2, w * fill, h);
          ctx.clip();
        }
        if (name[0] === "@" && name !== "@hand") {
          ctx.scale(w, h);
          if (shapePath(name)) {
            alpha(1);
            fillWith(rgba(r, g, b, a));
            ctx.fill("evenodd");
          }
        } else {
          const img = emojiImage(name === "@hand" ? "\u{1F446}" : name, Math.max(w, h), r, g, b);
          alpha(a);
          ctx.drawImage(img, -w / 2, -h / 2, w, h);
        }
        if (fill < 1) {
          ctx.restore();
          forgetPen();
        }
        continue;
      }
      unmoved();
      alpha(1);
      if (kind === 1) { // line
        const lw = heap[at + 5] * s;
        if (lw <= 0) continue;
        strokeWith(rgba(r, g, b, a), lw);
        if (penCap === null) ctx.lineCap = penCap = "round";
        ctx.beginPath();
        ctx.moveTo(x, y);
        ctx.lineTo(heap[at + 3] * s, heap[at + 4] * s);
        ctx.stroke();
      } else if (kind === 2) { // rect
        const r2 = heap[at + 12], g2 = heap[at + 13], b2 = heap[at + 14], a2 = clamp01(heap[at + 15]);
        const oa = clamp01(heap[at + 19]), ow = heap[at + 20] * s, radius = heap[at + 21] * s;
        const fill = clamp01(heap[at + 22]);
        if (w <= 0 || h <= 0 || fill <= 0 || Math.max(a, a2, ow > 0 ? oa : 0) <= 0.002) continue;
        const x0 = x - w / 2, y0 = y - h / 2;
        const clipped = fill < 1;
        if (clipped) {
          ctx.save();
          ctx.beginPath();
          ctx.rect(x0, y0, w * fill, h);
          ctx.clip();
        }
        roundedRect(x0, y0, w, h, radius);
        if (r === r2 && g === g2 && b === b2 && a === a2) {
          fillWith(rgba(r, g, b, a));
        } else {
          const grad = ctx.createLinearGradient(0, y0, 0, y0 + h);
          grad.addColorStop(0, rgba(r, g, b, a));
          grad.addColorStop(1, rgba(r2, g2, b2, a2));
          fillWith(grad);
        }
        ctx.fill();
        if (ow > 0 && oa > 0.002) {
          const half = Math.min(ow, Math.min(w, h) / 2) / 2;
          roundedRect(x0 + half, y0 + half, w - 2 * half, h - 2 * half, radius - half);
          strokeWith(rgba(heap[at + 16], heap[at + 17], heap[at + 18], oa), half * 2);
          ctx.stroke();
        }
        if (clipped) {
          ctx.restore();
          forgetPen();
        }
      } else if (kind === 3) { // text
        const text = id >= 0 ? strings[id] : null;
        const px = Math.round(heap[at + 23] * s);
        if (!text || px < 1) continue;
        const align = heap[at + 24], face = heap[at + 25] === 1 ? 1 : 0;
        const font = fontOf(face, px);
        if (font !== penFont) ctx.font = penFont = font;
        const lines = wrapLines(id, text, px * 2 + face, w > 0 ? Math.floor(w) : 0);
        const lineH = px * (face ? 1.12 : 1.17);
        const left = x - w / 2;
        if (align !== penAlign) {
          ctx.textAlign = align === 0 ? "left" : align === 2 ? "right" : "center";
          penAlign = align;
        }
        if (!penMiddle) {
          ctx.textBaseline = "middle";
          penMiddle = true;
        }
        fillWith(rgba(r, g, b, a));
        const tx = align === 0 ? left : align === 2 ? left + w : x;
        let ty = y - (lines.length - 1) * lineH / 2;
        for (const line of lines) {
          ctx.fillText(line, tx, ty);
          ty += lineH;
        }
      }
    }
  }

  // --- sound: Web Audio, unlocked by the first tap ---
  const audio = { ctx: null, gains: [null, null], sources: [null, null], buffers: new Map(), music: new Set(), muted: [false, false] };
  function unlockAudio() {
    if (audio.ctx || !running) return;
    const Ctor = window.AudioContext || window.webkitAudioContext;
    if (!Ctor) return;
    audio.ctx = new Ctor();
    for (let ch = 0; ch < 2; ++ch) {
      audio.gains[ch] = audio.ctx.createGain();
      audio.gains[ch].connect(audio.ctx.destination);
    }
    if (audio.ctx.state === "suspended") audio.ctx.resume();
    Module._pairline_audio_ready();
  }
  // Clips come before the first tap too, and in pieces as the game makes them, so their
  // buffers need no context and are filled where they stand.
  function newBuffer(frames) {
    try {
      return new AudioBuffer({ numberOfChannels: 2, length: frames, sampleRate: 44100 });
    } catch (e) { // an older browser: the channels wait here for a context to make the buffer in
      const channels = [new Float32Array(frames), new Float32Array(frames)];
      return { pending: true, length: frames, getChannelData: (ch) => channels[ch] };
    }
  }
  function audioClip(name, frames, music) {
    if (music) {
      for (const old of audio.music) audio.buffers.delete(old);
      audio.music.clear();
      audio.music.add(name);
    }
    audio.buffers.set(name, newBuffer(Math.max(1, frames)));
  }
  function audioPart(name, at, pcm) {
    const buffer = audio.buffers.get(name);
    if (!buffer) return;
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    const frames = pcm.length / 2;
    for (let i = 0; i < frames; ++i) {
      left[at + i] = pcm[2 * i] / 32768;
      right[at + i] = pcm[2 * i + 1] / 32768;
    }
  }
  function audioStop(ch) {
    const src = audio.sources[ch];
    audio.sources[ch] = null;
    if (src) try { src.stop(); } catch (e) { /* already ended */ }
  }
  function audioPlay(ch, name, loop) {
    audioStop(ch);
    let buffer = audio.buffers.get(name);
    if (!audio.ctx || !buffer) return;
    if (buffer.pending) {
      const made = audio.ctx.createBuffer(2, buffer.length, 44100);
      for (let c = 0; c < 2; ++c) made.getChannelData(c).set(buffer.getChannelData(c));
      audio.buffers.set(name, (buffer = made));
    }
    const src = audio.ctx.createBufferSource();
    src.buffer = buffer;
    src.loop = !!loop;
    src.connect(audio.gains[ch]);
    src.start();
    audio.sources[ch] = src;
  }
  function audioMute(ch, muted) {
    audio.muted[ch] = !!muted;
    if (audio.gains[ch]) audio.gains[ch].gain.value = muted ? 0 : ch === 0 ? MUSIC_VOLUME : 1;
  }

  // --- input: the first touch (or the mouse, or a pen) is the pointer ---
  let primary = null;
  function logical(e) {
    const rect = canvas.getBoundingClientRect();
    return [(e.clientX - rect.left) * LOGICAL_W / rect.width, (e.clientY - rect.top) * LOGICAL_H / rect.height];
  }
  canvas.addEventListener("pointerdown", (e) => {
    unlockAudio();
    if (primary !== null || !running) return;
    if (e.pointerType === "mouse" && e.button !== 0) return;
    primary = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    const p = logical(e);
    Module._pairline_pointer(0, p[0], p[1]);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (e.pointerId !== primary) return;
    const p = logical(e);
    Module._pairline_pointer(1, p[0], p[1]);
  });
  function up(e) {
    if (e.pointerId !== primary) return;
    primary = null;
    const p = logical(e);
    Module._pairline_pointer(2, p[0], p[1]);
  }
  canvas.addEventListener("pointerup", up);
  canvas.addEventListener("pointercancel", up);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // --- keys the game answers to, numbered as the engine's Key ---
  const KEYS = { Escape: 1, Enter: 2, " ": 3, Tab: 4, ArrowLeft: 6, ArrowRight: 7, ArrowUp: 8, ArrowDown: 9, PageUp: 10, PageDown: 11 };
  window.addEventListener("keydown", (e) => {
    if (!running || e.altKey || e.ctrlKey || e.metaKey) return;
    let code = KEYS[e.key];
    if (!code) return;
    if (code === 4 && e.shiftKey) code = 5; // BackTab
    e.preventDefault();
    Module._pairline_key(code);
  });

  // --- lifecycle: hidden is paused ---
  document.addEventListener("visibilitychange", () => {
    if (!running) return;
    Module._pairline_visibility(document.visibilityState === "hidden" ? 1 : 0);
    if (audio.ctx) {
      if (document.visibilityState === "hidden") audio.ctx.suspend();
      else audio.ctx.resume();
    }
  });

  // --- the one notice of the page ---
  const notice = document.getElementById("notice");
  let storageNoticeShown = false;
  function storageRefused() {
    if (storageNoticeShown) return;
    storageNoticeShown = true;
    document.getElementById("notice-text").textContent =
      "This browser does not let Pairline keep data: you can play, but your progress will not be kept.";
    notice.style.display = "block";
  }
  document.getElementById("notice-close").addEventListener("click", () => { notice.style.display = "none"; });

  // --- the frame loop ---
  let running = false;
  function frame() {
    if (!running) return;
    Module._pairline_frame();
    if (!window.pairline.firstFrameAt) {
      window.pairline.firstFrameAt = performance.now();
      statusBox.style.display = "none";
      setTimeout(keepForOffline, 0);
    }
    requestAnimationFrame(frame);
  }

  let resolveReady;
  window.pairline = {
    // One line of the driver's protocol (see the README); its JSON answer, parsed.
    command(line) {
      if (!running) throw new Error("Pairline is still loading");
      return JSON.parse(Module.ccall("pairline_command", "string", ["string"], [String(line)]));
    },
    ready: new Promise((res) => { resolveReady = res; }), // resolves once the game runs
    firstFrameAt: 0, // performance.now() of the first drawn frame
    // What the page's sound is doing: unlocked by a tap, a source on each channel, its volume.
    audio() {
      return {
        unlocked: !!audio.ctx,
        playing: audio.sources.map((src) => !!src),
        volume: audio.gains.map((g) => (g ? g.gain.value : null)),
      };
    },
  };

  const Module = window.Module = {
    page: {
      file: (path) => files.get(path), strings, draw, audioClip, audioPart, audioPlay, audioStop, audioMute, storageRefused,
      saveHeldElsewhere: () => saveElsewhere,
      started() {
        window.pairline.startedAt = performance.now();
        // The first frame waits for the fonts, so it is drawn in them. The canvas is sized
        // only now: reading the window's size lays out the page, which would hold up the
        // game's start while the canvas stays hidden under the loading screen anyway.
        fontsReady.then(() => {
          fit();
          running = true;
          requestAnimationFrame(frame);
          resolveReady();
        });
      },
      failed(why) { fail("Pairline could not start: " + why); },
    },
    preRun: [unpackFiles, waitForSaveLock],
    // main() is called here rather than by the runtime, which ends every start with exit(), and
    // exit() throws to unwind: about 2 ms between the game's start and its first frame.
    noInitialRun: true,
    onRuntimeInitialized: () => {
      window.pairline.runtimeAt = performance.now();
      Module._main(0, 0);
    },
    instantiateWasm(imports, receive) {
      wasmCompiled
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => fail("Pairline could not be loaded: " + e));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail("Pairline stopped: " + what),
  };

  // The worker fetches and keeps every file of the game again: it starts once the first frame
  // is up, so that its fetches and script compiles don't compete with the game's start.
  function keepForOffline() {
    if ("serviceWorker" in navigator && window.isSecureContext) {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline play is not available: " + e));
    }
  }

  // Fonts and the game load side by side.
  const fontsReady = Promise.all([
    document.fonts.load('40px "PairlineBody"'),
    document.fonts.load('40px "PairlineTitle"'),
  ]).catch(() => {});
  const script = document.createElement("script");
  script.src = "pairline.js";
  script.onerror = () => fail("Pairline could not be loaded. Check the connection and reload the page.");
  document.body.appendChild(script);
  // The save is read as the game starts; a browser opens its local storage on first use, so
  // that happens here, while the game's files are still on their way.
  try { void window.localStorage.length; } catch (e) { /* refused: the game says so itself */ }
})();
