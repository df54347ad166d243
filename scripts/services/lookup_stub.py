#!/usr/bin/python3
"""A local stand-in for the look-up services of the client pre-registration, for tests and
the demo: the postal-code search in ViaCEP's JSON format and the CNPJ registry with captcha.

    lookup_stub.py --data FILE [--port N] [--fixed-captcha TEXT]
                   [--delay-ms N] [--malformed] [--fail STATUS] [--huge MB] [--gzip-bomb MB]

Prints "PORT <n>" once it listens on 127.0.0.1. The data file holds
    {"ceps": {"01001000": {ViaCEP's fields}}, "companies": {"<cnpj>": {the registry's fields}}}
Postal codes:  GET /ws/<cep>/json/       an unknown CEP answers {"erro": true}; an entry can
                                         say "erro": "true" itself
Registry:      GET /cnpj/captcha?cnpj=N  a PNG; sets the session cookie, which remembers its text
               GET /cnpj/consulta?cnpj=N&captcha=T
                   {"status": "OK", ...}, {"status": "NOT_FOUND"} or {"status": "ERROR", "message": ...};
                   a captcha serves one consultation; a company entry may carry a "status"
                   of its own, which replaces "OK"
--delay-ms waits before every answer, --malformed answers every request with an HTML page,
--fail answers every request with that HTTP status, --huge answers every request with MB
megabytes sent without a length, --gzip-bomb with a small gzip body that inflates to MB
megabytes.
"""
import argparse
import http.server
import json
import random
import secrets
import struct
import sys
import time
import urllib.parse
import zlib

# Letters and digits that cannot be mistaken for each other (no 0/O, 1/I).
CAPTCHA_ALPHABET = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ"
COOKIE = "SESSAO"

# A 5x7 font: seven rows per character, the left pixel in the highest of five bits.
FONT = {
    "0": (0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E), "1": (0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E),
    "2": (0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F), "3": (0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E),
    "4": (0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02), "5": (0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E),
    "6": (0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E), "7": (0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08),
    "8": (0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E), "9": (0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C),
    "A": (0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11), "B": (0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E),
    "C": (0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E), "D": (0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C),
    "E": (0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F), "F": (0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10),
    "G": (0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F), "H": (0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11),
    "I": (0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E), "J": (0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C),
    "K": (0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11), "L": (0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F),
    "M": (0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11), "N": (0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11),
    "O": (0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E), "P": (0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10),
    "Q": (0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D), "R": (0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11),
    "S": (0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E), "T": (0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04),
    "U": (0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E), "V": (0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04),
    "W": (0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A), "X": (0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11),
    "Y": (0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04), "Z": (0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F),
}
SCALE, MARGIN = 5, 12


