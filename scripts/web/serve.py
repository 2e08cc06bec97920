#!/usr/bin/env python3
"""Serves the browser build's bundle folder over HTTP for a browser to play it.

    scripts/web/serve.py BUNDLE [--host ADDRESS] [--port PORT]

127.0.0.1 by default: a page from http://127.0.0.1 may install its service worker (the offline
copy); from another address over plain HTTP the game plays, but has no offline copy.
"""
import argparse
import functools
import http.server
import sys

# What the page loads, typed as browsers want it (a wasm module compiles as it streams in only
# when it comes as application/wasm).
TYPES = {
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.data': 'application/octet-stream',
    '.js': 'text/javascript',
}


class BundleHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The service worker keeps the offline copy; the browser's own cache is not asked to.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description='Serves the browser build of Keyhole Hours.')
    parser.add_argument('bundle')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(BundleHandler, directory=args.bundle)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        sys.exit(f'error: cannot serve on {args.host}:{args.port}: {e.strerror}')
    shown = '127.0.0.1' if args.host in ('', '0.0.0.0') else args.host
    print(f'Keyhole Hours is at http://{shown}:{server.server_port}/ (Ctrl+C stops it)', flush=True)
    if args.host in ('', '0.0.0.0'):
        print('  from a phone on the same network: http://THIS-MACHINE\'S-ADDRESS:'
              f'{server.server_port}/ (no offline copy over plain HTTP)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
