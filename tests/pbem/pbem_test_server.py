#!/usr/bin/env python3
"""The online play-by-e-mail service for the tests: accounts, challenges and games in memory.

Listens on 127.0.0.1 only, on a port the system picks, and prints that port as its first line.
Every request is recorded (method, path, query, headers, body in hex) and can be read back from
"/__requests"; "/__reset" forgets everything; "/__mode?name=value" changes how it answers and
"/__mode?clear=name,name" takes modes back.
With "--tls CERT KEY" it speaks HTTPS with that certificate; with "--record FILE" each request is
also appended to FILE as one JSON line.
"""
import binascii
import datetime
import json
import socket
import ssl
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HOST = "127.0.0.1"
PREFIX = "/DADI2/zarvonne_iv_pc/"
SEPARATOR = b"{PBEM_SEPARATOR}"


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.accounts = {}      # login -> {"password", "email"}
        self.sessions = {}      # cookie value -> login
        self.challenges = {}    # id -> challenge
        self.games = {}         # id -> game
        self.files = {}         # game id -> bytes
        self.next_id = 1
        self.requests = []
        self.modes = {}
        self.record_file = getattr(self, "record_file", None)

    def new_id(self):
        value = self.next_id
        self.next_id += 1
        return value


STATE = State()


def now_text():
    return datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S")


def ok(payload=None):
    return b"0\r\n" + (json.dumps(payload).encode() if payload is not None else b"{}")


def error(code, comment, as_array=False):
    member = {"ErrorCode": code, "ErrorComment": comment}
    return ("%d\r\n" % code).encode() + json.dumps([member] if as_array else member).encode()


class Refused(Exception):
    def __init__(self, code, comment):
        super().__init__(comment)
        self.code = code
        self.comment = comment


def number(query, name):
    try:
        return int(query[name])
    except (KeyError, ValueError):
        raise Refused(2, "Parameter %s is missing or no number." % name)


