"""The paintball players of the arenas: enemies (two looks) and team-mates, built from simple
shapes - a head in a full mask with goggles, a jersey, trousers, gloves and a marker with its
hopper - with the pose clips the AI's animator states play (idle, walk, run, attack, crouch and
the defeated pose), and the small templates their shots use (the flying paintball and the
splat it leaves). The arenas place copies of the templates by name (arena_scenes.py).

Every box part uses the "unwrapped_box" mesh, so each face has its own part of the texture and
paint put on a character lands in one place only.

A character's object (its origin at the feet):
  NAME                 capsule body collider, NpcDamage, NpcBrain, NpcAttack, NavAgent,
                       StateAnimator, ClipPlayer (following the animator), SoundSource
    Model              tipped back for a moment by each hit
      Hips             raised and lowered by the clips; Pelvis, LegL, LegR, Torso below
        Torso          Chest, Head (with HeadHit: the head's collider, a head body part),
                       ArmL, ArmR, Marker (with Muzzle)
"""

import shared_names as names
from scene_kit import comp, obj

# Team colours: jersey, trousers, hopper (also the colour of the paint each side shoots). The
# team's hopper is a deep green, far darker than the enemies' yellow and pink, so the two sides
# stay apart for red-green and blue-yellow colour-blind players too.
LOOKS = {
    "enemy": dict(jersey=(0.85, 0.14, 0.12, 1), trousers=(0.22, 0.2, 0.22, 1), hopper=(0.95, 0.8, 0.1, 1)),
    "enemy_girl": dict(jersey=(0.95, 0.45, 0.08, 1), trousers=(0.35, 0.12, 0.1, 1), hopper=(0.9, 0.2, 0.6, 1)),
    "team": dict(jersey=(0.12, 0.38, 0.9, 1), trousers=(0.15, 0.2, 0.3, 1), hopper=(0.05, 0.45, 0.25, 1)),
}
MASK = (0.08, 0.08, 0.1, 1)
GOGGLES = (0.35, 0.75, 0.85, 1)
GLOVES = (0.1, 0.1, 0.1, 1)
MARKER = (0.25, 0.26, 0.3, 1)

ANIMATOR_PARAMETERS = ["Idle", "Walk", "Run", "Attacking", "Crouch", "Shame"]
# Earlier rules win: the defeated pose over everything, then shooting, hiding, moving.
ANIMATOR_STATES = [
    {"parameter": "Shame", "state": "Shame"},
    {"parameter": "Attacking", "state": "attack"},
    {"parameter": "Crouch", "state": "crouch"},
    {"parameter": "Run", "state": "run"},
    {"parameter": "Walk", "state": "walk"},
    {"parameter": "Idle", "state": "idle"},
]


def color(c):
    return "color:" + ",".join(str(v) for v in c)


def part(name, mesh, colour, position, scale, rotation=(0, 0, 0), children=None, **props):
    return obj(name, [comp("MeshRenderer", mesh=mesh, material=color(colour))], children,
               position=list(position), scale=list(scale), rotation=list(rotation), **props)


def pivot(name, position, children):
    return obj(name, [], children, position=list(position))


# ---- pose clips ----
# Angles are degrees about the part's own axes (x pitches: a limb hanging down swings forward
# with a negative angle, the torso leans forward with a positive one).

HIPS_Y = 0.92


def rot(part_path, *keys):
    return {"part": part_path, "rotation": [list(k) for k in keys]}


def pos(part_path, *keys):
    return {"part": part_path, "position": [list(k) for k in keys]}


H = "Model/Hips"
T = H + "/Torso"


