// A small static server for the browser build: the right types, the gzip copies that the
// build made, revalidation instead of stale copies, and optional TLS (a phone on the local
// network needs https for the microphone and for offline play).
//
//   node web/serve.mjs SITE_DIR [--port 8080] [--host 127.0.0.1] [--cert FILE --key FILE]
import { createServer as createHttp } from 'node:http';
import { createServer as createHttps } from 'node:https';
import { readFileSync, statSync, createReadStream, existsSync } from 'node:fs';
import { join, normalize, extname, sep, resolve } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};

// Reads the command line: the folder first, then --name value pairs.
function parseArgs(argv) {
  const o = { root: null, port: 8080, host: '127.0.0.1', cert: null, key: null, quiet: false };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--port') o.port = Number(argv[++i]);
    else if (a === '--host') o.host = argv[++i];
    else if (a === '--cert') o.cert = argv[++i];
    else if (a === '--key') o.key = argv[++i];
    else if (a === '--quiet') o.quiet = true;
    else if (!o.root) o.root = a;
    else throw new Error('unexpected argument ' + a);
  }
  if (!o.root) throw new Error('usage: serve.mjs SITE_DIR [--port N] [--host H] [--cert F --key F]');
  if (!Number.isInteger(o.port) || o.port < 0 || o.port > 65535) throw new Error('bad --port');
  if (!!o.cert !== !!o.key) throw new Error('--cert and --key go together');
  return o;
}

// The file under root that a URL path names, or null when it leaves the folder.
function fileFor(root, urlPath) {
  let p;
  try { p = decodeURIComponent(urlPath.split('?')[0]); } catch { return null; }
  if (p.endsWith('/')) p += 'index.html';
  const full = normalize(join(root, p));
  return full === root || full.startsWith(root + sep) ? full : null;
}

export function startServer(options) {
  const root = resolve(options.root);
  const handler = (req, res) => {
    const file = fileFor(root, req.url || '/');
    let st = null;
    try { st = file && statSync(file); } catch { st = null; }
    if (!st || !st.isFile() || req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(st ? 405 : 404, { 'Content-Type': 'text/plain' });
      res.end(st ? 'method not allowed\n' : 'not found\n');
      return;
    }
    const gz = file + '.gz';
    const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && existsSync(gz);
    const body = wantsGzip ? gz : file;
    const bst = statSync(body);
    const etag = '"' + bst.size.toString(16) + '-' + Math.floor(bst.mtimeMs).toString(16) + (wantsGzip ? '-gz' : '') + '"';
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',  // always revalidate: a new build is seen at once
      'ETag': etag, 'Vary': 'Accept-Encoding', 'X-Content-Type-Options': 'nosniff',
    };
    if (wantsGzip) headers['Content-Encoding'] = 'gzip';
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      if (!options.quiet) console.log(`${req.method} ${req.url} (not modified)`);
      return;
    }
    headers['Content-Length'] = bst.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    createReadStream(body).pipe(res);
    if (!options.quiet) console.log(`${req.method} ${req.url} ${wantsGzip ? '(gzip)' : ''}`);
  };
  const server = options.cert
    ? createHttps({ cert: readFileSync(options.cert), key: readFileSync(options.key) }, handler)
    : createHttp(handler);
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(options.port, options.host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  let o;
  try { o = parseArgs(process.argv.slice(2)); } catch (e) { console.error('serve: ' + e.message); process.exit(2); }
  if (!existsSync(join(o.root, 'index.html'))) {
    console.error(`serve: ${o.root} has no index.html: run ./web.sh build first`);
    process.exit(1);
  }
  startServer(o).then((server) => {
    const a = server.address();
    console.log(`Quib is served at ${o.cert ? 'https' : 'http'}://${a.address}:${a.port}/ (Ctrl-C stops)`);
  }, (e) => { console.error('serve: ' + e.message); process.exit(1); });
}
