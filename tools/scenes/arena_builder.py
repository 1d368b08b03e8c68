"""Turns an arena layout (arena_layouts.py) into scene objects: the ground, the sky, the
netting round the field, the bunkers and the landmark, the squad spawner with its spawn
points and purchasable team-mates, the civilian spawner with its spots in the stands, the
bombs, the level openings, the dog and the marshals.

A layout's field is a map, one character per 2.5 m square, north (+z) at the top; see
LEGEND. The builder checks the map as it reads it (one player start, enough spawn points,
bombs clear of solid geometry) and stops with the line and column of a fault."""

import math
from dataclasses import dataclass, field as dataclass_field

import arena_people as people
import shared_names as names
from scene_kit import comp, obj, place

CELL = 2.5  # world units per map character

# What each map character places (solids are cover; the rest are markers).
LEGEND = {
    ".": "open ground",
    "E": "enemy spawn point",
    "T": "team-mate spawn point (team-up mode)",
    "N": "a purchasable team-mate, inactive until bought",
    "P": "the player's start",
    "C": "can: a tall inflatable cylinder",
    "k": "cake: a short, wide inflatable cylinder",
    "^": "cone: a tall inflatable cone",
    "A": "dorito: a three-sided inflatable pyramid",
    "-": "snake running east-west (neighbours join into one)",
    "|": "snake running north-south",
    "W": "wall, full height",
    "w": "wall, half height",
    "B": "a bomb with its zone",
    "L": "the arena's landmark",
    "F": "a flag on a pole",
    "f": "a burning barrel (put out on levels 7 and 8, in map order)",
    "o": "the police officer of the first level",
    "m": "a field marshal whose pose follows the level",
    "d": "the dog",
    "1": "the dog's first waypoint",
    "2": "the dog's second waypoint",
}

# Layers of the scene contract.
PROPS, PLAYER, NPC = names.kPropLayer, names.kPlayerLayer, names.kNpcLayer
ALL_LAYERS = -1
BOMB_ZONE_RADIUS = 2.2
BOMB_ZONE_LIFT = 2.25  # the zone floats just clear of the ground, so only what stands in it counts
MIN_ENEMY_SPAWNS = 24
MIN_TEAM_SPAWNS = 4
STAND_SPOTS = 12  # civilian spots per row of the stands; two rows


@dataclass
class Layout:
    scene: str
    title: str
    ground: str            # ground material
    sky: str               # sky dome material
    sky_color: tuple       # the camera's clear colour (seen past the dome's edge)
    sun: tuple             # the sunlight's rotation in degrees
    card_color: tuple      # the colour of its card on the menu's arena screen
    bunker_colors: tuple   # bunker materials by colour name, used in turn
    landmark: str          # "tower", "wreck" or "tyres"
    field: str             # the map
    net_height: float = 3.0
    squad_base: int = 8    # minimumEnemies
    notes: dict = dataclass_field(default_factory=dict)
    # Beside every bomb, placed off the map's grid (offsets in world units from the bomb): a
    # half-height wall to take cover behind, (dx, dz, turn in degrees), and a loose crate the
    # blast throws, (dx, dz). Both stand just clear of the zone and within the blast's reach.
    bomb_site: dict = dataclass_field(default_factory=lambda: {"shield": (0.0, 2.4, 0), "crate": (1.7, 0.0)})


def material(rgba):
    return "color:" + ",".join(str(round(c, 3)) for c in rgba)


def solid(name, mesh, mat, position, scale, rotation=(0, 0, 0), collider=None, layer=PROPS, children=None):
    """A prop of one mesh with a collider; `collider` is a component (default: the unit box)."""
    return obj(name, [comp("MeshRenderer", mesh=mesh, material=mat), collider or comp("BoxCollider")],
               children, position=list(position), scale=list(scale), rotation=list(rotation), layer=layer)


# Colliders that follow the built-in meshes at their unit size (scaled with the object as the
# mesh is), so paint and people stop where the prop is seen.

