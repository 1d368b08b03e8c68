"""The catalogues the scene files share with the game's code, read from their one definition
in C++ headers: game/common/weapon_catalogue.h (the rig's weapons and the shop's weapon items) and
common/arena_catalogue.h (the arenas). `catalogue.WEAPON_ITEMS[0].label` here is
`game::catalogue::kWeaponItems[0].label` there.

Each table is read by the names of its struct's fields; a row is one line of literals (strings,
whole numbers, true/false, nullptr, Enum::Value), and anything else in a table is refused."""

import re
from collections import namedtuple
from pathlib import Path

NAMES = Path(__file__).absolute().parents[2] / "names"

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
    lines = [line.strip() for line in header.read_text(encoding="utf-8").splitlines()]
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


_weapons = read(NAMES / "weapon_catalogue.h")
# The rig's weapons; a weapon's number is its place in this list.
RIG_WEAPONS = _weapons["kRigWeapons"]
# The weapon items of the shop's Weapons ("Weapon") and Guns ("Gun") tabs.
WEAPON_ITEMS = _weapons["kWeaponItems"]


def label_names(label, weapon, rig_weapons=None):
    """Whether a shop label names the rig weapon `weapon`: its name or what it is called."""
    row = next(row for row in (rig_weapons or RIG_WEAPONS) if row.object == weapon)
    return label.lower() in (row.object.lower(), (row.called or "").lower())


def check_weapon_items(rig_weapons, items):
    """Refuses rows that could not reach what they say: a rig weapon or grant the rig lacks, a
    weapon named but not brought (or brought but not named), a grant that does not take up the
    weapon it is to bring, more than one item bringing the grenade by being bought last."""
    rig = {row.object for row in rig_weapons}
    for item in items:
        where = f"game/common/weapon_catalogue.h: {item.tab} {item.slot} \"{item.label}\""
        if item.tab not in ("Weapon", "Gun"):
            raise ValueError(f"{where}: no shop tab sells the kind {item.tab}")
        for weapon in (item.rig, item.grant):
            if weapon is not None and weapon not in rig:
                raise ValueError(f"{where}: {weapon} is no weapon of the rig")
        if (item.rig is None) != (item.reach == "Nothing"):
            raise ValueError(f"{where}: a row names its rig weapon exactly when it brings one")
        if item.rig is not None and not label_names(item.label, item.rig, rig_weapons):
            raise ValueError(f"{where}: the label does not name the {item.rig}")
        if item.reach == "Grant" and item.grant != item.rig:
            raise ValueError(f"{where}: brought by its grant, but the grant fills {item.grant}")
        if item.reach == "LastBought" and item.tab != "Weapon":
            raise ValueError(f"{where}: only a weapon is recorded as the last one bought (\"Gun\")")
    if sum(item.reach == "LastBought" for item in items) > 1:
        raise ValueError("game/common/weapon_catalogue.h: more than one item brings a weapon by being bought last")


def rig_weapon(name):
    """(weapon number, row) of the rig weapon object `name`."""
    for number, row in enumerate(RIG_WEAPONS):
        if row.object == name:
            return number, row
    raise KeyError(f"{name} is no weapon of the rig (game/common/weapon_catalogue.h)")


def weapon_items(tab):
    """The items of one tab ("Weapon" or "Gun") in the order of their slots."""
    items = sorted((item for item in WEAPON_ITEMS if item.tab == tab), key=lambda item: item.slot)
    if [item.slot for item in items] != list(range(len(items))):
        raise ValueError(f"the {tab} tab's slots are not 0 to {len(items) - 1}")
    return items


_arenas = read(NAMES / "arena_catalogue.h")
# The arenas by arena index.
ARENAS = _arenas["kArenas"]


def check_arenas(arenas):
    """Refuses arenas that would share a scene, a layout, a level map or level keys (their
    saved progress and scenes would be one another's)."""
    for field in ("scene", "layout", "level_map", "level_keys"):
        values = [getattr(row, field) for row in arenas if getattr(row, field) is not None]
        if len(values) != len(set(values)):
            raise ValueError(f"game/common/arena_catalogue.h: two arenas share a {field}: {values}")


def shipped_arenas():
    """The arenas whose scene is written, each row with the title of its layout. They are the
    first rows: the arena screen's models stand for arena indices 0, 1, ... in turn."""
    shipped = [row for row in ARENAS if row.layout]
    if ARENAS[:len(shipped)] != shipped:
        raise ValueError("game/common/arena_catalogue.h: the arenas with a layout must come before those without")
    return shipped


def last_bought_weapon():
    """The rig weapon carried while its item is the last weapon bought (Reach::LastBought)."""
    return next(item.rig for item in WEAPON_ITEMS if item.reach == "LastBought")


def purchase_key(item):
    """The integer key that reads 1 once the item is owned ("isWeapon2Purchased")."""
    return f"is{item.tab}{item.slot}Purchased"


check_weapon_items(RIG_WEAPONS, WEAPON_ITEMS)
check_arenas(ARENAS)
