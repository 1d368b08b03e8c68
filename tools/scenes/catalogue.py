"""The catalogues the scene files share with the game's code, read from their one definition
in C++ headers: common/weapon_catalogue.h (the rig's weapons and the shop's weapon items) and
common/arena_catalogue.h (the arenas). `catalogue.WEAPON_ITEMS[0].label` here is
`game::catalogue::kWeaponItems[0].label` there.

Each table is read by the names of its struct's fields; a row is one line of literals (strings,
whole numbers, true/false, nullptr, Enum::Value), and anything else in a table is refused."""

import re
from collections import namedtuple
from pathlib import Path

COMMON = Path(__file__).absolute().parents[2] / "common"

_STRUCT = re.compile(r"^struct (\w+) \{$")
_MEMBER = re.compile(r"^(?:const char\*|\w+) (\w+);")
_TABLE = re.compile(r"^inline constexpr (\w+) (k\w+)\[\] = \{$")
_VALUE = re.compile(r'\s*("(?:[^"\\]|\\.)*"|-?\d+|true|false|nullptr|\w+::\w+)\s*(,|$)')


def _values(row, where):
    values, rest = [], row
    while rest:
        match = _VALUE.match(rest)
        if not match:
            raise ValueError(f"{where}: a value this reader cannot read: {rest}")
        token = match.group(1)
        if token.startswith('"'):
            values.append(token[1:-1])
        elif token in ("true", "false"):
            values.append(token == "true")
        elif token == "nullptr":
            values.append(None)
        elif "::" in token:
            values.append(token.split("::")[1])
        else:
            values.append(int(token))
        rest = rest[match.end():]
    return values


def read(header):
    """{table name: [row, ...]} of every table in `header`, each row a named tuple of its
    struct's fields."""
    lines = [line.strip() for line in header.read_text().splitlines()]
    structs, tables = {}, {}
    i = 0
    while i < len(lines):
        struct = _STRUCT.match(lines[i])
        table = _TABLE.match(lines[i])
        if struct:
            fields = []
            i += 1
            while lines[i] != "};":
                member = _MEMBER.match(lines[i])
                if member:
                    fields.append(member.group(1))
                i += 1
            structs[struct.group(1)] = namedtuple(struct.group(1), fields)
        elif table:
            kind, name = table.groups()
            if kind not in structs:
                raise ValueError(f"{header}: table {name} of an unknown struct {kind}")
            rows = []
            i += 1
            while lines[i] != "};":
                where = f"{header.name}:{i + 1}"
                if not (lines[i].startswith("{") and lines[i].endswith("},")):
                    raise ValueError(f"{where}: a row must be one line {{...}},: {lines[i]}")
                values = _values(lines[i][1:-2], where)
                if len(values) != len(structs[kind]._fields):
                    raise ValueError(f"{where}: {len(values)} values for the {len(structs[kind]._fields)} "
                                     f"fields of {kind}")
                rows.append(structs[kind](*values))
                i += 1
            tables[name] = rows
        i += 1
    if not tables:
        raise ValueError(f"{header}: no tables found")
    return tables


_weapons = read(COMMON / "weapon_catalogue.h")
# The rig's weapons; a weapon's number is its place in this list.
RIG_WEAPONS = _weapons["kRigWeapons"]
# The weapon items of the shop's Weapons ("Weapon") and Guns ("Gun") tabs.
WEAPON_ITEMS = _weapons["kWeaponItems"]


def rig_weapon(name):
    """(weapon number, row) of the rig weapon object `name`."""
    for number, row in enumerate(RIG_WEAPONS):
        if row.object == name:
            return number, row
    raise KeyError(f"{name} is no weapon of the rig (common/weapon_catalogue.h)")


def weapon_items(tab):
    """The items of one tab ("Weapon" or "Gun") in the order of their slots."""
    items = sorted((item for item in WEAPON_ITEMS if item.tab == tab), key=lambda item: item.slot)
    if [item.slot for item in items] != list(range(len(items))):
        raise ValueError(f"the {tab} tab's slots are not 0 to {len(items) - 1}")
    return items


def purchase_key(item):
    """The integer key that reads 1 once the item is owned ("isWeapon2Purchased")."""
    return f"is{item.tab}{item.slot}Purchased"