def cylinder_collider():
    """The "cylinder" mesh: radius 0.5, 1 tall, flat ends."""
    return comp("CylinderCollider", radius=0.5, height=1)


def cone_collider():
    """The "cone" mesh: base radius 0.5 at the bottom, tip 1 above it."""
    return comp("ConeCollider", radius=0.5, height=1)


def pyramid_points():
    """The "pyramid" mesh's corners: three round the base 0.5 from the axis (one towards +z), the tip."""
    corners = [(0.5 * math.cos(a), -0.5, 0.5 * math.sin(a))
               for a in (math.pi / 2 + 2 * math.pi * i / 3 for i in range(3))]
    return [[round(c, 5) for c in p] for p in corners] + [[0, 0.5, 0]]


def capsule_points(segments=12, rings=3):
    """Corners round the "capsule" mesh (radius 0.5, 2 tall): `rings` rings over each rounded
    end, from its rim up, 90 / rings degrees apart, and the two tips; 30 degree steps round and
    up, so the hull lies at most 3.4% of the radius inside the round it follows. As points they
    scale with the object, so a stretched capsule's ends stretch as the mesh's do."""
    points = [[0, 1, 0], [0, -1, 0]]
    for k in range(rings):
        theta = (math.pi / 2) * k / rings
        lift, ring = 0.5 + 0.5 * math.sin(theta), 0.5 * math.cos(theta)
        for i in range(segments):
            a = 2 * math.pi * i / segments
            for sign in (1, -1):
                points.append([round(ring * math.cos(a), 4), round(sign * lift, 4), round(ring * math.sin(a), 4)])
    return points


def pyramid_collider():
    return comp("HullCollider", points=pyramid_points())


def tyre_collider():
    """The "torus" mesh seen from outside: a disc 1 across and 0.3 thick (its hole is left solid)."""
    return comp("CylinderCollider", radius=0.5, height=0.3)


def look(name, mesh, mat, position, scale, rotation=(0, 0, 0), children=None):
    """A prop one sees but never touches."""
    return obj(name, [comp("MeshRenderer", mesh=mesh, material=mat)], children,
               position=list(position), scale=list(scale), rotation=list(rotation))


class FieldMap:
    """The map's characters with their world positions, checked as read."""

    def __init__(self, layout):
        self.layout = layout
        self.rows = [r for r in (line.strip() for line in layout.field.strip("\n").splitlines()) if r]
        width = len(self.rows[0])
        for i, r in enumerate(self.rows):
            if len(r) != width:
                self.fail(i, 0, f"row is {len(r)} characters, the first is {width}")
            for j, ch in enumerate(r):
                if ch not in LEGEND:
                    self.fail(i, j, f"unknown map character {ch!r}")
        self.width, self.depth = width * CELL, len(self.rows) * CELL

    def fail(self, row, col, what):
        raise SystemExit(f"{self.layout.scene}: field row {row + 1}, column {col + 1}: {what}")

    def at(self, row, col):
        x = (col + 0.5) * CELL - self.width / 2
        z = self.depth / 2 - (row + 0.5) * CELL
        return x, z

    def cells(self, chars):
        for i, r in enumerate(self.rows):
            for j, ch in enumerate(r):
                if ch in chars:
                    yield (i, j, ch) + self.at(i, j)


# ---- bunkers ----

