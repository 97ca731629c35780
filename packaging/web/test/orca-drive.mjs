// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the page in the Chromium that Orca is reading, through its debugging port, with real
// input events: the first question, 3 and 4, CALCOLA. After each step it waits until Orca's voice
// has been given what a listener must hear of it (VOICE: a line per text, after the time), and
// fails, saying what was not heard, when that does not come within AP_ORCA_WAIT seconds.
//   node orca-drive.mjs PORT VOICE
import fs from 'node:fs';
import puppeteer from 'puppeteer-core';

const [port, voice] = process.argv.slice(2);
const limit = Number(process.env.AP_ORCA_WAIT || 60) * 1000;
const said = () => fs.readFileSync(voice, 'utf8').split('\n').filter(line => line);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Waits until lines holding the words, one after the other, come after the lines there were
// before the step.
async function hears(words, step, before, start = Date.now()) {
  const heard = lines => lines.some((_, at) => words.every((part, i) => lines[at + i]?.includes(part)));
  const quoted = words.map(part => `"${part}"`).join(', ');
  for (;;) {
    const after = said().slice(before);
    if (heard(after)) {
      console.log(`PASS  Orca says ${quoted} ${step} (${((Date.now() - start) / 1000).toFixed(2)} s)`);
      return;
    }
    if (Date.now() - start > limit) {
      console.log(`FAIL  Orca did not say ${quoted} ${step} within ${limit / 1000} s; it said: ` +
                  (after.length ? after.map(line => `"${line}"`).join(', ') : 'nothing'));
      process.exit(1);
    }
    await sleep(50);
  }
}
async function step(what, words, action) {
  const before = said().length;
  const start = Date.now();
  await action();
  await hears(words, what, before, start);
}

const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}` });
const [page] = (await browser.pages()).filter(candidate => candidate.url().endsWith('index.html'));
await page.waitForFunction(() => 'ready' in document.documentElement.dataset, { timeout: limit });
// the page is Orca's document once Orca has told it loaded
await hears(['Finished loading Area e Perimetro nei Vescardini'], 'as the page opens', 0);
await step('as the first question is chosen', ['Conosci Base (b) e Altezza (h) ?', 'selected radio button'],
           () => page.click('#Option1'));
await step('in the first box', ['Prima grandezza nota, Base (b), valore entry'], () => page.click('#Text2'));
await page.keyboard.type('3');
await step('in the second box', ['Seconda grandezza nota, Altezza (h), valore entry'], () => page.click('#Text4'));
await page.keyboard.type('4');
await step('after CALCOLA', ['AREA = 12, PERIMETRO = 14'], () => page.click('#Command2'));
await browser.disconnect();
