// What the browser tests share: a static server for the build on 127.0.0.1, Debian's Chromium
// headless on a CPU renderer (puppeteer-core never downloads a browser), a phone page with its
// console collected, and the game's own look-ups (where a control can be pressed).
import { createServer } from 'node:http';
import { createReadStream, existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.ROLLWORKS_CHROMIUM || '/usr/bin/chromium';
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                    'Chrome/156.0.0.0 Mobile Safari/537.36';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves `folder` on a free port of 127.0.0.1 and keeps the paths asked for. A file's text can
// be changed on its way out (`changes[path] = (text) => text`), as a new build would change it.
export async function serve(folder) {
  const stats = { bytes: 0, requests: [] };
  const changes = {};
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(folder, path);
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    stats.requests.push(path);
    stats.bytes += statSync(file).size;
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-cache' });
    if (changes[path]) response.end(changes[path](readFileSync(file, 'utf8')));
    else createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, stats, changes, close: () => server.close() };
}

export function chromiumArgs() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
                '--disable-extensions', '--disable-sync', '--no-first-run', '--no-default-browser-check',
                '--mute-audio'];
  // Chromium's sandbox cannot start as root (CI containers); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// A browser with a profile of its own (IndexedDB and the service worker live there).
export async function launch(profile, extraArgs = []) {
  const own = !profile;
  const dir = profile || mkdtempSync(join(tmpdir(), 'rollworks-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: false, args: [...chromiumArgs(), ...extraArgs], userDataDir: dir,
    protocolTimeout: 600000,
  });
  browser.profileDir = dir;
  browser.dispose = async () => {
    await browser.close().catch(() => {});
    if (own) rmSync(dir, { recursive: true, force: true });
  };
  return browser;
}

// A phone page, its console kept as { type, text } and its errors counted.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  page.log = [];
  page.errors = [];
  page.on('console', (message) => {
    page.log.push({ type: message.type(), text: message.text() });
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  return page;
}

export async function openGame(page, url, timeout = 30000) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.rollworksTimes && window.rollworksTimes.firstFrame, { timeout });
}

// Where a press lands on the control (page pixels), found the way the auto-player finds it.
export async function pressPoint(page, control) {
  const text = await page.evaluate((name) => Module.ccall('rollworks_press_point', 'string', ['string'], [name]),
                                  control);
  if (!text) return null;
  const [x, y] = text.split(' ').map(Number);
  return { x, y };
}

export async function waitForLine(page, pattern, timeout) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const found = page.log.find((line) => pattern.test(line.text));
    if (found) return found.text;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  throw new Error(`no console line matching ${pattern} within ${timeout / 1000} s`);
}

// The save file's bytes as the page's file system holds them (what IndexedDB is given).
export async function saveBytes(page) {
  const data = await page.evaluate(() => {
    try {
      return Array.from(Module.FS.readFile('/save/player_save.data'));
    } catch (error) {
      return null;
    }
  });
  return data && Buffer.from(data);
}

// Hides the page as a phone switching apps does: the game pauses, saves and persists.
export async function hidePage(page) {
  const before = await page.evaluate(() => Module.rollworksPersisted || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  // Until IndexedDB has the write.
  await page.waitForFunction((count) => (Module.rollworksPersisted || 0) > count, { timeout: 10000 }, before);
}

// Distinct colours of a screenshot and the share of the commonest, counted in the page.
export async function pictureColours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const total = pixels.length / (4 * 7);
    return { colours: counts.size, commonest: Math.max(...counts.values()) / total };
  }, png.toString('base64'));
}
