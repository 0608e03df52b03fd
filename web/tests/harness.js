// What the browser tests and the measurements share: the static server on localhost, Debian's chromium
// started headless (no browser download: puppeteer-core drives the one on this machine) and a page on a
// phone's viewport with touch.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
export const webBuild = process.env.ARROWSTORM_WEB_BUILD || join(root, 'build-web/web');
export const phone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };

export function chromiumPath() {
  const chosen = process.env.CHROMIUM || process.env.CHROME_PATH;
  if (chosen) return chosen;
  for (const p of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (existsSync(join(p, name))) return join(p, name);
  }
  throw new Error('no chromium: install Debian\'s chromium or set CHROMIUM to its path');
}

// Starts scripts/web-serve.py on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve(folder = webBuild) {
  return new Promise((ok, fail) => {
    const child = spawn('python3', [join(root, 'scripts/web-serve.py'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/localhost:(\d+)\//.exec(out);
      if (m) ok({ url: `http://127.0.0.1:${m[1]}/`, stop: () => child.kill() });
    });
    child.on('exit', (code) => fail(new Error('the server stopped (' + code + ')')));
  });
}

// A fresh profile each time unless one is given (a browser restart reuses it).
export async function launch(profile) {
  const userDataDir = profile || mkdtempSync(join(tmpdir(), 'arrowstorm-chromium-'));
  const args = [
    `--user-data-dir=${userDataDir}`,
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--no-default-browser-check', '--disable-features=Translate,MediaRouter',
    // WebGL on the CPU: SwiftShader through ANGLE.
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required', '--mute-audio',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
  const own = !profile;
  return {
    browser,
    userDataDir,
    async close() {
      await browser.close();
      if (own) rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

export async function openPage(browser, url, viewport = phone) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  page.arrowstormLog = log;
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Waits for the game's first frame (the page's cover goes then).
export async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.arrowstorm && window.arrowstorm.firstFrameMs !== null, { timeout, polling: 100 });
  return page.evaluate(() => window.arrowstorm.firstFrameMs);
}