def bunker(kind, name, x, z, mat, joined=False):
    if kind == "C":
        return solid(name, "cylinder", mat, (x, 0.9, z), (1.2, 1.8, 1.2), collider=cylinder_collider())
    if kind == "k":
        return solid(name, "cylinder", mat, (x, 0.45, z), (2.2, 0.9, 2.2), collider=cylinder_collider())
    if kind == "^":
        return solid(name, "cone", mat, (x, 1.1, z), (1.7, 2.2, 1.7), collider=cone_collider())
    if kind == "A":
        return solid(name, "pyramid", mat, (x, 0.75, z), (1.9, 1.5, 1.9), collider=pyramid_collider())
    if kind in "-|":
        # A low rounded tube lying on the ground; neighbours overlap so the snake runs on. Its
        # ends are stretched along the tube with the mesh, so a hull of the mesh's corners.
        rotation = (0, 0, 90) if kind == "-" else (90, 0, 0)
        return solid(name, "capsule", mat, (x, 0.45, z), (0.9, 1.5, 0.9), rotation=rotation,
                     collider=comp("HullCollider", points=capsule_points()))
    if kind in "Ww":
        height = 2.2 if kind == "W" else 1.1
        return solid(name, "box", mat, (x, height / 2, z), (2.4, height, 0.6))
    raise ValueError(kind)


BUNKER_KINDS = "Ck^A-|Ww"
# Horizontal reach of each kind from its centre (world units), for the bombs' clearance.
REACH = {"C": 0.6, "k": 1.1, "^": 0.85, "A": 0.95, "-": 1.6, "|": 1.6, "W": 1.3, "w": 1.3, "L": 4.0, "F": 0.3,
         "f": 0.5}


# ---- landmarks ----

def landmark(kind, x, z):
    if kind == "tower":
        # The referees' tower: four legs, a deck with a rail, a pointed roof.
        wood, roof = material((0.55, 0.38, 0.22, 1)), material((0.75, 0.15, 0.12, 1))
        legs = [solid(f"Leg{i}", "cylinder", wood, (dx, 2.5, dz), (0.25, 5, 0.25), collider=cylinder_collider())
                for i, (dx, dz) in enumerate([(-1.2, -1.2), (1.2, -1.2), (-1.2, 1.2), (1.2, 1.2)])]
        parts = legs + [solid("Deck", "box", wood, (0, 5.1, 0), (3.2, 0.2, 3.2)),
                        solid("Rail", "box", wood, (0, 5.6, 1.55), (3.2, 0.8, 0.1)),
                        solid("Roof", "pyramid", roof, (0, 7.0, 0), (4.4, 1.6, 4.4), collider=pyramid_collider()),
                        solid("Banner", "box", material((1, 1, 1, 1)), (0, 4.3, 1.3), (2.6, 0.7, 0.05))]
        return obj("Landmark", [], parts, position=[x, 0, z])
    if kind == "wreck":
        # A burnt-out bus on its side, wheels up, half sunk into the turf.
        rust, dark = material((0.45, 0.25, 0.15, 1)), material((0.12, 0.12, 0.13, 1))
        wheels = [solid(f"Wheel{i}", "torus", dark, (dx, 2.6, dz), (1.2, 1.2, 1.2), rotation=(0, 0, 90),
                        collider=tyre_collider())
                  for i, dx, dz in [(0, -1, 3), (1, -1, -3)]]
        parts = [solid("Hull", "box", rust, (0, 1.2, 0), (2.4, 2.6, 9), rotation=(0, 0, 80)),
                 solid("Windows", "box", dark, (0.9, 1.6, 0), (0.2, 1, 8), rotation=(0, 0, 80)),
                 solid("Bumper", "box", dark, (0, 1.1, 4.6), (2.3, 0.5, 0.3), rotation=(0, 0, 80))] + wheels
        return obj("Landmark", [], parts, position=[x, 0, z], rotation=[0, 25, 0])
    if kind == "tyres":
        # A stack of tyres: rings of four, three, two and one.
        rubber = material((0.1, 0.1, 0.11, 1))
        tyres, n = [], 0
        for level, count in enumerate([4, 3, 2, 1]):
            for i in range(count):
                offset = (i - (count - 1) / 2) * 1.1
                tyres.append(solid(f"Tyre{n}", "torus", rubber, (offset, 0.55 + level * 1.0, 0), (1.1, 2.2, 1.1),
                                   rotation=(90, 0, 0), collider=tyre_collider()))
                n += 1
        # Each tyre is its own solid: the stack narrows as it rises, and paint passes over the
        # steps beside the upper rings.
        stack = obj("Stack", [], tyres)
        return obj("Landmark", [], [stack], position=[x, 0, z])
    raise ValueError(kind)


