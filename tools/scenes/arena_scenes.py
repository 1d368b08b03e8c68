"""The arena scenes "PaintballArea01".. : the match screen, the player, and the field with its
population as arena_layouts.py describes it."""

import catalogue
import characters
import shared_names as names
from arena_layouts import LAYOUTS, arena_population, arena_templates, layout
from common_objects import ad_manager
from loadout import selected_guns
from player_rig import beside_controls, player_rig
from scene_kit import button, comp, fit_panel, image, obj, panel, rect, stretch, text, toggle_button
from settings_screen import settings_screen

GUI = "Canvas"  # the object carrying the match screen handler in an arena (and the tutorial)
# What the panel after the ammunition video says: refilled, and not refilled (the video failed
# to show, or there was no weapon to refill).
# Refilled; nothing added (the video not shown, or the weapon in hand already full).
AMMO_VIDEO_WORDS = ("Ammunition refilled!", "No ammunition was added.")


def key_label(key_text, w=120, h=26, x=-6, y=4, size=16, anchor=(1, 0)):
    """The small label of a control's key, at its lower right: shown only with a keyboard."""
    return obj("KeyLabel", [rect(x, y, w, h, anchor=anchor, pivot=anchor),
                            comp("TextWidget", text=key_text, font_size=size, color=[1, 1, 1, 0.8],
                                 alignment="lower_right", raycast_target=False),
                            comp("KeyboardHint")])


def with_key(node, key, key_text=None):
    """A button that its key presses too (for a player whose pointer looks around), labelled."""
    node["components"].append(comp("ButtonKey", key=key))
    node["children"].append(key_label(key_text or key))
    return node


def match_button(name, x, y, label=None, w=220, anchor=(0.5, 0.5), key=None, key_text=None, spread=True):
    node = button(name, GUI, "BtnController", x=x, y=y, w=w, label=label, anchor=anchor, spread=spread)
    return with_key(node, key, key_text) if key else node


# Parts of the match screen the tutorial scene shares.

def corner_buttons():
    """Pause and settings at the top right of the play screen."""
    return [match_button(names.kPauseButton, -60, -100, label="II", w=80, anchor=(1, 1), key="P",
                         spread=False),
            match_button(names.kSettingPanel, -190, -100, label="Settings", w=140, anchor=(1, 1), key="Tab",
                         spread=False)]


def pause_panel():
    return panel(names.kPausePanel, [
        text("Title", "Paused", y=200, size=48, spread=True),
        match_button(names.kResumeButton, 0, 90, key="P"),
        match_button(names.kRestartButton, 0, 0, key="T"),
        match_button(names.kMenuButton, 0, -90, key="M"),
    ], active=False)


def setting_panel():
    return panel(names.kSettingPanel, [
        text("Title", "Graphics quality", y=160, size=40, spread=True),
        match_button(names.kResolutionLowButton, -130, 40, label="Low", key="L"),
        match_button(names.kResolutionHighButton, 130, 40, label="High", key="H"),
        match_button(names.kCloseSettingButton, 0, -80, label="Close", key="Return", key_text="Enter"),
        # The player's settings (look, sound, layout, keys), drawn over this panel.
        toggle_button(names.kMoreSettingsButton, f"{GUI}/{names.kPlayerSettingsPanel}", True, y=-170, w=260,
                      label="More settings"),
    ], active=False)


def loading_panel():
    return panel(names.kLoadingPanel, [text("Title", "Loading...", size=44)], active=False, color=(0, 0, 0, 1))


