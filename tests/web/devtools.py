"""A small client of Chromium's DevTools protocol: starts a headless Chromium, speaks to one
page over the protocol's websocket (our own RFC 6455 client on the standard library) and
collects the page's console. For the browser tests of the game's site (browser_play.py) and
the figures (scripts/web-figures)."""

import base64
import json
import os
import queue
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class WebSocket:
    """One client connection: text messages in and out (masked frames out, as a client must)."""

    def __init__(self, url):
        m = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        if not m:
            raise ValueError("not a ws:// address: " + url)
        host, port, path = m.group(1), int(m.group(2)), m.group(3)
        self.sock = socket.create_connection((host, port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection during the handshake")
            head += chunk
        status, self.buffer = head.split(b"\r\n\r\n", 1)
        if b" 101 " not in status.split(b"\r\n")[0]:
            raise ConnectionError("the browser refused the DevTools connection: " + status.decode(errors="replace"))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def send(self, text):
        payload = text.encode()
        header = bytes([0x81])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def receive(self):
        """The next whole text message (None once the browser closes)."""
        message = b""
        while True:
            first, second = self._read(2)
            opcode, fin = first & 0x0F, first & 0x80
            n = second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            if opcode == 8:
                return None
            if opcode == 9:  # ping: answered with a pong carrying the same bytes
                self.sock.sendall(bytes([0x8A, 0x80 | len(payload)]) + b"\0\0\0\0" + payload)
                continue
            if opcode in (0, 1, 2):
                message += payload
                if fin:
                    return message.decode()


class Browser:
    """A headless Chromium with one page, driven over the DevTools protocol."""

    FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync",
             # WebGL 2 in software: headless Chromium without a GPU has it only through SwiftShader.
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--no-default-browser-check", "--mute-audio", "--autoplay-policy=no-user-gesture-required"]

    def __init__(self, program, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="paintball-chromium-")
        flags = list(self.FLAGS) + list(extra_flags) + [f"--user-data-dir={self.profile}", "--remote-debugging-port=0"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([program] + flags + ["about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        address = None
        deadline = time.time() + 60
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                address = m.group(1)
                break
        if not address:
            self.close()
            raise RuntimeError("Chromium did not open its DevTools port")
        threading.Thread(target=self._drain, daemon=True).start()
        port = re.match(r"ws://[^:]+:(\d+)", address).group(1)
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=30))
        page = next(p for p in pages if p.get("type") == "page")
        self.ws = WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.console = []  # (kind, text) of every console message, exception and log entry
        self.lock = threading.Condition()
        threading.Thread(target=self._listen, daemon=True).start()

    def _drain(self):
        for _ in self.process.stderr:
            pass

    def _listen(self):
        while True:
            try:
                text = self.ws.receive()
            except (OSError, ConnectionError):
                text = None
            if text is None:
                with self.lock:
                    self.replies[-1] = None
                    self.lock.notify_all()
                return
            message = json.loads(text)
            if "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.lock.notify_all()
                continue
            method, params = message.get("method"), message.get("params", {})
            entry = None
            if method == "Runtime.consoleAPICalled":
                parts = [str(a.get("value", a.get("description", ""))) for a in params.get("args", [])]
                entry = (params.get("type", "log"), " ".join(parts))
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                entry = ("exception", details.get("exception", {}).get("description", details.get("text", "")))
            elif method == "Log.entryAdded":
                e = params.get("entry", {})
                entry = ("log-" + e.get("level", "info"), e.get("text", "") + " " + e.get("url", ""))
            if entry:
                with self.lock:
                    self.console.append(entry)
                    self.lock.notify_all()

    def call(self, method, timeout=60, **params):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.time() + timeout
        with self.lock:
            while ident not in self.replies:
                if -1 in self.replies or not self.lock.wait(max(0.0, deadline - time.time())):
                    if time.time() >= deadline or -1 in self.replies:
                        raise RuntimeError(f"no answer to {method}")
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def wait_for(self, test, timeout, start=0):
        """The first console entry from index `start` on for which test(text) is true, and its
        index; None after `timeout` seconds."""
        deadline = time.time() + timeout
        seen = start
        with self.lock:
            while True:
                while seen < len(self.console):
                    kind, text = self.console[seen]
                    seen += 1
                    if test(text):
                        return text, seen
                left = deadline - time.time()
                if left <= 0:
                    return None
                self.lock.wait(left)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def close(self):
        try:
            self.process.terminate()
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None
