#!/usr/bin/env python3
"""The catalogues (game/common/weapon_catalogue.h, game/common/arena_catalogue.h) as the scene tools read
them: every row is read as written, a table the reader cannot read is refused, a weapon row
wired to a weapon it cannot reach (or two arenas sharing a scene or keys) is refused, and the
scenes built from the tables carry the rows - the shop's tabs their labels, prices and buy
buttons, the rig their weapon numbers, the loadout their purchase keys, the menu and the arena
scenes the arenas."""

import json
import re
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "scenes"))

import build_scenes  # noqa: E402
import catalogue  # noqa: E402

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def refused(call):
    try:
        call()
    except ValueError:
        return True
    return False


def rows_written(header, table):
    """The rows of `table` as the header spells them, one line each."""
    text = header.read_text()
    body = text[text.index(f"{table}[] = {{"):]
    body = body[:body.index("\n};")]
    return [line.strip() for line in body.splitlines()[1:]]


def reader_reads_every_row():
    for header, table, rows in [("weapon_catalogue.h", "kRigWeapons", catalogue.RIG_WEAPONS),
                                ("weapon_catalogue.h", "kWeaponItems", catalogue.WEAPON_ITEMS),
                                ("arena_catalogue.h", "kArenas", catalogue.ARENAS)]:
        written = rows_written(ROOT / "names" / header, table)
        expect(len(written) == len(rows), f"{table}: {len(rows)} rows read of {len(written)} written")
        for line, row in zip(written, rows):
            first = line[1:].split(",")[0].strip()
            expect(first.strip('"') == str(row[0]), f"{table}: {line} read as {row}")
    rifle = next(item for item in catalogue.WEAPON_ITEMS if item.label == "Rifle")
    expect((rifle.tab, rifle.slot, rifle.price, rifle.rig, rifle.reach, rifle.grant) ==
           ("Weapon", 1, 500, "AK47", "Grant", "AK47"), f"the Rifle row read as {rifle}")
    expect(catalogue.ARENAS[4].layout is None and catalogue.ARENAS[0].level_keys == "aztec_Level",
           "nullptr and strings of the arena rows")


def reader_refuses_what_it_cannot_read():
    table = """struct Row {
  const char* name;
  int price;
};
inline constexpr Row kRows[] = {
%s
};
"""
    cases = {"an expression": '    {"A", 1 + 2},', "a missing value": '    {"A"},',
             "two rows on a line": '    {"A", 1}, {"B", 2},', "a constant by name": '    {"A", kPrice},'}
    with tempfile.TemporaryDirectory(prefix="catalogue-") as tmp:
        header = Path(tmp) / "rows.h"
        header.write_text(table % '    {"A", 1},')
        expect(catalogue.read(header)["kRows"][0] == ("A", 1), "a plain row is read")
        for what, row in cases.items():
            header.write_text(table % row)
            expect(refused(lambda: catalogue.read(header)), f"a row with {what} was read")


def miswired_rows_are_refused():
    items = catalogue.WEAPON_ITEMS
    catalogue.check_weapon_items(catalogue.RIG_WEAPONS, items)  # the shipped rows pass

    def with_row(label, **change):
        return [item._replace(**change) if item.label == label else item for item in items]

    cases = {
        "the Guns tab's Sniper bringing the AK47": with_row("Sniper", rig="AK47"),
        "a rig weapon the rig lacks": with_row("Carbine", rig="Bazooka"),
        "a grant of a weapon the rig lacks": with_row("Carbine", grant="Bazooka"),
        "a weapon brought by a grant that fills another": with_row("Rifle", grant="MP5"),
        "an item bringing nothing that names a weapon": with_row("Launcher", reach="Nothing"),
        "a gun counted as the last weapon bought": with_row("MP5", reach="LastBought"),
        "two items bringing a weapon by being bought last": with_row("Launcher", reach="LastBought"),
        "an item of a tab the shop does not have": with_row("Scout", tab="Bot"),
    }
    for what, rows in cases.items():
        expect(refused(lambda: catalogue.check_weapon_items(catalogue.RIG_WEAPONS, rows)), f"{what} passed")

    arenas = catalogue.ARENAS
    catalogue.check_arenas(arenas)
    for field, value in [("scene", arenas[0].scene), ("level_keys", arenas[0].level_keys),
                         ("level_map", arenas[0].level_map), ("layout", arenas[0].layout)]:
        twin = [arenas[0], arenas[1]._replace(**{field: value})] + list(arenas[2:])
        expect(refused(lambda: catalogue.check_arenas(twin)), f"two arenas sharing a {field} passed")


