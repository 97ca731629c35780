// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page driven as a pupil drives it: Debian's chromium, headless, on the site served
// from a sub-folder of 127.0.0.1 with "Content-Security-Policy: default-src 'self'", real mouse and
// key input. Checks every control's rectangle against the desktop window's, the five questions,
// every wrong-value case, the overflow cases, AZZERA and the kept option, pastes past the cut and
// over two lines, the message box closed by Enter, Esc and Space with the focus given back, the
// keyboard (Tab order, arrows in the questions, Space and Enter on the buttons), the accessibility
// tree and the live region, the scroll after a resize, a saved copy opened as a file; compares the
// workings of 200,000 inputs with the desktop build's; measures what a first visit transfers and
// when its first frame comes through a throttled 20 Mbit/s.
//   node browser-test.mjs SITE ROOT WORK
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [site, root, work] = process.argv.slice(2);
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'PASS' : 'FAIL'}  ${what}`);
  if (!ok)
    failures.push(what);
}
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const median = list => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
// The seconds each part of the test took, printed at the end.
const began = Date.now();
let lap = began;
const laps = [];
function part(name) {
  const now = Date.now();
  laps.push(`${name} ${((now - lap) / 1000).toFixed(1)} s`);
  lap = now;
}

// ---- the site, under a sub-folder, as a plain static server serves it, with the policy
const folder = '/scuola/area-perimetro/';
const policy = "default-src 'self'";
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
                '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8' };
const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  if (!url.pathname.startsWith(folder)) {
    response.writeHead(404).end();
    return;
  }
  const name = decodeURIComponent(url.pathname.slice(folder.length)) || 'index.html';
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                    'Content-Security-Policy': policy, 'Cache-Control': 'no-store' };
  let body = file;
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
    body = file + '.gz';
    headers['Content-Encoding'] = 'gzip';
  }
  response.writeHead(200, headers);
  fs.createReadStream(body).pipe(response);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}${folder}`;

// ---- the browser
const chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'area-perimetro-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--force-renderer-accessibility',
              `--user-data-dir=${profile}`];
if (process.getuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, ignoreDefaultArgs: true,
                                         defaultViewport: { width: 1024, height: 768 } });
await browser.defaultBrowserContext().overridePermissions(new URL(address).origin,
                                                          ['clipboard-read', 'clipboard-write',
                                                           'clipboard-sanitized-write']);

// Where the desktop window puts each control, from its own build.
const desktop = JSON.parse(execFileSync(path.join(root, 'build/release/app/area-perimetro-snapshot'),
                                        [path.join(work, 'native-window.png'), '--controls'],
                                        { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } }));
const idOf = name => name.replace('(', '_').replace(')', '');