def arena_canvas():
    game_play = panel(names.kGamePlayPanel, [
        text("TimeText", "08:00", x=0, y=-40, w=200, h=50, size=34, anchor=(0.5, 1)),
        # The enemies still standing, plainly; under it the tally the match has always shown
        # (those at the start / those out), with a label that says so.
        text("EnemiesLabel", "Enemies left", x=-45, y=-85, w=180, h=36, size=24, align="middle_right",
             anchor=(0.5, 1)),
        text("EnemiesLeftText", "0", x=85, y=-85, w=70, h=36, size=30, align="middle_left", anchor=(0.5, 1)),
        text("EnemiesTallyLabel", "started/out", x=-45, y=-118, w=180, h=28, size=18, color=(1, 1, 1, 0.75),
             align="middle_right", anchor=(0.5, 1)),
        text("EnemiesText", "0/0", x=102, y=-118, w=100, h=28, size=20, color=(1, 1, 1, 0.75), align="middle_left",
             anchor=(0.5, 1)),
        beside_controls(image("HealthBar", color=(0, 0, 0, 0.5), layout=rect(180, 40, 300, 24, anchor=(0, 0)), children=[
            image(names.kHealthImage, color=(0.85, 0.1, 0.1, 1), fill="horizontal", layout=stretch(2)),
        ])),
    ] + corner_buttons() + [
        beside_controls(image("WatchVideoOffer", color=(0.1, 0.3, 0.5, 0.9), layout=rect(-160, 104, 280, 70, anchor=(1, 0)),
                              children=[match_button(names.kWatchVideoButton, 0, 0, label="Ammo for a video", w=260,
                                                     key="V", spread=False)])),
    ], color=(0, 0, 0, 0))
    pause = pause_panel()
    game_over = panel(names.kGameOverPanel, [
        text("Title", "Game over", y=200, size=48, color=(1, 0.3, 0.2, 1), spread=True),
        text("Reason", "", y=140, w=1000, h=44, size=28, spread=True),
        match_button(names.kRestartButton, 0, 70, key="Return", key_text="Enter"),
        match_button(names.kMenuButton, 0, -20, key="M"),
        match_button(names.kChooseArenaButton, 0, -110, label="Choose arena", key="K"),
    ], active=False, color=(0.2, 0.02, 0.02, 0.85))
    mission = panel(names.kMissionCompletePanel, [
        text("Title", "Mission complete", y=240, size=48, color=(1, 0.85, 0.2, 1), spread=True),
        text("MissionBonusLabel", "Mission bonus", x=-120, y=150, w=260, spread=True),
        text("MissionBonusText", "0", x=120, y=150, w=200, spread=True),
        text("TimeBonusLabel", "Time bonus", x=-120, y=100, w=260, spread=True),
        text("TimeBonusText", "0", x=120, y=100, w=200, spread=True),
        # The figure is the whole wallet ("TotalCoins"), not the sum of the two bonuses above.
        text("TotalScoreLabel", "Wallet:", x=-120, y=50, w=260, spread=True),
        text("TotalScoreText", "0", x=120, y=50, w=200, spread=True),
        match_button(names.kNextButton, 0, -30, key="Return", key_text="Enter"),
        match_button(names.kMenuButton, 0, -120, key="M"),
        match_button(names.kChooseArenaButton, 0, -210, label="Choose arena", key="K"),
    ], active=False, color=(0.02, 0.1, 0.04, 0.9), extra=[comp("MissionComplete"), comp("PanelFadeIn")])
    setting = setting_panel()
    # The notice after the ammunition video: a box at the left, clear of the crosshair and of
    # the stick, over no shade, so the match goes on around it (the result panels close it).
    congratulation = obj(names.kCongratulationPanel, [
        rect(260, 440, 440, 170, anchor=(0, 0)),
        comp("RewardNotice", message=f"{GUI}/{names.kCongratulationPanel}/Box/Title",
             rewardGiven=AMMO_VIDEO_WORDS[0], nothingGiven=AMMO_VIDEO_WORDS[1]),
    ], [obj("Box", [stretch(), comp("ImageWidget", color=[0.05, 0.2, 0.1, 0.92])], [
        text("Title", AMMO_VIDEO_WORDS[0], y=35, w=420, h=70, size=30),
        # The box keeps its place by the stick, so its button only grows.
        with_key(button(names.kCloseButton, GUI, "CloseDialogue", arg=False, y=-45, w=200, h=56, spread=False),
                 "Return", "Enter"),
    ])], active=False)
    loading = loading_panel()

    gui = comp("GuiController",
               loadingPanel=f"{GUI}/{names.kLoadingPanel}",
               GamePlayPanel=f"{GUI}/{names.kGamePlayPanel}",
               PausePanel=f"{GUI}/{names.kPausePanel}",
               GameOverPanel=f"{GUI}/{names.kGameOverPanel}",
               MissionCompletePanel=f"{GUI}/{names.kMissionCompletePanel}",
               SettingPanel=f"{GUI}/{names.kSettingPanel}",
               missionBonusText=f"{GUI}/{names.kMissionCompletePanel}/MissionBonusText",
               timeBonusText=f"{GUI}/{names.kMissionCompletePanel}/TimeBonusText",
               totalScoreText=f"{GUI}/{names.kMissionCompletePanel}/TotalScoreText",
               timeText=f"{GUI}/{names.kGamePlayPanel}/TimeText",
               enemiesText=f"{GUI}/{names.kGamePlayPanel}/EnemiesText",
               enemiesLeftText=f"{GUI}/{names.kGamePlayPanel}/EnemiesLeftText",
               gameOverReasonText=f"{GUI}/{names.kGameOverPanel}/Reason",
               gos_WatchVideo=f"{GUI}/{names.kGamePlayPanel}/WatchVideoOffer",
               gos_Cong=f"{GUI}/{names.kCongratulationPanel}",
               LowResolution="World/LowQuality",
               HighResolution="World/HighQuality",
               directionLight="World/Directional Light")
    return obj(GUI, [comp("Canvas"), gui],
               [game_play] + [fit_panel(p) for p in (pause, game_over, mission, setting, settings_screen(GUI))]
               + [congratulation, loading])


