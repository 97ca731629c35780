// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build driven as a pupil drives it: Debian's chromium, headless, on the site served
// from 127.0.0.1, with real mouse and key input. Checks the window's pixels against the snapshot,
// the five questions, a wrong value and its box closed by Enter, the overflow box, AZZERA, the
// Italian context menu, a copied result, and the page's message where the browser lacks
// WebAssembly or WebGL; measures the time to the first frame on loopback and
// at a school's 20 Mbit/s; and compares the number conversions and fault flags of the browser's
// engine with the desktop build's.
//   node browser-test.mjs SITE ROOT WORK
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const [site, root, work] = process.argv.slice(2);
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'PASS' : 'FAIL'}  ${what}`);
  if (!ok) failures.push(what);
}
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// ---- the site, served as a plain static server does, with the gzip copies where accepted
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.svg': 'image/svg+xml' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : path.normalize(name));
  if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
  let body = file;
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
    body = file + '.gz';
    headers['Content-Encoding'] = 'gzip';
  }
  response.writeHead(200, headers);
  fs.createReadStream(body).pipe(response);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// ---- the browser
const chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'area-perimetro-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, ignoreDefaultArgs: true,
                                         defaultViewport: { width: 1024, height: 768 } });
await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                                   'clipboard-sanitized-write']);

// ---- pictures
const snapshot = PNG.sync.read(fs.readFileSync(path.join(root, 'docs/window.png')));
const controls = JSON.parse(execFileSync(path.join(root, 'build/release/app/area-perimetro-snapshot'),
                                         [path.join(work, 'native-window.png'), '--controls'],
                                         { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } }));
async function screen(page) { return PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png' }))); }
function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}
function same(a, b) { return a[0] === b[0] && a[1] === b[1] && a[2] === b[2]; }
// Where the snapshot's top-left corner is on the screen: the place where a spread of its pixels
// all match, or null.
const samples = Array.from({ length: 400 }, (_, i) => [(i * 7919) % snapshot.width, (i * 104729) % snapshot.height]);
function findWindow(image) {
  const first = pixel(snapshot, 0, 0);
  for (let y = 0; y + snapshot.height <= image.height; ++y)
    for (let x = 0; x + snapshot.width <= image.width; ++x) {
      if (!same(pixel(image, x, y), first))
        continue;
      let matching = 0;
      for (const [sx, sy] of samples)
        matching += same(pixel(image, x + sx, y + sy), pixel(snapshot, sx, sy));
      if (matching >= samples.length * 0.97)
        return { x, y };
    }
  return null;
}
// Pixels of a rectangle that differ between two screens.
function differing(a, b, rect) {
  let count = 0;
  for (let y = rect.y; y < rect.y + rect.height; ++y)
    for (let x = rect.x; x < rect.x + rect.width; ++x)
      count += !same(pixel(a, x, y), pixel(b, x, y));
  return count;
}

// ---- loading, and the time to the first frame: navigation to the window on the screen
async function openWindow(page) {
  const start = Date.now();
  await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
  for (;;) {
    const image = await screen(page);
    const place = findWindow(image);
    if (place)
      return { place, image, milliseconds: Date.now() - start };
    if (Date.now() - start > 120000)
      throw new Error('the window did not appear within two minutes');
    await sleep(10);
  }
}

const page = await browser.newPage();
const messages = [];
page.on('console', message => messages.push(message.text()));
page.on('pageerror', error => messages.push(String(error)));
await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
const title = await page.title();
const lang = await page.evaluate(() => document.documentElement.lang);
check(title === 'Area e Perimetro nei Vescardini' && lang === 'it', `page title "${title}", lang "${lang}"`);

const loopback = [];
let opened;
for (let run = 0; run < 5; ++run) {
  opened = await openWindow(page);
  loopback.push(opened.milliseconds);
}
const cdp = await page.createCDPSession();
await cdp.send('Network.enable');
await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
                                                     downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 });
const throttled = [];
for (let run = 0; run < 3; ++run)
  throttled.push((await openWindow(page)).milliseconds);
await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
const median = list => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
console.log(`first frame on loopback: median ${median(loopback)} ms of ${loopback.join(', ')} ms`);
console.log(`first frame at 20 Mbit/s: median ${median(throttled)} ms of ${throttled.join(', ')} ms`);

opened = await openWindow(page);
const origin0 = opened.place;
const initial = opened.image;
const windowRect = { x: origin0.x, y: origin0.y, width: snapshot.width, height: snapshot.height };
{
  // The same faces, hinted alike: the text's edges may blend one or two levels apart (the browser
  // composes through WebGL), nothing more.
  let count = 0;
  let largest = 0;
  for (let y = 0; y < snapshot.height; ++y)
    for (let x = 0; x < snapshot.width; ++x) {
      const a = pixel(initial, origin0.x + x, origin0.y + y);
      const b = pixel(snapshot, x, y);
      const apart = Math.max(...a.map((level, i) => Math.abs(level - b[i])));
      count += apart > 0;
      largest = Math.max(largest, apart);
    }
  check(largest <= 2, `window's pixels against docs/window.png: ${count} of ${snapshot.width * snapshot.height}` +
                      ` differ, by at most ${largest} levels`);
  const out = new PNG({ width: snapshot.width, height: snapshot.height });
  for (let y = 0; y < snapshot.height; ++y)
    for (let x = 0; x < snapshot.width; ++x)
      out.data.set([...pixel(initial, origin0.x + x, origin0.y + y), 255], (y * snapshot.width + x) * 4);
  fs.writeFileSync(path.join(work, 'browser-window.png'), PNG.sync.write(out));
}

