"""The arena scenes "PaintballArea01".. : the match screen, the player, the enemies, the world."""

from common_objects import ad_manager
from scene_kit import button, comp, image, obj, panel, rect, stretch, text

GUI = "Canvas"  # the object carrying the match screen handler in an arena


def match_button(name, x, y, label=None, w=220):
    return button(name, GUI, "BtnController", x=x, y=y, w=w, label=label)


def arena_canvas():
    game_play = panel("GamePlayPanel", [
        text("TimeText", "08:00", x=0, y=-40, w=200, h=50, size=34, anchor=(0.5, 1)),
        text("EnemiesText", "0/0", x=-80, y=-40, w=160, h=50, size=30, anchor=(1, 1)),
        image("HealthBar", color=(0, 0, 0, 0.5), layout=rect(180, 40, 300, 24, anchor=(0, 0)), children=[
            image("healthImage", color=(0.85, 0.1, 0.1, 1), fill="horizontal", layout=stretch(2)),
        ]),
        match_button("Pause", -70, -110, label="II", w=90),
        match_button("SettingPanel", -70, -200, label="Settings", w=140),
        image("WatchVideoOffer", color=(0.1, 0.3, 0.5, 0.9), layout=rect(-160, 120, 280, 90, anchor=(1, 0)),
              children=[match_button("WatchVideo", 0, 0, label="Ammo for a video", w=260)]),
    ], color=(0, 0, 0, 0))
    pause = panel("PausePanel", [
        text("Title", "Paused", y=200, size=48),
        match_button("Resume", 0, 80),
        match_button("Restart", 0, 0),
        match_button("Menu", 0, -80),
    ], active=False)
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
    setting = panel("SettingPanel", [
        text("Title", "Graphics quality", y=160, size=40),
        match_button("ResolutionLow", -130, 40, label="Low"),
        match_button("ResolutionHigh", 130, 40, label="High"),
        match_button("CloseSetting", 0, -80, label="Close"),
    ], active=False)
    congratulation = panel("CongratulationPanel", [
        text("Title", "Ammunition refilled!", y=60, size=40),
        button("Close", GUI, "CloseDialogue", arg=False, y=-40),
    ], active=False, color=(0.05, 0.2, 0.1, 0.9))
    loading = panel("LoadingPanel", [text("Title", "Loading...", size=44)], active=False, color=(0, 0, 0, 1))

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


def enemy(name, x, z):
    return obj(name, [], tag="Flash", layer=13, position=[x, 0, z])


def arena(scene_name, enemy_spots):
    world = obj("World", [], [
        obj("Ground", [], position=[0, -0.5, 0], scale=[60, 1, 60]),
        obj("HighQuality", [], [obj("Bushes", [])]),
        obj("LowQuality", [], [obj("FlatBushes", [])], active=False),
        obj("Directional Light", [], rotation=[50, -30, 0]),
    ])
    player = obj("FPS Player", [comp("ShooterPlayer")],
                 [obj("Main Camera", [], position=[0, 1.6, 0])],
                 tag="Player", layer=11, position=[0, 0, -20])
    enemies = obj("Enemies", [], [enemy(f"Enemy{i + 1}", x, z) for i, (x, z) in enumerate(enemy_spots)])
    return [ad_manager(), world, player, obj("GameController", [comp("GameController")]), enemies,
            arena_canvas()]


