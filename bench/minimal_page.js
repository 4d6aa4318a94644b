// The least any animated page costs: a canvas with a static figure, a 10-px
// element moved and a text field changed every frame. Measured beside the
// program's page in the same run (bench/web_bench.js, the WebKit test).
'use strict';
module.exports = `<!doctype html><html><body style="margin:0;overflow:hidden">
<input id="f" style="position:absolute;left:8px;top:8px;font-size:22px" value="0">
<canvas id="c" style="position:absolute;left:0;top:48px"></canvas>
<div id="b" style="position:absolute;left:0;top:0;width:10px;height:10px;border-radius:50%;background:red"></div>
<script>
const c = document.getElementById('c'), r = devicePixelRatio;
c.width = innerWidth * r; c.height = (innerHeight - 48) * r;
c.style.width = innerWidth + 'px'; c.style.height = (innerHeight - 48) + 'px';
const g = c.getContext('2d'); g.scale(r, r);
const R = (innerHeight - 48) / 4, X = R + 20, Y = (innerHeight - 48) / 2;
g.fillStyle = '#c0c0c0'; g.strokeStyle = '#00f'; g.lineWidth = 3;
g.beginPath(); g.arc(X, Y, R, 0, 7); g.fill(); g.stroke();
g.strokeStyle = '#000'; g.lineWidth = 1; g.beginPath();
for (let x = X + R; x < innerWidth; x += 10) g.lineTo(x, Y - R * Math.cos((x - X - R) / R));
g.stroke();
let k = 0; const b = document.getElementById('b'), f = document.getElementById('f');
(function frame() {
  k = (k + 5) % 360; const t = k * Math.PI / 180;
  b.style.transform = 'translate(' + (X + R * Math.cos(t) - 5) + 'px,' + (48 + Y - R * Math.sin(t) - 5) + 'px)';
  f.value = '  ' + k;
  requestAnimationFrame(frame);
})();
</script></body></html>`;
