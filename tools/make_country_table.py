#!/usr/bin/env python3
"""Writes content/countries.json, the consent screen's picker: the 249 countries of ISO 3166-1 in
alphabetical order of code, each with the name the picker shows (one leading space).

Names come from Debian's iso-codes (the short common name where it has one), except where the game
fixes them: the countries that are asked for consent carry exactly the names the consent check
compares, and both Congos are " Congo". Run from the source tree:

    python3 tools/make_country_table.py [/usr/share/iso-codes/json/iso_3166-1.json]
"""

import json
import pathlib
import sys

# The names the consent check compares (game/consent/gdpr_system.h), by code.
ASKED = {
    "IS": "Iceland", "IE": "Ireland", "GB": "United Kingdom of Great Britain", "IT": "Italy", "EE": "Estonia",
    "AT": "Austria", "NL": "Netherlands", "CY": "Cyprus", "GR": "Greece", "HR": "Croatia", "SE": "Sweden",
    "ES": "Spain", "SK": "Slovakia", "SI": "Slovenia", "DO": "Dominican Republic", "DK": "Denmark",
    "DE": "Germany", "NO": "Norway", "HU": "Hungary", "FI": "Finland", "FR": "France", "BG": "Bulgaria",
    "BE": "Belgium", "PL": "Poland", "PT": "Portugal", "MT": "Malta", "LV": "Latvia", "LT": "Lithuania",
    "LI": "Liechtenstein", "RO": "Romania", "LU": "Luxembourg", "CZ": "Czech Republic",
}
FIXED = {**ASKED, "CD": "Congo", "CG": "Congo"}


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/iso-codes/json/iso_3166-1.json"
    entries = json.loads(pathlib.Path(source).read_text(encoding="utf-8"))["3166-1"]
    rows = []
    for e in sorted(entries, key=lambda e: e["alpha_2"]):
        code = e["alpha_2"]
        name = FIXED.get(code) or e.get("common_name") or e["name"]
        rows.append(json.dumps({"code": code, "name": " " + name}, ensure_ascii=False))
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "countries.json"
    out.write_text(
        "// The consent screen's countries, in alphabetical order of code: made by tools/make_country_table.py\n"
        "// from Debian's iso-codes. Each flag is the code's picture in iso-flags-png-320x240.\n"
        '{"countries": [\n  ' + ",\n  ".join(rows) + "\n]}\n",
        encoding="utf-8",
    )
    print(f"{out}: {len(rows)} countries")


if __name__ == "__main__":
    main()
