// Debian's Chromium, headless, through playwright-core: the browser test and the figures use it.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

/// The chromium on PATH; null when there is none.
export function findChromium() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    try {
      accessSync(join(dir, 'chromium'), constants.X_OK);
      return join(dir, 'chromium');
    } catch { /* the next folder */ }
  }
  return null;
}

// No GPU here: WebGL through SwiftShader. Nothing reaches out of the machine.
const kArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];

/// A browser with a fresh profile of its own; close() ends it and removes the profile.
export async function openBrowser(viewport = { width: 1024, height: 768 }, extra = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('chromium is not on PATH (run scripts/setup)');
  const profile = mkdtempSync(join(tmpdir(), 'pizza-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args: kArgs, viewport, ...extra,
  });
  const close = async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); };
  return { context, close };
}
