#!/usr/bin/python3
"""Loopback SMTP servers for the mail tests, in three modes on free ports of 127.0.0.1:
starttls (login only after STARTTLS), tls (TLS from the start) and plain (login allowed
without TLS). Every message is saved with its envelope, login and TLS state; every login
attempt is logged (never the password itself)."""
import argparse, json, os, signal, socket, ssl, sys, threading, time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

USER = "okul@example.com"
PASSWORD = "Doğru-şifre-42"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Spool:
    def __init__(self, folder):
        self.folder = folder
        self.lock = threading.Lock()
        self.count = 0

    def log_login(self, mode, login, ok, tls):
        with self.lock, open(os.path.join(self.folder, "logins.log"), "a") as f:
            f.write(json.dumps({"mode": mode, "login": login, "ok": ok, "tls": tls}) + "\n")

    def save(self, record, data):
        with self.lock:
            self.count += 1
            base = os.path.join(self.folder, "%s-%04d-%d" % (record["mode"], self.count, os.getpid()))
        with open(base + ".eml", "wb") as f:
            f.write(data)
        with open(base + ".json", "w") as f:
            json.dump(record, f)


def tls_of(server, session, mode):
    if mode == "tls":
        return True
    return session.ssl is not None


class Handler:
    def __init__(self, spool, mode):
        self.spool, self.mode = spool, mode

    async def handle_DATA(self, server, session, envelope):
        login = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None
        self.spool.save({"mode": self.mode, "mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                         "login": login, "tls": tls_of(server, session, self.mode)}, envelope.original_content)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("red"):
            return "550 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"


def authenticator(spool, mode):
    def check(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == USER \
            and auth_data.password.decode() == PASSWORD
        spool.log_login(mode, auth_data.login.decode() if isinstance(auth_data, LoginPassword) else None, ok,
                        tls_of(server, session, mode))
        return AuthResult(success=True, auth_data=auth_data) if ok else AuthResult(success=False, handled=False)
    return check


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--spool", required=True)
    p.add_argument("--ports", required=True, help="file to write the ports to, once listening")
    a = p.parse_args()
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(a.cert, a.key)
    spool = Spool(a.spool)
    controllers = {}
    for mode in ("starttls", "tls", "plain"):
        kw = dict(hostname="127.0.0.1", port=free_port(), authenticator=authenticator(spool, mode),
                  server_hostname="localhost")
        if mode == "starttls":
            kw.update(tls_context=ctx, auth_require_tls=True)
        elif mode == "tls":
            kw.update(ssl_context=ctx, auth_require_tls=False)
        else:
            kw.update(auth_require_tls=False)
        c = Controller(Handler(spool, mode), **kw)
        c.start()
        controllers[mode] = c
    with open(a.ports + ".tmp", "w") as f:
        json.dump({m: c.port for m, c in controllers.items()}, f)
    os.rename(a.ports + ".tmp", a.ports)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    while not stop.wait(0.5):
        pass
    for c in controllers.values():
        c.stop()


if __name__ == "__main__":
    main()