// ---- input, as a person gives it
function centre(name) {
  const [x, y, width, height] = controls[name];
  return { x: origin0.x + x + width / 2, y: origin0.y + y + height / 2 };
}
function rectOf(name) {
  const [x, y, width, height] = controls[name];
  return { x: origin0.x + x, y: origin0.y + y, width, height };
}
async function click(name, options) {
  const { x, y } = centre(name);
  await page.mouse.click(x, y, options);
  await sleep(60);
}
async function chord(...keys) {
  for (const key of keys)
    await page.keyboard.down(key);
  for (const key of [...keys].reverse())
    await page.keyboard.up(key);
  await sleep(60);
}
async function typeInto(name, text) {
  await click(name);
  await chord('Control', 'a');
  if (text)
    await page.keyboard.type(text, { delay: 10 });
  else
    await chord('Delete');
}
async function clipboard() { return page.evaluate(() => navigator.clipboard.readText()); }
async function setClipboard(text) { await page.evaluate(t => navigator.clipboard.writeText(t), text); }
// A box's text, copied as a person copies it: click, select all, Ctrl+C.
async function copied(name) {
  await setClipboard('(nothing copied)');
  await click(name);
  await chord('Control', 'a');
  await chord('Control', 'c');
  await sleep(100);
  return clipboard();
}
// The text of the message box in front, which a message box copies on Ctrl+C.
async function boxText() {
  await setClipboard('(no box)');
  await chord('Control', 'c');
  await sleep(100);
  return clipboard();
}

const questions = [
  // option, first value, second value, the two results
  ['Option1', '3', '4', '12', '14'],
  ['Option2', '12', '3', '4', '14'],
  ['Option3', '12', '4', '3', '14'],
  ['Option4', '14', '3', '4', '12'],
  ['Option5', '14', '4', '3', '12'],
];
for (const [option, first, second, firstResult, secondResult] of questions) {
  await click(option);
  await typeInto('Text2', first);
  await typeInto('Text4', second);
  await click('Command2');
  await sleep(150);
  const results = [await copied('Text13'), await copied('Text22')];
  check(results[0] === firstResult && results[1] === secondResult,
        `${option}, ${first} and ${second}: ${results.join(' and ')} (copied from the result boxes)`);
}

// AZZERA: every box empty again, as when the window opened
await click('Command1');
await sleep(150);
{
  const now = await screen(page);
  const boxes = Object.keys(controls).filter(name => /^Text\d+$/.test(name));
  const changed = boxes.filter(name => differing(now, initial, rectOf(name)) > 0);
  check(changed.length === 0, `AZZERA empties every box${changed.length ? ': not ' + changed.join(', ') : ''}`);
}

// The rectangle where two screens differ, and how many pixels differ in it.
function changes(a, b) {
  let left = a.width, top = a.height, right = -1, bottom = -1, count = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x)
      if (!same(pixel(a, x, y), pixel(b, x, y))) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
        ++count;
      }
  return { count, rect: { x: left, y: top, width: right - left + 1, height: bottom - top + 1 } };
}
// Presses CALCOLA and expects a message box in front of the window: returns its picture's
// rectangle, after checking that Enter closes it and that the window then takes typing again.
// (A message box has no text to copy here, and the page none to read, so the box is known by
// its pixels.)
async function expectBox(what, { clickBehind = false } = {}) {
  const before = await screen(page);
  await click('Command2');
  await sleep(400);
  const withBox = await screen(page);
  const box = changes(withBox, before);
  if (clickBehind) { // a click on the window behind the box leaves the keyboard with the box
    await click('Label1');
    await sleep(200);
  }
  check(box.rect.width > 200 && box.rect.height > 80 && box.rect.x + box.rect.width > windowRect.x + 400,
        `${what}: a message box (${box.rect.width}x${box.rect.height} at ${box.rect.x},${box.rect.y})`);
  await chord('Enter');
  await sleep(300);
  const after = await screen(page);
  const left = differing(after, before, box.rect);
  check(left < box.count * 0.05, `${what}: Enter closes the box (${left} of ${box.count} pixels left)`);
  check(differing(after, initial, rectOf('Text13')) === 0, `${what}: no result shown`);
  return withBox;
}