def split_body(query, body):
    """The game file and MiscData of a body, with every size and checksum the query names checked."""
    has_file = "FileSize" in query
    has_misc = "MiscDataLen" in query
    file_bytes, misc = b"", b""
    if has_file and has_misc:
        if not body.startswith(b"GAMEFILE="):
            raise Refused(3, "The body does not start with GAMEFILE=.")
        size = number(query, "FileSize")
        file_bytes = body[9:9 + size]
        rest = body[9 + size:]
        if not rest.startswith(SEPARATOR + b"MISCDATA="):
            raise Refused(3, "The body has no separator after the game file.")
        misc = rest[len(SEPARATOR) + 9:]
    elif has_file:
        file_bytes = body
    elif has_misc:
        misc = body
    if has_file:
        if len(file_bytes) != number(query, "FileSize"):
            raise Refused(3, "FileSize does not match.")
        if zlib.crc32(file_bytes) != number(query, "CRC32"):
            raise Refused(3, "CRC32 does not match.")
    if has_misc:
        if len(misc) != number(query, "MiscDataLen"):
            raise Refused(3, "MiscDataLen does not match.")
        if zlib.crc32(misc) != number(query, "MiscDataCRC32"):
            raise Refused(3, "MiscDataCRC32 does not match.")
    return has_file, file_bytes, misc


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.handle_any()

    def do_POST(self):
        self.handle_any()

    # --- plumbing -------------------------------------------------------------------------
    def send_reply(self, body, status=200, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def session_login(self):
        for part in self.headers.get("Cookie", "").split(";"):
            name, _, value = part.strip().partition("=")
            if name == "session" and value in STATE.sessions:
                return STATE.sessions[value]
        return None

    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        if url.path.startswith("/__"):
            return self.test_path(url.path, query)
        record = {
            "method": self.command, "path": url.path, "query": url.query,
            "headers": {k: v for k, v in self.headers.items()},
            "body": binascii.hexlify(body).decode(),
        }
        with STATE.lock:
            STATE.requests.append(record)
            if STATE.record_file:
                with open(STATE.record_file, "a", encoding="utf-8") as out:
                    out.write(json.dumps(record) + "\n")
            modes = dict(STATE.modes)
        if self.special_reply(modes):
            return
        if not url.path.startswith(PREFIX):
            return self.send_reply(error(9, "Unknown path."), 404)
        endpoint = url.path[len(PREFIX):]
        handler = ENDPOINTS.get(endpoint)
        if handler is None:
            return self.send_reply(error(9, "Unknown endpoint."), 404)
        extra_headers = []
        try:
            with STATE.lock:
                if endpoint not in ("info.php", "register_steam.php", "auth_steam.php"):
                    login = self.session_login()
                    if login is None:
                        raise Refused(5, "Not logged in.")
                else:
                    login = None
                reply = handler(self, login, query, body, extra_headers)
        except Refused as refusal:
            reply = error(refusal.code, refusal.comment, as_array=modes.get("errors") == "array")
        if isinstance(reply, tuple):
            return self.send_reply(reply[0], reply[1], extra_headers)
        self.send_reply(reply, 200, extra_headers)

    def special_reply(self, modes):
        """The transport faults and canned replies the tests ask for."""
        if "canned" in modes:
            self.send_reply(binascii.unhexlify(modes["canned"]), int(modes.get("status", "200")))
            return True
        if "status" in modes:
            self.send_reply(b"0", int(modes["status"]))
            return True
        if "hold" in modes:
            time.sleep(float(modes["hold"]))
            self.send_reply(b"0")
            return True
        if "trickle" in modes:
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            for _ in range(int(modes["trickle"])):
                self.wfile.write(b"0")
                self.wfile.flush()
                time.sleep(3)
            self.close_connection = True
            return True
        if "drop" in modes:
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0\r\n{")
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
            return True
        if "big" in modes:
            size = int(modes["big"])
            self.send_reply(b"0\r\n[" + b" " * max(0, size - 5) + b"]")
            return True
        return False

    def test_path(self, path, query):
        if path == "/__requests":
            with STATE.lock:
                body = json.dumps(STATE.requests).encode()
            return self.send_reply(body)
        if path == "/__reset":
            with STATE.lock:
                STATE.reset()
            return self.send_reply(b"0")
        if path == "/__mode":
            with STATE.lock:
                for name in query.pop("clear", "").split(","):
                    STATE.modes.pop(name, None)
                STATE.modes.update(query)
            return self.send_reply(b"0")
        if path == "/__state":
            with STATE.lock:
                body = json.dumps({"games": list(STATE.games.values()),
                                   "challenges": list(STATE.challenges.values())}).encode()
            return self.send_reply(body)
        return self.send_reply(b"", 404)


# --- the service ------------------------------------------------------------------------------
def form(body):
    return dict(urllib.parse.parse_qsl(body.decode("latin-1"), keep_blank_values=True))


def info(handler, login, query, body, headers):
    status = STATE.modes.get("info", "Running")
    return ok({"Status": status})


def register(handler, login, query, body, headers):
    if query:
        raise Refused(4, "Account details belong in the body.")
    fields = form(body)
    name = fields.get("login", "")
    if not name or not fields.get("password"):
        raise Refused(4, "Login and password are needed.")
    if name in STATE.accounts:
        raise Refused(6, "That login is taken.")
    STATE.accounts[name] = {"password": fields["password"], "email": fields.get("email", "")}
    return ok({})


def authenticate(handler, login, query, body, headers):
    if query:
        raise Refused(4, "Account details belong in the body.")
    fields = form(body)
    account = STATE.accounts.get(fields.get("login", ""))
    if account is None or account["password"] != fields.get("password"):
        raise Refused(7, "Wrong login or password.")
    token = binascii.hexlify(("%s-%d-%f" % (fields["login"], STATE.new_id(), time.time())).encode()).decode()
    STATE.sessions[token] = fields["login"]
    cookie = "session=%s; Path=/" % token
    if STATE.modes.get("cookie", "httponly") == "httponly":
        cookie += "; HttpOnly"
    headers.append(("Set-Cookie", cookie))
    return ok({})


def challenge_password(handler):
    return urllib.parse.unquote(handler.headers.get("X-Challenge-Password", ""))


def issue_challenge(handler, login, query, body, headers):
    if "ChallengePassword" in query:
        raise Refused(4, "The challenge password belongs in the header.")
    has_file, file_bytes, misc = split_body(query, body)
    side = number(query, "ChallengerSide")
    challenge_id = STATE.new_id()
    password = challenge_password(handler)
    STATE.challenges[challenge_id] = {
        "ChallengeID": challenge_id, "ChallengerName": login, "GameName": query.get("GameName", ""),
        "IssueDate": now_text(), "MiscData": urllib.parse.quote(misc.decode("latin-1"), safe=""),
        "MiscDataCRC32": zlib.crc32(misc), "Paired": number(query, "Paired") != 0, "Private": password != "",
        "ProductID": number(query, "ProductID"), "Players": [{"Name": login, "Side": side}],
        "_password": password, "_file": binascii.hexlify(file_bytes).decode(),
        "_turn": number(query, "InitialTurnNum"),
    }
    return ok({"ChallengeID": challenge_id})


def public_challenge(challenge):
    return {k: v for k, v in challenge.items() if not k.startswith("_")}


def list_challenges(handler, login, query, body, headers):
    return ok([public_challenge(c) for c in STATE.challenges.values()])


def cancel_challenge(handler, login, query, body, headers):
    challenge = STATE.challenges.get(number(query, "ChallengeID"))
    if challenge is None:
        raise Refused(8, "No such challenge.")
    if challenge["ChallengerName"] != login:
        raise Refused(10, "Only the challenger may cancel a challenge.")
    del STATE.challenges[challenge["ChallengeID"]]
    return ok({})


def accept_challenge(handler, login, query, body, headers):
    if "ChallengePassword" in query:
        raise Refused(4, "The challenge password belongs in the header.")
    challenge = STATE.challenges.get(number(query, "ChallengeID"))
    if challenge is None:
        raise Refused(8, "No such challenge.")
    if challenge["ChallengerName"] == login:
        raise Refused(11, "A challenge cannot be accepted by its challenger.")
    if challenge["_password"] and challenge["_password"] != challenge_password(handler):
        raise Refused(12, "Wrong challenge password.")
    if number(query, "PreviousMiscDataCRC32") != challenge["MiscDataCRC32"]:
        raise Refused(13, "The challenge changed.")
    has_file, file_bytes, misc = split_body(query, body)
    if not file_bytes:
        file_bytes = binascii.unhexlify(challenge["_file"])
    side = number(query, "PlayerSide")
    if side != challenge["Players"][0]["Side"]:
        raise Refused(14, "PlayerSide is not the challenger's side.")
    game_id = STATE.new_id()
    date = now_text()
    players = [{"Name": challenge["ChallengerName"], "Side": side, "Viewed": False},
               {"Name": login, "Side": 3 - side if side in (1, 2) else 2, "Viewed": False}]
    STATE.files[game_id] = file_bytes
    STATE.games[game_id] = {
        "InstanceID": game_id, "ChallengeID": challenge["ChallengeID"], "CRC32": zlib.crc32(file_bytes),
        "GameName": challenge["GameName"], "GameOver": False, "GameOverDate": "", "LastChangeDate": date,
        "LastDownloadDate": "", "LastMovePlayer": "", "LastTurnDate": date, "LastTurnSide": 0,
        "LastUploadDate": date, "MiscData": urllib.parse.quote(misc.decode("latin-1"), safe=""),
        "MiscDataCRC32": zlib.crc32(misc), "Players": players, "StartDate": date, "Status": "Running",
        "TurnNum": challenge["_turn"], "TurnPlayer": query.get("PlayerNext", ""), "TurnSide": 1,
        "WinningSide": 0,
    }
    del STATE.challenges[challenge["ChallengeID"]]
    return ok({"InstanceID": game_id})


def games_list(handler, login, query, body, headers):
    return ok(list(STATE.games.values()))


def find_game(query):
    game = STATE.games.get(number(query, "InstanceID"))
    if game is None:
        raise Refused(15, "No such game.")
    return game


def download_instance(handler, login, query, body, headers):
    game = find_game(query)
    game["LastDownloadDate"] = now_text()
    return STATE.files[game["InstanceID"]]


def upload_instance(handler, login, query, body, headers):
    game = find_game(query)
    if login not in (game["Players"][0]["Name"], game["Players"][1]["Name"]):
        raise Refused(16, "Not a player of this game.")
    has_file, file_bytes, misc = split_body(query, body)
    if has_file:
        STATE.files[game["InstanceID"]] = file_bytes
        game["CRC32"] = zlib.crc32(file_bytes)
    if misc:
        game["MiscData"] = urllib.parse.quote(misc.decode("latin-1"), safe="")
        game["MiscDataCRC32"] = zlib.crc32(misc)
    date = now_text()
    game.update({"TurnNum": number(query, "TurnNum"), "TurnSide": number(query, "SideNext"),
                 "TurnPlayer": query.get("PlayerNext", ""), "LastMovePlayer": login,
                 "LastTurnSide": game["TurnSide"], "LastUploadDate": date, "LastTurnDate": date,
                 "LastChangeDate": date})
    if number(query, "GameOver") != 0:
        game.update({"GameOver": True, "GameOverDate": date, "WinningSide": number(query, "WinningSide"),
                     "Status": "Resigned" if number(query, "Resigned") != 0 else "Over"})
    return ok({})


def mark_game_viewed(handler, login, query, body, headers):
    game = find_game(query)
    for player in game["Players"]:
        if player["Name"] == login:
            player["Viewed"] = number(query, "Viewed") != 0
            return ok({})
    raise Refused(16, "Not a player of this game.")


ENDPOINTS = {
    "info.php": info, "register_steam.php": register, "auth_steam.php": authenticate,
    "issue_challenge.php": issue_challenge, "list_challenges.php": list_challenges,
    "cancel_challenge.php": cancel_challenge, "accept_challenge.php": accept_challenge,
    "games_list.php": games_list, "download_instance.php": download_instance,
    "upload_instance.php": upload_instance, "mark_game_viewed.php": mark_game_viewed,
}


class LoopbackServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # Clients that give up (time-outs, refused certificates) are what the tests make happen.
        pass

    def server_bind(self):
        if self.server_address[0] != HOST:
            raise SystemExit("the test server binds to 127.0.0.1 only")
        super().server_bind()


def main():
    args = sys.argv[1:]
    server = LoopbackServer((HOST, 0), Handler)
    while args:
        if args[0] == "--tls" and len(args) >= 3:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(args[1], args[2])
            server.socket = context.wrap_socket(server.socket, server_side=True)
            args = args[3:]
        elif args[0] == "--record" and len(args) >= 2:
            STATE.record_file = args[1]
            args = args[2:]
        else:
            raise SystemExit("usage: pbem_test_server.py [--tls CERT KEY] [--record FILE]")
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
