"""The player's settings screen: the same panel in the menu and over the match's settings
panel. Its rows are named after the settings' store keys (names/settings_keys.h) and the key
actions ("key:Jump"); each holds a "Value" text that the screen's handler (SettingsScreen)
keeps showing the stored value, and the buttons that change it."""

import shared_names as names
from scene_kit import button, comp, fit, obj, panel, rect, text, toggle_button

# (store key, what the player reads, a percent with - and + or a switch) in the screen's order.
SETTINGS = [
    (names.kLookTouch, "Look speed, touch", "percent"),
    (names.kLookMouse, "Look speed, mouse", "percent"),
    (names.kInvertLook, "Invert vertical look", "switch"),
    (names.kVolumeMaster, "Master volume", "percent"),
    (names.kVolumeEffects, "Effects volume", "percent"),
    (names.kVolumeVoice, "Voice volume", "percent"),
    (names.kLeftHanded, "Left-handed controls", "switch"),
    (names.kControlSize, "Size of the controls", "percent"),
    (names.kCaptions, "Captions", "switch"),
    (names.kVibration, "Vibration", "switch"),
]
# The key actions of the controls (platform/touch_kit/control_tuning.h), with their labels.
KEY_ACTIONS = [("Forward", "Walk forward"), ("Back", "Walk back"), ("Left", "Step left"), ("Right", "Step right"),
               ("Jump", "Jump"), ("Crouch", "Crouch"), ("Sprint", "Run"), ("Reload", "Reload"), ("Use", "Use"),
               ("Switch", "Next weapon")]
# Two pages, the settings and the keys, each two columns of five rows: rows far enough apart
# that their buttons, grown to a finger's size on a small phone, still clear each other.
ROW_TOP, ROW_STEP, ROW_H, BUTTON_H, PER_COLUMN = 200, 90, 48, 46, 5
LEFT_X, RIGHT_X = -320, 330


def row_place(i):
    return (LEFT_X if i < PER_COLUMN else RIGHT_X), ROW_TOP - (i % PER_COLUMN) * ROW_STEP


def row(name, label, x, y, handler, kind, active=True):
    """One row: the label, the value and its buttons (- and +, or one that changes it)."""
    children = [text("Label", label, x=-135, w=290, h=ROW_H, size=24, align="middle_left")]
    if kind == "percent":
        children += [button(name + "-", handler, "BtnController", x=70, w=56, h=BUTTON_H, label="-"),
                     text("Value", "", x=150, w=100, h=ROW_H, size=24),
                     button(name + "+", handler, "BtnController", x=230, w=56, h=BUTTON_H, label="+")]
    else:
        children += [text("Value", "", x=95, w=150, h=ROW_H, size=24),
                     button(name, handler, "BtnController", x=220, w=110, h=BUTTON_H, label="Change")]
    return obj(name, [rect(x, y, 570, ROW_H), fit(resize=False)], children, active=active)


def page_button(name, label, x, path, shows, hides):
    """A tab of the screen, in the bottom row clear of the banners at the top corners: shows
    the objects of its page and hides the other page's."""
    bindings = [{"object": f"{path}/{o}", "active": True} for o in shows]
    bindings += [{"object": f"{path}/{o}", "active": False} for o in hides]
    return obj(name, [rect(x, -300, 200, 56), comp("ImageWidget", color=[0.3, 0.35, 0.45, 1]),
                      comp("ButtonWidget", bindings=bindings), fit()],
               [text("Label", label, w=200, h=56, size=26)])


def settings_screen(canvas):
    """The screen as a child of the canvas at path `canvas`; hidden until a Settings button
    shows it, and its Done button hides it again."""
    path = f"{canvas}/{names.kPlayerSettingsPanel}"
    rows = [row(key, label, *row_place(i), path, kind) for i, (key, label, kind) in enumerate(SETTINGS)]
    rows += [row("key:" + action, label, *row_place(i), path, "key", active=False)
             for i, (action, label) in enumerate(KEY_ACTIONS)]
    general = [key for key, _, _ in SETTINGS]
    keys = ["key:" + action for action, _ in KEY_ACTIONS] + ["ResetKeys"]
    reset = button("ResetKeys", path, "BtnController", x=RIGHT_X + 120, y=-300, w=220, h=56, label="Default keys",
                   color=(0.3, 0.35, 0.45, 1), active=False)
    return panel(names.kPlayerSettingsPanel, [
        text("Title", "Settings", y=300, w=400, h=56, size=40, spread=True),
        page_button("GeneralPage", "General", -450, path, general, keys),
        page_button("KeysPage", "Keys", -220, path, keys, general),
        *rows,
        reset,
        toggle_button(names.kSettingsDoneButton, path, False, x=0, y=-300, w=200, h=56, label="Done"),
    ], color=(0.04, 0.06, 0.1, 0.97), active=False, extra=[comp("SettingsScreen")])
