// Serves the browser build (build/web) on 127.0.0.1, gzipped for browsers that take it, as a
// phone would get it from a web host. `node scripts/web-serve.mjs [DIR] [--port N]`; port 0 picks
// a free one. Tests and the benchmark import serve().
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const gzipped = new Map();  // path -> {mtime, body}: each file is compressed once per change
  const server = createServer(async (req, res) => {
    try {
      let path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const info = await stat(file);
      let body = await readFile(file);
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let cached = gzipped.get(file);
        if (!cached || cached.mtime !== info.mtimeMs) {
          cached = { mtime: info.mtimeMs, body: gzipSync(body, { level: 9 }) };
          gzipped.set(file, cached);
        }
        body = cached.body;
        // Sent in chunks with no length, as web hosts send what they compress on the fly: the
        // page's loader then counts its progress against the real size of the file.
        headers['Content-Encoding'] = 'gzip';
      } else {
        headers['Content-Length'] = body.length;
      }
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end(e.code === 'ENOENT' ? 'not found\n' : 'cannot read the file\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const at = args.indexOf('--port');
  const port = at >= 0 ? Number(args.splice(at, 2)[1]) : Number(process.env.PORT || 8080);
  const dir = args[0] || 'build/web';
  try {
    await stat(join(dir, 'index.html'));
  } catch {
    console.error(`web-serve: no ${join(dir, 'index.html')}; make web builds it`);
    process.exit(1);
  }
  const { url } = await serve(dir, port);
  console.log(`Knockabout is served at ${url} (Ctrl+C stops it)`);
}
