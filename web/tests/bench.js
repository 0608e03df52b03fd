// Measures the web build beside the native one, in one run, as ratios: the frame at the spawner's peak (an
// autopiloted run of dungeon 0 from 560 s), the frame with a crowd of 1 000 monsters (the sandbox), and the
// time from opening the page to the lobby's first frame. Prints a table; run as `node bench.js` after both
// builds (build/ and build-web/).
//
// Clocks: the browser's frame is its main loop's callback on the page's clock (performance.now: the whole
// program frame, the draw calls handed to WebGL included); the native figures are the same frames on the
// steady clock without drawing (the headless autopilot's report; the Crowd/1000 benchmark).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { firstFrame, launch, openPage, root, serve } from './harness.js';
import { texts } from './game.js';

const native = join(root, 'build/arrowstorm');
const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * (s.length - 1)))];
  return { median: at(0.5), p99: at(0.99), n: s.length };
};

// A small screen at device scale 1: the software WebGL of a headless browser (SwiftShader) draws a phone's
// full 1071 x 2379 at a few frames a second, and a slow frame runs several fixed steps; at 270 x 480 the
// frames come near 60 a second and the figures are the game's, not the drawing's.
const small = { width: 270, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

async function browserFrames(browser, url, settleMs, measureMs) {
  const page = await openPage(browser, url, small);
  await firstFrame(page, 120000);
  await new Promise((r) => setTimeout(r, settleMs));
  await page.evaluate(() => { window.arrowstorm.frames.length = 0; });
  // The sandbox's own line: the frame's cost without the drawing, and the fixed steps it ran.
  const perStep = [];
  const end = Date.now() + measureMs;
  while (Date.now() < end) {
    const line = (await texts(page)).find((t) => t.startsWith('프레임 '));
    const m = line && /프레임 ([\d.]+) ms \(그리기 제외\) · 물리 단계 (\d+)/.exec(line);
    if (m && Number(m[2]) > 0) perStep.push(Number(m[1]) / Number(m[2]));
    await new Promise((r) => setTimeout(r, 500));
  }
  const frames = await page.evaluate(() => window.arrowstorm.frames.slice());
  await page.close();
  return { ...stats(frames), perStep: perStep.length ? stats(perStep).median : null };
}

const server = await serve();
const rows = [];
try {
  // Native first, then the browser, then native again: the machine is shared, the two native rounds show
  // how much it moved.
  const nativePeak = () => {
    const dir = mkdtempSync(join(tmpdir(), 'arrowstorm-bench-'));
    execFileSync(native, ['--headless', '--autopilot', '--dungeon', '0', '--from', '560', '--seed', '1', '--save-dir', dir,
                          '--report', join(dir, 'r.json')], { stdio: 'ignore', env: { ...process.env, ARROWSTORM_ADS_FAIL: '1' } });
    const r = JSON.parse(readFileSync(join(dir, 'r.json'), 'utf8'));
    rmSync(dir, { recursive: true, force: true });
    return r.frameMs;
  };
  const nativeCrowd = () => {
    const out = execFileSync(join(root, 'build/arrowstorm_bench'), ['--benchmark_filter=^Crowd/1000/', '--benchmark_format=json'],
                             { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const b = JSON.parse(out).benchmarks[0];
    const toMs = { ns: 1e-6, us: 1e-3, ms: 1 }[b.time_unit];
    return b.real_time * toMs;
  };
  const nativeStart = () => {
    const dir = mkdtempSync(join(tmpdir(), 'arrowstorm-bench-'));
    const t0 = process.hrtime.bigint();
    execFileSync(native, ['--headless', '--frames', '1', '--save-dir', dir], { stdio: 'ignore' });
    const ms = Number(process.hrtime.bigint() - t0) / 1e6;
    rmSync(dir, { recursive: true, force: true });
    return ms;
  };
  const n1 = { peak: nativePeak(), crowd: nativeCrowd(), start: nativeStart() };

  const b = await launch();
  let web;
  try {
    const starts = [];
    for (let i = 0; i < 3; i++) {
      const page = await openPage(b.browser, server.url + '?seed=1');
      starts.push(await firstFrame(page, 120000));
      await page.close();
    }
    web = {
      peak: await browserFrames(b.browser, server.url + '?seed=1&dungeon=0&autopilot&from=560', 3000, 15000),
      crowd: await browserFrames(b.browser, server.url + '?seed=1&screen=sandbox&crowd=1000', 4000, 10000),
      start: stats(starts).median,
    };
  } finally {
    await b.close();
  }
  const n2 = { peak: nativePeak(), crowd: nativeCrowd(), start: nativeStart() };
  const mid = (a, c) => (a + c) / 2;
  const nPeak = mid(n1.peak.median, n2.peak.median);
  const nCrowd = mid(n1.crowd, n2.crowd);
  const nStart = mid(n1.start, n2.start);
  rows.push(['frame at the spawner\'s peak, median', web.peak.median, nPeak, `p99 web ${web.peak.p99.toFixed(2)} ms / native ${mid(n1.peak.p99, n2.peak.p99).toFixed(2)} ms`]);
  rows.push(['frame with a crowd of 1 000, median', web.crowd.median, nCrowd, `p99 web ${web.crowd.p99.toFixed(2)} ms (drawing included)`]);
  if (web.crowd.perStep)
    rows.push(['crowd of 1 000: the sandbox\'s frame without drawing, a fixed step', web.crowd.perStep, nCrowd, 'the readout over its steps']);
  rows.push(['page open (native: program start) to the lobby\'s first frame', web.start, nStart, 'localhost, fresh profile']);
  console.log('| what | web (ms) | native (ms) | web / native | note |');
  console.log('|---|---|---|---|---|');
  for (const [what, w, n, note] of rows)
    console.log(`| ${what} | ${w.toFixed(2)} | ${n.toFixed(2)} | ${(w / n).toFixed(1)}x | ${note} |`);
  console.log(`native rounds before / after: peak ${n1.peak.median.toFixed(3)} / ${n2.peak.median.toFixed(3)} ms, crowd ${n1.crowd.toFixed(3)} / ${n2.crowd.toFixed(3)} ms`);
} finally {
  server.stop();
}
