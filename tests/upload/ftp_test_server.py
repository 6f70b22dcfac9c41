#!/usr/bin/env python3
"""An FTP server on 127.0.0.1 for the upload tests.

    ftp_test_server.py [--silent] USER:PASSWORD:HOME ...

Prints "PORT <n>" once it listens and serves until its standard input closes, so it
ends with the test that started it. --silent accepts connections and never answers
(the time-out test).
"""
import socket
import sys
import threading


def hold_connections(listener):
    held = []
    while True:
        held.append(listener.accept())


def main():
    args = sys.argv[1:]
    silent = False
    users = []
    while args:
        a = args.pop(0)
        if a == "--silent":
            silent = True
        else:
            users.append(a.split(":", 2))

    if silent:
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(8)
        print("PORT", listener.getsockname()[1], flush=True)
        threading.Thread(target=hold_connections, args=(listener,), daemon=True).start()
        sys.stdin.read()
        return

    import logging
    logging.basicConfig(level=logging.WARNING)
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    authorizer = DummyAuthorizer()
    for name, password, home in users:
        authorizer.add_user(name, password, home, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    handler.auth_failed_timeout = 0  # a wrong password is answered at once
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT", server.socket.getsockname()[1], flush=True)
    threading.Thread(target=server.serve_forever, kwargs={"handle_exit": False},
                     daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
