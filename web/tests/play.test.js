// The web build in Debian's chromium, headless, on a phone's viewport with touch (412 x 915 at device scale
// 2.6): the lobby, a run started by a tap that pays its tickets, the archer moved by a drag, a level-up card
// taken by a tap, a run to its end and the lobby's reward, and the progress kept in the browser's storage
// across a reload, a closed tab and a browser restart; and the storage refused, with the game saying so.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { firstFrame, launch, openPage, root, serve } from './harness.js';
import { drag, hasText, holdAndTap, lobbyFigures, pixels, shown, tap, tapAt, until } from './game.js';

const shots = process.env.ARROWSTORM_WEB_SHOTS || join(root, 'build-web/shots');
mkdirSync(shots, { recursive: true });
const kLevelUp = '레벨 업! 룬을 하나 고르세요';

let server;
before(async () => { server = await serve(); });
after(() => server && server.stop());

async function lobby(page) {
  await firstFrame(page);
  return until(page, 'the lobby', hasText('게임 시작'));
}

describe('a player on a phone', { concurrency: false }, () => {
  const profile = mkdtempSync(join(tmpdir(), 'arrowstorm-profile-'));
  let b;
  before(async () => { b = await launch(profile); });
  after(async () => {
    if (b) await b.close();
    rmSync(profile, { recursive: true, force: true });
  });

  test('the lobby appears, drawn in full on the phone canvas', async () => {
    const page = await openPage(b.browser, server.url + '?seed=1');
    const state = await lobby(page);
    assert.deepEqual(lobbyFigures(state), { gold: 0, gems: 0, tickets: 30 });
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: join(shots, 'lobby.png') });
    const shot = await pixels(page);
    assert.equal(shot.width, Math.round(412 * 2.6));  // the canvas at the device pixel ratio
    const at = (x, y) => {
      const i = (Math.floor(y) * shot.width + Math.floor(x)) * 4;
      return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
    };
    // Canvas pixels to screenshot pixels: the 9:16 picture letterboxed in the screen.
    const scale = Math.min(shot.width / 1080, shot.height / 1920);
    const top = (shot.height - 1920 * scale) / 2;
    const px = (x, y) => at(x * scale, top + y * scale);
    // The start button is green, the sky of the lobby dark, the letterbox above the picture darker still.
    const [r, g, bl] = px(300, 1480);
    assert.ok(g > 150 && g > r + 40 && g > bl + 30, `start button not green: ${[r, g, bl]}`);
    const bar = at(shot.width / 2, top / 2);
    assert.ok(bar.every((c) => c < 40), `letterbox not dark: ${bar}`);
    // Something is drawn everywhere in the picture: many colours, not a blank or one-colour canvas.
    const colours = new Set();
    for (let y = 0; y < 1920; y += 40) for (let x = 0; x < 1080; x += 40) colours.add(px(x, y).join(','));
    assert.ok(colours.size > 60, `only ${colours.size} colours on the lobby`);
    await page.close();
  });

  test('a tap on the start button pays tickets; a drag moves the archer; a tap takes a level-up card; two fingers at once; a hidden page pauses; back asks to quit', async () => {
    const page = await openPage(b.browser, server.url + '?seed=1');
    await lobby(page);
    await tap(page, '게임 시작');
    let state = await until(page, 'the run', (s) => Array.isArray(s.player) && s.texts.includes('Slide ON'));
    const start = state.player;
    await drag(page, 540, 1300, 300, 0, 900);
    state = await shown(page);
    assert.ok(state.player[0] > start[0] + 1, `the archer did not move right: ${start} -> ${state.player}`);
    state = await until(page, 'a level-up', hasText(kLevelUp), { timeout: 90000 });
    await page.screenshot({ path: join(shots, 'level-up.png') });
    const level = state.texts.find((t) => /^Lv\.\d+$/.test(t));
    await tapAt(page, 190, 1000);  // the left card
    state = await until(page, 'the card taken', (s) => !s.texts.includes(kLevelUp));
    assert.ok(state.texts.includes('Slide ON'), 'the run goes on after the card');
    assert.notEqual(state.texts.find((t) => /^Lv\.\d+$/.test(t)), undefined, level);
    await page.screenshot({ path: join(shots, 'run.png') });
    // Two fingers at once: one on the joystick, the other on the pause button.
    const pause = (await shown(page)).buttons.find((x) => x.name === 'PauseButton');
    await holdAndTap(page, [540, 1300], pause.x, pause.y);
    await until(page, 'the pause panel from a second finger', hasText('일시 정지'));
    await tap(page, '계속하기');
    await until(page, 'the run going on', (s) => !s.texts.includes('일시 정지'));
    // The page hidden (a phone's app switch) pauses the run.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await until(page, 'the pause panel', hasText('일시 정지'));
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    // Leave the run through the pause panel: back in the lobby, 5 tickets fewer.
    await tap(page, '나가기');
    await tap(page, '확인');
    state = await until(page, 'the lobby again', (s) => s.texts.includes('게임 시작') && lobbyFigures(s).tickets !== undefined);
    assert.equal(lobbyFigures(state).tickets, 25);
    // An interstitial may show on the way out; the back key would skip it, so it goes first (until skips it).
    await until(page, 'no ad over the lobby', (s) => !s.texts.includes('건너뛰기'));
    // The phone's back gesture is the back key: on the lobby with nothing open it asks whether to quit.
    await page.evaluate(() => history.back());
    await until(page, 'the quit question', hasText('정말 게임을 종료하시겠습니까?'));
    await tap(page, '취소');
    await until(page, 'the question gone', (s) => !s.texts.some((t) => t.includes('정말 게임을 종료')));
    await page.close();
  });

  test('a run to its end; the lobby shows the reward, kept by a tab closed right after it', async () => {
    // The run's clock starts just before the boss, who ends it soon.
    const page = await openPage(b.browser, server.url + '?seed=1&from=590');
    await lobby(page);
    await tap(page, '게임 시작');
    let state = await until(page, 'the end of the run', hasText('던전 실패'), { timeout: 120000, cards: true });
    assert.ok(state.texts.some((t) => t.startsWith('생존 시간 : 9분')), JSON.stringify(state.texts));
    await page.screenshot({ path: join(shots, 'run-end.png') });
    await tap(page, '로비');
    state = await until(page, 'the lobby after the run', (s) => s.texts.includes('보상 받기'));
    // The first death brings the one-time hint of what to do next: put away first.
    await until(page, 'the hint after the first death', hasText('쓰러져도 괜찮아요'));
    await tap(page, '확인');
    state = await until(page, 'the hint put away', (s) => !s.texts.some((t) => t.includes('쓰러져도 괜찮아요')));
    const gold = lobbyFigures(state).gold;
    assert.ok(gold > 0, 'the run brought gold');
    await tap(page, '보상 받기');
    // The tab goes the moment the reward shows: it must already be in the browser's storage.
    state = await until(page, 'the reward', (s) => lobbyFigures(s).gems > 0, { every: 0 });
    await page.close({ runBeforeUnload: false });
    const gems = lobbyFigures(state).gems;

    const again = await openPage(b.browser, server.url + '?seed=1');
    state = await lobby(again);
    assert.deepEqual(lobbyFigures(state), { gold, gems, tickets: lobbyFigures(state).tickets });
    assert.ok(state.texts.some((t) => t.startsWith('최고 기록 : 9분')), 'the best time is kept');
    // A reload finds the same.
    await again.reload({ waitUntil: 'load' });
    state = await lobby(again);
    assert.equal(lobbyFigures(state).gems, gems);
    await again.close();
  });

  test('a second tab waits, saying why, and starts once the first is closed', async () => {
    const first = await openPage(b.browser, server.url);
    await lobby(first);
    const second = await openPage(b.browser, server.url);
    await second.waitForFunction(() => window.arrowstorm.waitingForOtherTab === true, { timeout: 10000, polling: 100 });
    const text = await second.$eval('#status', (e) => e.textContent);
    assert.ok(text.includes('다른 탭에서 열려 있습니다'), text);
    assert.equal(await second.evaluate(() => window.arrowstorm.firstFrameMs), null, 'the second tab does not start');
    await first.close();
    await lobby(second);
    await second.close();
  });

  test('a browser restart finds the progress', async () => {
    await b.close();
    b = await launch(profile);
    const page = await openPage(b.browser, server.url);
    const state = await lobby(page);
    const f = lobbyFigures(state);
    assert.ok(f.gold > 0 && f.gems > 0, JSON.stringify(f));
    assert.ok(state.texts.some((t) => t.startsWith('최고 기록 : 9분')));
    await page.close();
  });
});

