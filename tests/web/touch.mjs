// A first run played with touch events alone (CDP touch input), at the controls' screen
// positions as the game reports them, the way the auto-player finds them: through the
// unboxing and the tutorial: balls bought, a merge, a brick dragged from the pad to its place
// and the swipe that turns the camera.
import { pressPoint } from './browser.mjs';

const UNBOXING = ['TapToPlayButton', 'TapToCutPanel', 'TapToShowKnifePanel', 'BuyBoxButton'];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function touch(session, type, points) {
  await session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

export async function tap(session, at) {
  await touch(session, 'touchStart', [at]);
  await sleep(50);
  await touch(session, 'touchEnd', []);
}

// A finger put down on `from`, moved to `to` over about `steps` frames, held, and lifted.
export async function drag(session, from, to, steps = 14) {
  await touch(session, 'touchStart', [from]);
  await sleep(80);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch(session, 'touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
    await sleep(20);
  }
  await sleep(150);
  await touch(session, 'touchEnd', []);
}

async function brickDrag(page, attempt) {
  const text = await page.evaluate((n) => Module.ccall('rollworks_brick_drag', 'string', ['number'], [n]), attempt);
  if (!text) return null;
  const [fx, fy, tx, ty] = text.split(' ').map(Number);
  return { from: { x: fx, y: fy }, to: { x: tx, y: ty } };
}

// Plays until a ball is bought, a merge made and a brick placed, or `timeout` ms pass; the
// counts of each.
export async function playByTouch(page, timeout) {
  const session = await page.createCDPSession();
  const done = { unboxing: 0, balls: 0, merges: 0, bricks: 0, swipes: 0, taps: 0 };
  const end = Date.now() + timeout;
  while (Date.now() < end && !(done.balls > 0 && done.merges > 0 && done.bricks > 0 && done.swipes > 0)) {
    let acted = false;
    for (const control of UNBOXING) {
      const at = await pressPoint(page, control);
      if (at) {
        await tap(session, at);
        ++done.unboxing;
        acted = true;
        break;
      }
    }
    if (acted) {
      await sleep(300);
      continue;
    }
    const place = await brickDrag(page, done.bricks);
    if (place && done.bricks < 3) {
      await drag(session, place.from, place.to);
      ++done.bricks;
      await sleep(600);
      continue;
    }
    // The tutorial ends with a swipe that turns the camera, once a brick is in its place.
    const area = await pressPoint(page, 'ScreenTapPanel');
    if (done.bricks > 0 && done.swipes === 0 && area) {
      await drag(session, area, { x: area.x + 0.3 * 412, y: area.y }, 20);
      ++done.swipes;
      await sleep(600);
      continue;
    }
    const merge = await pressPoint(page, 'MergeButton');
    if (merge) {
      await tap(session, merge);
      ++done.merges;
      await sleep(400);
      continue;
    }
    const brick = done.balls >= 3 ? await pressPoint(page, 'AddBrickButton') : null;
    if (brick) {
      await tap(session, brick);
      await sleep(400);
      continue;
    }
    const ball = await pressPoint(page, 'AddBallButton');
    if (ball) {
      await tap(session, ball);
      ++done.balls;
      await sleep(250);
      continue;
    }
    // Nothing to buy yet: taps on the play area speed the balls up, as a player's do.
    if (area) {
      await tap(session, area);
      ++done.taps;
    }
    await sleep(120);
  }
  // The tutorial's last step ends a moment after the swipe.
  await sleep(3000);
  return done;
}
