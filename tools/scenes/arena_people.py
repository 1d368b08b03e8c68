"""The people and the dog of the arenas, built from primitive shapes: bystanders in everyday
clothes, the police officer with his carbine, field marshals, and the dog. Every figure stands
with its origin at its feet and faces +z.

A figure is a tree of parts, each a primitive mesh in one colour; proportions follow a
1.8 m adult (the capsule mesh is 2 units tall, so a part of length L has y scale L / 2)."""

import shared_names as names
from scene_kit import comp, obj

SKIN = [(0.94, 0.78, 0.64, 1), (0.78, 0.57, 0.42, 1), (0.55, 0.38, 0.27, 1)]


def color(rgba):
    return "color:" + ",".join(str(round(c, 3)) for c in rgba)


def part(name, mesh, rgba, position, scale, rotation=(0, 0, 0), tag=None, children=None):
    props = dict(position=list(position), scale=list(scale), rotation=list(rotation))
    if tag:
        props["tag"] = tag
    return obj(name, [comp("MeshRenderer", mesh=mesh, material=color(rgba))], children, **props)


def body_parts(top, legs, skin, shoes=(0.15, 0.12, 0.1, 1), top_tag=None, head_extra=(), hands_extra=()):
    """Legs, torso, arms and head of a standing adult; `top_tag` tags the torso."""
    return [
        part("LegLeft", "capsule", legs, (-0.12, 0.47, 0), (0.17, 0.47, 0.17)),
        part("LegRight", "capsule", legs, (0.12, 0.47, 0), (0.17, 0.47, 0.17)),
        part("ShoeLeft", "box", shoes, (-0.12, 0.04, 0.05), (0.13, 0.08, 0.26)),
        part("ShoeRight", "box", shoes, (0.12, 0.04, 0.05), (0.13, 0.08, 0.26)),
        part("Torso", "box", top, (0, 1.18, 0), (0.42, 0.58, 0.24), tag=top_tag),
        part("ArmLeft", "capsule", top, (-0.27, 1.15, 0.02), (0.12, 0.3, 0.12), rotation=(0, 0, 6)),
        part("ArmRight", "capsule", top, (0.27, 1.15, 0.02), (0.12, 0.3, 0.12), rotation=(0, 0, -6)),
        part("HandLeft", "sphere", skin, (-0.31, 0.86, 0.03), (0.09, 0.09, 0.09)),
        part("HandRight", "sphere", skin, (0.31, 0.86, 0.03), (0.09, 0.09, 0.09)),
        part("Neck", "cylinder", skin, (0, 1.51, 0), (0.1, 0.08, 0.1)),
        part("Head", "sphere", skin, (0, 1.64, 0), (0.23, 0.26, 0.24), children=list(head_extra)),
        *hands_extra,
    ]


def hair(rgba):
    return part("Hair", "sphere", rgba, (0, 0.12, -0.08), (1.05, 0.7, 0.95))


def bystander(name, top, legs, skin, hair_color, talk):
    """A civilian template: tagged "civilian", its torso tagged "civilianRenderer" (the part
    the match camera must see for it to run to the player); idle, run and a talk clip."""
    clips = [{"name": "idle", "length": 2.0, "loop": True}, {"name": "run", "length": 0.7, "loop": True}]
    return obj(name, [
        comp("ClipPlayer", clips=clips),
        comp("SoundSource", clip=talk, enabled=False, volume=0.8, max_distance=25, speech=True),
        comp("civilianAnim"),
    ], body_parts(top, legs, skin, top_tag=names.kCivilianProbeTag, head_extra=[hair(hair_color)]),
       tag=names.kCivilianTag)


def officer(name, position, facing=0):
    """The police officer of the first level: dark uniform, cap, a carbine held ready; his
    clip "Walk with carbine aimed" starts with the level's opening."""
    uniform, trousers = (0.1, 0.14, 0.3, 1), (0.08, 0.1, 0.2, 1)
    cap = [part("Cap", "cylinder", (0.05, 0.07, 0.15, 1), (0, 0.2, 0), (0.95, 0.25, 0.95)),
           part("Peak", "box", (0.03, 0.03, 0.05, 1), (0, 0.13, 0.45), (0.7, 0.05, 0.35))]
    carbine = [part("Carbine", "box", (0.12, 0.12, 0.12, 1), (0.12, 1.2, 0.38), (0.07, 0.1, 0.7)),
               part("Magazine", "box", (0.1, 0.1, 0.1, 1), (0.12, 1.1, 0.36), (0.05, 0.16, 0.08))]
    clips = [{"name": "Idle", "length": 2.0, "loop": True},
             {"name": "Walk with carbine aimed", "length": 1.1, "loop": True}]
    return obj(name, [comp("ClipPlayer", clips=clips, autoplay="Idle")],
               body_parts(uniform, trousers, SKIN[1], head_extra=cap, hands_extra=carbine),
               position=list(position), rotation=[0, facing, 0])