test('storage refused: the game plays, and says in Korean that the progress goes with the tab', async () => {
  const b = await launch();
  try {
    const page = await b.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('blocked', 'SecurityError'); } });
    });
    const { phone } = await import('./harness.js');
    await page.setViewport(phone);
    await page.goto(server.url, { waitUntil: 'load' });
    const state = await lobby(page);
    assert.ok(state.texts.some((t) => t.includes('탭을 닫으면 사라집니다')), JSON.stringify(state.texts));
    assert.equal(await page.evaluate(() => window.arrowstorm.storage.refused), true);
    // It still plays: a run starts and its tickets are paid, in memory.
    await tap(page, '게임 시작');
    await until(page, 'the run', (s) => Array.isArray(s.player));
  } finally {
    await b.close();
  }
});

test('a browser without WebAssembly or WebGL is told so in Korean, not shown a blank page', async () => {
  const b = await launch();
  try {
    const { phone } = await import('./harness.js');
    for (const [hide, expected] of [
      [() => { delete window.WebAssembly; }, 'WebAssembly를 지원하지 않아'],
      [() => { HTMLCanvasElement.prototype.getContext = () => null; }, 'WebGL을 쓸 수 없어'],
    ]) {
      const page = await b.browser.newPage();
      await page.evaluateOnNewDocument(hide);
      await page.setViewport(phone);
      await page.goto(server.url, { waitUntil: 'load' });
      const text = await page.$eval('#status', (e) => e.textContent);
      assert.ok(text.includes(expected), text);
      assert.equal(await page.$eval('#cover', (e) => getComputedStyle(e).display), 'flex');
      await page.close();
    }
  } finally {
    await b.close();
  }
});
