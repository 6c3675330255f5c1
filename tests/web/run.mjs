// The browser game's tests, in Debian's Chromium, headless, as a phone (412 x 915, touch):
//   first-frame  the page loads with no console error, draws a picture and reaches the unboxing
//   touch-run    a first run by touch alone: unboxing, tutorial, a ball bought, a merge, a brick
//   autoplay     the in-page auto-player's summary, the same on every run, against the native one
//   reload       the progress comes back from IndexedDB and the save decodes natively; an
//                unreadable save is kept aside
//   kills        the browser killed during play, again and again: a readable, current save
//   errors       no WebGL 2, or a failed download, shows a message on the page
//   offline      after one visit, a reload with no network starts the game
//   screenshot   a phone screenshot to look at (written beside the build)
// usage: node tests/web/run.mjs [--build build-web] [--game build/src/app/rollworks]
//                               [--only name,name] [--kills 20]
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';

import { hidePage, launch, openGame, phonePage, pictureColours, pressPoint, saveBytes, serve,
         waitForLine } from './browser.mjs';
import { playByTouch } from './touch.mjs';

const { values: options } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-web' },
    game: { type: 'string', default: 'build/src/app/rollworks' },
    only: { type: 'string' },
    kills: { type: 'string', default: '20' },
  },
});
const build = resolve(options.build);
const game = resolve(options.game);
const out = join(build, 'test-web');
mkdirSync(out, { recursive: true });
const server = await serve(build);
const scratch = mkdtempSync(join(tmpdir(), 'rollworks-web-tests-'));

const UNBOXING = ['TapToPlayButton', 'TapToCutPanel', 'TapToShowKnifePanel', 'BuyBoxButton'];
const AUTOPLAY = '?autoplay&seconds=600&speed=max&seed=1';
const failures = [];
// What one test hands to a later one (the auto-play run's browser profile and save).
const shared = {};

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function test(name, body) {
  if (options.only && !options.only.split(',').includes(name)) return;
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL ${name}: ${error.stack || error}`);
  }
}

// The save as `rollworks save dump` reads it (the native game, the same decoder as the desktop's).
function dump(bytes, label) {
  const file = join(scratch, `${label}.data`);
  writeFileSync(file, bytes);
  const run = spawnSync(game, ['save', 'dump', file], { encoding: 'utf8' });
  check(run.status === 0, `rollworks save dump failed on the ${label} save: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

function player(save) {
  return save.saved_games[save.last_save] || Object.values(save.saved_games)[0];
}

const minuteLines = (page) => page.log.map((l) => l.text).filter((t) => /^\d+:\d\d {2}set /.test(t));

function summaryOf(page) {
  const lines = page.log.map((l) => l.text);
  const start = lines.indexOf('summary');
  return start < 0 ? [] : lines.slice(start, start + 12).filter((t) => !t.startsWith('rollworks:'));
}

async function autoplayRun(browser) {
  const page = await phonePage(browser);
  await openGame(page, server.url + AUTOPLAY);
  await waitForLine(page, /^rollworks: auto-play finished/, 300000);
  return page;
}

await test('first-frame', async () => {
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await openGame(page, server.url);
    const inGame = page.log.find((l) => /first frame after/.test(l.text));
    const onPage = await page.evaluate(() => window.rollworksTimes.firstFrame);
    console.log(`     first frame ${Math.round(onPage)} ms after the page's start; the game's own line: ` +
                `${inGame ? inGame.text : '(none)'}`);
    await new Promise((r) => setTimeout(r, 500));
    const picture = await pictureColours(page, await page.screenshot());
    check(picture.colours >= 12 && picture.commonest < 0.9,
          `the first frame looks blank: ${picture.colours} colours, the commonest on ${picture.commonest}`);
    let unboxing = null;
    for (let tries = 0; tries < 50 && !unboxing; ++tries) {
      for (const control of UNBOXING) if (!unboxing && (await pressPoint(page, control))) unboxing = control;
      if (!unboxing) await new Promise((r) => setTimeout(r, 200));
    }
    check(unboxing, 'the unboxing never showed a control to press');
    console.log(`     the unboxing shows ${unboxing}`);
    // Sound runs by the first tap at the latest (a phone's browser holds it until then; this
    // headless one does not); a mouse click is a tap too.
    check(await page.evaluate(() => window.rollworksAudioContexts.length > 0), 'the game made no audio context');
    const at = await pressPoint(page, unboxing);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => window.rollworksAudioContexts.every((c) => c.state === 'running'), { timeout: 5000 });
    await page.waitForFunction((control) => !Module.ccall('rollworks_press_point', 'string', ['string'], [control]),
                               { timeout: 5000 }, unboxing);
    console.log(`     a mouse click on ${unboxing} pressed it; the sound runs`);
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
  } finally {
    await browser.dispose();
  }
});

