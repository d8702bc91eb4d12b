#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A scripted stand-in for the online service, for the tests of the service threads.

Listens on a free loopback port, prints that port on its first line of output, and answers
every call with the answer named on the command line. Each request is logged as one JSON line:
the URI path, the method name, and the parameters (strings also with their UTF-8 byte length).
"""
import argparse
import json
import os
import sys
import time
import xmlrpc.client
from xmlrpc.server import SimpleXMLRPCRequestHandler, SimpleXMLRPCServer

ANSWERS = {
    "true": lambda: True,
    "false": lambda: False,
    "yes": lambda: "yes",
    "one": lambda: 1,
    # The windows-1251 bytes of "Ново", then two HTML entities, as the real service sends them.
    "advert-1251": lambda: "\u00cd\u00ee\u00e2\u00ee&amp;&#1076;",
    "empty": lambda: "",
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--answer", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    def log(path, method, params):
        entry = {"path": path, "method": method,
                 "params": [p for p in params],
                 "bytes": [len(p.encode("utf-8")) if isinstance(p, str) else None
                           for p in params]}
        with open(args.log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, ensure_ascii=False) + "\n")

    class Handler(SimpleXMLRPCRequestHandler):
        rpc_paths = ()  # any path; the log tells which one was used

        def do_POST(self):
            length = int(self.headers.get("content-length", 0))
            body = self.rfile.read(length)
            try:
                params, method = xmlrpc.client.loads(body)
            except Exception as e:  # a request we cannot read is logged as such
                params, method = (repr(e),), "<unreadable>"
            log(self.path, method, params)
            if args.answer == "gated":
                # Holds every call until the test creates the gate file, then answers true.
                while not os.path.exists(args.log + ".open"):
                    time.sleep(0.05)
                answer = "true"
            else:
                answer = args.answer
            if args.answer == "hang":
                while True:
                    time.sleep(1)
            if args.answer == "drip":
                # A valid header, then the body one byte at a time, slower than any caller
                # should wait for.
                reply = xmlrpc.client.dumps(("yes",), methodresponse=True).encode("utf-8")
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                try:
                    for byte in reply:
                        self.wfile.write(bytes([byte]))
                        self.wfile.flush()
                        time.sleep(0.5)
                except (BrokenPipeError, ConnectionResetError):
                    pass
                return
            if args.answer.startswith("nested-"):
                # Arrays inside arrays, as deep as the number says, around one string.
                depth = int(args.answer[len("nested-"):])
                value = "<value><string>x</string></value>"
                for _ in range(depth):
                    value = "<value><array><data>" + value + "</data></array></value>"
                reply = ("<?xml version='1.0'?><methodResponse><params><param>" + value +
                         "</param></params></methodResponse>").encode("utf-8")
            elif args.answer.startswith("bytes-"):
                # A well-formed answer whose string takes the given number of bytes.
                size = int(args.answer[len("bytes-"):])
                reply = xmlrpc.client.dumps(("a" * size,), methodresponse=True).encode("utf-8")
            elif args.answer == "malformed":
                reply = b"<?xml version='1.0'?><methodResponse><params><param><value><string>"
            elif args.answer == "fault":
                reply = xmlrpc.client.dumps(xmlrpc.client.Fault(4, "no such user"),
                                            methodresponse=True).encode("utf-8")
            elif args.answer == "advert-1251":
                # Latin-1 puts each character's code on the wire as one byte: exactly the
                # windows-1251 bytes the real service sends.
                reply = xmlrpc.client.dumps((ANSWERS[args.answer](),), methodresponse=True,
                                            encoding="latin-1").encode("latin-1")
            else:
                reply = xmlrpc.client.dumps((ANSWERS[answer](),),
                                            methodresponse=True).encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            try:
                self.wfile.write(reply)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the caller gave up on an answer it would not hold

        def log_message(self, *unused):
            pass

    server = SimpleXMLRPCServer(("127.0.0.1", 0), requestHandler=Handler, logRequests=False)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