def clip(name, length, loop, tracks):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def pose_clips():
    idle = clip("idle", 2.0, True, [
        pos(H, (0, 0, HIPS_Y, 0), (1.0, 0, HIPS_Y - 0.015, 0), (2.0, 0, HIPS_Y, 0)),
        rot(T, (0, 2, 0, 0), (1.0, 4, 3, 0), (2.0, 2, 0, 0)),
        rot(T + "/Head", (0, 0, -6, 0), (1.0, 3, 6, 0), (2.0, 0, -6, 0)),
        rot(T + "/ArmR", (0, -55, 0, 12), (2.0, -55, 0, 12)),
        rot(T + "/ArmL", (0, -50, 0, -12), (2.0, -50, 0, -12)),
        rot(H + "/LegL", (0, 0, 0, -2), (2.0, 0, 0, -2)),
        rot(H + "/LegR", (0, 0, 0, 2), (2.0, 0, 0, 2)),
    ])
    walk = clip("walk", 1.0, True, [
        pos(H, (0, 0, HIPS_Y, 0), (0.25, 0, HIPS_Y + 0.03, 0), (0.5, 0, HIPS_Y, 0), (0.75, 0, HIPS_Y + 0.03, 0),
            (1.0, 0, HIPS_Y, 0)),
        rot(T, (0, 6, 0, 0), (1.0, 6, 0, 0)),
        rot(H + "/LegL", (0, -25, 0, 0), (0.5, 25, 0, 0), (1.0, -25, 0, 0)),
        rot(H + "/LegR", (0, 25, 0, 0), (0.5, -25, 0, 0), (1.0, 25, 0, 0)),
        rot(T + "/ArmR", (0, -60, 0, 12), (1.0, -60, 0, 12)),
        rot(T + "/ArmL", (0, -55, 0, -12), (0.5, -62, 0, -12), (1.0, -55, 0, -12)),
        rot(T + "/Head", (0, -4, 0, 0), (1.0, -4, 0, 0)),
    ])
    run = clip("run", 0.6, True, [
        pos(H, (0, 0, HIPS_Y - 0.04, 0), (0.15, 0, HIPS_Y + 0.04, 0), (0.3, 0, HIPS_Y - 0.04, 0),
            (0.45, 0, HIPS_Y + 0.04, 0), (0.6, 0, HIPS_Y - 0.04, 0)),
        rot(T, (0, 18, 0, 0), (0.6, 18, 0, 0)),
        rot(H + "/LegL", (0, -48, 0, 0), (0.3, 42, 0, 0), (0.6, -48, 0, 0)),
        rot(H + "/LegR", (0, 42, 0, 0), (0.3, -48, 0, 0), (0.6, 42, 0, 0)),
        rot(T + "/ArmR", (0, -70, 0, 10), (0.6, -70, 0, 10)),
        rot(T + "/ArmL", (0, -20, 0, -8), (0.3, -85, 0, -8), (0.6, -20, 0, -8)),
        rot(T + "/Head", (0, -12, 0, 0), (0.6, -12, 0, 0)),
    ])
    attack = clip("attack", 0.5, True, [
        pos(H, (0, 0, HIPS_Y - 0.02, 0), (0.5, 0, HIPS_Y - 0.02, 0)),
        # The marker at the shoulder, with a kick back on each shot.
        rot(T, (0, 2, 0, 0), (0.06, -4, 0, 0), (0.2, 2, 0, 0), (0.5, 2, 0, 0)),
        rot(T + "/Marker", (0, 0, 0, 0), (0.06, -8, 0, 0), (0.2, 0, 0, 0), (0.5, 0, 0, 0)),
        rot(T + "/ArmR", (0, -86, 0, 8), (0.5, -86, 0, 8)),
        rot(T + "/ArmL", (0, -84, 0, -22), (0.5, -84, 0, -22)),
        rot(T + "/Head", (0, 6, 0, 0), (0.5, 6, 0, 0)),
        rot(H + "/LegL", (0, -12, 0, -4), (0.5, -12, 0, -4)),
        rot(H + "/LegR", (0, 14, 0, 4), (0.5, 14, 0, 4)),
    ])
    crouch = clip("crouch", 2.0, True, [
        pos(H, (0, 0, 0.58, 0), (1.0, 0, 0.57, 0), (2.0, 0, 0.58, 0)),
        rot(T, (0, 22, 0, 0), (1.0, 25, 0, 0), (2.0, 22, 0, 0)),
        rot(H + "/LegL", (0, -75, 0, -6), (2.0, -75, 0, -6)),
        rot(H + "/LegR", (0, 40, 0, 6), (2.0, 40, 0, 6)),
        rot(T + "/ArmR", (0, -60, 0, 12), (2.0, -60, 0, 12)),
        rot(T + "/ArmL", (0, -55, 0, -12), (2.0, -55, 0, -12)),
        rot(T + "/Head", (0, -18, 0, 0), (2.0, -18, 0, 0)),
    ])
    # Defeated: hands up, head down, the marker let go of.
    shame = clip("Shame", 3.0, True, [
        pos(H, (0, 0, HIPS_Y, 0), (3.0, 0, HIPS_Y, 0)),
        rot(T, (0, 6, 0, 0), (3.0, 6, 0, 0)),
        rot(T + "/ArmR", (0, 170, 0, -20), (1.5, 175, 0, -15), (3.0, 170, 0, -20)),
        rot(T + "/ArmL", (0, 170, 0, 20), (1.5, 175, 0, 15), (3.0, 170, 0, 20)),
        rot(T + "/Head", (0, 28, 0, 0), (3.0, 28, 0, 0)),
        rot(T + "/Marker", (0, 60, 0, 0), (3.0, 60, 0, 0)),
        rot(H + "/LegL", (0, 0, 0, -4), (3.0, 0, 0, -4)),
        rot(H + "/LegR", (0, 0, 0, 4), (3.0, 0, 0, 4)),
    ])
    return [idle, walk, run, attack, crouch, shame]


# ---- the body ----

