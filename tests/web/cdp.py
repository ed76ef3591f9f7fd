"""A small client for Chromium's DevTools protocol over its WebSocket, with Python's standard library only.

It speaks just what a test needs: one connection to the browser, flat sessions for pages, commands that wait for
their answer, and events kept in order until a test asks for them.
"""
import base64
import json
import os
import socket
import struct
import time
import urllib.parse


class ProtocolError(Exception):
    pass


class WebSocket:
    """A WebSocket client (RFC 6455) for text messages on a loopback connection."""

    def __init__(self, url, timeout=30.0):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "ws":
            raise ProtocolError("not a ws:// address: " + url)
        self._sock = socket.create_connection((parts.hostname, parts.port or 80), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        path = parts.path + ("?" + parts.query if parts.query else "")
        request = (
            "GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n" % (path, parts.hostname, parts.port, key)
        )
        self._sock.sendall(request.encode())
        self._buffer = b""
        head = self._read_until(b"\r\n\r\n")
        if not head.startswith(b"HTTP/1.1 101"):
            raise ProtocolError("the browser refused the WebSocket: " + head.split(b"\r\n")[0].decode(errors="replace"))

    def _read_until(self, marker):
        while marker not in self._buffer:
            chunk = self._sock.recv(65536)
            if not chunk:
                raise ProtocolError("the browser closed the connection")
            self._buffer += chunk
        head, _, self._buffer = self._buffer.partition(marker)
        return head

    def _read_exactly(self, count):
        while len(self._buffer) < count:
            chunk = self._sock.recv(max(65536, count - len(self._buffer)))
            if not chunk:
                raise ProtocolError("the browser closed the connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        length = len(payload)
        if length < 126:
            header += bytes([0x80 | length])
        elif length < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack("!H", length)
        else:
            header += bytes([0x80 | 127]) + struct.pack("!Q", length)
        # Clients mask every frame they send.
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self._sock.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self, timeout):
        """The next text message, or None when none came within `timeout` seconds."""
        self._sock.settimeout(timeout)
        message = b""
        try:
            while True:
                first, second = self._read_exactly(2)
                opcode, final = first & 0x0F, first & 0x80
                length = second & 0x7F
                if length == 126:
                    length = struct.unpack("!H", self._read_exactly(2))[0]
                elif length == 127:
                    length = struct.unpack("!Q", self._read_exactly(8))[0]
                payload = self._read_exactly(length)
                if opcode == 0x8:
                    raise ProtocolError("the browser closed the WebSocket")
                if opcode == 0x9:
                    self._send_frame(0xA, payload)
                    continue
                if opcode in (0x0, 0x1, 0x2):
                    message += payload
                    if final:
                        return message.decode()
        except socket.timeout:
            if message:
                raise ProtocolError("a message was cut off")
            return None

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self._sock.close()


class Browser:
    """One DevTools connection; commands go to the browser or, with `session`, to an attached page."""

    def __init__(self, ws_url):
        self._ws = WebSocket(ws_url)
        self._next_id = 0
        self.events = []

    def command(self, method, params=None, session=None, timeout=30.0):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError("no answer to %s within %.0f s" % (method, timeout))
            text = self._ws.receive(left)
            if text is None:
                continue
            reply = json.loads(text)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise ProtocolError("%s failed: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def pump(self, seconds):
        """Collects the events that arrive within `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            text = self._ws.receive(left)
            if text is not None:
                reply = json.loads(text)
                if "method" in reply:
                    self.events.append(reply)

    def close(self):
        self._ws.close()
