#!/usr/bin/python3
"""A private FTP server on loopback for tests and the demo.

    ftp_server.py --root DIR --user U --password P [--port N] [--refuse-logins] [--no-size]

Prints "PORT <n>" once it listens. Passive data ports are picked by the system on
127.0.0.1. The password comes from the environment variable FTP_PASSWORD when --password
is not given, so it need not appear in the process list.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class RefusingAuthorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        raise AuthenticationFailed("Login refused.")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", default=os.environ.get("FTP_PASSWORD", ""))
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--refuse-logins", action="store_true")
    parser.add_argument("--no-size", action="store_true")
    args = parser.parse_args()

    authorizer = (RefusingAuthorizer if args.refuse_logins else DummyAuthorizer)()
    authorizer.add_user(args.user, args.password, os.path.abspath(args.root), perm="elradfmwMT")

    proto = dict(FTPHandler.proto_cmds)
    if args.no_size:
        del proto["SIZE"]
    # No pause after a refused login: the tests expect the refusal at once.
    handler = type("Handler", (FTPHandler,), {"proto_cmds": proto, "authorizer": authorizer,
                                              "banner": "quintora FTP", "auth_failed_timeout": 0})
    server = FTPServer(("127.0.0.1", args.port), handler)
    print(f"PORT {server.address[1]}", flush=True)
    sys.stdout.flush()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
