#!/usr/bin/env python3
"""Serves the web build (a folder) on localhost only: python3 web-serve.py FOLDER [PORT].

A small static server with the types a browser needs for WebAssembly and the manifest, gzip for the
files that shrink, and no caching (the service worker keeps the offline copy)."""
import functools
import gzip
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
         '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.html': 'text/html; charset=utf-8'}
SHRINK = ('.wasm', '.js', '.data', '.html', '.webmanifest', '.svg')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    _gz = {}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        ext = os.path.splitext(path)[1]
        if os.path.isfile(path) and ext in SHRINK and 'gzip' in self.headers.get('Accept-Encoding', ''):
            stamp = os.stat(path).st_mtime_ns
            cached = self._gz.get(path)
            if not cached or cached[0] != stamp:
                with open(path, 'rb') as f:
                    cached = (stamp, gzip.compress(f.read(), 6))
                self._gz[path] = cached
            body = cached[1]
            self.send_response(200)
            self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, fmt, *args):
        if os.environ.get('ARROWSTORM_SERVE_LOG'):
            super().log_message(fmt, *args)


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print(f'web: http://localhost:{server.server_address[1]}/', flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
