"""The loadout object "SeletedGuns" of every arena (SelectGun), its six references set to the
rig's weapons; and the pain flash's blueprint "PainFadeObj", which carries the paint colour
table so that the flash shows the player's chosen colour."""

import catalogue
from menu_scene import PAINT_COLORS
from player_rig import CAMERA
from scene_kit import comp, obj

import shared_names as names


def selected_guns():
    """SelectGun's fields, in order, and the rig's weapon objects they name: the five that a
    video refills (whichever of them is in hand; `ak47` holds the sniper and `sniper` the AK47,
    as they always have), the grenade that the last weapon bought may bring, and the rows of
    the weapons carried by their purchase keys."""
    weapons = dict(ak47="Sniper", mp5="MP5", shotgun="ShotGun", sniper="AK47", m4="M4",
                   genradebehavious=catalogue.last_bought_weapon())
    bought = bought_weapons()
    return obj(names.kSelectedGuns, [comp("SelectGun", **{f: f"{CAMERA}/{w}" for f, w in weapons.items()},
                                          bought_weapons=[f"{CAMERA}/{w}" for w, _ in bought],
                                          bought_with=[key for _, key in bought])])


def bought_weapons():
    """(weapon, purchase key) for every shop item that the loadout carries by its purchase key
    (Reach::Loadout in game/common/weapon_catalogue.h): a weapon stands in one row per item that
    brings it."""
    return [(item.rig, catalogue.purchase_key(item)) for item in catalogue.WEAPON_ITEMS if item.reach == "Loadout"]


# The pain flash's peak opacity: three enemies hitting at once stack three flashes, which
# then cover 1 - 0.8^3 = 49% of the view, so the crosshair and the scene behind it stay
# readable under fire.
PAIN_FLASH_ALPHA = 0.2


def pain_flash_colors():
    """The paint colours as tints: the same hues as the paint, at the flash's opacity."""
    return [list(c[:3]) + [PAIN_FLASH_ALPHA] for c in PAINT_COLORS]


def pain_flash_template():
    """The flash's full-screen tint starts clear; the flash itself sets its colour and fades it."""
    return (names.kPainFlashTemplate, obj(names.kPainFlashTemplate, [comp("ScreenOverlay", color=[1, 1, 1, 0], depth=1000),
                                               comp("PaintColor", colors=pain_flash_colors())],
                               layer=names.kPainFlashLayer))
