// The browser build's speed figures on this machine's headless Chromium, served locally:
//   node bench/web/web_speed.mjs      (after ./web.sh build --test)
// prints the first drawn frame of the loading screen after the page's start (five cold
// visits: min and median), then, in the house at a device pixel ratio of 1 (390 x 844), the
// frames a second and the main thread's time inside the game's frame (mean and worst), beside
// a bare WebGL 2 page drawing the house's picture in the same browser (three interleaved rounds
// of five seconds each). A timing harness, not a test: it asserts nothing.
//   --visits=N        cold visits for the first frame (5)
//   --against=SITE    also another built site (an older build, say), its cold visits
//                     interleaved with this one's, so that both see the same machine
//   --first-only      the first frame only, not the frame rates
import { serve, launch, phone, open, waitForScene, canvasBox, PHONE, SITE } from '../../tests/web/support.mjs';

const option = (name) => process.argv.slice(2).find((a) => a === name || a.startsWith(name + '='));
const visits = Math.max(1, parseInt((option('--visits') || '=5').split('=')[1], 10) || 5);
const against = option('--against') ? option('--against').split('=')[1] : null;
const server = await serve();
const other = against ? await serve(against) : null;
const browser = await launch();

// One cold visit (a fresh context: no cache, no service worker, no stored data): the page's
// marks, the first frame among them, in ms after the navigation's start.
async function coldVisit(url) {
  const context = await phone(browser, { dpr: 1 });
  const page = await open(context, url);
  await page.waitForFunction(() => window.quibTimes && window.quibTimes.firstFrame > 0, null,
    { timeout: 20000 });
  const t = await page.evaluate(() => window.quibTimes);
  await context.close();
  return t;
}

const sites = [{ name: SITE, url: server.url, firsts: [] }];
if (other) sites.push({ name: against, url: other.url, firsts: [] });
for (let i = 0; i < visits; ++i) {
  for (const site of sites) {
    const t = await coldVisit(site.url);
    site.firsts.push(t.firstFrame);
    if (i === 0) console.log(`  marks of ${site.name} (ms): ` + Object.entries(t).sort((a, b) => a[1] - b[1])
      .map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', '));
  }
}
for (const site of sites) {
  const f = [...site.firsts].sort((a, b) => a - b);
  console.log(`first frame of the loading screen (${site.name}, ${f.length} cold visits): min ${f[0].toFixed(0)} ms, ` +
    `median ${f[Math.floor(f.length / 2)].toFixed(0)} ms, max ${f[f.length - 1].toFixed(0)} ms after the page's start`);
}
if (option('--first-only')) {
  await browser.close();
  server.close();
  other?.close();
  process.exit(0);
}

// The house's frame rate against a bare WebGL 2 page in the same browser at the same size,
// drawing the house's own picture (one texture over the canvas) on every animation frame: what
// this browser gives any page here, whatever it draws. Interleaved rounds, since the machine
// is shared: each round opens the game, measures it, closes it, then the same for the bare page.
async function housePicture() {
  const context = await phone(browser, { dpr: 1 });
  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  await page.waitForTimeout(2000);
  const box = await canvasBox(page);
  const png = (await page.screenshot({ clip: box })).toString('base64');
  await context.close();
  return png;
}

// The game's house: frames a second, and the main thread's time inside the game's frame.
async function houseRound(seconds) {
  const context = await phone(browser, { dpr: 1 });
  const page = await open(context, server.url);
  await waitForScene(page, 'Home');
  await page.waitForTimeout(2000);
  const before = await page.evaluate(() => ({ t: performance.now(), f: window.quibTest.frames(true).frames }));
  await page.waitForTimeout(seconds * 1000);
  const after = await page.evaluate(() => ({ t: performance.now(), f: window.quibTest.frames(false) }));
  await context.close();
  return { fps: after.f.frames / ((after.t - before.t) / 1000), cpuMs: after.f.cpuMs, maxMs: after.f.maxMs };
}

// The bare page: the picture drawn as one textured quad on a 390 x 844 WebGL 2 canvas.
async function bareRound(png, seconds) {
  const context = await phone(browser, { dpr: 1 });
  const page = await context.newPage();
  await page.setContent(`<body style="margin:0"><canvas id="c" width="${PHONE.width}" height="${PHONE.height}"
    style="width:100vw;height:100vh;display:block"></canvas></body>`);
  const fps = await page.evaluate(async ([data, ms]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const gl = document.getElementById('c').getContext('webgl2');
    const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
    const prog = gl.createProgram();
    gl.attachShader(prog, shader(gl.VERTEX_SHADER, `#version 300 es
      in vec2 p; out vec2 uv; void main() { uv = vec2(p.x, -p.y) * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }`));
    gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, `#version 300 es
      precision mediump float; in vec2 uv; uniform sampler2D t; out vec4 o; void main() { o = texture(t, uv); }`));
    gl.linkProgram(prog);
    gl.useProgram(prog);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, img);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
    return new Promise((done) => {
      let frames = 0, start = 0;
      const frame = (t) => {
        gl.clearColor(1, 1, 1, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
        if (!start) start = t; else ++frames;
        if (t - start < ms) requestAnimationFrame(frame); else done(frames / ((t - start) / 1000));
      };
      requestAnimationFrame(frame);
    });
  }, [png, seconds * 1000]);
  await context.close();
  return fps;
}

const picture = await housePicture();
const house = [], bare = [];
for (let round = 0; round < 3; ++round) {
  house.push(await houseRound(5));
  bare.push(await bareRound(picture, 5));
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const range = (list) => `${Math.min(...list).toFixed(1)}–${Math.max(...list).toFixed(1)}`;
console.log(`house at DPR 1: ${median(house.map((r) => r.fps)).toFixed(1)} frames a second (rounds ${range(house.map((r) => r.fps))}); ` +
  `the game's frame ${median(house.map((r) => r.cpuMs)).toFixed(2)} ms of main-thread time on average, ${Math.max(...house.map((r) => r.maxMs)).toFixed(1)} ms at worst`);
console.log(`bare WebGL 2 page drawing the house's picture, same browser and size: ${median(bare).toFixed(1)} frames a second (rounds ${range(bare)})`);
await browser.close();
server.close();
other?.close();
