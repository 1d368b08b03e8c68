"""The tutorial scene "tutorial": the scene the first Play leads to. A practice yard with the
player of the arenas (body, weapons, on-screen controls) and a few paint targets, and the
behaviour `tutorial` that teaches the touch controls one at a time: the instruction line at the
top, the icons of the on-screen controls that appear and pulse as the lessons reach them, the
pointing hand over the stick and then over the look area, and the end panel with its OK button.
Like every arena it carries the match screen controller on its canvas (pause and settings), but
no clock, no enemy tally and no health bar.

The lessons' icons are the touch controls themselves, in the `buttons` slots: 0 FIRE, 1 ZOOM,
2 JUMP (on screen from the start: no lesson reveals it), 3 the weapon switch (two-sided arrows),
4 RUN, 5 RELOAD, 6 CROUCH, 7 USE, 10 the look hint. FIRE, ZOOM, the switch, RUN, CROUCH, USE and
the hint start hidden."""

import shared_names as names
from arena_scenes import GUI, corner_buttons, loading_panel, pause_panel, setting_panel, with_key
from common_objects import ad_manager
from menu_scene import PAINT_COLORS
from player_rig import PLAYER, TOUCH, player_rig
from scene_kit import button, comp, fit_panel, obj, panel, rect, stretch, text
from settings_screen import settings_screen

C = GUI
LOADING = f"{C}/LoadingPanel"
LESSONS = "Tutorial"
HINTS = "TutorialHints"

# Slot -> touch control of the rig (None: a slot the scene leaves empty); hidden at the start.
SLOTS = ["FireButton", "ZoomButton", "JumpButton", "SwitchButton", "SprintButton", "ReloadButton",
         "CrouchButton", "UseButton", None, None, f"{HINTS}/padImage/LookHint"]
HIDDEN_AT_START = {"FireButton", "ZoomButton", "SwitchButton", "SprintButton", "CrouchButton", "UseButton"}

# Where the stick and the look area sit (the rig's layout): the hand swipes and pans there.
STICK_AT = (190, 200)   # from the lower-left corner
PAD_AT = (-320, 380)    # from the lower-right corner


def child(node, name):
    for c in node.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def tutorial_controls(rig):
    """The rig's touch controls with the lessons' icons hidden until their lesson; the rig's
    heads-up display without the health number."""
    touch = next(o for o in rig if o["name"] == TOUCH)
    for name in HIDDEN_AT_START:
        child(touch, name)["active"] = False
    hud = next(o for o in rig if o["name"] == "PlayerHud")
    hud["children"] = [c for c in hud["children"] if c["name"] != "HealthText"]
    for c in hud["components"]:
        if c["type"] == "HealthReadout":
            c.pop("text", None)
    return rig


def hint_image(name, layout, label, color):
    """A hint laid over a control: a translucent tint with a label, letting presses through; it
    swaps sides with the controls."""
    return obj(name, [layout, comp("ImageWidget", color=list(color), raycast_target=False),
                      comp("ControlPlacement", resize=False)],
               [text("Label", label, w=300, h=60, size=30, color=(1, 1, 1, 0.95))])


def hints():
    """The images over the stick and the look area, the look hint and the pointing hand."""
    walk = hint_image("walkImage", rect(STICK_AT[0], STICK_AT[1] + 150, 260, 60, anchor=(0, 0)),
                      "MOVE", (0.1, 0.6, 1.0, 0.55))
    pad = hint_image("padImage", rect(PAD_AT[0], PAD_AT[1] + 40, 300, 60, anchor=(1, 0)),
                     "LOOK", (0.1, 0.6, 1.0, 0.55))
    # Under the LOOK tile, in the open band of the look area, clear of the buttons above it (the
    # weapon switch, USE, ZOOM); a child of the tile, so it goes with it once the look lesson
    # is learnt instead of reading as a lesson still open.
    pad["children"].append(text("LookHint", "<<  drag here to look  >>", y=-66, w=420, h=50, size=28,
                                color=(1, 0.9, 0.3, 1), active=False))
    hand = obj("pImage", [rect(STICK_AT[0], STICK_AT[1], 70, 70, anchor=(0, 0)),
                          comp("ImageWidget", texture="PickUpHand", raycast_target=False),
                          comp("StateAnimator", parameters=[{"name": "swipePointing", "value": True},
                                                            {"name": "panPointing", "value": False}],
                               states=[{"parameter": "swipePointing", "state": "swipe"},
                                       {"parameter": "panPointing", "state": "pan"}],
                               default_state="rest"),
                          comp("PointingHand", swipe_at=[STICK_AT[0], STICK_AT[1]], swipe_anchor=[0, 0],
                               pan_at=[PAD_AT[0], PAD_AT[1]], pan_anchor=[1, 0])])
    return obj(HINTS, [comp("Canvas")], [walk, pad, hand])


