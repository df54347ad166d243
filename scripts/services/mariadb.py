#!/usr/bin/python3
"""A private MariaDB server in a state directory of its own.

    mariadb.py start STATE_DIR [--port N] [--keep] [--buffer-pool SIZE]
                                                     start (fresh data unless --keep)
    mariadb.py stop STATE_DIR [--keep]               stop (and delete the data unless --keep)

On start it writes STATE_DIR/mariadb.conf (owner-only) with host, port, socket, user and
password of an account that may create databases. Tests use a fresh server each run; the
demo keeps its data between runs.
"""
import argparse
import os
import secrets
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import demo_ca
from processes import end

USER = "quintora"
CONF = "mariadb.conf"


def binary(name):
    for folder in ("/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"):
        path = os.path.join(folder, name)
        if os.access(path, os.X_OK):
            return path
    found = shutil.which(name)
    if not found:
        sys.exit(f"mariadb.py: {name} not found; install mariadb-server (scripts/setup does)")
    return found


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def socket_path(state):
    path = os.path.join(state, "m.sock")
    if len(path) < 100:
        return path
    # unix socket paths are limited to about 108 bytes
    return os.path.join(tempfile.mkdtemp(prefix="quintora-db-"), "m.sock")


def read_conf(state):
    conf = {}
    try:
        with open(os.path.join(state, CONF)) as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                conf[key] = value
    except FileNotFoundError:
        pass
    return conf


def client(conf, sql, user="root", password=None):
    args = [binary("mariadb"), "--no-defaults", f"--socket={conf['socket']}", "-u", user, "-e", sql]
    env = dict(os.environ)
    if password:
        env["MYSQL_PWD"] = password
    return subprocess.run(args, capture_output=True, text=True, env=env)


def stop(state, keep):
    end(os.path.join(state, "mariadb.pid"), 30)
    conf = read_conf(state)
    if conf.get("socket") and not conf["socket"].startswith(state):
        shutil.rmtree(os.path.dirname(conf["socket"]), ignore_errors=True)
    if not keep:
        for folder in ("data", "tmp"):
            shutil.rmtree(os.path.join(state, folder), ignore_errors=True)
        for name in (CONF, "mariadb.pid"):
            try:
                os.remove(os.path.join(state, name))
            except FileNotFoundError:
                pass


def start(state, port, keep, buffer_pool):
    os.makedirs(state, exist_ok=True)
    stop(state, keep)
    data = os.path.join(state, "data")
    as_root = ["--user=root"] if os.geteuid() == 0 else []
    fresh = not os.path.isdir(os.path.join(data, "mysql"))
    if fresh:
        shutil.rmtree(data, ignore_errors=True)
        # its temporary tables too stay out of /tmp, where they may be swept away
        bootstrap_tmp = os.path.join(state, "tmp")
        os.makedirs(bootstrap_tmp, exist_ok=True)
        result = subprocess.run(
            [binary("mariadb-install-db"), "--no-defaults", f"--datadir={data}", f"--tmpdir={bootstrap_tmp}",
             "--auth-root-authentication-method=normal", "--skip-test-db"] + as_root,
            capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("mariadb-install-db failed:\n" + result.stdout + result.stderr)

    # TLS with a certificate of the state's own authority; ca= in the connection file names it
    ca, cert, key = demo_ca.make(os.path.join(state, "tls"))
    old = read_conf(state)
    conf = {
        "host": "127.0.0.1",
        "port": str(port or (int(old["port"]) if keep and old.get("port") else free_port())),
        "socket": socket_path(state),
        "user": USER,
        "password": old.get("password") if keep and old.get("password") else secrets.token_hex(12),
        "ca": ca,
    }
    log = os.path.join(state, "mariadb.log")
    # Sort and temporary files stay in the state directory: files under /tmp may be swept
    # away beneath a running server.
    tmp = os.path.join(state, "tmp")
    os.makedirs(tmp, exist_ok=True)
    server = subprocess.Popen(
        [binary("mariadbd"), "--no-defaults", f"--datadir={data}", f"--socket={conf['socket']}",
         f"--port={conf['port']}", "--bind-address=127.0.0.1",
         f"--pid-file={os.path.join(state, 'mariadb.pid')}", f"--log-error={log}",
         "--skip-name-resolve", "--skip-log-bin", "--character-set-server=utf8mb4",
         "--collation-server=utf8mb4_unicode_ci", f"--innodb-buffer-pool-size={buffer_pool}", f"--tmpdir={tmp}",
         "--innodb-flush-log-at-trx-commit=0", "--innodb-doublewrite=0", "--max-connections=500",
         f"--ssl-ca={ca}", f"--ssl-cert={cert}", f"--ssl-key={key}"]
        + as_root,
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)

    deadline = time.time() + 60
    while True:
        if server.poll() is not None:
            tail = open(log).read()[-3000:] if os.path.exists(log) else ""
            sys.exit(f"mariadbd exited with code {server.returncode}:\n{tail}")
        ping = subprocess.run([binary("mariadb-admin"), "--no-defaults", f"--socket={conf['socket']}",
                               "-u", "root", "ping"], capture_output=True, text=True)
        if ping.returncode == 0:
            break
        if time.time() > deadline:
            server.kill()
            sys.exit("mariadbd did not answer within 60 s: " + ping.stderr)
        time.sleep(0.2)

    # Anonymous accounts of a fresh data directory would shadow the user on localhost.
    grants = ["DELETE FROM mysql.global_priv WHERE User = ''", "FLUSH PRIVILEGES"]
    for host in ("localhost", "127.0.0.1", "%"):
        grants.append(f"CREATE OR REPLACE USER '{USER}'@'{host}' IDENTIFIED BY '{conf['password']}'")
        grants.append(f"GRANT ALL PRIVILEGES ON *.* TO '{USER}'@'{host}' WITH GRANT OPTION")
    result = client(conf, "; ".join(grants))
    if result.returncode != 0:
        sys.exit("creating the test user failed: " + result.stderr)

    path = os.path.join(state, CONF)
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        for key, value in conf.items():
            f.write(f"{key}={value}\n")
    print(f"MariaDB running on 127.0.0.1:{conf['port']} (socket {conf['socket']})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("action", choices=["start", "stop"])
    parser.add_argument("state")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--buffer-pool", default="128M", help="InnoDB buffer pool size, e.g. 2G")
    args = parser.parse_args()
    state = os.path.abspath(args.state)
    if args.action == "start":
        start(state, args.port, args.keep, args.buffer_pool)
    else:
        stop(state, args.keep)


if __name__ == "__main__":
    main()
