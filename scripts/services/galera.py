#!/usr/bin/python3
"""A three-node MariaDB Galera cluster on loopback, in a state directory of its own.

    galera.py start STATE_DIR [--proxy]
                                    start a fresh cluster and wait until all three are Synced;
                                    --proxy also puts HAProxy in front (haproxy.py, in
                                    STATE_DIR/proxy) and points module_host/module_port at it
    galera.py stop STATE_DIR        stop every node and delete the data
    galera.py kill STATE_DIR N      SIGKILL node N (1-3), as a crash would
    galera.py rejoin STATE_DIR N    start node N again from its recovered position (IST)

Every node has its own data directory and free ports for MySQL, group communication, IST
and SST (rsync), below the system's ephemeral range (see cluster_ports). The servers run
as the mysql user: an rsync SST run by root fails. Node 1 is bootstrapped with
--wsrep-new-cluster; the others join it.

On start it writes STATE_DIR/mariadb.conf (owner-only) in the format of mariadb.py's, for
node 1, plus module_host/module_port/module_socket for node 2, nodeN_port and nodeN_socket
for every node, and sync_wait=1; the tests read it when QUINTORA_TEST_DB names it. With
--proxy the module's connection goes through the proxy to node 2, its writer.
"""
import argparse
import fcntl
import os
import pwd
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import demo_ca  # noqa: E402
from mariadb import binary, free_port, read_conf, CONF, USER  # noqa: E402
from processes import end  # noqa: E402

NODES = 3
PROVIDER = "/usr/lib/galera/libgalera_smm.so"
SERVER_USER = "mysql"


PORT_BOOK = "/tmp/quintora-galera-ports"
PORT_HOLD = 600  # seconds a port stays booked: a node binds its port only once the ones before it are up


def ephemeral_low():
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range") as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 32768


def cluster_ports(count):
    """Free ports below the system's ephemeral range, so that no client connection of a test
    running beside takes one before its node binds it. Clusters started at the same time (a
    test's own, another checkout's) take turns under a lock and skip the ports booked by the
    others within PORT_HOLD."""
    high = ephemeral_low()
    low = 29200  # the lost-connection test's own server takes ports from 20000 up
    if high - low < 200:
        return [free_port() for _ in range(count)]
    with open(PORT_BOOK, "a+") as book:
        try:
            os.chmod(PORT_BOOK, 0o666)  # shared by whoever runs the tests on the machine
        except OSError:
            pass
        fcntl.flock(book, fcntl.LOCK_EX)
        book.seek(0)
        now = time.time()
        booked = {}
        for line in book.read().split("\n"):
            parts = line.split()
            if len(parts) == 2 and now - float(parts[1]) < PORT_HOLD:
                booked[int(parts[0])] = float(parts[1])
        chosen = []
        port = low + (os.getpid() * 7) % (high - low)
        for _ in range(high - low):
            if len(chosen) == count:
                break
            port = low if port + 1 >= high else port + 1
            if port in booked:
                continue
            with socket.socket() as probe:
                try:
                    probe.bind(("127.0.0.1", port))
                except OSError:
                    continue
            chosen.append(port)
        if len(chosen) < count:
            sys.exit("galera.py: no free ports below the ephemeral range")
        for port in chosen:
            booked[port] = now
        book.seek(0)
        book.truncate()
        book.write("".join(f"{p} {t}\n" for p, t in booked.items()))
    return chosen


def node_dir(state, n):
    return os.path.join(state, f"node{n}")


def node_socket(state, n):
    path = os.path.join(node_dir(state, n), "m.sock")
    if len(path) < 100:
        return path
    # unix socket paths are limited to about 108 bytes
    return f"/tmp/quintora-galera-{os.getpid()}-{n}.sock"


def chown_to_server(path):
    if os.geteuid() != 0:
        return
    entry = pwd.getpwnam(SERVER_USER)
    for root, dirs, files in os.walk(path):
        os.chown(root, entry.pw_uid, entry.pw_gid)
        for name in files:
            os.chown(os.path.join(root, name), entry.pw_uid, entry.pw_gid)


