// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the page in the Chromium that Orca is reading, through its debugging port, with real
// input events: the first question, 3 and 4, CALCOLA.   node orca-drive.mjs PORT
import puppeteer from 'puppeteer-core';

const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${process.argv[2]}` });
const [page] = (await browser.pages()).filter(candidate => candidate.url().endsWith('index.html'));
await page.waitForFunction(() => 'ready' in document.documentElement.dataset);
const pause = () => new Promise(resolve => setTimeout(resolve, 1000));
await page.click('#Option1');
await pause();
await page.click('#Text2');
await page.keyboard.type('3');
await pause();
await page.click('#Text4');
await page.keyboard.type('4');
await pause();
await page.click('#Command2');
await pause();
await browser.disconnect();
