#!/usr/bin/env python3
"""Writes the sample CSV files of the demonstration (run once; the CSV files
are committed): items.csv, the item table of a game, and items_v2.csv, a later
version of it with more rows and changed columns."""
import csv
import random
from datetime import datetime, timedelta
from pathlib import Path

HERE = Path(__file__).resolve().parent
KINDS = ["weapon", "armour", "potion", "scroll", "gem", "food", "tool"]
NOTES = ["", "", "", "Sharp, light", 'Found in the "Old Mine"', "Quest reward", "Sold by the smith",
         "Stacks to 20", "Glows at night"]
RARITIES = ["common", "common", "common", "uncommon", "rare", "epic"]


def number(value, decimals):
    """The number with at most `decimals` decimals and no trailing zeros, as
    the tool prints a DOUBLE PRECISION value."""
    return f"{value:.{decimals}f}".rstrip("0").rstrip(".")


def items(rng):
    start = datetime(2023, 1, 9, 8, 0, 0)
    for item_id in range(1, 3001):
        kind = rng.choice(KINDS)
        level = rng.randint(1, 60)
        price = rng.uniform(0.5, 40) * level
        added = start + timedelta(minutes=37 * item_id + rng.randint(0, 30), seconds=rng.randint(0, 59))
        yield {
            "ID": item_id,
            "CODE": f"{kind[:2].upper()}-{item_id:05d}",
            "NAME_TEXT": 10000 + item_id,
            "KIND": kind,
            "LEVEL": level,
            "PRICE": number(price, 2),
            "ADDED": added.strftime("%Y-%m-%d %H:%M:%S"),
            "NOTE": rng.choice(NOTES),
        }


def items_v2(rng, old):
    updated = datetime(2024, 3, 1, 12, 0, 0)
    for row in old:
        yield {
            "ID": row["ID"],
            "NAME_TEXT": row["NAME_TEXT"],
            "KIND": row["KIND"],
            "RARITY": rng.choice(RARITIES),
            "LEVEL": row["LEVEL"],
            "PRICE": number(float(row["PRICE"]) * 1.1, 2),
            "WEIGHT": number(rng.uniform(0.1, 25), 1),
            "UPDATED": (updated + timedelta(seconds=13 * row["ID"])).strftime("%Y-%m-%d %H:%M:%S"),
        }
    for item_id in range(3001, 3201):
        yield {
            "ID": item_id,
            "NAME_TEXT": 10000 + item_id,
            "KIND": rng.choice(KINDS),
            "RARITY": "epic",
            "LEVEL": rng.randint(50, 70),
            "PRICE": number(rng.uniform(500, 4000), 2),
            "WEIGHT": number(rng.uniform(0.1, 25), 1),
            "UPDATED": (updated + timedelta(days=30, seconds=7 * item_id)).strftime("%Y-%m-%d %H:%M:%S"),
        }


def write(name, rows):
    rows = list(rows)
    with open(HERE / name, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, fieldnames=list(rows[0].keys()), lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


def main():
    rng = random.Random(5)
    old = list(items(rng))
    write("items.csv", old)
    write("items_v2.csv", items_v2(rng, old))


if __name__ == "__main__":
    main()