await test('touch-run', async () => {
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await openGame(page, server.url);
    const done = await playByTouch(page, 150000);
    await hidePage(page);
    const save = player(dump(await saveBytes(page), 'touch'));
    console.log(`     by touch: ${JSON.stringify(done)}; saved: balls ${save.ballsCount}, merges ${save.mergeCount}, ` +
                `pieces ${JSON.stringify(save.buildPiecesIndexes[0])}, tutorial done ${save.tutoDone}`);
    check(!save.showUnboxing, 'the save still shows the unboxing');
    check(save.tutoDone, 'the tutorial is not done in the save');
    check(done.balls > 0 && save.ballsCount > 1, 'no ball was bought');
    check(save.mergeCount >= 1, 'no merge in the save');
    check(save.buildPiecesIndexes[0].some((placed) => placed > 0), 'no brick placed in the save');
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
  } finally {
    await browser.dispose();
  }
});

await test('autoplay', async () => {
  const runs = [];
  for (let run = 0; run < 2; ++run) {
    const browser = await launch();
    const page = await autoplayRun(browser);
    runs.push({ minutes: minuteLines(page), summary: summaryOf(page) });
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
    if (run === 0) {
      await hidePage(page);
      shared.autoplay = { browser, save: player(dump(await saveBytes(page), 'autoplay')), minutes: runs[0].minutes };
      await page.close();
    } else {
      await browser.dispose();
    }
  }
  console.log(runs[0].summary.map((line) => '     ' + line).join('\n'));
  check(runs[0].summary.some((line) => /build 2 of set 1 at/.test(line)), 'the auto-player never reached the second build');
  check(JSON.stringify(runs[0].minutes) === JSON.stringify(runs[1].minutes),
        'the same seed gave other minute lines on a second run in the page');
  // The native game with the same seed: how far the two differ.
  const data = join(scratch, 'native');
  const native = spawnSync(game, ['--headless', '--autoplay', '--seconds', '600', '--speed', 'max', '--seed', '1',
                                  '--data-dir', data], { encoding: 'utf8' });
  const nativeMinutes = native.stdout.split('\n').filter((t) => /^\d+:\d\d {2}set /.test(t));
  const same = runs[0].minutes.filter((line, i) => line === nativeMinutes[i]).length;
  const build2 = (lines) => (lines.find((l) => /build 2 of set 1 at/.test(l)) || '').trim();
  console.log(`     against the native build: ${same} of ${nativeMinutes.length} minute lines the same; ` +
              `page "${build2(runs[0].summary)}", native "${build2(native.stdout.split('\n'))}"`);
  const save = shared.autoplay.save;
  const last = runs[0].minutes[runs[0].minutes.length - 1] || '';
  const shown = /set (\d+) build (\d+)/.exec(last);
  check(shown && Number(shown[1]) === save.currentSetIndex + 1 && Number(shown[2]) === save.currentBuildIndex + 1,
        `the save (set ${save.currentSetIndex + 1} build ${save.currentBuildIndex + 1}) is not the page's "${last}"`);
});

await test('reload', async () => {
  check(shared.autoplay, 'needs the autoplay test first');
  const { browser, save: before } = shared.autoplay;
  try {
    const page = await phonePage(browser);
    await openGame(page, server.url);
    const restored = player(dump(await saveBytes(page), 'reloaded'));
    console.log(`     restored from IndexedDB: set ${restored.currentSetIndex + 1} build ${restored.currentBuildIndex + 1}, ` +
                `balls ${restored.ballsCount}, merges ${restored.mergeCount}`);
    check(restored.currentSetIndex === before.currentSetIndex && restored.currentBuildIndex === before.currentBuildIndex,
          'the reloaded game is not on the build it was left on');
    check(restored.mergeCount >= before.mergeCount && restored.ballsCount >= before.ballsCount - 20,
          'the reloaded game lost progress');
    check(!(await pressPoint(page, 'BuyBoxButton')), 'the reloaded game shows the unboxing again');
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: join(out, 'phone-playing.png') });
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);

    // A save IndexedDB gives back unreadable: the game starts new and keeps that file aside.
    const garbage = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10];
    // The game is paused first (as a hidden page is), so no save of its own replaces the garbage
    // before it is stored, and the wait is for this store, not an earlier one.
    await page.evaluate((bytes) => {
      Module._rollworks_page_hidden(1);
      Module.FS.writeFile('/save/player_save.data', new Uint8Array(bytes));
    }, garbage);
    // Two stores one after the other: the second began after the write, whatever was under way.
    for (let round = 0; round < 2; ++round) {
      const before = await page.evaluate(() => {
        const count = Module.rollworksPersisted || 0;
        Module.rollworksPersist();
        return count;
      });
      await page.waitForFunction((count) => (Module.rollworksPersisted || 0) > count, {}, before);
    }
    await new Promise((r) => setTimeout(r, 500));
    await page.reload();
    await page.waitForFunction(() => window.rollworksTimes && window.rollworksTimes.firstFrame);
    // Kept as player_save.data.unreadable-<UTC time>, as on the desktop.
    const aside = await (await page.waitForFunction(() => {
      const kept = Module.FS.readdir('/save').find((name) => name.startsWith('player_save.data.unreadable'));
      return kept && Array.from(Module.FS.readFile('/save/' + kept));
    }, { timeout: 15000 })).jsonValue();
    check(JSON.stringify(aside) === JSON.stringify(garbage), 'the unreadable save was not kept aside as it was');
    console.log('     an unreadable save from IndexedDB is kept aside and the game starts anew');
  } finally {
    await browser.dispose();
  }
});