def model(look):
    c = LOOKS[look]
    arm = lambda name, x: pivot(name, (x, 0.46, 0), [
        part("Sleeve", "capsule", c["jersey"], (0, -0.24, 0), (0.13, 0.27, 0.13)),
        part("Glove", "sphere", GLOVES, (0, -0.52, 0), (0.11, 0.11, 0.11)),
    ])
    leg = lambda name, x: pivot(name, (x, -0.04, 0), [
        part("Trouser", "capsule", c["trousers"], (0, -0.42, 0), (0.17, 0.44, 0.17)),
        part("Shoe", "unwrapped_box", GLOVES, (0, -0.85, 0.05), (0.12, 0.08, 0.26)),
    ])
    head = pivot("Head", (0, 0.53, 0), [
        part("Helmet", "sphere", c["jersey"], (0, 0.14, -0.01), (0.26, 0.27, 0.27)),
        part("Mask", "unwrapped_box", MASK, (0, 0.1, 0.09), (0.22, 0.2, 0.12)),
        part("Goggles", "unwrapped_box", GOGGLES, (0, 0.15, 0.15), (0.2, 0.07, 0.03)),
        obj("HeadHit", [comp("SphereCollider", radius=0.16), comp("BodyPartDamage", head=True)],
            position=[0, 0.14, 0], layer=names.kNpcLayer),
    ])
    marker = pivot("Marker", (0.1, 0.28, 0.34), [
        part("Body", "unwrapped_box", MARKER, (0, 0, 0), (0.07, 0.13, 0.42)),
        part("Barrel", "capsule", MARKER, (0, 0.03, 0.3), (0.05, 0.16, 0.05), rotation=(90, 0, 0)),
        part("Hopper", "sphere", c["hopper"], (0, 0.13, -0.04), (0.15, 0.13, 0.2)),
        obj("Muzzle", [], position=[0, 0.03, 0.48]),
    ])
    torso = pivot("Torso", (0, 0.08, 0), [
        part("Chest", "unwrapped_box", c["jersey"], (0, 0.25, 0), (0.44, 0.52, 0.25)),
        head, arm("ArmL", -0.27), arm("ArmR", 0.27), marker,
    ])
    hips = pivot("Hips", (0, HIPS_Y, 0), [
        part("Pelvis", "unwrapped_box", c["trousers"], (0, 0, 0), (0.38, 0.18, 0.23)),
        leg("LegL", -0.11), leg("LegR", 0.11), torso,
    ])
    return obj("Model", [], [hips])


# ---- the fighters ----

def fighter(name, look, side, path, tag="Untagged"):
    """A whole character. `path` is how scene data names its object (a template's own name),
    so its fields can point at its own parts; copies point at their own."""
    enemy = side != 0
    brain = comp("NpcBrain", side=side,
                 reaction_time=1.1 if enemy else 0.5,
                 preferred_range=15 if enemy else 10,
                 advance=enemy)
    attack = comp("NpcAttack",
                  damage=4 if enemy else 10,
                  fire_interval=1.3 if enemy else 0.8,
                  accuracy_near=0.6, accuracy_far=0.05, near_distance=6, far_distance=32, range=38,
                  muzzle=f"{path}/Model/Hips/Torso/Marker/Muzzle",
                  tracer="template:PaintBall", splat="template:NpcSplat", shot_sound="npc_marker",
                  # Where a ball lands on someone it leaves paint in the shooter's hopper colour.
                  paint_decal="splat_burst", paint_color=list(LOOKS[look]["hopper"]), paint_size=0.35)
    components = [
        # The body from the knees to the shoulders, its centre on the pelvis (where a shot aimed at
        # the body lands on the model); the head above it has its own collider.
        comp("CapsuleCollider", radius=0.35, height=1.3, center=[0, 0.9, 0]),
        comp("NpcDamage", hit_points=100, death_delay=2.5, flinch_part=f"{path}/Model",
             hurt_sound="npc_hurt", death_sound="npc_defeated"),
        brain,
        attack,
        comp("NavAgent", speed=1.8, radius=0.45),
        comp("StateAnimator", parameters=ANIMATOR_PARAMETERS, states=ANIMATOR_STATES, default_state="idle"),
        comp("ClipPlayer", clips=pose_clips(), follow_animator=True, blend_seconds=0.2),
        comp("SoundSource", play_on_enable=False, max_distance=60),
    ]
    return obj(name, components, [model(look)], tag=tag, layer=names.kNpcLayer)


def paint_ball():
    return obj("PaintBall", [comp("MeshRenderer", mesh="sphere", material=color((1, 0.9, 0.1, 1))),
                             comp("PaintTracer", speed=45)], scale=[0.07, 0.07, 0.07])


def paint_splat():
    return obj("NpcSplat", [comp("MeshRenderer", mesh="sphere", material=color((1, 0.85, 0.1, 1)))],
               scale=[0.25, 0.25, 0.03])


# The templates, by name: the two enemy looks (tagged as enemies), the team-mate, and what
# the NPCs' shots show (the flying paintball and the splat it leaves).
TEMPLATES = {
    "Enemy": lambda: fighter("Enemy", "enemy", 1, "Enemy", tag=names.kEnemyTag),
    "EnemyGirl": lambda: fighter("EnemyGirl", "enemy_girl", 1, "EnemyGirl", tag=names.kEnemyTag),
    "TeamMate": lambda: fighter("TeamMate", "team", 0, "TeamMate"),
    "PaintBall": paint_ball,
    "NpcSplat": paint_splat,
}
