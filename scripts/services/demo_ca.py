#!/usr/bin/python3
"""A certificate authority of its own for the tests and the demo, made with Debian's openssl.

    demo_ca.py DIR [--hostile]

Writes into DIR (kept when there already): ca.pem, ca.key and server.pem, server.key, the
server's certificate for localhost and 127.0.0.1 signed by ca.pem. --hostile adds what the
tests present as a hostile server: other-ca.pem with other-authority.pem/.key (another
authority's certificate for the same names) and other-host.pem/.key (signed by ca.pem but
made out for db.example). Keys are owner-only and never printed.
"""
import argparse
import os
import subprocess
import sys
import tempfile

OPENSSL = "/usr/bin/openssl"


def run(*args):
    result = subprocess.run([OPENSSL, *args], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("openssl failed: " + result.stderr)


def private_umask(func):
    def wrapped(*args):
        old = os.umask(0o077)
        try:
            return func(*args)
        finally:
            os.umask(old)
    return wrapped


@private_umask
def authority(folder, name, subject):
    pem, key = os.path.join(folder, name + ".pem"), os.path.join(folder, name + ".key")
    if not os.path.exists(pem):
        run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "3650", "-subj", subject,
            "-keyout", key, "-out", pem)
    os.chmod(pem, 0o644)
    return pem, key


@private_umask
def issued(folder, name, ca, names):
    pem, key = os.path.join(folder, name + ".pem"), os.path.join(folder, name + ".key")
    if os.path.exists(pem):
        return
    with tempfile.TemporaryDirectory() as work:
        request, extensions = os.path.join(work, "req.csr"), os.path.join(work, "ext.cnf")
        with open(extensions, "w") as f:
            f.write("subjectAltName=" + ",".join(names) + "\nextendedKeyUsage=serverAuth\n")
        run("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + names[0].split(":", 1)[1],
            "-keyout", key, "-out", request)
        run("x509", "-req", "-in", request, "-CA", ca[0], "-CAkey", ca[1], "-CAcreateserial",
            "-CAserial", os.path.join(work, "ca.srl"), "-days", "3650", "-sha256", "-extfile", extensions,
            "-out", pem)
    os.chmod(pem, 0o644)


def make(folder, hostile=False):
    """Returns the paths of ca.pem, server.pem and server.key."""
    os.makedirs(folder, exist_ok=True)
    local = ["DNS:localhost", "IP:127.0.0.1"]
    ca = authority(folder, "ca", "/O=Quintora demo/CN=Quintora demo CA")
    issued(folder, "server", ca, local)
    if hostile:
        other = authority(folder, "other-ca", "/O=Another/CN=Another CA")
        issued(folder, "other-authority", other, local)
        issued(folder, "other-host", ca, ["DNS:db.example"])
    return ca[0], os.path.join(folder, "server.pem"), os.path.join(folder, "server.key")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--hostile", action="store_true")
    args = parser.parse_args()
    make(args.folder, args.hostile)


if __name__ == "__main__":
    main()
