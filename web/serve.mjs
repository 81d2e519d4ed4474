// A static file server for the web site, on 127.0.0.1 only. `--isolated` adds the headers that make
// the page cross-origin isolated (COOP/COEP); without them the site must play all the same.
//   node web/serve.mjs SITE [--port N] [--isolated]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

/// Serves `root`; resolves to the listening server (its address: server.address()). `delay` (tests)
/// maps a request's path to a promise that the answer waits for (one that resolves to an HTTP status
/// answers with that status instead of the file), or to nothing.
export function serve(root, { port = 0, isolated = false, delay = () => null } = {}) {
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (file !== normalize(root) && !file.startsWith(normalize(root) + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      const status = await delay(path);
      if (typeof status === 'number') {
        res.writeHead(status).end();
        return;
      }
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (isolated) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const root = args.find((a) => !a.startsWith('--'));
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs SITE [--port N] [--isolated]');
    process.exit(2);
  }
  serve(root, { port, isolated: args.includes('--isolated') }).then(
    (server) => console.log(`Pizza Kitchen: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
    (e) => { console.error(`serve: ${e.message}`); process.exit(1); });
}
