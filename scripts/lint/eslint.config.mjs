// ESLint's rules for Tallisk's JavaScript (scripts/check-scripts): its
// recommended ones, with each file's globals. Run from the tree's top with
// --config, so the patterns below are relative to the top.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    // The page's script: a plain script in the browser, after Qt's loader
    // (qtloader.js), which defines qtLoad.
    files: ['web/page.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, qtLoad: 'readonly' },
    },
  },
  {
    // The site's service worker.
    files: ['web/service-worker.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.serviceworker },
    },
  },
  {
    // The scripts that drive the site under node. The functions they hand to
    // page.evaluate run in the page, so the browser's globals hold in them too.
    files: ['**/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
