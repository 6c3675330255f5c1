// The browser build's figures, beside the native game's in the same run (benchmarks, never
// pass/fail): the hot loop in the page against `rollworks bench hotloop`, frame times in
// headless Chromium as a 412 x 915 phone at 100 balls, the download a first visit costs
// (compressed as a static server sends it), the time to the first frame, and the wasm heap
// over ten minutes of play.
// usage: node tests/web/bench.mjs [--build build-web] [--game build/src/app/rollworks]
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

import { launch, openGame, phonePage, serve, waitForLine } from './browser.mjs';

const { values: options } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-web' },
    game: { type: 'string', default: 'build/src/app/rollworks' },
    balls: { type: 'string', default: '100' },
  },
});
const build = resolve(options.build);
const game = resolve(options.game);
const server = await serve(build);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];
const ms = (value) => value.toFixed(2);

async function inPage(query, body) {
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await page.goto(server.url + query);
    return await body(page);
  } finally {
    await browser.dispose();
  }
}

// Hot loop: µs per ball-step in the page and natively, 10, 100 and 1,000 balls in that order
// in both (the first count also lets the browser's optimising compiler take over the wasm).
{
  const page = await inPage('?bench=hotloop', async (p) => {
    await waitForLine(p, /^rollworks: bench finished/, 300000);
    return p.log.map((l) => l.text).filter((t) => t.startsWith('hotloop '));
  });
  const native = spawnSync(game, ['bench', 'hotloop'], { encoding: 'utf8' }).stdout.split('\n');
  const cost = (lines, balls) => Number(new RegExp(`balls=${balls} .*us_per_ball_step=([\\d.]+)`).exec(lines.join('\n'))[1]);
  for (const balls of [100, 1000]) {
    console.log(`hotloop ${balls} balls: page ${cost(page, balls)} us, native ${cost(native, balls)} us per ball-step, ` +
                `ratio ${(cost(page, balls) / cost(native, balls)).toFixed(2)}`);
  }
}

// Frame times at the phone's size with the benches' save of N balls.
await inPage(`?bench=window&balls=${options.balls}`, async (page) => {
  await page.waitForFunction((n) => window.Module && Module._rollworks_bench_balls && Module._rollworks_bench_balls() >= n,
                             { timeout: 180000, polling: 500 }, Number(options.balls));
  await sleep(3000);
  const frames = await page.evaluate(async () => {
    const out = [];
    let last = performance.now();
    for (let i = 0; i < 600; ++i) {
      await new Promise((r) => requestAnimationFrame(r));
      const now = performance.now();
      const [work, draw] = Module.UTF8ToString(Module._rollworks_frame_cost()).split(' ').map(Number);
      out.push({ interval: now - last, work, draw });
      last = now;
    }
    return { out, buffer: [canvas.width, canvas.height] };
  });
  const of = (key) => frames.out.map((f) => f[key]);
  console.log(`frames at ${options.balls} balls, drawing buffer ${frames.buffer.join(' x ')}: ` +
              `interval median ${ms(quantile(of('interval'), 0.5))} ms, p99 ${ms(quantile(of('interval'), 0.99))} ms; ` +
              `game work median ${ms(quantile(of('work'), 0.5))} ms, p99 ${ms(quantile(of('work'), 0.99))} ms; ` +
              `GL calls median ${ms(quantile(of('draw'), 0.5))} ms, p99 ${ms(quantile(of('draw'), 0.99))} ms`);
});

// What a first visit downloads, each file gzipped as a static server would send it.
const files = ['index.html', 'rollworks.js', 'rollworks.wasm', 'rollworks.data', 'manifest.webmanifest', 'sw.js',
               ...readdirSync(join(build, 'icons')).map((name) => `icons/${name}`)];
let raw = 0;
let packed = 0;
const parts = [];
for (const name of files) {
  const bytes = readFileSync(join(build, name));
  const zipped = gzipSync(bytes, { level: 9 }).length;
  raw += statSync(join(build, name)).size;
  packed += zipped;
  parts.push(`${name} ${(zipped / 1e6).toFixed(2)}`);
}
console.log(`download: ${(packed / 1e6).toFixed(2)} MB gzipped (${(raw / 1e6).toFixed(2)} MB raw): ${parts.join(', ')}`);

// The first frame on localhost, five fresh visits.
const firsts = [];
for (let i = 0; i < 5; ++i) {
  firsts.push(await inPage('', async (page) => {
    await page.waitForFunction(() => window.rollworksTimes && window.rollworksTimes.firstFrame, { timeout: 30000 });
    return page.evaluate(() => window.rollworksTimes.firstFrame);
  }));
}
console.log(`first frame: median ${Math.round(quantile(firsts, 0.5))} ms, slowest ${Math.round(Math.max(...firsts))} ms ` +
            'from the page\'s start, five fresh visits');

// The wasm heap in use at each minute of a ten-minute auto-play run.
await inPage('?autoplay&seconds=600&speed=max&seed=1', async (page) => {
  const samples = [];
  page.on('console', async (message) => {
    if (/^\d+:00 {2}set /.test(message.text())) {
      samples.push(await page.evaluate(() => [Module._rollworks_heap_used(), Module.HEAP8.length]).catch(() => null));
    }
  });
  await waitForLine(page, /^rollworks: auto-play finished/, 300000);
  await sleep(500);
  const mb = (bytes) => (bytes / 1e6).toFixed(1);
  console.log(`heap in use by minute (MB): ${samples.filter(Boolean).map((s) => mb(s[0])).join(' ')}; ` +
              `wasm memory ${mb(samples.filter(Boolean).pop()[1])} MB`);
});

server.close();