# ---- scenery ----

def flag(name, x, z, mat):
    return obj(name, [], [solid("Pole", "cylinder", material((0.85, 0.85, 0.85, 1)), (0, 2, 0), (0.1, 4, 0.1),
                                collider=cylinder_collider()),
                          solid("Cloth", "box", mat, (0.6, 3.5, 0), (1.2, 0.7, 0.03))], position=[x, 0, z])


def fire(name, x, z):
    barrel = material((0.3, 0.32, 0.3, 1))
    flames = [look("Flame", "cone", material((1.0, 0.45, 0.05, 0.85)), (0, 1.35, 0), (0.55, 0.8, 0.55)),
              look("Core", "cone", material((1.0, 0.85, 0.2, 0.9)), (0.05, 1.2, 0.05), (0.3, 0.5, 0.3))]
    return obj(name, [], [solid("Barrel", "cylinder", barrel, (0, 0.45, 0), (0.6, 0.9, 0.6), collider=cylinder_collider()),
                          obj("Flames", [comp("Light", kind="point", color=[1, 0.55, 0.2, 1], intensity=1.5,
                                              range=6)], flames)],
               position=[x, 0, z])


def netting(width, depth, height):
    """Posts every 5 m round the field and net panels between them, solid to walk into."""
    mat, post_mat = "netting", material((0.2, 0.2, 0.22, 1))
    panels, posts = [], []
    sides = [("North", (0, depth / 2), 0, width), ("South", (0, -depth / 2), 0, width),
             ("East", (width / 2, 0), 90, depth), ("West", (-width / 2, 0), 90, depth)]
    for side, (cx, cz), turn, length in sides:
        count = int(round(length / 5))
        for i in range(count):
            t = (i + 0.5) * length / count - length / 2
            x, z = (cx + t, cz) if turn == 0 else (cx, cz + t)
            panels.append(solid(f"Net{side}{i + 1}", "box", mat, (x, height / 2, z), (length / count, height, 0.04),
                                rotation=(0, turn, 0)))
        # North and south carry the corner posts; east and west only those between.
        for i in (range(count + 1) if side in ("North", "South") else range(1, count)):
            t = i * length / count - length / 2
            x, z = (cx + t, cz) if turn == 0 else (cx, cz + t)
            posts.append(solid(f"Post{side}{i + 1}", "cylinder", post_mat, (x, height / 2 + 0.2, z),
                               (0.12, height + 0.4, 0.12), collider=cylinder_collider()))
    return obj("Netting", [], panels + posts)


# ---- the arena's population ----

def bomb_look():
    """What makes the drum read as a bomb (the root's own mesh is the drum, half sunk into the
    ground): hazard bands, a timer with red digits and wires on the lid, a red lamp, and a
    dashed ring on the ground where the zone reaches."""
    yellow, black = material((0.95, 0.8, 0.05, 1)), material((0.08, 0.08, 0.08, 1))
    red = material((1, 0.1, 0.05, 1))
    parts = [look(f"Band{i + 1}", "cylinder", yellow, (0, y, 0), (1.04, 0.07, 1.04)) for i, y in enumerate((0.12, 0.34))]
    parts += [
        look("Lid", "cylinder", yellow, (0, 0.53, 0), (0.8, 0.06, 0.8)),
        look("Timer", "box", black, (0, 0.63, 0), (0.42, 0.14, 0.26)),
        look("Digits", "box", red, (0, 0.65, -0.125), (0.32, 0.07, 0.02)),
        look("DigitsBack", "box", red, (0, 0.65, 0.125), (0.32, 0.07, 0.02)),
        look("WireRed", "capsule", red, (0.27, 0.58, 0), (0.03, 0.22, 0.03), rotation=(0, 0, 50)),
        look("WireBlue", "capsule", material((0.1, 0.3, 0.95, 1)), (-0.27, 0.58, 0), (0.03, 0.22, 0.03),
             rotation=(0, 0, -50)),
        look("Lamp", "sphere", red, (0, 0.76, 0), (0.12, 0.12, 0.12)),
    ]
    # The ring where standing counts: the zone's reach at a player's waist height.
    ring_radius, dashes = 2.3, 18
    for i in range(dashes):
        a = 2 * math.pi * i / dashes
        parts.append(look(f"ZoneMark{i + 1:02d}", "box", yellow, (ring_radius * math.sin(a), 0.01, ring_radius * math.cos(a)),
                          (0.45, 0.02, 0.12), rotation=(0, math.degrees(a), 0)))
    return parts