def end_panel():
    """Hidden by scale 0 until the crouch lesson is six seconds old."""
    ok = with_key(button(names.kTutorialOkButton, LESSONS, "OnTutorialOk", arg=False, y=-70, w=180, h=48, label="OK"),
                  "Return", "Enter")
    return obj("endPanel", [rect(0, 0, 620, 300), comp("ImageWidget", color=[0.08, 0.1, 0.16, 0.95])], [
        text("Title", "Well done!", y=90, w=560, h=60, size=44, color=(1, 0.6, 0.1, 1)),
        text("Body", "You know the controls. Time for a real match.", y=20, w=580, h=50, size=26),
        ok,
    ], scale=[0, 0, 0])


# The practice targets' colour by "GetColor", one beside each paint colour of PAINT_COLORS, so
# the player's paint stands out on them (a red splat on a red board is hard to see): light
# boards under dark or saturated paint, dark ones under bright paint.
TARGET_COLORS = [
    [0.16, 0.18, 0.22, 1],  # white paint (no choice yet): a dark board
    [0.93, 0.93, 0.88, 1],  # red
    [0.98, 0.92, 0.6, 1],   # blue
    [0.14, 0.16, 0.35, 1],  # green
    [0.14, 0.16, 0.35, 1],  # yellow
    [0.98, 0.92, 0.6, 1],   # purple
    [0.14, 0.16, 0.35, 1],  # orange
]


def yard():
    """The practice yard: ground, a low fence and a row of paint targets to shoot at."""
    def solid(name, color, position, scale):
        return obj(name, [comp("MeshRenderer", mesh="box", material="color:" + ",".join(str(c) for c in color)),
                          comp("BoxCollider", size=[1, 1, 1])], position=list(position), scale=list(scale))
    fence = (0.6, 0.55, 0.45, 1)
    parts = [solid("Ground", (0.35, 0.55, 0.25, 1), (0, -0.5, 0), (40, 1, 40)),
             solid("FenceNorth", fence, (0, 1, 20), (40, 2, 0.5)), solid("FenceSouth", fence, (0, 1, -20), (40, 2, 0.5)),
             solid("FenceEast", fence, (20, 1, 0), (0.5, 2, 40)), solid("FenceWest", fence, (-20, 1, 0), (0.5, 2, 40))]
    for k, x in enumerate((-6, -2, 2, 6)):
        parts.append(obj("PaintedTarget" if k == 0 else f"PaintedTarget{k + 1}", [comp("MeshRenderer", mesh="box"), comp("BoxCollider", size=[1, 1, 1]),
                                            comp("PaintColor", colors=TARGET_COLORS)],
                         position=[x, 1, 10], scale=[1.2, 2, 0.2]))
    parts.append(obj("Directional Light", [comp("Light", kind="directional", color=[1, 0.96, 0.9, 1], intensity=1.0)],
                     rotation=[50, -30, 0]))
    return obj("Yard", [], parts)


def tutorial():
    rig = tutorial_controls(player_rig(position=(0, 0, 0)))
    gui = comp("GuiController",
               loadingPanel=LOADING,
               GamePlayPanel=f"{C}/TutorialPanel",
               PausePanel=f"{C}/{names.kPausePanel}",
               SettingPanel=f"{C}/{names.kSettingPanel}")
    canvas = obj(C, [comp("Canvas"), gui], [
        panel("TutorialPanel", [
            # Between the two top banners and below them, so a line that wraps stays readable.
            text(names.kTutorialInfoText, "Hold the joystick at the lower left to walk.", y=-105, w=620, h=100, size=30,
                 color=(1, 1, 1, 1), anchor=(0.5, 1)),
        ] + corner_buttons(), color=(0, 0, 0, 0)),
        end_panel(),
        fit_panel(pause_panel()),
        fit_panel(setting_panel()),
        fit_panel(settings_screen(C)),
        loading_panel(),
    ])
    slots = [None if s is None else (s if "/" in s else f"{TOUCH}/{s}") for s in SLOTS]
    lessons = obj(LESSONS, [comp("tutorial", ic=PLAYER, js=f"{TOUCH}/Joystick", tp=f"{TOUCH}/LookPad",
                                 buttons=slots, loading=LOADING, infoText=f"{C}/TutorialPanel/infoText")])
    return [ad_manager(), yard(), *rig, hints(), lessons, canvas]
