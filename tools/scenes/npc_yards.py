#!/usr/bin/env python3
"""Writes the small scenes the NPC play-tests run on (tests/scenarios/npc/*.txt) into
tests/scenarios/npc_yard/: the kit's fighters as templates (characters.py), their sounds, and
two yards on flat ground -
  "NpcYard"   one enemy, "Guard", alone (nobody to fight): damage, body parts, death;
  "MineYard"  a mine, an enemy in the open ("Exposed") and one behind a wall ("Shielded"), and
              a loose crate beside the mine with a marker where it stands ("CrateStart", both
              tagged "Pushed", so `expect apart Pushed D` tells how far the blast moved it);
  "OpenYard", "PenYard"  three enemies 25 m from a body on the player's side ("Target", tagged
              "Player": a breakable post of 100 hit points, gone when they are spent), standing
              in the open, or inside a pen of walls taller than a man.
Run: python3 tools/scenes/npc_yards.py (after changing characters.py too)."""

import shutil
import sys
from pathlib import Path

# The scene descriptions import one another from this folder; put it on the path
# explicitly so the tool runs from anywhere and under `python3 -P` / PYTHONSAFEPATH.
sys.path.insert(0, str(Path(__file__).absolute().parent))

import characters
import shared_names as names
from scene_kit import comp, obj, place, write_scene, write_template

ROOT = Path(__file__).absolute().parents[2]
YARD = ROOT / "tests" / "scenarios" / "npc_yard"
SOUNDS = ["npc_marker", "npc_hurt", "npc_defeated"]
TEXTURES = ["splat_burst"]


def solid(name, position, size, colour=(0.6, 0.6, 0.6, 1), **props):
    return obj(name, [comp("MeshRenderer", mesh="box", material=characters.color(colour)),
                      comp("BoxCollider", size=[1, 1, 1])],
               position=list(position), scale=list(size), **props)


def ground():
    return solid("Ground", (0, -0.5, 0), (40, 1, 40), (0.35, 0.55, 0.25, 1))


def npc_yard():
    return [ground(), place("Enemy", "Guard", position=[0, 0, 0])]


def mine_yard():
    mine = obj("Mine", [comp("MeshRenderer", mesh="box", material=characters.color((0.2, 0.2, 0.2, 1))),
                        comp("BoxCollider", size=[1, 1, 1]),
                        comp("SoundSource", play_on_enable=False),
                        comp("Mine", explosion_damage=150, radius=3, blast_force=15, damage_delay=0.2,
                             explosion_sound="explosion")],
               position=[0, 0.2, 0], scale=[0.4, 0.4, 0.4])
    crate = obj("Crate", [comp("MeshRenderer", mesh="box", material=characters.color((0.55, 0.35, 0.15, 1))),
                          comp("BoxCollider", size=[1, 1, 1]), comp("RigidBody", mass=4)],
                tag="Pushed", position=[-1.5, 0.3, 0], scale=[0.6, 0.6, 0.6])
    start = obj("CrateStart", [], tag="Pushed", position=[-1.5, 0.3, 0])
    return [ground(), mine, solid("Wall", (0, 1.25, 2.2), (3, 2.5, 0.3)), crate, start,
            place("Enemy", "Exposed", position=[2.5, 0, 0]), place("Enemy", "Shielded", position=[0, 0, 3.5])]


def target():
    return obj("Target", [comp("MeshRenderer", mesh="capsule", material=characters.color((0.2, 0.5, 0.9, 1))),
                          comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
                          comp("BreakableProp", hit_points=100)],
               tag=names.kPlayerTag, layer=names.kPlayerLayer, position=[0, 0, -12])


def squad():
    return [place("Enemy", f"Enemy{i + 1}", position=[x, 0, 13]) for i, x in enumerate((-6, 0, 6))]


def pen():
    walls = [((0, 1.25, -10), (6, 2.5, 0.3)), ((0, 1.25, -14), (6, 2.5, 0.3)),
             ((-3, 1.25, -12), (0.3, 2.5, 4)), ((3, 1.25, -12), (0.3, 2.5, 4))]
    return [solid(f"PenWall{i + 1}", c, size) for i, (c, size) in enumerate(walls)]


def main():
    scenes = YARD / "scenes"
    (scenes / "templates").mkdir(parents=True, exist_ok=True)
    for name, make in characters.TEMPLATES.items():
        write_template(scenes / "templates" / f"{name}.json", name, make())
    write_scene(scenes / "NpcYard.json", "NpcYard", npc_yard())
    write_scene(scenes / "MineYard.json", "MineYard", mine_yard())
    write_scene(scenes / "OpenYard.json", "OpenYard", [ground(), target()] + squad())
    write_scene(scenes / "PenYard.json", "PenYard", [ground(), target()] + pen() + squad())
    sounds = YARD / "assets" / "sounds"
    sounds.mkdir(parents=True, exist_ok=True)
    for s in SOUNDS:
        shutil.copyfile(ROOT / "assets" / "sounds" / f"{s}.wav", sounds / f"{s}.wav")
    textures = YARD / "assets" / "textures"
    textures.mkdir(parents=True, exist_ok=True)
    for t in TEXTURES:
        shutil.copyfile(ROOT / "assets" / "textures" / f"{t}.png", textures / f"{t}.png")


if __name__ == "__main__":
    main()
