"""The arena scenes "PaintballArea01".. : the match screen, the player, the enemies, the world."""

import shared_names as names
from common_objects import ad_manager
from menu_scene import PAINT_COLORS
from scene_kit import button, comp, image, modal, obj, panel, place, rect, stretch, text

GUI = "Canvas"  # the object carrying the match screen handler in an arena (and the tutorial)
# What the panel after the ammunition video says: refilled, and not refilled (the video failed
# to show, or there was no weapon to refill).
AMMO_VIDEO_WORDS = ("Ammunition refilled!", "No ammunition was added.")


def match_button(name, x, y, label=None, w=220, anchor=(0.5, 0.5)):
    return button(name, GUI, "BtnController", x=x, y=y, w=w, label=label, anchor=anchor)


# Parts of the match screen the tutorial scene shares.

def corner_buttons():
    """Pause and settings at the top right of the play screen."""
    return [match_button("Pause", -60, -100, label="II", w=80, anchor=(1, 1)),
            match_button("SettingPanel", -180, -100, label="Settings", w=140, anchor=(1, 1))]


def pause_panel():
    return panel("PausePanel", [
        text("Title", "Paused", y=200, size=48),
        match_button("Resume", 0, 80),
        match_button("Restart", 0, 0),
        match_button("Menu", 0, -80),
    ], active=False)


def setting_panel():
    return panel("SettingPanel", [
        text("Title", "Graphics quality", y=160, size=40),
        match_button("ResolutionLow", -130, 40, label="Low"),
        match_button("ResolutionHigh", 130, 40, label="High"),
        match_button("CloseSetting", 0, -80, label="Close"),
    ], active=False)


def loading_panel():
    return panel("LoadingPanel", [text("Title", "Loading...", size=44)], active=False, color=(0, 0, 0, 1))


def arena_canvas():
    game_play = panel("GamePlayPanel", [
        text("TimeText", "08:00", x=0, y=-40, w=200, h=50, size=34, anchor=(0.5, 1)),
        text("EnemiesLabel", "Enemies", x=-50, y=-85, w=140, h=36, size=24, anchor=(0.5, 1)),
        text("EnemiesText", "0/0", x=55, y=-85, w=100, h=36, size=26, anchor=(0.5, 1)),
        image("HealthBar", color=(0, 0, 0, 0.5), layout=rect(180, 40, 300, 24, anchor=(0, 0)), children=[
            image(names.kHealthImage, color=(0.85, 0.1, 0.1, 1), fill="horizontal", layout=stretch(2)),
        ]),
    ] + corner_buttons() + [
        image("WatchVideoOffer", color=(0.1, 0.3, 0.5, 0.9), layout=rect(-160, 120, 280, 90, anchor=(1, 0)),
              children=[match_button("WatchVideo", 0, 0, label="Ammo for a video", w=260)]),
    ], color=(0, 0, 0, 0))
    pause = pause_panel()
    game_over = panel("GameOverPanel", [
        text("Title", "Game over", y=200, size=48, color=(1, 0.3, 0.2, 1)),
        match_button("Restart", 0, 60),
        match_button("Menu", 0, -20),
        match_button("DogSelection", 0, -100, label="Choose arena"),
    ], active=False, color=(0.2, 0.02, 0.02, 0.85))
    mission = panel("MissionCompletePanel", [
        text("Title", "Mission complete", y=240, size=48, color=(1, 0.85, 0.2, 1)),
        text("MissionBonusLabel", "Mission bonus", x=-120, y=150, w=260),
        text("MissionBonusText", "0", x=120, y=150, w=200),
        text("TimeBonusLabel", "Time bonus", x=-120, y=100, w=260),
        text("TimeBonusText", "0", x=120, y=100, w=200),
        text("TotalScoreLabel", "Coins", x=-120, y=50, w=260),
        text("TotalScoreText", "0", x=120, y=50, w=200),
        match_button("Next", 0, -40),
        match_button("Menu", 0, -120),
        match_button("DogSelection", 0, -200, label="Choose arena"),
    ], active=False, color=(0.02, 0.1, 0.04, 0.9), extra=[comp("MissionComplete"), comp("PanelFadeIn")])
    setting = setting_panel()
    congratulation = modal("CongratulationPanel", [
        text("Title", AMMO_VIDEO_WORDS[0], y=50, w=600, h=110, size=36),
        button("Close", GUI, "CloseDialogue", arg=False, y=-80),
    ], color=(0.05, 0.2, 0.1, 1), extra=[comp("RewardNotice", message=f"{GUI}/CongratulationPanel/Box/Title",
                                              rewardGiven=AMMO_VIDEO_WORDS[0], nothingGiven=AMMO_VIDEO_WORDS[1])])
    loading = loading_panel()

    gui = comp("GuiController",
               loadingPanel=f"{GUI}/LoadingPanel",
               GamePlayPanel=f"{GUI}/GamePlayPanel",
               PausePanel=f"{GUI}/PausePanel",
               GameOverPanel=f"{GUI}/GameOverPanel",
               MissionCompletePanel=f"{GUI}/MissionCompletePanel",
               SettingPanel=f"{GUI}/SettingPanel",
               missionBonusText=f"{GUI}/MissionCompletePanel/MissionBonusText",
               timeBonusText=f"{GUI}/MissionCompletePanel/TimeBonusText",
               totalScoreText=f"{GUI}/MissionCompletePanel/TotalScoreText",
               timeText=f"{GUI}/GamePlayPanel/TimeText",
               enemiesText=f"{GUI}/GamePlayPanel/EnemiesText",
               gos_WatchVideo=f"{GUI}/GamePlayPanel/WatchVideoOffer",
               gos_Cong=f"{GUI}/CongratulationPanel",
               LowResolution="World/LowQuality",
               HighResolution="World/HighQuality",
               directionLight="World/Directional Light")
    return obj(GUI, [comp("Canvas"), gui],
               [game_play, pause, game_over, mission, setting, congratulation, loading])


