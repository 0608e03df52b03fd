// Playing the web build as a player on a phone does: reading what the screen shows (the program's own
// account of its visible texts and buttons, WebProbe.cpp) and pressing with the browser's touch events at
// the place on the page where the canvas shows a button.

export async function shown(page) {
  return page.evaluate(() => JSON.parse(window.Module.UTF8ToString(window.Module._arrowstorm_shown())));
}

export async function texts(page) {
  return (await shown(page)).texts;
}

// Canvas pixels (1080 x 1920) to the page's CSS pixels: the game letterboxes its picture in the canvas.
export async function toPage(page, x, y) {
  return page.evaluate((cx, cy) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const scale = Math.min(r.width / 1080, r.height / 1920);
    return { x: r.left + (r.width - 1080 * scale) / 2 + cx * scale, y: r.top + (r.height - 1920 * scale) / 2 + cy * scale };
  }, x, y);
}

// A finger down, held for a few frames, and up: the game reads a press over frames, as from a real finger.
export async function tapAt(page, x, y, holdMs = 120) {
  const p = await toPage(page, x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await new Promise((r) => setTimeout(r, holdMs));
  await page.touchscreen.touchEnd();
}

function find(state, text) {
  return state.buttons.filter((b) => b.interactable && b.reachable && (b.name === text || b.labels.includes(text)));
}

// Waits until `test(state)` holds, pressing through the interstitial ad the game may show at random (as a
// player would, on its skip button) and, when asked, the first level-up card.
export async function until(page, what, test, { timeout = 60000, cards = false, every = 250 } = {}) {
  const end = Date.now() + timeout;
  let state;
  while (Date.now() < end) {
    state = await shown(page);
    if (test(state)) return state;
    const skip = find(state, '건너뛰기')[0];
    if (skip) await tapAt(page, skip.x, skip.y);
    else if (cards && state.texts.includes('레벨 업! 룬을 하나 고르세요')) await tapAt(page, 190, 1000);
    await new Promise((r) => setTimeout(r, every));
  }
  throw new Error(`timed out waiting for ${what}; the screen shows: ${JSON.stringify(state && state.texts)}`);
}

export const hasText = (part) => (state) => state.texts.some((t) => t.includes(part));

// Taps the visible button labelled or named `text`, waiting for it first and for it to stop moving (a panel
// that opens grows in: a press on its way lands beside the button).
export async function tap(page, text, options) {
  let last = null;
  const state = await until(page, `the button ${text} at rest`, (s) => {
    const b = find(s, text)[0];
    const still = b && last && Math.abs(b.x - last.x) < 1 && Math.abs(b.y - last.y) < 1;
    last = b || null;
    return still;
  }, options);
  const b = find(state, text)[0];
  await tapAt(page, b.x, b.y);
}

// A drag of one finger, in canvas pixels, over about `ms` milliseconds.
export async function drag(page, x, y, dx, dy, ms = 1000) {
  const from = await toPage(page, x, y);
  const to = await toPage(page, x + dx, y + dy);
  const session = await page.createCDPSession();
  const touch = (type, p) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }],
  });
  await touch('touchStart', from);
  const steps = 20;
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await new Promise((r) => setTimeout(r, ms / steps));
  }
  await touch('touchEnd', to);
  await session.detach();
}

// The number shown beside a currency, read from the lobby's top bar texts: gold, gems, "N / M" tickets.
export function lobbyFigures(state) {
  const t = state.texts;
  const tickets = t.find((s) => /^\d+ \/ \d+$/.test(s));
  const numbers = t.filter((s) => /^\d+$/.test(s)).map(Number);
  return { gold: numbers[0], gems: numbers[1], tickets: tickets ? Number(tickets.split(' / ')[0]) : undefined };
}

// The picture of the page as pixels (decoded in the page itself: no image library needed here).
export async function pixels(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    return { width: c.width, height: c.height, data: Array.from(d) };
  }, png);
}

// Two fingers: the first held down and moving (the joystick) while the second taps at (x, y).
export async function holdAndTap(page, hold, x, y) {
  const a = await toPage(page, hold[0], hold[1]);
  const b = await toPage(page, x, y);
  const session = await page.createCDPSession();
  const send = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  await send('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
  await pause(150);
  await send('touchMove', [{ x: a.x + 40, y: a.y, id: 1 }]);
  await pause(150);
  await send('touchStart', [{ x: a.x + 40, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
  await pause(150);
  await send('touchEnd', [{ x: a.x + 40, y: a.y, id: 1 }]);  // the second finger lifts; the first stays
  await pause(150);
  await send('touchEnd', []);
  await session.detach();
}
