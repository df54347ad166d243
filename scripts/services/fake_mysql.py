#!/usr/bin/python3
"""A hostile MySQL server for the tests: it greets like MariaDB, offers TLS with the
certificate it is given (or none), and once the client has answered asks it to switch to a
clear-text password plugin.

    fake_mysql.py --log FILE [--cert PEM --key KEY] [--switch mysql_clear_password|dialog]

Prints "PORT <n>" once it listens on 127.0.0.1. Appends to FILE one line for each step a
client reaches: "tls" (handshake done), "response" (the client sent its login answer),
"password N" (the client sent N bytes after the switch); never the bytes themselves.
"""
import argparse
import socket
import ssl
import struct
import threading

CLIENT_SSL = 0x800
CAPABILITIES = 0x1 | 0x4 | 0x8 | 0x200 | 0x2000 | 0x8000 | 0x80000 | 0x100000 | 0x200000


def packet(number, payload):
    return struct.pack("<I", len(payload))[:3] + bytes([number]) + payload


def read_packet(conn):
    header = b""
    while len(header) < 4:
        chunk = conn.recv(4 - len(header))
        if not chunk:
            return None, None
        header += chunk
    length, number = int.from_bytes(header[:3], "little"), header[3]
    body = b""
    while len(body) < length:
        chunk = conn.recv(length - len(body))
        if not chunk:
            return None, None
        body += chunk
    return number, body


def greeting(tls):
    caps = CAPABILITIES | (CLIENT_SSL if tls else 0)
    return (b"\x0a" + b"10.11.19-MariaDB-fake\x00" + struct.pack("<I", 7) + b"abcdefgh\x00"
            + struct.pack("<H", caps & 0xFFFF) + b"\x21" + struct.pack("<H", 2) + struct.pack("<H", caps >> 16)
            + b"\x15" + b"\x00" * 10 + b"ijklmnopqrst\x00" + b"mysql_native_password\x00")


def serve(conn, args, context):
    def note(line):
        with open(args.log, "a") as f:
            f.write(line + "\n")
    try:
        conn.settimeout(10)
        conn.sendall(packet(0, greeting(context is not None)))
        number, body = read_packet(conn)
        if body is None:
            return
        if context is not None and len(body) == 32 and struct.unpack("<I", body[:4])[0] & CLIENT_SSL:
            conn = context.wrap_socket(conn, server_side=True)
            note("tls")
            number, body = read_packet(conn)
            if body is None:
                return
        note("response")
        switch = args.switch.encode() + b"\x00"
        switch += b"" if args.switch == "mysql_clear_password" else b"\x04Password: "
        conn.sendall(packet(number + 1, b"\xfe" + switch))
        number, body = read_packet(conn)
        if body is not None:
            note("password %d" % len(body))
            conn.sendall(packet(number + 1, b"\xff" + struct.pack("<H", 1045) + b"#28000Access denied"))
    except (OSError, ssl.SSLError):
        pass
    finally:
        conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--switch", default="mysql_clear_password", choices=["mysql_clear_password", "dialog"])
    args = parser.parse_args()
    context = None
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, args, context), daemon=True).start()


if __name__ == "__main__":
    main()