await click('Option1');
await typeInto('Text2', '3x');
await typeInto('Text4', '4');
const wrongBox = await expectBox('"3x" and 4', { clickBehind: true });
const message = await copied('Text22');
check(message === 'Impossibile: valori errati.', `"3x" and 4: the result box says ${JSON.stringify(message)}`);
await typeInto('Text2', '3');
check(await copied('Text2') === '3', 'after the box the window takes typing again');
fs.writeFileSync(path.join(work, 'box-wrong-values.png'), PNG.sync.write(wrongBox));

await typeInto('Text2', '1e308');
await typeInto('Text4', '1e308');
const overflowBox = await expectBox('1e308 x 1e308');
check(changes(overflowBox, wrongBox).count > 0, 'the overflow box is not the wrong-values box');
fs.writeFileSync(path.join(work, 'box-overflow.png'), PNG.sync.write(overflowBox));

// the context menu in Italian: "&Incolla" pastes on I, where the untranslated menu has no I
await typeInto('Text2', '37');
await chord('Control', 'a');
await chord('Control', 'c'); // the toolkit's clipboard now holds "37"
await typeInto('Text2', '');
const beforeMenu = await screen(page);
await click('Text2', { button: 'right' });
await sleep(300);
const menu = await screen(page);
fs.writeFileSync(path.join(work, 'context-menu.png'), PNG.sync.write(menu));
const menuShown = changes(menu, beforeMenu).rect.height > 100;
await page.keyboard.press('i');
await sleep(300);
check(menuShown && await copied('Text2') === '37', 'the context menu is Italian ("Incolla" on I pasted "37")');

// a copied result (the five questions copied theirs; one more, after a comma decimal)
await click('Option1');
await typeInto('Text2', '2,5');
await typeInto('Text4', '4');
await click('Command2');
await sleep(150);
check(await copied('Text13') === '10' && await copied('Text22') === '13', 'a result is copied as shown ("2,5" by 4)');

const errors = messages.filter(text => /error|abort|exception/i.test(text) && !/copy succeeeded/.test(text));
check(errors.length === 0, `no errors on the page's console${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);

// ---- a browser without WebAssembly or without WebGL: the page says so, in Italian
for (const [lack, hide] of [['WebAssembly', () => { delete window.WebAssembly; }],
                            ['WebGL', () => { HTMLCanvasElement.prototype.getContext = () => null; }]]) {
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(hide);
  await bare.goto(origin + '/', { waitUntil: 'load' });
  const text = await bare.$eval('#status', element => element.textContent);
  check(text.includes(`manca ${lack}`), `without ${lack} the page says "${text}"`);
  await bare.close();
}

// ---- the number conversions and fault flags in the browser's engine against the desktop build
{
  const count = '200000';
  const native = spawnSync(path.join(root, 'build/release/packaging/web/area-perimetro-number-check'), [count],
                           { encoding: 'utf8', maxBuffer: 1 << 30 }).stdout.split('\n');
  const checkPage = await browser.newPage();
  await checkPage.goto('about:blank');
  const numberCheck = fs.readFileSync(path.join(work, 'program/packaging/web/area-perimetro-number-check.js'), 'utf8');
  const wasm = fs.readFileSync(path.join(work, 'program/packaging/web/area-perimetro-number-check.wasm')).toString('base64');
  const browserLines = await checkPage.evaluate(async (source, wasmBase64, count) => {
    const bytes = Uint8Array.from(atob(wasmBase64), c => c.charCodeAt(0));
    const create = new Function(source + '\nreturn createQtAppInstance;')();
    const lines = [];
    await create({ arguments: [count], wasmBinary: bytes.buffer, print: line => lines.push(line),
                   printErr: () => {}, noExitRuntime: false });
    for (let i = 0; i < 200 && lines.length < Number(count); ++i)
      await new Promise(resolve => setTimeout(resolve, 50));
    return lines;
  }, numberCheck, wasm, count);
  let differences = 0;
  let firstDifference = '';
  for (let i = 0; i < Number(count); ++i)
    if (native[i] !== browserLines[i]) {
      if (!differences)
        firstDifference = `\n  desktop: ${native[i]}\n  browser: ${browserLines[i]}`;
      ++differences;
    }
  check(browserLines.length === Number(count) && differences === 0,
        `numbers and fault flags on ${count} inputs, browser against desktop: ${differences} differences` +
        ` (${browserLines.length} lines)${firstDifference}`);
  await checkPage.close();
}

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(failures.length ? `${failures.length} failed` : 'all passed');
process.exit(failures.length ? 1 : 0);
