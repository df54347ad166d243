#!/usr/bin/python3
"""A private FTP server on loopback for tests and the demo.

    ftp_server.py --root DIR --user U --password P [--port N] [--refuse-logins] [--no-size]
                  [--double-size] [--cut-downloads] [--greeting-delay S] [--throttle BPS] [--log FILE]
                  [--tls-cert PEM --tls-key KEY]

Prints "PORT <n>" once it listens. The faults are for the tests: --double-size answers SIZE
with twice the real size, --cut-downloads sends only the first half of a file and reports
the transfer complete, --greeting-delay waits S seconds before greeting a new connection,
--throttle moves at most BPS bytes a second each way, and --log appends every command received to FILE (a password only as "****"). Passive data ports are picked by the system on
127.0.0.1. The password comes from the environment variable FTP_PASSWORD when --password
is not given, so it need not appear in the process list.
"""
import argparse
import io
import os
import sys
import time

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class RefusingAuthorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        raise AuthenticationFailed("Login refused.")


class HalfFilesFS(AbstractedFS):
    def open(self, filename, mode):
        if "r" not in mode:
            return super().open(filename, mode)
        with super().open(filename, mode) as whole:
            data = whole.read()
        half = io.BytesIO(data[:len(data) // 2])
        half.name = filename
        return half


def fault_methods(args, base):
    methods = {}
    if args.double_size:
        def ftp_SIZE(self, path):
            if not self.fs.isfile(self.fs.realpath(path)):
                self.respond("550 %s is not retrievable." % self.fs.fs2ftp(path))
                return
            self.respond("213 %s" % (2 * self.fs.getsize(path)))
        methods["ftp_SIZE"] = ftp_SIZE
    if args.cut_downloads:
        methods["abstracted_fs"] = HalfFilesFS
        methods["use_sendfile"] = False
    if args.greeting_delay:
        def handle(self):
            time.sleep(args.greeting_delay)
            base.handle(self)
        methods["handle"] = handle
    if args.throttle:
        methods["dtp_handler"] = type("SlowDTP", (ThrottledDTPHandler,),
                                      {"read_limit": args.throttle, "write_limit": args.throttle})
    if args.log:
        def pre_process_command(self, line, cmd, arg):
            with open(args.log, "a") as log:
                log.write(("%s ****" % cmd if cmd == "PASS" else line) + "\n")
            base.pre_process_command(self, line, cmd, arg)
        methods["pre_process_command"] = pre_process_command
    return methods


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", default=os.environ.get("FTP_PASSWORD", ""))
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--refuse-logins", action="store_true")
    parser.add_argument("--no-size", action="store_true")
    parser.add_argument("--double-size", action="store_true")
    parser.add_argument("--cut-downloads", action="store_true")
    parser.add_argument("--greeting-delay", type=float, default=0)
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--log")
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    args = parser.parse_args()

    authorizer = (RefusingAuthorizer if args.refuse_logins else DummyAuthorizer)()
    authorizer.add_user(args.user, args.password, os.path.abspath(args.root), perm="elradfmwMT")

    base, tls = FTPHandler, {}
    if args.tls_cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler  # needs python3-openssl

        class EagerTlsDTP(TLS_DTPHandler):
            # curl starts a data connection's TLS handshake before it sends the transfer
            # command; pyftpdlib would take the early bytes for a hang-up
            def readable(self):
                return True if self._ssl_accepting else super().readable()

        base = TLS_FTPHandler
        tls = {"certfile": args.tls_cert, "keyfile": args.tls_key, "dtp_handler": EagerTlsDTP,
               "tls_control_required": True, "tls_data_required": True}
    proto = dict(base.proto_cmds)
    if args.no_size:
        del proto["SIZE"]
    # No pause after a refused login: the tests expect the refusal at once.
    handler = type("Handler", (base,), {"proto_cmds": proto, "authorizer": authorizer,
                                        "banner": "quintora FTP", "auth_failed_timeout": 0,
                                        **tls, **fault_methods(args, base)})
    server = FTPServer(("127.0.0.1", args.port), handler)
    print(f"PORT {server.address[1]}", flush=True)
    sys.stdout.flush()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