def find(objects, path):
    node = None
    for name in path.split("/"):
        node = next((o for o in objects if o.get("name") == name), None)
        if node is None:
            return None
        objects = node.get("children", [])
    return node


def component(node, type_name):
    return next((c for c in node.get("components", []) if c["type"] == type_name), None)


def texts(node):
    return component(node, "TextWidget")["text"]


def built_scenes_carry_the_rows():
    with tempfile.TemporaryDirectory(prefix="catalogue-scenes-") as tmp:
        out = Path(tmp)
        build_scenes.build(out)
        menu = json.loads((out / "Menu.json").read_text())["objects"]
        shop = find(menu, "Canvas/AttachmentSystem")
        caches = component(shop, "WeaponCaches")
        for tab, system, prices in [("Weapon", "WeaponSystem", "WeaponPrice"), ("Gun", "GunSystem", "GunPrice")]:
            items = catalogue.weapon_items(tab)
            expect(caches[prices] == [item.price for item in items], f"{prices} is not the {tab} rows' prices")
            for item in items:
                node = find(shop.get("children", []), f"{system}/{tab}{item.slot}")
                if node is None:
                    failures.append(f"no shop item {tab}{item.slot}")
                    continue
                expect(texts(find(node["children"], "Name")) == item.label, f"{tab}{item.slot} is not \"{item.label}\"")
                buy = find(node["children"], str(item.slot))
                expect((buy is not None) == (item.price > 0), f"{tab}{item.slot}: a buy button exactly when priced")

        cards = [o for o in find(menu, "Canvas/DogSelection/Models")["children"]]
        shipped = catalogue.shipped_arenas()
        expect([find(c["children"], "Picture") and texts(find(c["children"], "Picture")) for c in cards] ==
               [row.name.strip() for row in shipped], "the arena cards are not the shipped rows")
        written = sorted(p.stem for p in out.glob("PaintballArea*.json"))
        expect(written == sorted(row.scene for row in shipped), f"arena scenes written: {written}")

        for row in shipped:
            arena = json.loads((out / f"{row.scene}.json").read_text())["objects"]
            camera = find(arena, "FPS Player/Main Camera")
            for number, weapon in enumerate(catalogue.RIG_WEAPONS):
                node = find(camera["children"], weapon.object)
                expect(node is not None and component(node, "Weapon")["weapon_number"] == number,
                       f"{row.scene}: the {weapon.object} is not weapon {number}")
            loadout = component(find(arena, "SeletedGuns"), "SelectGun")
            pairs = list(zip(loadout["bought_weapons"], loadout["bought_with"]))
            wanted = [(f"FPS Player/Main Camera/{item.rig}", catalogue.purchase_key(item))
                      for item in catalogue.WEAPON_ITEMS if item.reach == "Loadout"]
            expect(pairs == wanted, f"{row.scene}: the loadout's rows are {pairs}")
            expect(re.fullmatch(r"is(Weapon|Gun)\d+Purchased", pairs[0][1]) is not None, "purchase keys keep their form")


def main():
    reader_reads_every_row()
    reader_refuses_what_it_cannot_read()
    miswired_rows_are_refused()
    built_scenes_carry_the_rows()
    for f in failures:
        print(f"FAIL: {f}")
    if failures:
        return 1
    print("the catalogues are read, checked and built into the scenes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