def bomb(name, x, z):
    """A bomb (root tagged as a bomb, "BombDefuse") with its trigger zone "MineRadiusCollider"."""
    counters = dict(defuseCounter=400, explodeCounter=1000)
    zone = obj("MineRadiusCollider", [
        comp("SphereCollider", radius=BOMB_ZONE_RADIUS, is_trigger=True, center=[0, BOMB_ZONE_LIFT, 0]),
        comp("SoundSource", clip="beep", loop=True, volume=0.7, max_distance=40),
        comp("MineDefuse", isRadiusCollider=True, blastMask=ALL_LAYERS, initPosMask=1 << PROPS, **counters),
    ])
    case = bomb_look()
    return obj(name, [
        comp("MeshRenderer", mesh="cylinder", material=material((0.2, 0.22, 0.2, 1))),
        comp("BoxCollider", size=[0.7, 1, 0.7]),
        comp("SoundSource", play_on_enable=False, max_distance=200),
        comp("MineDefuse", explosionFX="explosion", blastMask=ALL_LAYERS, initPosMask=1 << PROPS, **counters),
        comp("Mine", explosion_damage=200, radius=BOMB_ZONE_RADIUS, blast_mask=-1, blast_force=15,
             explosion_effect="template:Blast", effect_seconds=0.7, explosion_sound="explosion"),
    ], [zone] + case, tag=names.kBombTag, position=[x, 0.6, z])


BOMB_SHIELD_SIZE = (2.4, 1.1, 0.6)  # a half-height wall
BOMB_CRATE_SIZE = 0.5
BOMB_CRATE_MASS = 4
BOMB_SITE_CLEARANCE = 0.05  # least gap between the zone and the site's pieces


def bomb_site(name, x, z, site, mat, fail):
    """The cover and the crate beside a bomb, as one object "<bomb>Site"; `fail` reports a
    piece that reaches into the zone (anything solid there would run the countdown)."""
    sx, sz, turn = site["shield"]
    cx, cz = site["crate"]
    w, h, d = BOMB_SHIELD_SIZE
    c = BOMB_CRATE_SIZE
    for piece, (dx, dz), size, angle in [("shield", (sx, sz), (w, h, d), turn), ("crate", (cx, cz), (c, c, c), 0)]:
        gap = zone_gap(dx, dz, size, angle)
        if gap < BOMB_SITE_CLEARANCE:
            fail(f"the bomb's {piece} at ({dx}, {dz}) is {gap:.2f} from its zone; keep it "
                 f"{BOMB_SITE_CLEARANCE} clear")
    shield = solid("Shield", "box", mat, (x + sx, h / 2, z + sz), (w, h, d), rotation=(0, turn, 0))
    crate = obj("Crate", [comp("MeshRenderer", mesh="box", material=material((0.6, 0.42, 0.2, 1))),
                          comp("BoxCollider", size=[1, 1, 1]), comp("RigidBody", mass=BOMB_CRATE_MASS)],
                position=[x + cx, c / 2, z + cz], scale=[c, c, c])
    return obj(name + "Site", [], [shield, crate])


