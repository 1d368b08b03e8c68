"""The three arenas as a level designer writes them: a palette, a landmark and a map of the
field, one character per 2.5 m square with north at the top (the legend is LEGEND in
arena_builder.py: E enemy spawn, T team-mate spawn, N purchasable team-mate, P the player,
C can, k cake, ^ cone, A dorito, - and | snakes, W and w walls, B bomb, L landmark,
F flag, f burning barrel, o officer, m marshal, d dog, 1 and 2 its waypoints).

Each bomb has a half-height wall and a loose crate beside it (`bomb_site`, offsets from the
bomb in world units). Civilians stand in two rows of 12 behind the south net. Change an arena by editing its map;
build_scenes.py rebuilds the scene files and stops with the row and column of a fault."""

import arena_builder
import arena_people as people
import catalogue
import shared_names as names
from arena_builder import Layout


def arena_layout(title, **fields):
    """The layout titled `title`, in the scene of the arena catalogue's row that names it."""
    rows = [row for row in catalogue.ARENAS if row.layout == title]
    if len(rows) != 1:
        raise ValueError(f"layout {title}: {len(rows)} rows of game/common/arena_catalogue.h name it, not one")
    return Layout(scene=rows[0].scene, title=title, **fields)


LAYOUTS = [
    arena_layout(
        "Meadow", landmark="tower", card_color=(0.3, 0.45, 0.6, 1),
        ground="ground_grass", sky="sky_meadow", sky_color=(0.55, 0.72, 0.95, 1), sun=(50, -30, 0),
        bunker_colors=("red", "blue", "yellow", "white"),
        bomb_site={"shield": (2.4, 0.0, 90), "crate": (-1.7, 0.0)},
        field="""
            E..E...E....E...E..E
            ..C......L.......C..
            .E..k..E.....E..k.E.
            .E......E....E....E.
            E..^...A....A...^..E
            ..E.....----.....E..
            .E...C........C...E.
            E.k......E.......k.E
            ....|..........|....
            ..E.|...E..E...|.E..
            ...E............E...
            .C.....k....k.....C.
            ....................
            ..w.....B.....^..w..
            .....A........A.....
            ...----......----...
            ....................
            .C....k......k....C.
            ..f..............f..
            ..^......NNNN....^..
            ....................
            .....T..T..T..T.....
            ..m.......P.......m.
            F...o....1..2..d...F
        """),
    arena_layout(
        "City", landmark="wreck", card_color=(0.75, 0.6, 0.35, 1),
        ground="ground_turf", sky="sky_city", sky_color=(0.62, 0.66, 0.74, 1), sun=(35, 60, 0),
        bunker_colors=("black", "orange", "teal", "white"),
        bomb_site={"shield": (-2.4, 0.0, 90), "crate": (0.0, -1.7)},
        field="""
            E...E..E....E..E...E
            ..W......E.......W..
            .E..C..E.....E..C.E.
            ....w....L.....w....
            E.E..............E.E
            ..C..W...E....W..C..
            .E..............E...
            E...w..E....E..w...E
            ..k..............k..
            .E..|..C....C..|..E.
            ....|..........|....
            ..E.....----.....E..
            ......A......A......
            .W..............B.W.
            ....C.........^.....
            ..w....k....k....w..
            ....................
            .---............---.
            ..f.....^..^.....f..
            .C.......NNNN.....C.
            ....................
            ....T...T..T...T....
            .m........P.......m.
            F..o.....1..2...d..F
        """),
    arena_layout(
        "Dust", landmark="tyres", card_color=(0.35, 0.55, 0.35, 1),
        ground="ground_sand", sky="sky_dust", sky_color=(0.85, 0.78, 0.62, 1), sun=(60, 140, 0),
        bunker_colors=("purple", "yellow", "red", "blue"),
        bomb_site={"shield": (0.0, -2.4, 0), "crate": (-1.7, 0.0)},
        field="""
            E..E..E......E..E..E
            .....A....L...A.....
            E.^....E.....E...^.E
            ...E....k..k....E...
            .E..-----..-----.E..
            ......E......E......
            E..k.....^........kE
            ..E....A....A....E..
            .....E........E.....
            ..|...............|.
            E.|.E...C..C...E..|E
            ....................
            ...k....^..^....k...
            ..........B.........
            .A................A.
            ....----....----....
            ..C.....k..k.....C..
            ....................
            .f......^..^......f.
            ..A......NNNN....A..
            ....................
            ...T....T..T....T...
            ..m.......P......m..
            F...o...1...2.d....F
        """),
]


def squad_templates():
    """The squad's people: until the shooter kit's characters arrive, paintballers of two
    teams built here (enemies tagged as such on the NPC layer). The spawner copies them;
    the purchasable team-mates are placed copies of "TeamMate"."""
    return {
        "Enemy": lambda: people.paintballer("Enemy", (0.85, 0.15, 0.12, 1), (0.2, 0.2, 0.2, 1), people.SKIN[0],
                                            tag=names.kEnemyTag),
        "EnemyGirl": lambda: people.paintballer("EnemyGirl", (0.95, 0.45, 0.1, 1), (0.25, 0.15, 0.1, 1),
                                                people.SKIN[2], tag=names.kEnemyTag),
        "TeamMate": lambda: people.paintballer("TeamMate", (0.15, 0.35, 0.85, 1), (0.15, 0.15, 0.2, 1),
                                               people.SKIN[1]),
    }


SQUAD = {"enemy": "template:Enemy", "enemy_second_look": "template:EnemyGirl",
         "team_mate": "template:TeamMate", "bought_team_mate": "TeamMate"}


def layout(scene):
    found = [l for l in LAYOUTS if l.scene == scene]
    if not found:
        raise ValueError(f"{scene}: game/common/arena_catalogue.h names a layout that arena_layouts.py does not have")
    return found[0]


def arena_population(scene):
    """The objects of an arena scene besides the match screen and the player, and the player's
    start (x, z)."""
    return arena_builder.build(layout(scene), SQUAD)


def arena_templates():
    """Every template the arenas place or copy: name -> a function making its object."""
    return {**squad_templates(), **arena_builder.civilian_templates()}
