#!/usr/bin/python3
"""HAProxy in front of a cluster that galera.py started, with a health agent per node.

    haproxy.py start STATE_DIR --cluster GALERA_STATE_DIR [--writer N] [--port P]
    haproxy.py stop STATE_DIR
    haproxy.py status STATE_DIR      each node's address and state in the proxy (UP, DOWN)

Start makes a monitoring account of least privilege (USAGE) on the cluster, starts
galera_agent.py for each node and the proxy with galera-haproxy.cfg, node N (default 1)
the writer and the others standing by, and waits until the proxy sees every node up. It
writes STATE_DIR/mariadb.conf (owner-only) like mariadb.py's, pointing at the proxy, with
the cluster's account, authority and sync_wait=1.
"""
import argparse
import os
import secrets
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from galera import NODES, cluster_ports  # noqa: E402
from mariadb import CONF, binary, read_conf  # noqa: E402
from processes import end  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "galera-haproxy.cfg")
AGENT_USER = "galera_agent"


def private_file(path, text):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        f.write(text)


def end_process(path):
    end(path, 5)
    try:
        os.remove(path)
    except FileNotFoundError:
        pass


def stats_socket(state):
    path = os.path.join(state, "admin.sock")
    return path if len(path) < 100 else f"/tmp/quintora-haproxy-{os.getpid()}.sock"


def stop(state):
    end_process(os.path.join(state, "haproxy.pid"))
    for n in range(1, NODES + 1):
        end_process(os.path.join(state, f"agent{n}.pid"))
    for name in [CONF, "haproxy.log"] + [f"agent{n}.{kind}" for n in range(1, NODES + 1) for kind in ("cnf", "log")]:
        try:
            os.remove(os.path.join(state, name))
        except FileNotFoundError:
            pass


def server_states(state):
    """The proxy's view of the nodes: {address: status}, e.g. {"127.0.0.1:29301": "UP"}."""
    conf = read_conf(state)
    path = conf.get("admin_socket")
    if not path:
        return {}
    try:
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(2)
            s.connect(path)
            s.sendall(b"show servers state galera\n")
            data = b""
            while chunk := s.recv(65536):
                data += chunk
    except OSError:
        return {}
    states = {}
    for line in data.decode().splitlines():
        fields = line.split()
        # be_id be_name srv_id srv_name srv_addr srv_op_state ... srv_port at 18
        if len(fields) > 18 and fields[1] == "galera":
            states[f"{fields[4]}:{fields[18]}"] = {"0": "DOWN", "2": "UP"}.get(fields[5], "STARTING")
    return states


def create_agent_account(cluster, password):
    """`cluster` is the cluster's connection file, read."""
    # made on one node, replicated to the others; SHOW STATUS needs no privilege
    sql = (f"CREATE OR REPLACE USER '{AGENT_USER}'@'localhost' IDENTIFIED BY '{password}'; "
           f"GRANT USAGE ON *.* TO '{AGENT_USER}'@'localhost'")
    result = subprocess.run([binary("mariadb"), "--no-defaults", f"--socket={cluster['node1_socket']}",
                             "-u", "root", "-e", sql], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("creating the agent's account failed: " + result.stderr)


def start_agent(state, cluster, n, port, password):
    conf = os.path.join(state, f"agent{n}.cnf")
    private_file(conf, f"[client]\nsocket={cluster[f'node{n}_socket']}\nuser={AGENT_USER}\npassword={password}\n")
    with open(os.path.join(state, f"agent{n}.log"), "w") as log:
        subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "galera_agent.py"), "--port", str(port),
                          "--client-conf", conf, "--pid-file", os.path.join(state, f"agent{n}.pid")],
                         stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def start(state, cluster, writer, port):
    cluster_conf = read_conf(cluster)
    if not cluster_conf.get("node1_port"):
        sys.exit(f"haproxy.py: no cluster in {cluster} (start it with galera.py first)")
    os.makedirs(state, exist_ok=True)
    stop(state)
    ports = cluster_ports(NODES + (0 if port else 1))
    agent_ports = ports[:NODES]
    listen = port or ports[NODES]
    password = secrets.token_hex(12)
    create_agent_account(cluster_conf, password)
    for n in range(1, NODES + 1):
        start_agent(state, cluster_conf, n, agent_ports[n - 1], password)

    # the writer first, the others standing by in their order
    order = [writer] + [n for n in range(1, NODES + 1) if n != writer]
    env = dict(os.environ, GALERA_PROXY_BIND=f"127.0.0.1:{listen}", GALERA_PROXY_STATS=stats_socket(state))
    for slot, n in enumerate(order, start=1):
        env[f"GALERA_NODE{slot}"] = f"127.0.0.1:{cluster_conf[f'node{n}_port']}"
        env[f"GALERA_AGENT{slot}"] = str(agent_ports[n - 1])
    log = open(os.path.join(state, "haproxy.log"), "w")
    result = subprocess.run([binary("haproxy"), "-f", TEMPLATE, "-D", "-p", os.path.join(state, "haproxy.pid")],
                            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.exit("haproxy did not start: " + open(os.path.join(state, "haproxy.log")).read()[-3000:])

    conf = {"host": "127.0.0.1", "port": str(listen), "socket": "", "user": cluster_conf["user"],
            "password": cluster_conf["password"], "sync_wait": "1", "ca": cluster_conf["ca"],
            "admin_socket": stats_socket(state)}
    for n in range(1, NODES + 1):
        conf[f"node{n}_port"] = cluster_conf[f"node{n}_port"]
    private_file(os.path.join(state, CONF), "".join(f"{k}={v}\n" for k, v in conf.items()))

    deadline = time.time() + 30
    while True:
        states = server_states(state)
        if len(states) == NODES and all(s == "UP" for s in states.values()):
            break
        if time.time() > deadline:
            stop(state)
            sys.exit(f"the proxy did not see every node up within 30 s: {states}")
        time.sleep(0.2)
    print(f"HAProxy on 127.0.0.1:{listen}, writer node {writer}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("action", choices=["start", "stop", "status"])
    parser.add_argument("state")
    parser.add_argument("--cluster")
    parser.add_argument("--writer", type=int, default=1)
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    state = os.path.abspath(args.state)
    if args.action == "start":
        if not args.cluster or not 1 <= args.writer <= NODES:
            sys.exit(f"haproxy.py start: give --cluster and a --writer from 1 to {NODES}")
        start(state, os.path.abspath(args.cluster), args.writer, args.port)
    elif args.action == "stop":
        stop(state)
    else:
        for address, status in server_states(state).items():
            print(address, status)


if __name__ == "__main__":
    main()