def captcha_png(text):
    """The text in large dark letters on a light background, each letter a little off the line
    and some specks around, so that it looks like a captcha and still reads at a glance."""
    rnd = random.Random(text)
    cell = 6 * SCALE
    width, height = 2 * MARGIN + cell * len(text), 2 * MARGIN + 7 * SCALE + 2 * SCALE
    pixels = [[(235, 238, 242)] * width for _ in range(height)]
    for _ in range(width * height // 40):
        pixels[rnd.randrange(height)][rnd.randrange(width)] = (150, 160, 175)
    for i, char in enumerate(text):
        left, top = MARGIN + i * cell, MARGIN + rnd.randint(0, 2 * SCALE)
        colour = rnd.choice([(20, 40, 120), (110, 20, 30), (20, 90, 40), (40, 40, 40)])
        for row, bits in enumerate(FONT[char]):
            for column in range(5):
                if bits & (0x10 >> column):
                    for y in range(top + row * SCALE, top + (row + 1) * SCALE):
                        pixels[y][left + column * SCALE:left + (column + 1) * SCALE] = [colour] * SCALE
    raw = b"".join(b"\x00" + bytes(c for pixel in line for c in pixel) for line in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def valid_cnpj(cnpj):
    if len(cnpj) != 14 or not cnpj.isdigit() or len(set(cnpj)) == 1:
        return False
    for size in (12, 13):
        weights = [2, 3, 4, 5, 6, 7, 8, 9]
        total = sum(int(c) * weights[i % 8] for i, c in enumerate(reversed(cnpj[:size])))
        if cnpj[size] != str(0 if total % 11 < 2 else 11 - total % 11):
            return False
    return True


class Handler(http.server.BaseHTTPRequestHandler):
    options = None
    data = None
    sessions = {}  # session cookie -> the captcha text it was shown, until one consultation

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type, cookie=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        if cookie:
            self.send_header("Set-Cookie", f"{COOKIE}={cookie}; Path=/; HttpOnly")
        self.end_headers()
        self.wfile.write(body)

    def json(self, value, status=200):
        self.answer(status, json.dumps(value, ensure_ascii=False).encode(), "application/json; charset=utf-8")

    def session(self):
        for part in self.headers.get("Cookie", "").split(";"):
            name, _, value = part.strip().partition("=")
            if name == COOKIE:
                return value
        return None

    def huge(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        piece = b" " * (1 << 20)
        try:
            for _ in range(self.options.huge):
                self.wfile.write(piece)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def bomb(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(self.options.bomb_body)))
        self.end_headers()
        try:
            self.wfile.write(self.options.bomb_body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        time.sleep(self.options.delay_ms / 1000)
        if self.options.huge:
            return self.huge()
        if self.options.gzip_bomb:
            return self.bomb()
        if self.options.fail:
            return self.answer(self.options.fail, b"falha simulada", "text/plain")
        if self.options.malformed:
            return self.answer(200, b"<html><body>Servico em manutencao</body></html>", "text/html")
        url = urllib.parse.urlsplit(self.path)
        query = {k: v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
        parts = url.path.strip("/").split("/")
        if len(parts) == 3 and parts[0] == "ws" and parts[2] == "json":
            return self.postal_code(parts[1])
        if parts == ["cnpj", "captcha"]:
            return self.captcha()
        if parts == ["cnpj", "consulta"]:
            return self.consultation(query.get("cnpj", ""), query.get("captcha", ""))
        self.answer(404, b"not found", "text/plain")

    def postal_code(self, cep):
        # ViaCEP answers a CEP of the wrong form with an HTML page and 400.
        if len(cep) != 8 or not cep.isdigit():
            return self.answer(400, b"<h1>Bad Request</h1>", "text/html")
        entry = self.data.get("ceps", {}).get(cep)
        self.json({"cep": f"{cep[:5]}-{cep[5:]}", **entry} if isinstance(entry, dict) else
                  entry if entry is not None else {"erro": True})

    def captcha(self):
        text = self.options.fixed_captcha or "".join(secrets.choice(CAPTCHA_ALPHABET) for _ in range(5))
        session = secrets.token_hex(16)
        self.sessions[session] = text
        self.answer(200, captcha_png(text), "image/png", cookie=session)

    def consultation(self, cnpj, text):
        shown = self.sessions.pop(self.session(), None)
        if shown is None:
            return self.json({"status": "ERROR", "message": "Captcha expirado: peça uma nova imagem."})
        if text.strip().upper() != shown:
            return self.json({"status": "ERROR", "message": "Captcha inválido"})
        if not valid_cnpj(cnpj):
            return self.json({"status": "ERROR", "message": "CNPJ inválido: confira os dígitos."})
        company = self.data.get("companies", {}).get(cnpj)
        self.json({"status": "OK", **company} if company is not None else {"status": "NOT_FOUND"})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--fixed-captcha", default="")
    parser.add_argument("--delay-ms", type=int, default=0)
    parser.add_argument("--malformed", action="store_true")
    parser.add_argument("--fail", type=int, default=0, metavar="STATUS")
    parser.add_argument("--huge", type=int, default=0, metavar="MB")
    parser.add_argument("--gzip-bomb", type=int, default=0, metavar="MB")
    options = parser.parse_args()
    if options.gzip_bomb:
        packer = zlib.compressobj(9, zlib.DEFLATED, 16 + zlib.MAX_WBITS)  # a gzip stream
        piece = b" " * (1 << 20)
        options.bomb_body = b"".join(packer.compress(piece) for _ in range(options.gzip_bomb)) + packer.flush()
    options.fixed_captcha = options.fixed_captcha.upper()
    if any(c not in FONT for c in options.fixed_captcha):
        parser.error("--fixed-captcha takes digits and letters A-Z only")
    with open(options.data, encoding="utf-8") as f:
        data = json.load(f)

    handler = type("LookupHandler", (Handler,), {"options": options, "data": data, "sessions": {}})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    server.daemon_threads = True
    print(f"PORT {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
