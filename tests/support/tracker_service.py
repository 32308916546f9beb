#!/usr/bin/env python3
"""A job-tracking service for the tests: HTTPS on 127.0.0.1 only, everything in memory, gone when it ends.

It makes its own certificate authority with the openssl command line, unless its folder holds one already: a service
started again on the folder and the port of one that was killed is the same service to its clients. It ends after --lifetime seconds, or when its
standard input closes, whichever comes first. It prints "PORT <n>" once it listens.

Besides the service's paths it answers, without a token:
  POST /_control  a JSON object: {"fail": {"<path prefix>": status or [status, "text"]}, "hang": "<prefix>",
                  "cut": "<prefix>", "expire": true (every token is refused from now on), "outdated": [...records...]}
  GET  /_log      the requests so far, one "METHOD path" per line
  GET  /_stored   the stored documents as JSON: {"<path>": "<body>"}
"""

import argparse
import json
import os
import secrets
import ssl
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit


def run_openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder, name):
    """An authority `name`-ca.pem and a server certificate for 127.0.0.1 that it signed."""
    ca_key, ca_cert = f"{folder}/{name}-ca.key", f"{folder}/{name}-ca.pem"
    key, request, cert = f"{folder}/{name}.key", f"{folder}/{name}.csr", f"{folder}/{name}.pem"
    extensions = f"{folder}/{name}.ext"
    run_openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", f"/CN={name} test authority",
                "-keyout", ca_key, "-out", ca_cert)
    run_openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", request)
    with open(extensions, "w") as out:
        out.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
    run_openssl("x509", "-req", "-in", request, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial", "-days", "2",
                "-extfile", extensions, "-out", cert)
    return cert, key


class State:
    def __init__(self, users):
        self.lock = threading.Lock()
        self.users = users
        self.tokens = set()
        self.stored = {}
        self.log = []
        self.fail = {}
        self.hang = None
        self.cut = None
        self.expired = False
        self.outdated = []
        self.fixed_token = None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", length=None):
        if isinstance(body, str):
            body = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length).decode("utf-8") if length else ""

    def handle_any(self, method):
        state = self.state
        parts = urlsplit(self.path)
        path = parts.path.lstrip("/")
        body = self.body()
        if path == "_control":
            with state.lock:
                control = json.loads(body)
                state.fail = control.get("fail", state.fail)
                state.hang = control.get("hang", state.hang)
                state.cut = control.get("cut", state.cut)
                state.expired = control.get("expire", state.expired)
                state.outdated = control.get("outdated", state.outdated)
            return self.reply(200, "{}")
        if path == "_log":
            with state.lock:
                return self.reply(200, "\n".join(state.log))
        if path == "_stored":
            with state.lock:
                return self.reply(200, json.dumps(state.stored))

        with state.lock:
            state.log.append(f"{method} {path}" + (f"?{parts.query}" if parts.query else ""))
            hang = state.hang is not None and path.startswith(state.hang)
            cut = state.cut is not None and path.startswith(state.cut)
            failing = next((status for prefix, status in state.fail.items() if path.startswith(prefix)), None)
        if hang:
            time.sleep(3600)
            return None
        if cut:
            return self.reply(200, '{"partial":', length=500)
        if failing is not None:
            status, text = failing if isinstance(failing, list) else (failing, "service failure")
            return self.reply(status, text)

        if path == "users/login" and method == "POST":
            login = json.loads(body)
            if state.users.get(login.get("userName")) != login.get("passWord"):
                return self.reply(401, "WRONG USERNAME OR PASSWORD")
            token = state.fixed_token or secrets.token_hex(16)
            with state.lock:
                state.tokens.add(token)
            return self.reply(200, json.dumps({"user": login["userName"], "token": token}, separators=(",", ":")))

        authorization = self.headers.get("Authorization", "")
        with state.lock:
            allowed = (not state.expired and authorization.startswith("Bearer ")
                       and authorization[len("Bearer "):] in state.tokens)
        if not allowed:
            return self.reply(401, "unauthorized")

        segments = [unquote(segment) for segment in path.split("/")]
        if segments[:2] == ["releases", "outdated"] and method == "GET":
            with state.lock:
                return self.reply(200, json.dumps(state.outdated, separators=(",", ":")))
        kinds = {"jobs": 2, "releases": 3, "taglists": 3, "loadlists": 3, "millcerts": 3}
        if segments[0] not in kinds or len(segments) != kinds[segments[0]]:
            return self.reply(404, "")
        key = "/".join(segments)
        with state.lock:
            known = key in state.stored
            if method == "GET":
                return self.reply(200, state.stored[key]) if known else self.reply(404, "")
            if method == "DELETE":
                state.stored.pop(key, None)
                return self.reply(200 if known else 404, "")
            try:
                json.loads(body)
            except ValueError:
                return self.reply(400, "not JSON")
            if method == "POST":
                if known:
                    return self.reply(409, "exists")
                state.stored[key] = body
                return self.reply(201, body)
            if method == "PUT":
                if not known:
                    return self.reply(404, "")
                state.stored[key] = body
                return self.reply(200, body)
        return self.reply(405, "")

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")

    def do_PUT(self):
        self.handle_any("PUT")

    def do_DELETE(self):
        self.handle_any("DELETE")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True, help="where the certificates are made")
    parser.add_argument("--name", default="tracker", help="names the authority; another name, another authority")
    parser.add_argument("--user", action="append", default=[], help="user:password")
    parser.add_argument("--token", help="the token that every login gets, so that a new service takes an old one")
    parser.add_argument("--lifetime", type=float, default=120)
    parser.add_argument("--port", type=int, default=0, help="0 for any free port")
    arguments = parser.parse_args()

    cert, key = f"{arguments.folder}/{arguments.name}.pem", f"{arguments.folder}/{arguments.name}.key"
    if not (os.path.exists(cert) and os.path.exists(key)):
        cert, key = make_certificates(arguments.folder, arguments.name)
    Handler.state = State(dict(user.split(":", 1) for user in arguments.user))
    Handler.state.fixed_token = arguments.token
    if arguments.token:
        Handler.state.tokens.add(arguments.token)
    server = ThreadingHTTPServer(("127.0.0.1", arguments.port), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PORT {server.server_address[1]}", flush=True)

    ends = time.monotonic() + arguments.lifetime
    stdin_closed = threading.Event()

    def watch_stdin():
        sys.stdin.read()
        stdin_closed.set()

    threading.Thread(target=watch_stdin, daemon=True).start()
    while time.monotonic() < ends and not stdin_closed.wait(0.2):
        pass
    os._exit(0)


if __name__ == "__main__":
    main()
