// The animation: one tick of the core a frame at most, 60 a second by the clock.
import {TICK_MS, page} from './shared.js';
import {call} from './core.js';

let frameWanted = false;

export function wantFrame() {
  if (frameWanted) return;
  frameWanted = true;
  requestAnimationFrame(frame);
}
// Whether a frame at time `now` (ms) takes a tick. The ticks are due by
// the clock, every `period` ms from the first frame, at most one a frame: a
// frame that comes a little early or late takes its tick (counting from
// the last tick would drop it, and the ball would stop for a frame); after
// a pause the count starts afresh, with no burst of ticks.
export function TickClock(period) {
  let start = -1e12, done = 0;
  return function (now) {
    let due = Math.round((now - start) / period);
    if (due > done + 2 || due < done) {
      start = now;
      done = -1;
      due = 0;
    }
    if (due <= done) return false;
    done = due;
    return true;
  };
}
const tickClock = TickClock(TICK_MS);

function frame(now) {
  frameWanted = false;
  if (!page.state || !page.state.timer1) return;
  if (tickClock(now)) {
    window.pendelbild.ticks++;
    if (window.pendelbild.floor) { wantFrame(); return; } // measuring: the loop alone
    const started = performance.now();
    call('timer1');
    window.pendelbild.tickMs += performance.now() - started;
    if (window.pendelbild.onTick) window.pendelbild.onTick(page.state);
  } else {
    wantFrame();
  }
}