def write_config(state, n, ports, tls):
    folder = node_dir(state, n)
    me = ports[n]
    members = ",".join(f"127.0.0.1:{ports[i]['gcomm']}" for i in range(1, NODES + 1))
    lines = [
        "[mysqld]",
        f"datadir={os.path.join(folder, 'data')}",
        f"socket={node_socket(state, n)}",
        f"port={me['mysql']}",
        "bind-address=127.0.0.1",
        f"pid-file={os.path.join(folder, 'mariadb.pid')}",
        f"log-error={os.path.join(folder, 'node.log')}",
        f"tmpdir={os.path.join(folder, 'tmp')}",
        "skip-name-resolve",
        "character-set-server=utf8mb4",
        "collation-server=utf8mb4_unicode_ci",
        "innodb-buffer-pool-size=128M",
        # written to the OS at commit: a killed process loses nothing acknowledged
        "innodb-flush-log-at-trx-commit=2",
        "innodb-doublewrite=0",
        "max-connections=500",
        "binlog_format=ROW",
        "innodb_autoinc_lock_mode=2",
        "wsrep_on=ON",
        f"wsrep_provider={PROVIDER}",
        "wsrep_cluster_name=quintora",
        f"wsrep_cluster_address=gcomm://{members}",
        f"wsrep_node_name=node{n}",
        f"wsrep_node_address=127.0.0.1:{me['gcomm']}",
        f"wsrep_provider_options=gmcast.listen_addr=tcp://127.0.0.1:{me['gcomm']};"
        f"ist.recv_addr=127.0.0.1:{me['ist']};gcache.size=64M",
        "wsrep_sst_method=rsync",
        f"wsrep_sst_receive_address=127.0.0.1:{me['sst']}",
        "wsrep_slave_threads=2",
        # one user's reads see his own writes made through another node; the tests' inserts,
        # updates, deletes and SHOW statements also wait, so that the triggers and table
        # marks a fixture just made through node 1 are in place on the module's node
        "wsrep_sync_wait=15",
        f"ssl-ca={tls[0]}",
        f"ssl-cert={tls[1]}",
        f"ssl-key={tls[2]}",
        # the state transfers between the nodes on loopback stay plain (no stunnel needed)
        "[sst]",
        "ssl-mode=DISABLED",
        "",
    ]
    path = os.path.join(folder, "my.cnf")
    with open(path, "w") as f:
        f.write("\n".join(lines))
    return path


def status(state, n, name):
    result = subprocess.run(
        [binary("mariadb"), "--no-defaults", f"--socket={node_socket(state, n)}", "-u", "root", "-N", "-B",
         "-e", f"SHOW STATUS LIKE '{name}'"], capture_output=True, text=True)
    if result.returncode != 0 or not result.stdout.strip():
        return None
    return result.stdout.split("\t", 1)[1].strip()


