// What the page's modules share: its constants, its elements, and the few
// values several of them read (the core's last state, the drawing's size,
// the layer's painter), kept in one object so that each module sees them
// as they are now.

// WebKit (Safari, the iPad's browsers, WebKitGTK) copies pixels into a
// canvas kept for the graphics card slowly: 46 changed rectangles a tick
// took 15 ms there, against 0.5 ms in a canvas kept in memory, which
// Chromium in turn composes more slowly. The drawing's canvas is chosen
// by engine.
export const WEBKIT = /AppleWebKit/.test(navigator.userAgent) && !/Chrome|Chromium|Edg/.test(navigator.userAgent);
export const HEADER = 48;           // the header bar's height in CSS pixels: one row of controls
export const INFO_W = 431, INFO_H = 246;
export const LABEL_PX = 22;         // the header's font size: the labels' text height
export const LONGEST_LINK = 65536; // characters after the '#' kept in the address
export const TICK_MS = 1000 / 60;   // at most 60 ticks a second, one a frame
export const LONG_PRESS_MS = 550;
// The keys for the picture, by the core's numbers (program/mainlogic.h, Key).
export const KEYS = {' ': 0, 'ArrowRight': 1, 'ArrowLeft': 2, 'PageDown': 3, 'PageUp': 4, 'Home': 5,
                     'v': 6, 'V': 6, 'a': 7, 'A': 7, 'l': 8, 'L': 8, 'b': 9, 'B': 9, 'Escape': 10};

export const $ = function (id) { return document.getElementById(id); };
export const drawing = $('zeichnung'), layerCanvas = $('ebene'), ball = $('kugel'), info = $('info');
export const field = $('ephase'), menu = $('menu');

export const page = {
  state: null,               // the core's state as last shown (pb_state)
  size: {w: 0, h: 0, ratio: 1}, // the drawing's CSS size, device pixel ratio (and header height)
  layerPainter: null         // paints the layer over the drawing (layerpainter.js)
};
