// Serves a build folder on 127.0.0.1, on the port asked for or a free one, gzip-compressed
// to a browser that takes it (the build's own .gz beside a file, or compressed here once).
// Records what it sent, so a test can tell what a visit cost.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

const Compressible = new Set(['.html', '.js', '.css', '.wasm', '.data', '.json', '.webmanifest', '.txt']);

function serve(root, { port = 0, host = '127.0.0.1' } = {}) {
  root = path.resolve(root);
  const sent = [];
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    // Only files inside the build folder are ever served.
    const file = path.resolve(root, '.' + path.posix.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (err, raw) => {
      if (err) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const headers = {
        'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      let body = raw;
      if (Compressible.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        let packed = null;
        try {
          packed = fs.readFileSync(`${file}.gz`);
        } catch {
          packed = zlib.gzipSync(raw, { level: 9 });
        }
        body = packed;
        headers['Content-Encoding'] = 'gzip';
      }
      sent.push({ file: path.relative(root, file), bytes: raw.length, sentBytes: body.length });
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolve({
        url: `http://${host}:${address.port}/`,
        port: address.port,
        sent,
        close: () => new Promise((done) => server.close(() => done())),
      });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || '.';
  const wanted = Number(process.argv[3] || 8080);
  serve(root, { port: wanted }).catch((err) => {
    if (err.code !== 'EADDRINUSE') throw err;
    return serve(root, { port: 0 });
  }).then((s) => {
    console.log(`Railslide is at ${s.url}`);
  });
}
