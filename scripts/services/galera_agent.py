#!/usr/bin/python3
"""The health agent of one Galera node, asked by HAProxy's agent-check.

    galera_agent.py --port N [--bind ADDRESS] --client-conf FILE [--pid-file FILE]

On each connection from the proxy it asks its node for wsrep_local_state over the node's
own socket and answers one line: "up" when the node is Synced (4), "down" when it says it
is not, or when it has failed to answer within two seconds twice in a row (a frozen or
dead server; one slow answer of a busy node does not cut its users off), so the proxy
takes it out and cuts its sessions. Each change of the answer is printed with its reason
(the journal, under systemd). A node being drained by an administrator
(`mariadb -e "SET GLOBAL wsrep_desync=ON"` or a donor) is not Synced and goes out too.

FILE is an option file of the MariaDB client, readable only by the agent's user:

    [client]
    socket=/run/mysqld/mysqld.sock
    user=galera_agent
    password=...            # none with unix_socket authentication

The account needs no privilege beyond USAGE: SHOW STATUS asks for none.
"""
import argparse
import os
import shutil
import socketserver
import subprocess
import sys
import threading
import time

SYNCED = "4"
QUERY_SECONDS = 2.0
FAILURES_TO_DOWN = 2


def client_binary():
    for folder in ("/usr/bin", "/usr/local/bin"):
        path = os.path.join(folder, "mariadb")
        if os.access(path, os.X_OK):
            return path
    return shutil.which("mariadb") or sys.exit("galera_agent.py: the mariadb client is not installed")


def node_state(client, conf):
    """The node's wsrep_local_state, or None when it could not be read."""
    try:
        result = subprocess.run([client, f"--defaults-file={conf}", "-N", "-B", "-e",
                                 # a node set to make reads wait for the cluster would
                                 # hold the answer while the cluster evicts a dead node
                                 "SET SESSION wsrep_sync_wait = 0; SHOW GLOBAL STATUS LIKE 'wsrep_local_state'"],
                                capture_output=True, text=True, timeout=QUERY_SECONDS,
                                stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return None
    if result.returncode != 0:
        return None
    fields = result.stdout.split()
    return fields[1] if len(fields) == 2 else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--client-conf", required=True)
    parser.add_argument("--pid-file")
    args = parser.parse_args()
    client = client_binary()
    lock = threading.Lock()
    seen = {"failures": 0, "answer": None}

    def answer_for(state):
        with lock:
            seen["failures"] = seen["failures"] + 1 if state is None else 0
            if state is None:
                answer = "down" if seen["failures"] >= FAILURES_TO_DOWN else seen["answer"] or "up"
                reason = f"no answer from the node ({seen['failures']} in a row)"
            else:
                answer = "up" if state == SYNCED else "down"
                reason = f"wsrep_local_state {state}"
            if answer != seen["answer"]:
                print(f"{time.strftime('%H:%M:%S')} {answer}: {reason}", flush=True)
                seen["answer"] = answer
            return answer

    class Answer(socketserver.BaseRequestHandler):
        def handle(self):
            answer = answer_for(node_state(client, args.client_conf))
            try:
                self.request.sendall((answer + "\n").encode())
            except OSError:
                pass

    class Server(socketserver.ThreadingTCPServer):
        allow_reuse_address = True
        daemon_threads = True

    with Server((args.bind, args.port), Answer) as server:
        if args.pid_file:
            with open(args.pid_file, "w") as f:
                f.write(f"{os.getpid()}\n")
        print(f"PORT {server.server_address[1]}", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