# The templates the arenas place and copy (scenes/templates/), by template name.
TEMPLATES = {**arena_templates(), **characters.TEMPLATES}  # the kit's fighters in the squad's place


def banner(scene_name):
    """A sponsor banner along the north net, its stripes running sideways (one texture repeat,
    a metre, per second)."""
    rows = [r for r in layout(scene_name).field.split() if r]
    north = len(rows) * 2.5 / 2 - 0.6
    return obj("Banner", [comp("MeshRenderer", mesh="box", material="banner_stripes"), comp("scrollUv")],
               position=[0, 3.4, north], scale=[16, 0.8, 0.1])


def arena(scene_name):
    population, (px, pz) = arena_population(scene_name)
    sky = layout(scene_name).sky_color
    rig = player_rig(position=(px, 0, pz), sky=sky, health_bar=f"{GUI}/{names.kGamePlayPanel}/HealthBar/{names.kHealthImage}",
                     extra=[obj(names.kInnerPlayerPos, position=[0, 0.9, 0.6])])
    return ([ad_manager(), *rig, selected_guns(), obj("GameController", [comp("GameController")])] + population
            + [banner(scene_name), bomb_progress_canvas(), arena_canvas()])


def bomb_progress_canvas():
    """The bomb's progress over the bomb in the view (a ring that fills as it is defused, the
    countdown beside it) and the notice when a bomb is defused or goes off; under the match
    screen's own panels."""
    box = "BombProgress"
    ring = obj("BombRing", [rect(0, 0, 72, 72), comp("ImageWidget", texture="touch_ring", color=[0.3, 1, 0.4, 0.9],
                                                      fill_method="radial", raycast_target=False, enabled=False)],
               [text("BombCountdown", "", x=86, y=0, w=110, h=40, size=28, color=(1, 0.85, 0.2, 1),
                     align="middle_left")])
    notice = text("BombNotice", "", x=0, y=150, w=600, h=56, size=38, color=(1, 0.9, 0.3, 1))
    return obj(box, [comp("Canvas"),
                     comp("BombProgress", ring=f"{box}/BombRing", countdown=f"{box}/BombRing/BombCountdown",
                          notice=f"{box}/BombNotice")], [ring, notice])


# The arena scenes written: those of the arena catalogue's rows with a layout, by arena index
# (0 "aztec", 1 "city", 2 "dust"); a layout no row names is refused.
ARENAS = [row.scene for row in catalogue.shipped_arenas()]
