// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the page in the Chromium that Orca is reading, through its debugging port, with real
// input events: the first question, 3 and 4, CALCOLA. After each step it waits until Orca's voice
// has been given what a listener must hear of it (VOICE: one line per text, as it is given), and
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
async function hears(words, step, before) {
  const start = Date.now();
  const heard = lines => lines.some((_, at) => words.every((part, i) => lines[at + i]?.includes(part)));
  const quoted = words.map(part => `"${part}"`).join(', ');
  for (;;) {
    const after = said().slice(before);
    if (heard(after)) {
      console.log(`PASS  Orca says ${quoted} ${step}`);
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
  await action();
  await hears(words, what, before);
}

const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}` });
const [page] = (await browser.pages()).filter(candidate => candidate.url().endsWith('index.html'));
await page.waitForFunction(() => 'ready' in document.documentElement.dataset, { timeout: limit });
// the page is Orca's document once Orca has told it loaded; then it reads it all (as the page
// opens, before any question is chosen, the boxes' names have no quantity and the options are
// "not selected": what is waited for below comes only from the steps)
await hears(['Finished loading Area e Perimetro nei Vescardini'], 'as the page opens', 0);
await step('as the first question is chosen', ['Conosci Base (b) e Altezza (h) ?', 'selected radio button'],
           () => page.click('#Option1'));
await step('in the first box', ['Prima grandezza nota, Base (b), valore entry'], () => page.click('#Text2'));
await page.keyboard.type('3');
await step('in the second box', ['Seconda grandezza nota, Altezza (h), valore entry'], () => page.click('#Text4'));
await page.keyboard.type('4');
await step('after CALCOLA', ['AREA = 12, PERIMETRO = 14'], () => page.click('#Command2'));
await browser.disconnect();