def zone_gap(dx, dz, size, turn):
    """The distance from a box standing on the ground (centre offset dx, dz from the bomb,
    size w, h, d, turned `turn` degrees about up) to the surface of the bomb's zone sphere."""
    a = math.radians(turn)
    # The zone's centre in the box's own frame (the box centred at its origin).
    px, pz = -dx, -dz
    lx = px * math.cos(a) - pz * math.sin(a)
    lz = px * math.sin(a) + pz * math.cos(a)
    ly = BOMB_ZONE_LIFT - size[1] / 2
    nearest = [max(-e / 2, min(e / 2, v)) for v, e in zip((lx, ly, lz), size)]
    inside = math.dist((lx, ly, lz), nearest)
    return inside - BOMB_ZONE_RADIUS


def check_bomb_clearance(fmap, row, col, x, z):
    for i, j, ch, sx, sz in fmap.cells(BUNKER_KINDS + "LFf"):
        gap = ((sx - x) ** 2 + (sz - z) ** 2) ** 0.5 - REACH[ch]
        if gap < BOMB_ZONE_RADIUS + 0.2:
            fmap.fail(row, col, f"bomb zone reaches the {LEGEND[ch]} at row {i + 1}, column {j + 1}; "
                                "keep solid props 2 squares away")


def stands(fmap):
    """Two rows of civilian spots behind the south net, and benches in front of them."""
    spots, z0 = [], -fmap.depth / 2 - 3.0
    for row in range(2):
        for i in range(STAND_SPOTS):
            x = (i - (STAND_SPOTS - 1) / 2) * CELL
            spots.append(obj(f"Spot{len(spots) + 1:02d}", position=[x, 0, z0 - row * CELL]))
    benches = [look(f"Bench{k + 1}", "box", material((0.5, 0.35, 0.2, 1)), (0, 0.25, z0 + 1.0 - k * CELL),
                    (STAND_SPOTS * CELL, 0.5, 0.5)) for k in range(2)]
    return spots, benches


# The low-quality look of each ground material: the darker and lighter fifth of its texture's
# pixels, as vertex colours of a finely cut plane (no texture sampled).
LOW_GROUNDS = {
    "ground_grass": ((0.195, 0.418, 0.153, 1), (0.253, 0.541, 0.198, 1)),
    "ground_turf": ((0.127, 0.396, 0.301, 1), (0.146, 0.456, 0.347, 1)),
    "ground_sand": ((0.662, 0.574, 0.412, 1), (0.8, 0.693, 0.498, 1)),
}
GRID_DIVISIONS = 24  # the "grid" mesh's quads a side (platform/render/mesh_shapes.h)
# The window's ambient light and the sun's diffuse share (frontend/scene_painter.h), and the
# sun's colour (the "Directional Light" below).
AMBIENT, DIFFUSE, SUN_COLOR = 0.42, 0.65, (1, 0.96, 0.88)


def low_quality(ground, site_w, site_d, sun_pitch):
    """What a slow phone draws: the ground's noise in vertex colours, and the 3D view at half
    the window's resolution, stretched pixel by pixel. Low quality turns the sun off (the match
    screen's quality switch), so the ground's colours make up the light it no longer gets from
    the sun high above: the ground reads as the same sand or grass."""
    lift = [(AMBIENT + DIFFUSE * c * math.sin(math.radians(sun_pitch))) / AMBIENT for c in SUN_COLOR]
    dark, light = ([round(c * k, 3) for c, k in zip(rgba[:3], lift)] + [1] for rgba in LOW_GROUNDS[ground])
    return [
        obj("GroundLook", [comp("MeshRenderer", mesh="grid", material=material((1, 1, 1, 1))),
                           comp("VertexNoise", dark=dark, light=light,
                                cells=[GRID_DIVISIONS, GRID_DIVISIONS], seed=7)],
            scale=[site_w, 1, site_d]),
        obj("ViewResolution", [comp("ViewResolution", scale=0.5, nearest=True)]),
    ]


