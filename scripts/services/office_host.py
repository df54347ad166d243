#!/usr/bin/python3
"""Enters the order module as another program of the suite does for the office: a session
whose restriction key is empty (every representative) with every permission code the
module knows, read from shared/core/permission_codes.h.

    office_host.py LIBRARY SETTINGS [USER]

LIBRARY is libquintora.so, SETTINGS the launcher's Lanvero.ini (the database account and
server); USER the login the session writes to the logs. The module's windows open on the
current display; the call returns when the order list closes.
"""
import configparser
import ctypes
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CODES = os.path.join(HERE, "..", "..", "shared", "core", "permission_codes.h")


def every_permission():
    with open(CODES, encoding="utf-8") as f:
        return "".join(re.findall(r"=\s*(\d{4});", f.read()))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    library, settings_path = sys.argv[1], sys.argv[2]
    user = sys.argv[3] if len(sys.argv) == 4 else "ESCRITORIO"
    settings = configparser.ConfigParser(interpolation=None)
    if not settings.read(settings_path, encoding="utf-8"):
        sys.exit(f"office_host: cannot read {settings_path}")
    database = settings["database"]
    values = [every_permission(), database.get("server", "127.0.0.1"), user, database["user"],
              database["password"], database.get("port", "3306"), "MySQL", "", database.get("name", "baseprincipal")]
    module = ctypes.CDLL(os.path.abspath(library))
    module.abrirquintora.argtypes = [ctypes.c_char_p] * 9
    module.abrirquintora.restype = ctypes.c_int
    # The module reads its 8-bit texts as Windows-1252.
    return module.abrirquintora(*(v.encode("cp1252") for v in values))


if __name__ == "__main__":
    sys.exit(main())
