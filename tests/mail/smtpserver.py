"""A real SMTP server for the mail tests, on 127.0.0.1 only.

Stores every accepted message as it arrived (after the dot-unstuffing of DATA) in
DIR/N.eml, with the envelope in DIR/N.json. Prints "PORT <n>" once it listens and
stops when its standard input closes.

  smtpserver.py DIR [--starttls CERT KEY] [--smtps CERT KEY] [--auth USER:PASSWORD]
"""
import argparse
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "options": envelope.mail_options}, f)
        return "250 Message accepted for delivery"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--starttls", nargs=2)
    p.add_argument("--smtps", nargs=2)
    p.add_argument("--auth")
    p.add_argument("--port", type=int, default=0)
    a = p.parse_args()

    kwargs = {}
    ssl_context = None
    if a.starttls:
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(*a.starttls)
        kwargs["tls_context"] = ctx
    if a.smtps:
        ssl_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ssl_context.load_cert_chain(*a.smtps)
    if a.auth:
        user, password = a.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, data):
            ok = isinstance(data, LoginPassword) and data.login.decode() == user \
                and data.password.decode() == password
            return AuthResult(success=ok)

        kwargs["authenticator"] = authenticator
        kwargs["auth_required"] = True

    controller = Controller(Store(a.folder), hostname="127.0.0.1", port=a.port or free_port(),
                            ssl_context=ssl_context, server_hostname="localhost", **kwargs)
    controller.start()
    sys.stdout.write("PORT %d\n" % controller.port)
    sys.stdout.flush()
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
