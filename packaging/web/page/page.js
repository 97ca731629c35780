// SPDX-License-Identifier: GPL-3.0-or-later
// Binds the page to the program's core (core.js, the C++ rules built with emscripten): the
// controls' events go in, the texts the core answers come out. Nothing is computed here.
'use strict';
(() => {
  const $ = id => document.getElementById(id);
  const form = $('form');
  const boxes = Array.from(form.querySelectorAll('input.box'));
  const box = number => $('Text' + number);
  const options = Array.from(form.querySelectorAll('#questions input'));
  const said = $('said');
  const dialog = $('box');
  const dialogText = $('box-text');

  // ---- the window fitted to the viewport as a whole, keeping its shape: up to two and a half
  // times its size (a whiteboard's screen) and down to half (smaller, the page scrolls). Browser
  // zoom still enlarges it: a zoom changes the device pixel ratio and the viewport's CSS size by
  // the same factor, so the fit is taken in the pixels of the ratio the page was opened with, and
  // only a change of the window's own size refits it.
  const root = document.documentElement;
  const size = name => Number(getComputedStyle(root).getPropertyValue(name));
  const width = size('--form-width');
  const height = size('--form-height');
  const MinScale = 0.5;
  const MaxScale = 2.5;
  const openedRatio = window.devicePixelRatio || 1;
  function fit() {
    const zoom = (window.devicePixelRatio || 1) / openedRatio;
    const fitting = Math.min(window.innerWidth / width, window.innerHeight / height) * zoom;
    // in thousandths, down: a scale rounded up could want a scroll bar by a fraction of a pixel
    const scale = Math.max(MinScale, Math.min(MaxScale, Math.floor(fitting * 1000) / 1000));
    root.style.setProperty('--scale', String(scale));
  }
  window.addEventListener('resize', fit);
  fit();

  // ---- the core
  let core = null;
  const waiting = [];
  const withCore = work => (core ? work() : waiting.push(work));
  // A text into one of the core's input slots, and the core's last output out, code unit for code
  // unit (a string of any length, lone surrogates and NULs included).
  function put(slot, text) {
    const at = core._ap_slot(slot, text.length) >> 1;
    const heap = core.HEAPU16; // after the call: the memory may have grown
    for (let i = 0; i < text.length; ++i)
      heap[at + i] = text.charCodeAt(i);
  }
  function taken(length) {
    const at = core._ap_out() >> 1;
    const heap = core.HEAPU16;
    let text = '';
    for (let i = 0; i < length; i += 4096)
      text += String.fromCharCode.apply(null, heap.subarray(at + i, at + Math.min(length, i + 4096)));
    return text;
  }
  const Part = { LetText: 0, Message: 1, ErrorText: 2, Words: 3 };
  // The core's last reaction, whole.
  function reaction() {
    const flags = core._ap_flags();
    const lets = [];
    for (let i = 0, count = core._ap_let_count(); i < count; ++i)
      lets.push([core._ap_let_box(i), taken(core._ap_part(Part.LetText, i))]);
    return {
      message: taken(core._ap_part(Part.Message, 0)),
      error: flags & 4 ? taken(core._ap_part(Part.ErrorText, 0)) : '',
      words: taken(core._ap_part(Part.Words, 0)),
      wordsAfterAlert: (flags & 1) !== 0,
      choiceCleared: (flags & 2) !== 0,
      lets,
    };
  }

  // ---- what a reader hears
  // Words told once through the live region: emptied first, so the same words are told again.
  function tell(words) {
    said.textContent = '';
    window.setTimeout(() => { said.textContent = words; }, 30);
  }
  // Each box's name as the core makes it: the row's name and title, its own name, its operators.
  function nameBoxes() {
    for (const element of boxes) {
      const row = element.dataset.row ? $(element.dataset.row) : null;
      put(0, row ? row.dataset.name : '');
      put(1, row ? row.value : '');
      put(2, element.dataset.name);
      put(3, element.value);
      const name = taken(core._ap_box_name());
      if (element.getAttribute('aria-label') !== name)
        element.setAttribute('aria-label', name);
    }
  }

  // ---- the message box: modal, it takes the focus and gives it back to the control that opened it.
  // Enter, Esc and Space close it; a click beside it leaves it the keyboard.
  const ok = $('box-ok');
  dialog.addEventListener('mousedown', event => {
    if (event.target !== ok) {
      event.preventDefault();
      ok.focus();
    }
  });
  dialog.addEventListener('keydown', event => {
    if ((event.key === 'Enter' || event.key === ' ') && event.target !== ok) {
      event.preventDefault();
      dialog.close();
    }
  });
  function showMessage(text, opener) {
    return new Promise(resolve => {
      dialogText.textContent = text;
      dialog.addEventListener('close', () => {
        opener.focus();
        resolve();
      }, { once: true });
      dialog.showModal();
      ok.focus();
    });
  }

  // A reaction carried out as the window carries it out: the message box first, then the boxes'
  // texts, each shown from its start, then the words. A run-time error changes nothing but is
  // reported.
  async function perform(opener) {
    const done = reaction();
    if (done.error) {
      await showMessage(done.error, opener);
      return;
    }
    if (done.message)
      await showMessage(done.message, opener);
    for (const [number, text] of done.lets) {
      const element = box(number);
      element.value = text;
      element.setSelectionRange(0, 0);
      element.scrollLeft = 0;
    }
    nameBoxes();
    if (done.words)
      tell(done.words);
  }

  options.forEach((option, i) =>
    option.addEventListener('click', () => withCore(() => { core._ap_option(i + 1); perform(option); })));
  $('Command1').addEventListener('click', event =>
    withCore(() => { core._ap_clear(); perform(event.currentTarget); }));
  $('Command2').addEventListener('click', event => {
    const opener = event.currentTarget;
    withCore(() => {
      for (let slot = 0; slot < 4; ++slot)
        put(slot, box(slot + 1).value);
      core._ap_calculate();
      perform(opener);
    });
  });

  // A paste keeps the box's rules: one line, at most 32,767 code units, whole characters.
  for (const element of boxes) {
    element.addEventListener('paste', event => {
      if (!core || !event.clipboardData)
        return; // the browser's own paste, which keeps the box's length limit and one line
      event.preventDefault();
      put(0, element.value);
      put(1, event.clipboardData.getData('text/plain'));
      const length = core._ap_paste(element.selectionStart, element.selectionEnd);
      const cursor = core._ap_cursor();
      element.value = taken(length);
      element.setSelectionRange(cursor, cursor);
      element.dispatchEvent(new Event('input', { bubbles: true }));
    });
    element.addEventListener('input', () => withCore(nameBoxes));
  }

  window.createCore().then(module => {
    core = module;
    nameBoxes();
    root.dataset.ready = '';
    for (const work of waiting.splice(0))
      work();
  });
})();
