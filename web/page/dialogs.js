// The dialogs: the error box, "Einstellungen", "Zweite Schwingung" and the
// help; what is typed is handed to the core as it stands.
import {$, page} from './shared.js';
import {call, text, tr, trc, withTexts} from './core.js';
import {overlayOpening} from './overlays.js';

const settings = $('einstellungen'), second = $('zweite'), help = $('hilfe');

// The error box: the program's messages (one or several, each a line of
// `messages`), each as its own paragraph with its full stop, as the
// desktop's box writes them; a page's own sentence (`asItStands`) as it is.
export function showError(messages, asItStands) {
  const d = $('fehler'), box = $('fehler-text');
  box.textContent = '';
  (asItStands ? [messages] : messages.split('\n')).forEach(function (m) {
    const p = document.createElement('p');
    p.textContent = asItStands ? m : m + '.';
    box.appendChild(p);
  });
  if (!d.open) { overlayOpening(); d.showModal(); }
  d.querySelector('button').focus();
}

// The dialogs: the texts as they stand when "Übernehmen" is pressed (or
// Enter typed in a field) are handed to the core, which reads them by its
// rules; the page parses nothing.
function wireDialog(d, fill, typed, apply) {
  const form = d.querySelector('form');
  let taken = null;
  form.addEventListener('submit', function () { taken = typed(); });
  d.addEventListener('close', function () {
    if (d.returnValue === 'ok' && taken) { const t = taken; setTimeout(function () { apply(t); }, 0); }
    taken = null;
  });
  d.querySelector('.abbrechen').addEventListener('click', function () { d.close('abbrechen'); });
  d.open_ = function () {
    overlayOpening();
    fill(); d.returnValue = ''; d.showModal();
    const first = form.querySelector('input');
    first.focus(); first.select(); // typing replaces the value
  };
}

// A spin field as the desktop's: typed characters other than digits,
// "+", "-" and the decimal sign are refused (pasted text is kept); Up and
// Down add and subtract 1 within the range; leaving it puts a whole
// number outside the range at the nearer bound.
function spinField(input, min, max) {
  input.setAttribute('role', 'spinbutton');
  input.setAttribute('aria-valuemin', min);
  input.setAttribute('aria-valuemax', max);
  const left = function () {
    const t = withTexts([input.value], function (v) { return UTF8ToString(_pb_spin_left(v, min, max)); });
    if (t !== input.value) input.value = t;
    input.setAttribute('aria-valuenow', t);
  };
  input.addEventListener('beforeinput', function (e) {
    if (e.inputType !== 'insertText' || !e.data) return;
    for (const c of e.data) {
      if (!_pb_spin_takes(c.codePointAt(0))) { e.preventDefault(); return; }
    }
  });
  input.addEventListener('keydown', function (e) {
    // A typed character (on keyboards that name it here; touch keyboards
    // leave it to the input above).
    if (e.key.length <= 2 && !e.ctrlKey && !e.metaKey && !e.altKey && e.key.codePointAt(0) > 31 &&
        !_pb_spin_takes(e.key.codePointAt(0))) { e.preventDefault(); return; }
    if (e.key !== 'ArrowUp' && e.key !== 'ArrowDown') return;
    e.preventDefault();
    const steps = e.key === 'ArrowUp' ? 1 : -1;
    input.value = String(withTexts([input.value], function (v) { return _pb_spin_stepped(v, min, max, steps); }));
    input.select();
    left();
  });
  input.addEventListener('blur', left); // not on 'change', which Enter fires before it applies
  return {set: function (v) { input.value = String(v); left(); }}; // shown within the range, as left
}

// "Einstellungen" and "Zweite Schwingung", wired once.
export function wireDialogs() {
  const winkelField = spinField($('winkel'), 1, 90);
  wireDialog(settings, function () {
    $('strich').value = String(page.state.strich);
    $('schritt').value = String(page.state.schritt);
    winkelField.set(page.state.winkel);
    settings.querySelector('input[name=frequenz][value="' + page.state.frequenzIndex + '"]').checked = true;
  }, function () {
    const f = settings.querySelector('input[name=frequenz]:checked');
    return {frequency: f ? Number(f.value) : 1,
            texts: [$('strich').value, $('schritt').value, $('winkel').value].join('\n')};
  }, function (t) { call('settings', t.frequency, 0, 0, t.texts); });

  const dphiField = spinField($('dphi'), -180, 180);
  const ratios = $('verhaeltnis');
  wireDialog(second, function () {
    if (!ratios.options.length) // the ratios offered, from the core
      JSON.parse(text(_pb_frequency_ratios)).forEach(function (r) {
        const o = document.createElement('option');
        o.value = o.textContent = r;
        ratios.appendChild(o);
      });
    dphiField.set(page.state.dphi);
    $('amp').value = page.state.amp;
    ratios.value = page.state.verhaeltnis;
  }, function () {
    return [$('dphi').value, $('amp').value, ratios.value].join('\n');
  }, function (t) { call('second', 0, 0, 0, t); });
}
export function openSettings() { settings.open_(); }
// Opened by its button, or by the core (the menu item turning the second
// oscillation on).
export function openSecondDialog() { if (!second.open) second.open_(); }

export function showHelp() {
  if (!help.dataset.filled) {
    const h = JSON.parse(text(_pb_help));
    $('hilfe-titel').textContent = h.title;
    $('hilfe-text').textContent = h.about;
    const rows = h.rows.concat([[trc('key', 'Tippen auf die obere Leiste'), tr('Phasenlage eintippen')],
                              [trc('key', 'lange auf das Bild drücken'), tr('Menü')]]);
    const table = $('hilfe-tasten');
    rows.forEach(function (r) {
      const tr = table.insertRow();
      tr.insertCell().textContent = r[0];
      tr.insertCell().textContent = r[1];
    });
    help.dataset.filled = '1';
  }
  overlayOpening();
  help.showModal();
}
