// Makes the page's icons (web/icons/icon-192.png, icon-512.png) from the game's own picture:
// a square of the first screen, drawn by the browser build, scaled down in the browser.
// usage: node tools/web-icons/make-icons.mjs http://127.0.0.1:PORT/ web/icons
import { writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/', import.meta.url));
const puppeteer = require('puppeteer-core');
const [url, out] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const page = await browser.newPage();
await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2 });
await page.goto(url);
await page.waitForFunction(() => window.rollworksTimes && window.rollworksTimes.firstFrame, { timeout: 30000 });
await new Promise((resolve) => setTimeout(resolve, 1500));
const square = await page.screenshot({ clip: { x: 56, y: 300, width: 300, height: 300 }, encoding: 'base64' });
for (const size of [192, 512]) {
  const png = await page.evaluate(async (data, size) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    const context = canvas.getContext('2d');
    context.imageSmoothingQuality = 'high';
    context.drawImage(image, 0, 0, size, size);
    return canvas.toDataURL('image/png').split(',')[1];
  }, square, size);
  writeFileSync(`${out}/icon-${size}.png`, Buffer.from(png, 'base64'));
}
await browser.close();
