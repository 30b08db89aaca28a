#!/usr/bin/env python3
"""Serves the site folder on 127.0.0.1 as a good static host does: each file
with its content type, precompressed (.br or .gz beside it) where the browser
accepts that, the page's security headers, and a validator (ETag) on each, so
that a browser asks again cheaply. Addresses that carry their content's
version (name?v=hash) may be kept for a year without asking; all else is
asked again each time.

    serve.py SITE_DIR [PORT]    (PORT 0 or none: any free port)

Prints the address on its first line. With TALLISK_SERVE_LOG set, logs each
request to standard error, ending with the bytes of the body sent.
"""
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".webmanifest": "application/manifest+json",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
KEPT_FOR_GOOD = "public, max-age=31536000, immutable"


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        kind = TYPES.get(os.path.splitext(path)[1])
        if kind is None or not os.path.isfile(path):
            self.send_error(404)
            return None
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        info = os.stat(served)
        tag = f'"{info.st_size:x}-{info.st_mtime_ns:x}-{encoding or "identity"}"'
        unchanged = tag in {part.strip() for part in self.headers.get("If-None-Match", "").split(",")}
        self.body_bytes = 0 if unchanged else info.st_size
        self.send_response(304 if unchanged else 200)
        self.send_header("ETag", tag)
        versioned = "v" in urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        self.send_header("Cache-Control", KEPT_FOR_GOOD if versioned else "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if unchanged:
            self.end_headers()
            return None
        self.send_header("Content-Type", kind)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(info.st_size))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        self.end_headers()
        return open(served, "rb")

    def log_request(self, code="-", size="-"):
        super().log_request(code, getattr(self, "body_bytes", 0))

    def log_message(self, format, *args):
        if os.environ.get("TALLISK_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0

    def handler(*args, **kwargs):
        return SiteHandler(*args, directory=site, **kwargs)

    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