def launch(state, n, extra):
    folder = node_dir(state, n)
    cnf = os.path.join(folder, "my.cnf")
    log = os.path.join(folder, "node.log")
    chown_to_server(folder)
    server = subprocess.Popen(
        [binary("mariadbd"), f"--defaults-file={cnf}", f"--user={SERVER_USER}"] + extra,
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    deadline = time.time() + 180
    while True:
        if server.poll() is not None:
            tail = open(log).read()[-3000:] if os.path.exists(log) else ""
            sys.exit(f"node {n} exited with code {server.returncode}:\n{tail}")
        if status(state, n, "wsrep_local_state_comment") == "Synced":
            return
        if time.time() > deadline:
            server.kill()
            sys.exit(f"node {n} was not Synced within 180 s; see {log}")
        time.sleep(0.3)


def recovered_position(state, n):
    """Runs the node with --wsrep-recover and answers the --wsrep-start-position it logs."""
    folder = node_dir(state, n)
    cnf = os.path.join(folder, "my.cnf")
    log = os.path.join(folder, "recover.log")
    if os.path.exists(log):
        os.remove(log)
    chown_to_server(folder)
    subprocess.run([binary("mariadbd"), f"--defaults-file={cnf}", f"--user={SERVER_USER}", "--wsrep-recover",
                    f"--log-error={log}"], stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    with open(log) as f:
        for line in f:
            if "Recovered position:" in line:
                return line.rsplit("Recovered position:", 1)[1].strip()
    return None


def wait_cluster(state, nodes):
    deadline = time.time() + 120
    while True:
        sizes = [status(state, n, "wsrep_cluster_size") for n in nodes]
        states = [status(state, n, "wsrep_local_state_comment") for n in nodes]
        if all(s == str(NODES) for s in sizes) and all(s == "Synced" for s in states):
            return
        if time.time() > deadline:
            sys.exit(f"the cluster did not reach {NODES} Synced nodes: sizes {sizes}, states {states}")
        time.sleep(0.3)


def stop_node(state, n, sig=signal.SIGTERM):
    end(os.path.join(node_dir(state, n), "mariadb.pid"), 60, sig)


def proxy_script(action, state, *extra):
    result = subprocess.run(["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)), "haproxy.py"),
                             action, os.path.join(state, "proxy"), *extra], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"haproxy.py {action} failed: {result.stderr}")


def stop(state):
    if os.path.isdir(os.path.join(state, "proxy")):
        proxy_script("stop", state)
        shutil.rmtree(os.path.join(state, "proxy"), ignore_errors=True)
    # the last one standing keeps the cluster's newest state; stop the joiners first
    for n in range(NODES, 0, -1):
        stop_node(state, n)
    for n in range(1, NODES + 1):
        shutil.rmtree(node_dir(state, n), ignore_errors=True)
        sock = node_socket(state, n)
        if not sock.startswith(state) and os.path.exists(sock):
            os.remove(sock)
    try:
        os.remove(os.path.join(state, CONF))
    except FileNotFoundError:
        pass


def start(state, proxied):
    if not os.path.exists(PROVIDER):
        sys.exit(f"galera.py: {PROVIDER} not found; install galera-4 and rsync (scripts/setup does)")
    os.makedirs(state, exist_ok=True)
    stop(state)
    # the servers run as mysql, so it must reach the state directory
    os.chmod(state, 0o755)
    kinds = ("mysql", "gcomm", "ist", "sst")
    free = iter(cluster_ports(NODES * len(kinds)))
    ports = {n: {k: next(free) for k in kinds} for n in range(1, NODES + 1)}
    # client connections over TLS, with the state's own authority (ca= in the connection file)
    tls = demo_ca.make(os.path.join(state, "tls"))
    chown_to_server(os.path.join(state, "tls"))
    for n in range(1, NODES + 1):
        for sub in ("data", "tmp"):
            os.makedirs(os.path.join(node_dir(state, n), sub), exist_ok=True)
        write_config(state, n, ports, tls)

    first = node_dir(state, 1)
    chown_to_server(first)
    result = subprocess.run(
        [binary("mariadb-install-db"), f"--defaults-file={os.path.join(first, 'my.cnf')}", f"--user={SERVER_USER}",
         "--auth-root-authentication-method=normal", "--skip-test-db"], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("mariadb-install-db failed:\n" + result.stdout + result.stderr)
    launch(state, 1, ["--wsrep-new-cluster"])

    password = secrets.token_hex(12)
    grants = ["DELETE FROM mysql.global_priv WHERE User = ''", "FLUSH PRIVILEGES"]
    for host in ("localhost", "127.0.0.1", "%"):
        grants.append(f"CREATE OR REPLACE USER '{USER}'@'{host}' IDENTIFIED BY '{password}'")
        grants.append(f"GRANT ALL PRIVILEGES ON *.* TO '{USER}'@'{host}' WITH GRANT OPTION")
    result = subprocess.run([binary("mariadb"), "--no-defaults", f"--socket={node_socket(state, 1)}", "-u", "root",
                             "-e", "; ".join(grants)], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("creating the test user failed: " + result.stderr)

    for n in range(2, NODES + 1):
        launch(state, n, [])
    wait_cluster(state, range(1, NODES + 1))

    conf = {"host": "127.0.0.1", "port": str(ports[1]["mysql"]), "socket": node_socket(state, 1),
            "user": USER, "password": password,
            "module_host": "127.0.0.1", "module_port": str(ports[2]["mysql"]), "module_socket": node_socket(state, 2),
            "sync_wait": "1", "cluster_dir": state, "ca": tls[0]}
    for n in range(1, NODES + 1):
        conf[f"node{n}_port"] = str(ports[n]["mysql"])
        conf[f"node{n}_socket"] = node_socket(state, n)
    write_conf(state, conf)
    print("Galera cluster running: " + ", ".join(f"node{n} on 127.0.0.1:{ports[n]['mysql']}" for n in ports))
    if proxied:
        proxy_script("start", state, "--cluster", state, "--writer", "2")
        proxy = read_conf(os.path.join(state, "proxy"))
        conf.update(module_host=proxy["host"], module_port=proxy["port"], module_socket="")
        write_conf(state, conf)
        print(f"the module's connection through HAProxy on 127.0.0.1:{proxy['port']}")


def write_conf(state, conf):
    fd = os.open(os.path.join(state, CONF), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        for key, value in conf.items():
            f.write(f"{key}={value}\n")


def kill(state, n):
    stop_node(state, n, signal.SIGKILL)


def rejoin(state, n):
    position = recovered_position(state, n)
    extra = [f"--wsrep-start-position={position}"] if position else []
    launch(state, n, extra)
    wait_cluster(state, range(1, NODES + 1))
    print(f"node {n} rejoined from {position}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("action", choices=["start", "stop", "kill", "rejoin"])
    parser.add_argument("state")
    parser.add_argument("node", nargs="?", type=int, default=0)
    parser.add_argument("--proxy", action="store_true")
    args = parser.parse_args()
    state = os.path.abspath(args.state)
    if args.action == "start":
        start(state, args.proxy)
    elif args.action == "stop":
        stop(state)
    else:
        if not 1 <= args.node <= NODES:
            sys.exit(f"galera.py {args.action}: give the node, 1 to {NODES}")
        (kill if args.action == "kill" else rejoin)(state, args.node)


if __name__ == "__main__":
    main()