def marshal(name, position, facing=0):
    """A field marshal in a yellow vest whose pose follows the level: walking, running or
    kneeling to fix a bomb (AnimatorControllers on a state machine)."""
    parameters = ["IDleWalk", "IDleRun", "BombFixing"]
    states = [{"parameter": "BombFixing", "state": "BombFixing"}, {"parameter": "IDleRun", "state": "Run"},
              {"parameter": "IDleWalk", "state": "Walk"}]
    return obj(name, [comp("StateAnimator", parameters=parameters, states=states, default_state="Idle"),
                      comp("AnimatorControllers")],
               body_parts((0.98, 0.85, 0.1, 1), (0.15, 0.15, 0.17, 1), SKIN[0],
                          head_extra=[part("Visor", "box", (0.1, 0.1, 0.1, 1), (0, 0.02, 0.4), (0.8, 0.25, 0.3))]),
               position=list(position), rotation=[0, facing, 0])


def dog(name, position, waypoints_parent_path, facing=0):
    """The dog that walks to and fro once the match is won, between two waypoints (scene
    objects at `waypoints_parent_path`/DogWaypoint1 and 2); it carries the "followPoint"."""
    fur, dark = (0.55, 0.36, 0.18, 1), (0.2, 0.13, 0.08, 1)
    legs = [part(f"Leg{i}", "cylinder", fur, (x, 0.18, z), (0.08, 0.36, 0.08))
            for i, (x, z) in enumerate([(-0.12, 0.25), (0.12, 0.25), (-0.12, -0.25), (0.12, -0.25)])]
    parts = legs + [
        part("Body", "capsule", fur, (0, 0.45, 0), (0.3, 0.38, 0.3), rotation=(90, 0, 0)),
        part("Head", "box", fur, (0, 0.62, 0.42), (0.22, 0.22, 0.26)),
        part("Snout", "box", dark, (0, 0.57, 0.58), (0.12, 0.1, 0.12)),
        part("EarLeft", "box", dark, (-0.09, 0.75, 0.38), (0.05, 0.1, 0.08)),
        part("EarRight", "box", dark, (0.09, 0.75, 0.38), (0.05, 0.1, 0.08)),
        part("Tail", "capsule", fur, (0, 0.58, -0.45), (0.06, 0.15, 0.06), rotation=(-40, 0, 0)),
        obj("FollowPoint", tag=names.kFollowPointTag, position=[0, 0, -1.5]),
    ]
    return obj(name, [comp("ClipPlayer", clips=[{"name": "walk", "length": 0.6, "loop": True}]),
                      comp("GameOverDogMovemet", target1=f"{waypoints_parent_path}/DogWaypoint1",
                           target2=f"{waypoints_parent_path}/DogWaypoint2")],
               parts, position=list(position), rotation=[0, facing, 0])


def paintballer(name, jersey, trousers, skin, tag="Untagged", layer=names.kNpcLayer, extra=()):
    """A paintball player: jersey and trousers, gloves, a full mask with goggles, and a marker
    with its hopper. Stands in for the shooter kit's characters where the scene needs people
    of the two teams."""
    mask = [part("Mask", "box", (0.12, 0.12, 0.14, 1), (0, -0.05, 0.35), (0.9, 0.6, 0.45)),
            part("Goggles", "box", (0.2, 0.6, 0.8, 1), (0, 0.08, 0.45), (0.85, 0.25, 0.3))]
    marker = [part("Marker", "box", (0.15, 0.15, 0.16, 1), (0.1, 1.15, 0.42), (0.08, 0.12, 0.62)),
              part("Hopper", "sphere", jersey, (0.1, 1.3, 0.35), (0.16, 0.14, 0.2))]
    return obj(name, [comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]), *extra],
               body_parts(jersey, trousers, skin, shoes=(0.1, 0.1, 0.1, 1), head_extra=mask, hands_extra=marker),
               tag=tag, layer=layer)
