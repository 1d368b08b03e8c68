"""The tutorial scene "tutorial": the scene the first Play leads to. For now it holds the
advert manager, the camera and a canvas with a line of text and a way back to the menu; the
guided lessons join it with the shooter kit. Like every arena it carries the match screen
controller on its canvas, with the play screen (here the tutorial's panel), pause and
settings; the tutorial has no clock, enemy tally or match result."""

import shared_names as names
from arena_scenes import GUI, corner_buttons, loading_panel, pause_panel, setting_panel
from common_objects import ad_manager
from menu_scene import PAINT_COLORS
from player_rig import player_rig
from scene_kit import comp, obj, panel, rect, text

C = GUI
LOADING = f"{C}/LoadingPanel"
EXIT = "TutorialExit"


def tutorial():
    back = obj("Menu", [rect(0, -120, 300, 70), comp("ImageWidget", color=[0.95, 0.55, 0.1, 1]),
                        comp("ButtonWidget", bindings=[{"object": LOADING, "active": True},
                                                       {"object": EXIT, "method": "LoadScene", "arg": names.kMenuScene}])],
               [text("Label", "Back to the menu", w=300, h=70, size=26)])
    gui = comp("GuiController",
               loadingPanel=LOADING,
               GamePlayPanel=f"{C}/TutorialPanel",
               PausePanel=f"{C}/PausePanel",
               SettingPanel=f"{C}/SettingPanel")
    canvas = obj(C, [comp("Canvas"), gui], [
        panel("TutorialPanel", [
            text("Title", "Tutorial", y=200, w=600, h=80, size=60, color=(1, 0.6, 0.1, 1)),
            text("infoText", "The guided lessons of the touch controls start here.", y=60, w=1000, h=60, size=30),
            back,
        ] + corner_buttons(), color=(0.05, 0.08, 0.12, 0.6)),
        pause_panel(),
        setting_panel(),
        loading_panel(),
    ])
    ground = obj("Ground", [comp("MeshRenderer", mesh="box", material="color:0.35,0.55,0.25,1"),
                            comp("BoxCollider", size=[1, 1, 1])], position=[0, -0.5, 0], scale=[40, 1, 40])
    # A practice target painted in the player's colour (on its own material, as arena props are).
    target = obj("PaintedTarget", [comp("MeshRenderer"), comp("PaintColor", colors=PAINT_COLORS)],
                 position=[0, 1, 8])
    return [ad_manager(), ground, *player_rig(position=(0, 0, 0)), obj(EXIT, [comp("SceneLoader")]), target, canvas]
