"""The menu scene "Menu": every screen of the menu is a panel of this one scene."""

from scene_kit import comp, obj, panel, text
from common_objects import ad_manager


def menu():
    canvas = obj("Canvas", [comp("Canvas")], [
        panel("MainMenu", [text("Title", "Paintball", y=200, size=64, color=(1, 0.6, 0.1, 1))]),
    ])
    return [ad_manager(), obj("Main Camera", [], position=[0, 1, -10]), canvas]