def build(layout, characters):
    """The scene objects of one arena, and the player's start (x, z).
    `characters` names the squad's templates: the references of enemy, second enemy look and
    team-mate, and the template a purchasable team-mate is placed from."""
    fmap = FieldMap(layout)
    colors = [f"bunker_{c}" for c in layout.bunker_colors]

    players = list(fmap.cells("P"))
    if len(players) != 1:
        fmap.fail(0, 0, f"the map needs exactly one player start P, it has {len(players)}")
    enemy_spots = list(fmap.cells("E"))
    team_spots = list(fmap.cells("T"))
    bought = list(fmap.cells("N"))
    if len(enemy_spots) < MIN_ENEMY_SPAWNS:
        fmap.fail(0, 0, f"{len(enemy_spots)} enemy spawn points; the largest squad needs {MIN_ENEMY_SPAWNS}")
    if len(team_spots) < MIN_TEAM_SPAWNS:
        fmap.fail(0, 0, f"{len(team_spots)} team-mate spawn points; team-up mode needs {MIN_TEAM_SPAWNS}")
    if len(bought) != 4:
        fmap.fail(0, 0, f"the map needs 4 purchasable team-mates N, it has {len(bought)}")

    # The world: ground, sky, light, netting, cover.
    site_w, site_d = fmap.width + 30, fmap.depth + 30
    cover = [bunker(ch, f"Bunker{n + 1:02d}", x, z, colors[n % len(colors)])
             for n, (_, _, ch, x, z) in enumerate(fmap.cells(BUNKER_KINDS))]
    marks = [landmark(layout.landmark, x, z) for _, _, _, x, z in fmap.cells("L")]
    flags = [flag(f"Flag{n + 1}", x, z, colors[n % len(colors)]) for n, (_, _, _, x, z) in enumerate(fmap.cells("F"))]
    sky = obj("SkyDome", [comp("MeshRenderer", mesh="sphere", material=layout.sky)], scale=[-800, 800, 800])
    spots, benches = stands(fmap)
    world = obj("World", [], [
        obj("Ground", [comp("BoxCollider")], position=[0, -0.5, 0], scale=[site_w, 1, site_d], layer=PROPS),
        netting(fmap.width, fmap.depth, layout.net_height),
        obj("Cover", [], cover + marks),
        obj("HighQuality", [], [look("GroundLook", "box", layout.ground, (0, -0.5, 0), (site_w, 1, site_d)), sky]
            + flags + benches),
        obj("LowQuality", [], low_quality(layout.ground, site_w, site_d, layout.sun[0]), active=False),
        obj("Directional Light", [comp("Light", kind="directional", color=[1, 0.96, 0.88, 1], intensity=1.0)],
            rotation=list(layout.sun)),
    ])

    # The squad spawner: spawn points, purchasable team-mates, templates, the start call.
    spawner = obj("Spawner", [
        comp("SoundSource", play_on_enable=False, max_distance=500),  # "Go, go, go!"
        comp("Spawner",
             enemyPref=characters["enemy"], enemyPref_girl=characters["enemy_second_look"],
             teamMemeberPref=characters["team_mate"],
             enemies=[f"Spawner/EnemySpawnPoints/EnemySpawn{n + 1:02d}" for n in range(len(enemy_spots))],
             teamMemebers=[f"Spawner/TeamMateSpawnPoints/TeamMateSpawn{n + 1}" for n in range(len(team_spots))],
             minimumEnemies=layout.squad_base, go_Clip="voice_go",
             NPCs=[f"NPCs/TeamMate{n + 1}" for n in range(len(bought))]),
    ], [
        obj("EnemySpawnPoints", [], [obj(f"EnemySpawn{n + 1:02d}", position=[x, 0, z])
                                     for n, (_, _, _, x, z) in enumerate(enemy_spots)]),
        obj("TeamMateSpawnPoints", [], [obj(f"TeamMateSpawn{n + 1}", position=[x, 0, z])
                                        for n, (_, _, _, x, z) in enumerate(team_spots)]),
    ])
    npcs = obj("NPCs", [], [place(characters["bought_team_mate"], f"TeamMate{n + 1}", position=[x, 0, z],
                                  active=False) for n, (_, _, _, x, z) in enumerate(bought)])

    civilians = obj("Civilians", [comp("civilianSpawner", civPosition=[f"Civilians/{s['name']}" for s in spots],
                                       civilian=["template:CivilianA", "template:CivilianB"])], spots)

    bombs = []
    for n, (i, j, _, x, z) in enumerate(fmap.cells("B")):
        check_bomb_clearance(fmap, i, j, x, z)
        name = "Bomb" if n == 0 else f"Bomb{n + 1}"
        bombs += [bomb(name, x, z), bomb_site(name, x, z, layout.bomb_site, colors[n % len(colors)],
                                             lambda what, i=i, j=j: fmap.fail(i, j, what))]

    # Level openings and scenery people.
    fires = [fire(f"Fire{7 + n:02d}", x, z) for n, (_, _, _, x, z) in enumerate(fmap.cells("f"))]
    if len(fires) != 2:
        fmap.fail(0, 0, f"the map needs 2 burning barrels f (levels 7 and 8), it has {len(fires)}")
    officers = [people.officer("Officer", (x, 0, z)) for _, _, _, x, z in fmap.cells("o")]
    if len(officers) != 1:
        fmap.fail(0, 0, "the map needs one police officer o")
    marshals = [people.marshal(f"Marshal{n + 1}", (x, 0, z), facing=180 if z > 0 else 0)
                for n, (_, _, _, x, z) in enumerate(fmap.cells("m"))]
    waypoints = {ch: (x, z) for _, _, ch, x, z in fmap.cells("12")}
    dogs = list(fmap.cells("d"))
    if len(dogs) != 1 or len(waypoints) != 2:
        fmap.fail(0, 0, "the map needs the dog d and its two waypoints 1 and 2")
    sign_board = look("Board", "box", material((0.1, 0.1, 0.12, 1)), (0, 2.2, 0), (6, 1.2, 0.1))
    sign_text = obj("Text", [comp("WorldText", text="FIELD LIVE - MASKS ON", color=[1, 0.85, 0.1, 1],
                                  character_size=0.35)], position=[0, 2.2, -0.08], rotation=[0, 180, 0])
    sign = obj("FieldLiveSign", [], [sign_board, sign_text], active=False,
               position=[0, 0, -fmap.depth / 2 - 0.5])
    _, _, _, dx, dz = dogs[0]
    scenery = obj("Scenery", [], fires + officers + marshals + [sign, people.dog("Dog", (dx, 0, dz), "Scenery")] + [
        obj("DogWaypoint1", position=[waypoints["1"][0], 0, waypoints["1"][1]]),
        obj("DogWaypoint2", position=[waypoints["2"][0], 0, waypoints["2"][1]]),
    ])
    voices = obj("MissionVoices", [
        comp("SoundSource", play_on_enable=False, max_distance=500),
        comp("MissionVoices", l1_Audio="voice_officer", censor="Scenery/FieldLiveSign", fire07="Scenery/Fire07",
             fire08="Scenery/Fire08", policeLevel01="Scenery/Officer"),
    ])

    _, _, _, px, pz = players[0]
    # The scenery's people come before the squad's, so scripts that name a class (@ClipPlayer,
    # @StateAnimator) find the officer and the marshals before any fighter.
    return [world, scenery, spawner, npcs, civilians] + bombs + [voices], (px, pz)


def civilian_templates():
    """The two bystander templates the civilian spawner copies: name -> a function making it."""
    return {
        "CivilianA": lambda: people.bystander("CivilianA", (0.2, 0.55, 0.3, 1), (0.25, 0.3, 0.5, 1), people.SKIN[0],
                                              (0.35, 0.2, 0.1, 1), "talk_bystander_a"),
        "CivilianB": lambda: people.bystander("CivilianB", (0.85, 0.45, 0.6, 1), (0.3, 0.28, 0.25, 1), people.SKIN[2],
                                              (0.08, 0.06, 0.05, 1), "talk_bystander_b"),
    }
