#!/usr/bin/python3
"""Contract check of the tunables file "static_data.plist".

Usage: data_check.py RES_DIR

The file must be an XML property list holding one dictionary with every tunable the game reads,
each a whole number, and "Price_Box" must be 800 because the shop always charges 800 for the box.
"""

import plistlib
import sys
from pathlib import Path

KEYS = (["Price_Box", "DaLiWan_Number", "JinZhongZhao_Number"]
        + [f"Gold_Number_{i}" for i in range(1, 7)]
        + ["GameDaLiWan_Number", "GameJinZhongZhao_Number"])


def faults_in(path):
    if not path.exists():
        return ["missing"]
    try:
        with path.open("rb") as f:
            table = plistlib.load(f, fmt=plistlib.FMT_XML)
    except Exception as error:  # any parse failure is a fault of the file
        return [f"not an XML property list ({error})"]
    if not isinstance(table, dict):
        return ["the property list does not hold a dictionary"]
    faults = []
    for key in KEYS:
        value = table.get(key)
        if value is None:
            faults.append(f"{key} missing")
        elif not str(value).strip().isdigit():
            faults.append(f"{key} is {value!r}, a whole number expected")
    if str(table.get("Price_Box")) != "800":
        faults.append("Price_Box must be 800, the price the shop charges")
    return faults


def check(res_dir):
    """The faults found in a resource folder, one line each."""
    return [f"static_data.plist: {fault}" for fault in faults_in(Path(res_dir) / "static_data.plist")]


def main(argv):
    if len(argv) != 2:
        print("usage: data_check.py RES_DIR", file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(f"data_check: {fault}")
    print(f"data_check: {len(KEYS)} tunables checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
