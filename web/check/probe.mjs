// Prints the page's DOM (shadow roots included) as Qt left it: for finding
// what the walk reads.
import puppeteer from 'puppeteer-core';
const [url, browserName = 'chrome'] = process.argv.slice(2);
const browser = await puppeteer.launch({
  browser: browserName, executablePath: browserName === 'firefox' ? '/usr/bin/firefox-esr' : '/usr/bin/chromium',
  headless: true,
  args: browserName === 'firefox' ? [] : ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--disable-sync'],
});
const page = await browser.newPage();
page.on('console', m => console.log('console:', m.text()));
page.on('pageerror', e => console.log('pageerror:', e.message));
await page.setViewport({ width: 1024, height: 768 });
await page.goto(url);
await new Promise(r => setTimeout(r, Number(process.env.WAIT || 8000)));
await page.screenshot({ path: '/tmp/probe.png' });
const dump = await page.evaluate(() => {
  const out = [];
  const walk = (node, depth) => {
    for (const el of node.children) {
      const attrs = [...el.attributes].map(a => `${a.name}="${a.value.slice(0, 60)}"`).join(' ');
      out.push(`${'  '.repeat(depth)}<${el.tagName.toLowerCase()} ${attrs}>${el.children.length ? '' : (el.textContent || '').slice(0, 60)}`);
      if (el.shadowRoot) { out.push(`${'  '.repeat(depth + 1)}#shadow`); walk(el.shadowRoot, depth + 2); }
      walk(el, depth + 1);
    }
  };
  walk(document.body, 0);
  return out.join('\n');
});
console.log(dump);
if (browserName !== 'firefox') console.log(JSON.stringify(await page.accessibility.snapshot({ interestingOnly: true }), null, 1));
await browser.close();