await test('errors', async () => {
  // No WebGL 2: a message on the page, never a blank canvas.
  let browser = await launch(undefined, ['--disable-webgl', '--disable-3d-apis']);
  try {
    const page = await phonePage(browser);
    await page.goto(server.url);
    await page.waitForFunction(() => /WebGL 2/.test(document.getElementById('status').textContent), { timeout: 10000 });
  } finally {
    await browser.dispose();
  }
  // A download that fails: the same.
  browser = await launch();
  try {
    const page = await phonePage(browser);
    await page.setRequestInterception(true);
    page.on('request', (request) => (/rollworks\.(wasm|data)$/.test(request.url()) ? request.abort() : request.continue()));
    await page.goto(server.url);
    await page.waitForFunction(() => /could not be downloaded/.test(document.getElementById('status').textContent),
                               { timeout: 15000 });
  } finally {
    await browser.dispose();
  }
  console.log('     no WebGL 2 and a failed download each show their message');
});

await test('kills', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'rollworks-kills-'));
  const times = Number(options.kills);
  let lastTicks = 0n;
  let advanced = 0;
  try {
    for (let round = 0; round <= times; ++round) {
      const browser = await launch(profile);
      const page = await phonePage(browser);
      // The auto-player plays in real time, saving as a player's game does, until the kill.
      await openGame(page, server.url + `?autoplay&seconds=100000&seed=${round + 1}`);
      const unreadable = await page.evaluate(() => Module.FS.analyzePath('/save/player_save.data.unreadable').exists);
      check(!unreadable, `after kill ${round}: the game found an unreadable save`);
      if (round > 0) {
        const bytes = await saveBytes(page);
        check(bytes, `after kill ${round}: no save`);
        const ticks = BigInt(player(dump(bytes, `kill-${round}`)).last_save.ticks);
        check(ticks >= lastTicks, `after kill ${round}: the save went back in time`);
        if (ticks > lastTicks) ++advanced;
        lastTicks = ticks;
      }
      if (round === times) {
        await browser.dispose();
        break;
      }
      await new Promise((r) => setTimeout(r, 1500 + Math.random() * 3000));
      browser.process().kill('SIGKILL');
      await new Promise((r) => setTimeout(r, 200));
    }
    console.log(`     ${times} kills during play: every save readable, none older than the one before, ` +
                `${advanced} of ${times} with the play since the kill before`);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});

await test('offline', async () => {
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await openGame(page, server.url);
    check(await page.evaluate(() => window.rollworksOffline), 'the service worker did not install');
    await page.reload();
    await page.waitForFunction(() => window.rollworksTimes && window.rollworksTimes.firstFrame);
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker does not serve the page');
    await page.setOfflineMode(true);
    const before = server.stats.requests.length;
    await page.reload();
    await page.waitForFunction(() => window.rollworksTimes && window.rollworksTimes.firstFrame, { timeout: 30000 });
    check(server.stats.requests.length === before, 'the offline page still reached the server');
    const buildCaches = () => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('rollworks-')));
    const first = await buildCaches();
    check(first.length === 1, `one cache of the build expected, found ${first.join(', ')}`);
    // A new build (its worker names another cache): the next visit replaces the old cache.
    await page.setOfflineMode(false);
    server.changes['/sw.js'] = (text) => text.replace(/rollworks-[0-9a-f]+/, 'rollworks-0123456789abcdef');
    try {
      await page.reload();
      await page.waitForFunction(async () => {
        const names = await caches.keys();
        return names.includes('rollworks-0123456789abcdef') && names.length === 1;
      }, { timeout: 20000, polling: 250 });
    } finally {
      delete server.changes['/sw.js'];
    }
    console.log('     with the network cut, a reload starts the game from the service worker\'s cache; ' +
                'a new build\'s worker replaces that cache on the next visit');
  } finally {
    await browser.dispose();
  }
});

await test('screenshot', async () => {
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await openGame(page, server.url);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: join(out, 'phone-first-screen.png') });
    const size = await page.evaluate(() => [innerWidth, innerHeight, canvas.width, canvas.height]);
    console.log(`     ${join(out, 'phone-first-screen.png')}: viewport ${size[0]} x ${size[1]}, ` +
                `drawing buffer ${size[2]} x ${size[3]}`);
    check(size[0] === 412 && size[1] === 915, 'the page is not laid out at the phone\'s width');
  } finally {
    await browser.dispose();
  }
});

server.close();
rmSync(scratch, { recursive: true, force: true });
if (failures.length) {
  console.log(`browser tests failed: ${failures.join(', ')}`);
  process.exit(1);
}
console.log('browser tests passed');
