// The live values in the header, or in a bar at the foot where the header
// leaves them too little room.
import {$, LABEL_PX, page} from './shared.js';
import {relayoutSoon} from './view.js';

// The live values, each value unbroken (a line breaks only between two
// values, the core's three spaces between them kept as a gap), in the
// header's font where they fit, else smaller: at 14 px on three lines
// before anything smaller. Where the header leaves them less than that (a
// tablet or a phone) they go to a bar of their own at the foot, and the
// drawing ends above it. Laid out on the core's widest read-out, each
// value in a box as wide as its widest: the font and the breaks hold while
// the values change.
export function showLiveValues(live, text) {
  const values = text.split('   ');
  if (live.children.length !== values.length) {
    live.textContent = '';
    values.forEach(function (v, i) {
      if (i) live.appendChild(document.createTextNode(' '));
      const span = document.createElement('span');
      span.className = 'wert';
      live.appendChild(span);
    });
  }
  for (let i = 0; i < values.length; i++) live.children[i].textContent = values[i];
  if (live.dataset.layout !== page.state.liveValuesLayout) relayoutSoon();
}
const MIN_LIVE_PX = 14;
// Places the live values for the header as it stands; the height the bar
// at the foot takes from the drawing.
export function placeLiveValues() {
  const live = $('messwerte');
  live.classList.remove('unten');
  if (!page.state || !page.state.messwerte) { live.dataset.layout = ''; return 0; }
  const widest = page.state.liveValuesLayout.split('   ');
  if (live.children.length !== widest.length) showLiveValues(live, page.state.liveValues);
  live.dataset.layout = page.state.liveValuesLayout;
  live.style.fontSize = LABEL_PX + 'px';
  for (let i = 0; i < widest.length; i++) {
    const span = live.children[i], shown = span.textContent;
    span.style.minWidth = '';
    span.textContent = widest[i];
    span.style.minWidth = (span.getBoundingClientRect().width / LABEL_PX) + 'em';
    span.textContent = shown;
  }
  if (fitLiveValues(live) >= MIN_LIVE_PX) return 0;
  live.classList.add('unten');
  fitLiveValues(live);
  return Math.ceil(live.getBoundingClientRect().height);
}
function fitLiveValues(live) {
  let px;
  for (px = LABEL_PX; px > 9; px--) {
    live.style.fontSize = px + 'px';
    if (live.scrollHeight <= live.clientHeight + 1 && live.scrollWidth <= live.clientWidth + 1) break;
  }
  return px;
}