const page = await browser.newPage();
const messages = [];
page.on('console', message => messages.push(message.text()));
page.on('pageerror', error => messages.push(String(error)));
await page.evaluateOnNewDocument(() => {
  window.violations = [];
  document.addEventListener('securitypolicyviolation',
                            event => window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
});
async function open(target = page) {
  await target.goto(address, { waitUntil: 'load' });
  await target.waitForFunction(() => 'ready' in document.documentElement.dataset, { timeout: 20000 });
}
await open();
const title = await page.title();
const lang = await page.evaluate(() => document.documentElement.lang);
check(title === 'Area e Perimetro nei Vescardini' && lang === 'it', `page title "${title}", lang "${lang}"`);
await page.screenshot({ path: path.join(work, 'page-1024x768.png') });

// The viewport set, and the page's resize handling done: a resize is handled before the next frame.
async function viewport(width, height, deviceScaleFactor = 1) {
  await page.setViewport({ width, height, deviceScaleFactor });
  await page.waitForFunction((w, h, ratio) => innerWidth === w && innerHeight === h && devicePixelRatio === ratio,
                             {}, width, height, deviceScaleFactor);
  await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}
const scale = () => page.evaluate(() => Number(getComputedStyle(document.documentElement).getPropertyValue('--scale')));
// the window's size, as the layout gives it to the page
const [formWidth, formHeight] = await page.evaluate(() => ['--form-width', '--form-height'].map(
  name => Number(getComputedStyle(document.documentElement).getPropertyValue(name))));

// ---- every control where the desktop window puts it, at 100 %: in a viewport of the window's size
await viewport(formWidth, formHeight);
check(await scale() === 1, `in a viewport of the window's size (${formWidth}x${formHeight}) the scale is ${await scale()}`);
async function rectangles(target = page) {
  return target.evaluate(names => {
    const form = document.getElementById('form').getBoundingClientRect();
    const out = {};
    for (const name of names) {
      const element = document.getElementById(name);
      if (!element)
        continue;
      const r = element.getBoundingClientRect();
      out[name] = [r.left - form.left, r.top - form.top, r.width, r.height];
    }
    return out;
  }, [...Object.keys(desktop).map(idOf), 'figure']);
}
{
  const shown = await rectangles();
  const placed = Object.keys(desktop).filter(name => !/^(Line|Shape)/.test(name));
  const wrong = placed.filter(name => {
    const got = shown[idOf(name)];
    return !got || got.some((value, i) => Math.abs(value - desktop[name][i]) > 0.01);
  });
  check(placed.length === 40 && wrong.length === 0,
        `${placed.length} controls' rectangles against the desktop window's` +
        (wrong.length ? `: ${wrong.map(name => `${name} ${JSON.stringify(shown[idOf(name)])} not ` +
                                                `${JSON.stringify(desktop[name])}`).join('; ')}` : ''));
  // the figure holds the shape and both lines
  const figure = shown.figure;
  const parts = ['Shape1', 'Line1', 'Line2'].map(name => desktop[name]);
  const inside = parts.every(([x, y, w, h]) => x >= figure[0] && y >= figure[1] && x + w <= figure[0] + figure[2] + 1 &&
                                               y + h <= figure[1] + figure[3] + 1);
  check(inside, `the figure ${JSON.stringify(figure)} holds the shape and the lines`);
}
await viewport(1024, 768);

part('loading and rectangles');
// ---- input, as a person gives it
async function centre(id) {
  return page.evaluate(name => {
    const r = document.getElementById(name).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, id);
}
async function click(id) {
  const { x, y } = await centre(id);
  await page.mouse.click(x, y);
  await sleep(30);
}
async function chord(...keys) {
  for (const key of keys)
    await page.keyboard.down(key);
  for (const key of [...keys].reverse())
    await page.keyboard.up(key);
  await sleep(30);
}
async function typeInto(id, text) {
  await click(id);
  await chord('Control', 'a');
  if (text)
    await page.keyboard.type(text);
  else
    await chord('Delete');
}
const value = id => page.$eval(`#${id}`, element => element.value);
const values = () => page.evaluate(() => Array.from({ length: 22 },
                                                    (_, i) => document.getElementById('Text' + (i + 1)).value));
const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
const boxOpen = () => page.$eval('#box', dialog => dialog.open);
const boxText = () => page.$eval('#box-text', element => element.textContent);
// What the live region says once it has settled.
async function told() {
  await sleep(120);
  return page.$eval('#said', element => element.textContent);
}

const questions = [
  // option, first value, second value, the two results, the words
  ['Option1', '3', '4', '12', '14', 'AREA = 12, PERIMETRO = 14'],
  ['Option2', '12', '3', '4', '14', 'ALTEZZA = 4, PERIMETRO = 14'],
  ['Option3', '12', '4', '3', '14', 'BASE = 3, PERIMETRO = 14'],
  ['Option4', '14', '3', '4', '12', 'ALTEZZA = 4, AREA = 12'],
  ['Option5', '14', '4', '3', '12', 'BASE = 3, AREA = 12'],
];
for (const [option, first, second, firstResult, secondResult, words] of questions) {
  await click(option);
  await typeInto('Text2', first);
  await typeInto('Text4', second);
  await click('Command2');
  const results = [await value('Text13'), await value('Text22')];
  const heard = await told();
  check(results[0] === firstResult && results[1] === secondResult && heard === words,
        `${option}, ${first} and ${second}: ${results.join(' and ')}; the live region says "${heard}"`);
}
{
  // the whole working, box by box, as the desktop's core gives it (the number check's format)
  const shown = await values();
  check(shown.slice(4).join('|') === 'BASE = |P/2-h  = |14|/|2|-|4|=|3|AREA = |b * h  = |3|*|4|||=|12',
        `the working of the last question: ${shown.slice(4).join('|')}`);
}

part('the five questions');
// ---- the message box: shown modal with the focus in it, closed by Enter, Esc or Space, the focus
// given back to CALCOLA
const closers = ['Enter', 'Escape', 'Space'];
let closing = 0;
async function expectBox(what, expectedText) {
  const before = await values();
  await click('Command2');
  await sleep(80);
  const open = await boxOpen();
  const text = await boxText();
  const inBox = await focused();
  const whileOpen = await values();
  // a click on the window behind it does nothing: the box keeps the keyboard
  await click('Command1');
  const stillOpen = await boxOpen();
  const key = closers[closing++ % closers.length];
  await chord(key);
  await sleep(80);
  const closed = !(await boxOpen());
  const back = await focused();
  check(open && text === expectedText && inBox === 'box-ok' && stillOpen && closed && back === 'Command2',
        `${what}: box "${text.replace(/\n/g, '\\n')}" (focus ${inBox}; still open after a click behind: ` +
        `${stillOpen}), closed by ${key}: ${closed}, focus back on ${back}`);
  return { before, whileOpen, after: await values() };
}

await click('Option1');
const wrongValues = [['3x', '4'], ['0', '4'], ['3', '-1'], ['', '4'], ['3', ' '], ['1e400', '1'], ['3', '4,5,6'],
                     ['3 4', '2'], ['- 3', '4'], ['0x10', '2'], ['3', 'e5']];
for (const [first, second] of wrongValues) {
  await typeInto('Text2', first);
  await typeInto('Text4', second);
  await expectBox(`"${first}" and "${second}"`, 'Impossibile: valori errati.');
  const shown = await value('Text22');
  const heard = await told();
  check(shown === 'Impossibile: valori errati.' && heard === 'Impossibile: valori errati.',
        `"${first}" and "${second}": Text22 says "${shown}", the live region "${heard}"`);
}
await typeInto('Text2', '3');
check(await value('Text2') === '3', 'after the box the window takes typing again');

// overflow, and the results past the largest double (a text that would not read back)
for (const [option, first, second] of [['Option1', '1e200', '1e200'], ['Option2', '1.7976931348623157e308', '1'],
                                       ['Option3', '1.7976931348623157e308', '1'],
                                       ['Option1', '1.7976931348623157e308', '1']]) {
  await click(option);
  await typeInto('Text2', first);
  await typeInto('Text4', second);
  const { before, whileOpen, after } = await expectBox(`${option}, ${first} and ${second}`,
                                                       "Errore di run-time '6':\n\nOverflow");
  check(JSON.stringify(before) === JSON.stringify(whileOpen) && JSON.stringify(before) === JSON.stringify(after) &&
        !after.some(text => /nan|inf/i.test(text)),
        `${option}, ${first} and ${second}: the window as it was, no "nan" or "inf"`);
}

part('wrong values and overflow');
// ---- AZZERA: every box empty, the option kept; choosing it again gives its captions back
await click('Option2');
await typeInto('Text2', '12');
await typeInto('Text4', '3');
await click('Command2');
await click('Command1');
{
  const shown = await values();
  const kept = await page.$eval('#Option2', option => option.checked);
  const heard = await told();
  check(shown.every(text => text === '') && kept && heard === 'Caselle svuotate',
        `AZZERA empties all 22 boxes (${shown.filter(text => text).length} left), Option2 kept: ${kept}, ` +
        `the live region says "${heard}"`);
  await typeInto('Text2', '12');
  await typeInto('Text4', '3');
  await click('Command2');
  const nothing = await values();
  const noQuestion = await told();
  check(nothing.slice(4).every(text => text === '') && noQuestion === 'Scegli prima una domanda',
        `CALCOLA with no question: nothing shown, the live region says "${noQuestion}"`);
  await click('Option2');
  await click('Command2');
  check(await value('Text1') === 'Area (A) =' && await value('Text13') === '4',
        `the kept option chosen again: "${await value('Text1')}", ALTEZZA ${await value('Text13')}`);
}

// ---- pastes: one line, and past the cut of 32,767
async function pasteInto(id, text) {
  await page.evaluate(t => navigator.clipboard.writeText(t), text);
  await typeInto(id, '');
  await chord('Control', 'v');
  await sleep(50);
}
await pasteInto('Text2', '12\n34');
check(await value('Text2') === '12', `"12", a line break, "34" pasted: "${await value('Text2')}"`);
await pasteInto('Text2', '7'.repeat(40000));
{
  const length = (await value('Text2')).length;
  await page.keyboard.type('8');
  const after = (await value('Text2')).length;
  check(length === 32767 && after === 32767, `40,000 characters pasted: ${length} kept, ${after} after typing one more`);
}
await typeInto('Text2', '3');

part('AZZERA and pastes');
// ---- the keyboard: the Tab order, arrows in the questions, Space and Enter on the buttons
{
  const tabOrder = ['Command1', 'Text2', 'Text4', 'Command2', 'Text6', 'Text7', 'Text8', 'Text9', 'Text10', 'Text11',
                    'Text12', 'Text13', 'Text15', 'Text16', 'Text17', 'Text18', 'Text19', 'Text20', 'Text21',
                    'Text22', 'Text5', 'Text14', 'Text1', 'Text3', 'Option2'];
  await open();
  const seen = [await focused()];
  await click('Option2');
  await page.focus('#Command1');
  for (let i = 1; i < tabOrder.length; ++i) {
    await chord('Tab');
    seen.push(await focused());
  }
  // after the last control the browser's own controls come, as on any page
  check(JSON.stringify(seen) === JSON.stringify(tabOrder), `Tab order from the first control: ${seen.join(' ')}`);
  await page.focus('#Option2');
  await chord('ArrowDown');
  const down = [await focused(), await value('Text1')];
  await chord('ArrowUp');
  await chord('ArrowUp');
  await chord('ArrowUp');
  const wrapped = [await focused(), await value('Text1')];
  check(down[0] === 'Option3' && down[1] === 'Area (A) =' && wrapped[0] === 'Option5' &&
        wrapped[1] === 'Perimetro (p) =',
        `arrows choose in the questions: Down ${down.join(', ')}; Up three times ${wrapped.join(', ')}`);
  await chord('ArrowDown');
  await chord('ArrowDown'); // Option2
  await typeInto('Text2', '12');
  await typeInto('Text4', '3');
  await page.focus('#Command2');
  await chord('Space');
  const bySpace = await value('Text13');
  await page.focus('#Command1');
  await chord('Enter');
  const byEnter = (await values()).every(text => text === '');
  check(bySpace === '4' && byEnter, `Space on CALCOLA calculates (${bySpace}); Enter on AZZERA empties the boxes`);
}

part('keyboard');
// ---- the accessibility tree
{
  await open();
  await click('Option1');
  await typeInto('Text2', '3');
  await typeInto('Text4', '4');
  await click('Command2');
  await told();
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const named = (role, name) => nodes.find(node => !node.ignored && node.role?.value === role &&
                                                   node.name?.value === name);
  const property = (node, key) => node?.properties?.find(p => p.name === key)?.value?.value;
  const expected = [
    ['textbox', 'Prima grandezza nota'], ['textbox', 'Prima grandezza nota, Base (b), valore'],
    ['textbox', 'Seconda grandezza nota, Altezza (h), valore'], ['textbox', 'Riga 1'],
    ['textbox', 'Riga 1, AREA, formula'], ['textbox', 'Riga 1, AREA, primo valore'],
    ['textbox', 'Riga 1, AREA, operazione, per'], ['textbox', 'Riga 1, AREA, uguale'],
    ['textbox', 'Riga 1, AREA, risultato'], ['textbox', 'Riga 2, PERIMETRO, risultato'],
    ['textbox', 'Riga 2, PERIMETRO, operazione, per parentesi aperta'], ['textbox', 'Riga 2, PERIMETRO, uguale, parentesi chiusa uguale'],
    ['radiogroup', 'Grandezze note'], ['radio', 'Conosci Base (b) e Altezza (h) ?'],
    ['radio', 'Conosci Perimetro (p) e Altezza (h) ?'], ['button', 'AZZERA'], ['button', 'CALCOLA'],
    ['image', 'Figura'], ['StaticText', 'Inserisci i dati'],
  ];
  const missing = expected.filter(([role, name]) => !named(role, name));
  check(missing.length === 0, `the tree names every control as the desktop does` +
                              (missing.length ? `; missing: ${missing.map(pair => pair.join(' ')).join('; ')}` : ''));
  const first = named('radio', 'Conosci Base (b) e Altezza (h) ?');
  const second = named('radio', 'Conosci Area (A) e Base (b) ?');
  check(property(first, 'checked') === 'true' && property(second, 'checked') === 'false',
        `the options' states: the first checked (${property(first, 'checked')}), the second not ` +
        `(${property(second, 'checked')})`);
  const group = named('radiogroup', 'Grandezze note');
  check(group?.description?.value === "Scegli l'opzione Deselezionando e Selezionando",
        `the questions' group is described by its instruction: "${group?.description?.value}"`);
  const calcola = named('button', 'CALCOLA');
  check(calcola?.description?.value === 'Calcola le due grandezze mancanti',
        `CALCOLA's description: "${calcola?.description?.value}"`);
  const live = nodes.find(node => property(node, 'live') === 'polite' && !node.ignored);
  const liveText = live ? await page.$eval('#said', element => element.textContent) : '';
  check(live && liveText === 'AREA = 12, PERIMETRO = 14', `the live region after CALCOLA: "${liveText}"`);
  const figure = named('image', 'Figura');
  check(/rettangolo/.test(figure?.description?.value || ''), `the figure described: "${figure?.description?.value}"`);
  // the message box is an alert dialog
  await typeInto('Text2', '0');
  await click('Command2');
  await sleep(80);
  const withBox = (await cdp.send('Accessibility.getFullAXTree')).nodes;
  const alert = withBox.find(node => !node.ignored && node.role?.value === 'alertdialog');
  check(alert?.name?.value === 'Area e Perimetro nei Vescardini' &&
        alert?.description?.value === 'Impossibile: valori errati.',
        `the message box is an alert dialog: "${alert?.name?.value}", "${alert?.description?.value}"`);
  await chord('Enter');
  await cdp.detach();
}

part('accessibility tree');
// ---- the page at other sizes: scaled as a whole to fit (up to a whiteboard's screen, down to a
// tablet turned), following browser zoom, scrolling where it cannot fit; every control reached
async function layoutAt(width, height, ratio = 1) {
  await viewport(width, height, ratio);
  const shown = await page.evaluate(() => {
    const out = { cut: [], unreachable: [], scale: Number(getComputedStyle(document.documentElement).getPropertyValue('--scale')) };
    const controls = document.querySelectorAll('#form .c, #form input');
    const outside = r => r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5;
    window.scrollTo(0, 0);
    for (const element of controls)
      if (outside(element.getBoundingClientRect()))
        out.cut.push(element.id);
    for (const element of controls) {
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      if (outside(element.getBoundingClientRect()))
        out.unreachable.push(element.id);
    }
    window.scrollTo(0, 0);
    const root = document.documentElement;
    out.scrolls = root.scrollWidth > innerWidth || root.scrollHeight > innerHeight;
    const form = document.getElementById('form').getBoundingClientRect();
    out.form = [form.width, form.height];
    // the window fills the viewport's width or its height: it could not be larger and still fit
    out.fills = Math.abs(form.width - innerWidth) <= 2 || Math.abs(form.height - innerHeight) <= 2;
    return out;
  });
  shown.rectangles = await rectangles();
  await page.screenshot({ path: path.join(work, `page-${width}x${height}${ratio === 1 ? '' : `-at-${ratio}`}.png`) });
  const size = `${Math.round(shown.form[0])}x${Math.round(shown.form[1])}`;
  shown.said = `at ${width}x${height}${ratio === 1 ? '' : ` (device pixel ratio ${ratio})`} scale ${shown.scale}, ` +
               `the window ${size}, scrolls: ${shown.scrolls}` +
               (shown.cut.length ? `, cut: ${shown.cut.join(' ')}` : '') +
               (shown.unreachable.length ? `, not reached: ${shown.unreachable.join(' ')}` : '');
  return shown;
}
// every control's rectangle, in the page's own units, where the desktop window puts it
function inPageUnits(shown) {
  return Object.keys(desktop).filter(name => !/^(Line|Shape)/.test(name)).filter(name => {
    const got = shown.rectangles[idOf(name)];
    return !got || got.some((value, i) => Math.abs(value / shown.scale - desktop[name][i]) > 1);
  });
}
{
  const opened = await scale();
  // a Chromebook and a whiteboard's screen: larger than the window, nothing cut, no scroll bar
  for (const [width, height, what] of [[1366, 768, 'a Chromebook'], [1920, 1080, "a whiteboard's screen"]]) {
    const shown = await layoutAt(width, height);
    const misplaced = inPageUnits(shown);
    check(shown.scale > 1 && shown.fills && !shown.scrolls && shown.cut.length === 0 && misplaced.length === 0,
          `${what}: ${shown.said}; fills the screen's width or height: ${shown.fills}` +
          (misplaced.length ? `; not where the window puts them: ${misplaced.join(' ')}` : ''));
  }
  const huge = await layoutAt(3840, 2160);
  check(huge.scale === 2.5 && !huge.scrolls && huge.cut.length === 0, `a 4K screen: ${huge.said} (at most 2.5)`);
  // a browser zoom of 150 % (as the browser gives it: the device pixel ratio up, the viewport down)
  const chromebook = (await layoutAt(1366, 768)).scale;
  const zoomed = await layoutAt(911, 512, 1.5);
  check(Math.abs(zoomed.scale - chromebook) <= 0.002 && zoomed.scrolls && zoomed.unreachable.length === 0,
        `browser zoom 150 % on a Chromebook: the window 1.5 times as large (scale ${zoomed.scale} as at 100 % ` +
        `${chromebook}), scrolled, every control reached: ${zoomed.said}`);
  // a tablet turned, after loading; and turned back
  const landscape = await layoutAt(1024, 768);
  const portrait = await layoutAt(768, 1024);
  check(landscape.scale === opened && landscape.fills && !landscape.scrolls && portrait.fills && !portrait.scrolls &&
        portrait.scale < landscape.scale && portrait.cut.length === 0,
        `a tablet turned: ${landscape.said}; ${portrait.said}`);
  // smaller than the window: scaled down to fit, and below half its size scrolled
  const tablet = await layoutAt(600, 500);
  check(tablet.scale < 1 && tablet.scrolls === (tablet.form[0] > 600 || tablet.form[1] > 500) &&
        tablet.unreachable.length === 0, `a small tablet: ${tablet.said}; every control reached`);
  const phone = await layoutAt(360, 640);
  check(phone.scale === 0.5 && phone.scrolls && phone.unreachable.length === 0,
        `a phone: ${phone.said}; every control reached by scrolling`);
  const back = await layoutAt(1024, 768);
  check(back.scale === opened && !back.scrolls && back.cut.length === 0, `back to the first size: ${back.said}`);
}

part('resizes');
// ---- a saved copy, opened as a file
{
  const saved = await browser.newPage();
  await saved.goto('file://' + path.resolve(site, 'index.html'), { waitUntil: 'load' });
  await saved.waitForFunction(() => 'ready' in document.documentElement.dataset, { timeout: 20000 });
  await saved.click('#Option1');
  await saved.type('#Text2', '3');
  await saved.type('#Text4', '4');
  await saved.click('#Command2');
  check(await saved.$eval('#Text13', element => element.value) === '12', 'a saved copy opened as a file calculates');
  await saved.close();
}

part('saved copy');
// ---- the workings of 200,000 inputs: the page's core against the desktop build's
{
  const count = 200000;
  const native = spawnSync(path.join(root, 'build/release/packaging/web/area-perimetro-number-check'), [String(count)],
                           { encoding: 'utf8', maxBuffer: 1 << 30 }).stdout.split('\n').filter(line => line);
  // in as many pages as there are cores (at most 8), each with the page's own core.js
  const workers = [];
  for (let i = 0; i < Math.max(1, Math.min(8, os.cpus().length)); ++i) {
    const worker = await browser.newPage();
    await open(worker);
    await worker.evaluate(async () => { window.checkCore = await window.createCore(); });
    workers.push(worker);
  }
  let differences = 0;
  let firstDifference = '';
  const chunk = 5000;
  const chunks = [];
  for (let start = 0; start < native.length; start += chunk)
    chunks.push(native.slice(start, start + chunk));
  const results = new Array(chunks.length);
  let next = 0;
  await Promise.all(workers.map(async worker => {
    while (next < chunks.length) {
      const index = next++;
      results[index] = await worker.evaluate(lines => {
        const core = window.checkCore;
        const put = (slot, text) => {
          const at = core._ap_slot(slot, text.length) >> 1;
          for (let i = 0; i < text.length; ++i)
            core.HEAPU16[at + i] = text.charCodeAt(i);
        };
        const taken = length => String.fromCharCode(...core.HEAPU16.subarray(core._ap_out() >> 1,
                                                                             (core._ap_out() >> 1) + length));
        const view = new DataView(new ArrayBuffer(8));
        const bitsOf = x => { view.setFloat64(0, x); return view.getBigUint64(0).toString(16).padStart(16, '0'); };
        const fromBits = hex => { view.setBigUint64(0, BigInt('0x' + hex)); return view.getFloat64(0); };
        const read = text => { put(0, text); return bitsOf(core._ap_text_to_number()); };
        let differences = 0;
        let first = '';
        for (const line of lines) {
          const [bits, , , typed, , text1, text2, text3, text4] = line.split('\t');
          const shown = taken(core._ap_number_to_text(fromBits(bits)));
          [text1, text2, text3, text4].forEach((text, slot) => put(slot, text));
          core._ap_calculate();
          const flags = core._ap_flags();
          let reaction = `M:${taken(core._ap_part(1, 0))} E:${taken(core._ap_part(2, 0)).replace(/\n/g, '/')}` +
                         ` W:${taken(core._ap_part(3, 0))} F:${flags & 1 ? 1 : 0}${flags & 2 ? 1 : 0} L:`;
          for (let i = 0; i < core._ap_let_count(); ++i)
            reaction += `${core._ap_let_box(i)}=${taken(core._ap_part(0, i))};`;
          const mine = [bits, shown, read(shown), typed, read(typed), text1, text2, text3, text4, reaction].join('\t');
          if (mine !== line) {
            if (!differences)
              first = `\n  desktop: ${line}\n  browser: ${mine}`;
            ++differences;
          }
        }
        return { differences, first };
      }, chunks[index]);
    }
  }));
  for (const result of results) {
    if (!differences)
      firstDifference = result.first;
    differences += result.differences;
  }
  for (const worker of workers)
    await worker.close();
  check(native.length === count && differences === 0,
        `the workings of ${native.length} inputs, the page's core against the desktop's: ${differences} differences` +
        firstDifference);
}

part('200,000 workings');
// ---- no policy violation, no error
{
  const violations = await page.evaluate(() => window.violations);
  const errors = messages.filter(text => /error|refused|violat|exception/i.test(text));
  check(violations.length === 0 && errors.length === 0,
        `under "${policy}": ${violations.length} violations, ${errors.length} errors` +
        (errors.length ? ': ' + errors.slice(0, 5).join(' | ') : '') +
        (violations.length ? ': ' + violations.slice(0, 5).join(' | ') : ''));
}

// ---- a first visit through a school's 20 Mbit/s: what it transfers, when its first frame comes
{
  const visits = [];
  for (let run = 0; run < 5; ++run) {
    const fresh = await browser.newPage();
    const cdp = await fresh.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
                                                         downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 });
    let bytes = 0;
    cdp.on('Network.loadingFinished', event => { bytes += event.encodedDataLength; });
    const start = Date.now();
    await open(fresh);
    const ready = Date.now() - start;
    const paint = await fresh.evaluate(() => {
      const entry = performance.getEntriesByName('first-contentful-paint')[0];
      return entry ? entry.startTime : NaN;
    });
    await sleep(200);
    visits.push({ bytes, paint, ready });
    await fresh.close();
  }
  const paints = visits.map(visit => Math.round(visit.paint));
  const readies = visits.map(visit => visit.ready);
  const transferred = visits.map(visit => visit.bytes);
  console.log(`first visit at 20 Mbit/s, 20 ms latency: transferred ${transferred.join(', ')} bytes; ` +
              `first frame median ${median(paints)} ms of ${paints.join(', ')} ms; ` +
              `ready to calculate median ${median(readies)} ms of ${readies.join(', ')} ms`);
  // what it would be on a machine without the window's faces: the whole site, compressed as served
  let worst = 0;
  for (const name of fs.readdirSync(site).filter(name => /\.(html|css|js|svg|woff2)$/.test(name)))
    worst += fs.statSync(path.join(site, fs.existsSync(path.join(site, name + '.gz')) ? name + '.gz' : name)).size;
  console.log(`the whole site compressed, faces included: ${worst} bytes ` +
              `(core.js ${fs.statSync(path.join(site, 'core.js')).size} bytes, ` +
              `gzip ${zlib.gzipSync(fs.readFileSync(path.join(site, 'core.js')), { level: 9 }).length})`);
  check(median(transferred) <= 300000 && worst <= 300000 && median(paints) <= 500,
        `a first visit within 300 kB (${median(transferred)} bytes, at most ${worst}) and its first frame ` +
        `within 500 ms (${median(paints)} ms)`);
}

part('throttled visits');
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`times: ${laps.join(', ')}; in all ${((Date.now() - began) / 1000).toFixed(1)} s`);
console.log(failures.length ? `${failures.length} failed` : 'all passed');
process.exit(failures.length ? 1 : 0);