def solid(name, mesh, color, position, scale=(1, 1, 1), rotation=(0, 0, 0), **props):
    """A prop one cannot walk or shoot through: a primitive mesh in a plain colour with a
    unit box collider that the object's scale stretches."""
    return obj(name, [comp("MeshRenderer", mesh=mesh, material=material(color)),
                      comp("BoxCollider", size=[1, 1, 1])],
               position=list(position), scale=list(scale), rotation=list(rotation), **props)


def material(color):
    return "color:" + ",".join(str(c) for c in color)


def enemy_template():
    """The template "Enemy" (scenes/templates/Enemy.json): an enemy paintballer, a body and a
    head, on the NPC layer, tagged as an enemy. Arenas place copies of it by name."""
    return obj("Enemy", [comp("MeshRenderer", mesh="capsule", material=material((0.8, 0.15, 0.1, 1))),
                         comp("CapsuleCollider", radius=0.5, height=2)],
               [solid("Mask", "box", (0.1, 0.1, 0.1, 1), (0, 0.7, 0.3), (0.5, 0.25, 0.2))],
               tag=names.kEnemyTag, layer=names.kNpcLayer, position=[0, 1, 0])


# The templates the arenas place, by template name.
TEMPLATES = {"Enemy": enemy_template}


def enemy(name, x, z):
    return place("Enemy", name, position=[x, 1, z])


def world(crates, ground=(0.35, 0.55, 0.25, 1), wall=(0.6, 0.55, 0.45, 1)):
    return obj("World", [], [
        solid("Ground", "box", ground, (0, -0.5, 0), (60, 1, 60)),
        solid("WallNorth", "box", wall, (0, 1.5, 30), (60, 3, 1)),
        solid("WallSouth", "box", wall, (0, 1.5, -30), (60, 3, 1)),
        solid("WallEast", "box", wall, (30, 1.5, 0), (1, 3, 60)),
        solid("WallWest", "box", wall, (-30, 1.5, 0), (1, 3, 60)),
        obj("HighQuality", [], [solid(f"Crate{i + 1}", "box", (0.55, 0.35, 0.15, 1), (x, 0.75, z), (1.5, 1.5, 1.5))
                                for i, (x, z) in enumerate(crates)]),
        obj("LowQuality", [], [solid(f"FlatCrate{i + 1}", "box", (0.45, 0.3, 0.15, 1), (x, 0.25, z), (1.5, 0.5, 1.5))
                               for i, (x, z) in enumerate(crates)], active=False),
        obj("Directional Light", [comp("Light", kind="directional", color=[1, 0.96, 0.9, 1], intensity=1.0)],
            rotation=[50, -30, 0]),
        # A sponsor banner along the north wall, its stripes running sideways (one texture
        # repeat, a metre, per second).
        obj("Banner", [comp("MeshRenderer", mesh="box", material="banner_stripes"), comp("scrollUv")],
            position=[0, 3.4, 29.4], scale=[16, 0.8, 0.1]),
    ])


def arena(scene_name, enemy_spots, crates=((-5, 4), (4, 6), (0, -6), (10, -2), (-10, -3)), **looks):
    player = obj(names.kPlayer, [comp("ShooterPlayer")],
                 [obj(names.kMainCamera, [comp("Camera", field_of_view=60, clear_color=[0.55, 0.75, 0.95, 1]),
                                          comp("Painter", ic=names.kPlayer, Decal="splat_burst", colors=PAINT_COLORS)],
                      tag="MainCamera", position=[0, 1.6, 0])],
                 tag=names.kPlayerTag, layer=names.kPlayerLayer, position=[0, 0, -20])
    enemies = obj("Enemies", [], [enemy(f"Enemy{i + 1}", x, z) for i, (x, z) in enumerate(enemy_spots)])
    return [ad_manager(), world(crates, **looks), player, obj("GameController", [comp("GameController")]), enemies,
            arena_canvas()]


def arena_scene(index):
    """The scene name of an arena index (0: "PaintballArea01")."""
    return f"{names.kArenaScenePrefix}{index + 1}"


# The three arenas, by arena index 0 ("aztec"), 1 ("city") and 2 ("dust").
ARENAS = [
    (arena_scene(0), dict(enemy_spots=[(-8, 10), (0, 14), (8, 10)])),
    (arena_scene(1), dict(enemy_spots=[(-12, 12), (-4, 18), (4, 18), (12, 12)],
                             crates=((-8, 0), (-3, 6), (3, 6), (8, 0), (0, 10), (0, -8)),
                             ground=(0.45, 0.45, 0.48, 1), wall=(0.3, 0.32, 0.38, 1))),
    (arena_scene(2), dict(enemy_spots=[(-10, 8), (0, 16), (10, 8), (0, 24)],
                             crates=((-6, 2), (6, 2), (-12, 10), (12, 10), (0, 8)),
                             ground=(0.8, 0.7, 0.45, 1), wall=(0.7, 0.55, 0.35, 1))),
]
