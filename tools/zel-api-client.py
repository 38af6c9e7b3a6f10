#!/usr/bin/env python3
"""A small client of ZEL's control API (standard library only).

Prints the live state of the hall and, with --follow, every event as it arrives; calls a method
when one is given:

    ZEL_API_TOKEN=<token> tools/zel-api-client.py                     # the state, once
    ZEL_API_TOKEN=<token> tools/zel-api-client.py --follow            # ... and then live
    ZEL_API_TOKEN=<token> tools/zel-api-client.py microphone unit=12 open=true
    ZEL_API_TOKEN=<token> tools/zel-api-client.py vote.start item=V1 confirm=true

Arguments name=value are sent as parameters (numbers, true/false, else text). The token is read
from ZEL_API_TOKEN (or --token, which other users of the machine can see in the process list).
"""
import argparse
import base64
import hashlib
import json
import os
import socket
import struct
import sys

GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


class WebSocket:
    """The client side of RFC 6455 over a plain TCP socket: text frames, masked as clients must."""

    def __init__(self, host, port, path="/api", timeout=10.0):
        self.sock = socket.create_connection((host, port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the server closed the connection during the handshake")
            head += chunk
        head, self.buffer = head.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if " 101 " not in lines[0] + " ":
            raise ConnectionError(f"no WebSocket upgrade: {lines[0]}")
        accept = base64.b64encode(hashlib.sha1((key + GUID).encode()).digest()).decode()
        headers = {k.strip().lower(): v.strip() for k, v in (l.split(":", 1) for l in lines[1:] if ":" in l)}
        if headers.get("sec-websocket-accept") != accept:
            raise ConnectionError("the server's handshake answer does not match")

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("the connection was closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def send(self, text):
        payload = text.encode()
        header = bytes([0x81])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack("!H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack("!Q", n)
        mask = os.urandom(4)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def receive(self):
        """The next text message; None when the server closed the connection."""
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack("!H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack("!Q", self._read(8))[0]
            mask = self._read(4) if b1 & 0x80 else None
            data = self._read(n)
            if mask:
                data = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
            opcode = b0 & 0x0F
            if opcode == 0x8:
                return None
            if opcode == 0x9:  # ping: answered with a pong
                self.sock.sendall(bytes([0x8A, 0x80 | len(data)]) + b"\0\0\0\0" + data)
                continue
            if opcode in (0x1, 0x0):
                message += data
                if b0 & 0x80:
                    return message.decode()


def value_of(text):
    if text in ("true", "false"):
        return text == "true"
    try:
        return int(text)
    except ValueError:
        return text


def print_state(s):
    link = s.get("link", {})
    print(f"link: {link.get('state')} ({link.get('interface', '')})   mode: {s.get('workMode', {}).get('name')}")
    print_units(s)
    for kind in ("signIn", "vote"):
        if s.get(kind, {}).get("running"):
            print_activity(kind, s[kind])


def print_units(u):
    units = u.get("units", [])
    names = {x["address"]: x["member"] for x in units if x.get("member")}
    present = sum(1 for x in units if x.get("present"))
    speaking = [a for a in u.get("listA", []) if a not in u.get("listB", [])]
    print(f"units: {len(units)} ({present} present)")
    def who(a):
        return f"{a} {names[a]}" if a in names else str(a)
    print("  speaking:   " + (", ".join(who(a) for a in speaking) or "-"))
    print("  requesting: " + (", ".join(who(a) for a in u.get("listB", [])) or "-"))


def print_activity(kind, d):
    if not d.get("running"):
        print(f"{kind}: not running")
    elif kind == "signIn":
        print(f"sign-in {d.get('item')}: {d.get('signed')} of {d.get('expected')} signed in, {d.get('notSigned')} missing")
    else:
        print(f"vote {d.get('item')}: {d.get('voted')} of {d.get('expected')} voted, {d.get('notVoted')} missing")


def main():
    p = argparse.ArgumentParser(description="Client of ZEL's control API.")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=6080)
    p.add_argument("--token", default=os.environ.get("ZEL_API_TOKEN", ""))
    p.add_argument("--follow", action="store_true", help="print events until interrupted")
    p.add_argument("--json", action="store_true", help="print the raw JSON messages")
    p.add_argument("method", nargs="?", help="a method to call (default: state)")
    p.add_argument("params", nargs="*", help="name=value parameters")
    a = p.parse_args()
    if not a.token:
        sys.exit("no token: set ZEL_API_TOKEN (shown once in ZEL's remote-control settings)")
    ws = WebSocket(a.host, a.port)
    next_id = [0]

    def call(method, params=None):
        next_id[0] += 1
        ws.send(json.dumps({"id": next_id[0], "method": method, "params": params or {}}))
        while True:
            m = ws.receive()
            if m is None:
                sys.exit("the server closed the connection")
            m = json.loads(m)
            if m.get("id") == next_id[0] and "event" not in m:
                return m

    reply = call("authenticate", {"token": a.token})
    if "error" in reply:
        sys.exit(f"authentication: {reply['error']['message']}")
    method = a.method or "state"
    params = {}
    for item in a.params:
        name, sep, text = item.partition("=")
        if not sep:
            sys.exit(f"parameters are name=value, not {item!r}")
        params[name] = value_of(text)
    reply = call(method, params)
    if a.json:
        print(json.dumps(reply, indent=2, ensure_ascii=False))
    elif "error" in reply:
        print(f"{method}: {reply['error']['code']}: {reply['error']['message']}")
    elif method == "state":
        print_state(reply["result"])
    else:
        print(f"{method}: {json.dumps(reply['result'], ensure_ascii=False)}")
    if a.follow:
        try:
            while (m := ws.receive()) is not None:
                m = json.loads(m)
                if a.json:
                    print(json.dumps(m, ensure_ascii=False))
                elif m.get("event") == "units":
                    print_units(m["data"])
                elif m.get("event") in ("signIn", "vote"):
                    print_activity(m["event"], m["data"])
                elif "event" in m:
                    print(f"{m['event']}: {json.dumps(m['data'], ensure_ascii=False)}")
                sys.stdout.flush()
        except KeyboardInterrupt:
            pass
    sys.exit(1 if "error" in reply else 0)


if __name__ == "__main__":
    main()
