"""The player's settings screen: the same panel in the menu and over the match's settings
panel. Its rows are named after the settings' store keys (names/settings_keys.h) and the key
actions ("key:Jump"); each holds a "Value" text that the screen's handler (SettingsScreen)
keeps showing the stored value, and the buttons that change it."""

import shared_names as names
from scene_kit import button, comp, obj, panel, rect, text, toggle_button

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
ROW_TOP, ROW_STEP, ROW_H, BUTTON_H = 232, 50, 48, 46
LEFT_X, RIGHT_X = -320, 330


def row(name, label, x, y, handler, kind):
    """One row: the label, the value and its buttons (- and +, or one that changes it)."""
    children = [text("Label", label, x=-135, w=290, h=ROW_H, size=24, align="middle_left")]
    if kind == "percent":
        children += [button(name + "-", handler, "BtnController", x=70, w=56, h=BUTTON_H, label="-"),
                     text("Value", "", x=150, w=100, h=ROW_H, size=24),
                     button(name + "+", handler, "BtnController", x=230, w=56, h=BUTTON_H, label="+")]
    else:
        children += [text("Value", "", x=95, w=150, h=ROW_H, size=24),
                     button(name, handler, "BtnController", x=220, w=110, h=BUTTON_H, label="Change")]
    return obj(name, [rect(x, y, 570, ROW_H)], children)


def settings_screen(canvas):
    """The screen as a child of the canvas at path `canvas`; hidden until a Settings button
    shows it, and its Done button hides it again."""
    path = f"{canvas}/{names.kPlayerSettingsPanel}"
    rows = [row(key, label, LEFT_X, ROW_TOP - i * ROW_STEP, path, kind) for i, (key, label, kind) in enumerate(SETTINGS)]
    rows += [row("key:" + action, label, RIGHT_X, ROW_TOP - i * ROW_STEP, path, "key")
             for i, (action, label) in enumerate(KEY_ACTIONS)]
    return panel(names.kPlayerSettingsPanel, [
        text("Title", "Settings", y=300, w=400, h=56, size=40),
        text("KeysTitle", "Keys", x=RIGHT_X, y=ROW_TOP + ROW_STEP, w=300, h=40, size=26, color=(1, 0.85, 0.3, 1)),
        *rows,
        button("ResetKeys", path, "BtnController", x=RIGHT_X + 120, y=-300, w=220, h=56, label="Default keys",
               color=(0.3, 0.35, 0.45, 1)),
        toggle_button(names.kSettingsDoneButton, path, False, x=0, y=-300, w=200, h=56, label="Done"),
    ], color=(0.04, 0.06, 0.1, 0.97), active=False, extra=[comp("SettingsScreen")])
