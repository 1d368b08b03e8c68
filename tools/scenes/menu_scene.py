"""The menu scene "Menu": every screen of the menu is a panel of this one scene.

Screens (children of the canvas, later ones drawn on top): the main menu, the shop with its
four tabs, the game-mode chooser, the arena screen with its pop-ups, the paint colour panel,
the level selection, the loading panel, then the coin bar, the shop's message pop-up
"shopWatchVideo", the congratulation and no-video notices and the scene fade overlay.
Every button object is named after the string it passes to its handler (or, for a button
whose handler takes no string, after the operation it calls)."""

import catalogue
import shared_names as names
from arena_layouts import layout
from common_objects import ad_manager
from scene_kit import button, comp, fit, fit_panel, image, modal, obj, panel, rect, stretch
from scene_kit import text as kit_text


def text(*args, **kwargs):
    """A text of the menu's panels, which moves with their rows on a tall screen."""
    return kit_text(*args, spread=True, **kwargs)

from settings_screen import settings_screen

C = "Canvas"
MAIN = f"{C}/MainMenu"
SHOP = f"{C}/AttachmentSystem"
MODES = f"{C}/GameModePanel"
ARENA = f"{C}/DogSelection"
COLORS = f"{C}/ColorSelection"
LEVELS = f"{C}/LevelSelection"
LOADING = f"{C}/Loading"
ALERT = f"{C}/{names.kShopAlert}"
ALERT_BOX = f"{ALERT}/Box"
CONG = f"{C}/CongratulationPanel"
NO_VIDEO = f"{C}/VideoNotAvailable"
WALLET = "CoinWallet"
MENU_HANDLER = "MenuController"
VIDEO_HANDLER = "SliderController"

# Prices in coins, by item index (the shop's price arrays); the weapon and gun tabs are the
# weapon catalogue's (game/common/weapon_catalogue.h).
WEAPON_PRICES = [item.price for item in catalogue.weapon_items("Weapon")]
GUN_PRICES = [item.price for item in catalogue.weapon_items("Gun")]
BOT_PRICES = [1000, 2000, 3000, 4000]
HEALTH_PRICES = [200, 400, 600]
WEAPON_NAMES = [item.label for item in catalogue.weapon_items("Weapon")]
GUN_NAMES = [item.label for item in catalogue.weapon_items("Gun")]
BOT_NAMES = ["Rookie", "Scout", "Veteran", "Elite"]


def gives(item):
    """What a weapon item puts in the player's hands, as its card says under the name."""
    if item.reach == "Nothing":
        return f"Ammo for the {item.grant}"
    if item.reach == "Carried":
        return f"{item.rig} (always carried)"
    return f"Brings the {item.rig}"


WEAPON_GIVES = [gives(item) for item in catalogue.weapon_items("Weapon")]
GUN_GIVES = [gives(item) for item in catalogue.weapon_items("Gun")]
BOT_GIVES = ["Joins every match"] * len(BOT_NAMES)
HEALTH_NAMES = ["Small pack", "Medium pack", "Large pack"]

# Coin amounts of the rewarded-video offers: on the main menu, and in the shop's pop-up.
MENU_VIDEO_OFFERS = ["100", "500"]
SHOP_VIDEO_OFFER = "250"
# The arena screen's offer pays nothing (a finished video unlocks the arena on show).
ARENA_VIDEO_OFFER = "0"
# What the panel after a rewarded video says: when the video finished and paid, and when it
# failed to show and paid nothing.
# Paid; not shown; shown but nothing to add (no coins on offer, the arena already unlocked).
MENU_VIDEO_WORDS = ("Coins added!", "The video could not be shown. No coins were added.", "No coins were added.")
ARENA_VIDEO_WORDS = ("Arena unlocked!", "The video could not be shown. Nothing was unlocked.",
                     "This arena was already unlocked. Nothing was added.")

# Paint colours by "GetColor": entry 0 is "no choice", 1 to 6 the colour buttons: red, blue,
# green, yellow, purple, orange. They differ in lightness as much as in hue (a deep red and blue,
# a light mint green and lemon yellow, a light violet, a dark orange), so every two stay plainly
# apart for protan, deutan and tritan colour-blind players as well (CIEDE2000 at least 20 under
# each simulated vision; tests/paint/colour_safety_test.cpp).
PAINT_COLORS = [
    [1, 1, 1, 1],
    [0.55, 0, 0, 1],
    [0, 0, 0.68, 1],
    [0.32, 0.81, 0.61, 1],
    [0.99, 1, 0.22, 1],
    [0.66, 0.34, 1, 1],
    [0.8, 0.41, 0, 1],
]

# The name the player sees for each arena, by arena index (game/common/arena_catalogue.h): the arena
# screen's name line (which the arena screen writes itself as the player browses). The level
# selection titles each arena's map with the same name.
ARENA_NAMES = [row.name for row in catalogue.ARENAS]
# The models of the shipped arenas (the rows with a layout) with their name, price note and
# card colour.
ARENA_MODELS = [(row.name, f"{row.price} coins" if row.price else "Free", layout(row.scene).card_color)
                for row in catalogue.shipped_arenas()]
# The level-selection maps: (map object, the arena's buttons?) in the order of the arena index.
# The map objects carry the level-set labels of the saved keys; the player reads ARENA_NAMES.
LEVEL_MAPS = [(row.level_map, row.level_keys is not None) for row in catalogue.ARENAS]

# The coin wallet's 3D text is filmed by a camera of its own into this picture, which the
# main menu shows in its wallet frame: a UI picture keeps its place at every screen shape and
# no panel is drawn over it. Width : height is the frame's 5 : 1.
WALLET_PICTURE = "render_target:480:96"
WALLET_FRAME_COLOR = [0.1, 0.12, 0.18, 1]
GOLD = (1, 0.85, 0.3, 1)
LEVELS_PER_ARENA = names.kLevelsPerArena


def bound_button(name, bindings, x=0, y=0, w=220, h=64, label=None, color=(0.95, 0.55, 0.1, 1),
                 anchor=(0.5, 0.5), interactable=True, **props):
    """A button named `name` with several click bindings, in order."""
    widget = comp("ButtonWidget", bindings=bindings)
    if not interactable:
        widget["interactable"] = False
    return obj(name, [rect(x, y, w, h, anchor), comp("ImageWidget", color=list(color)), widget, fit()],
               [text("Label", label or name, w=w, h=h, size=26)], **props)


def call(path, method, arg=None):
    b = {"object": path, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def refreshing_wallet(binding, name=names.kBackButton, label=None, color=(0.95, 0.55, 0.1, 1), **place):
    """A button that does `binding` and then refreshes the coin wallet: the buttons that lead
    back to the main menu, where the wallet is shown, and the OK after a menu video, so the
    wallet reads the balance that the screen left behind."""
    return bound_button(name, [binding, call(WALLET, "UpdateCoins")], label=label, color=color, **place)


def plain_image(name, color, layout, children=None, raycast=True, texture=None, **props):
    widget = comp("ImageWidget", color=list(color))
    if texture:
        widget["texture"] = texture
    if not raycast:
        widget["raycast_target"] = False
    return obj(name, [layout, widget], children, **props)


# ---- the main menu ----

def main_menu():
    def menu_button(name, x, y, label=None, w=260):
        return button(name, MENU_HANDLER, "BtnController", x=x, y=y, w=w, label=label)

    offers = [button(amount, MENU_HANDLER, "WatchVideo", x=-150 + 300 * i, y=0, w=260,
                     label=f"Watch a video: +{amount} coins", color=(0.2, 0.5, 0.85, 1))
              for i, amount in enumerate(MENU_VIDEO_OFFERS)]
    # The bottom row: five buttons of 200 with gaps of 30, so each reads as a button of its own;
    # the fourth opens the settings screen.
    row = [("Rate", "Rate us"), ("More", "More games"), ("privacy", "Privacy"), None, ("Exit", None)]
    settings = bound_button(names.kOpenSettingsButton, [{"object": f"{C}/{names.kPlayerSettingsPanel}", "active": True}],
                            x=(3 - 2) * 230, y=-85, w=200, label="Settings")
    return panel("MainMenu", [
        text("Title", "Paintball", y=235, w=600, h=90, size=72, color=(1, 0.6, 0.1, 1)),
        # The logo: a paint splat in the player's paint colour.
        plain_image("TitleSplash", (1, 1, 1, 1), rect(265, 240, 120, 120), raycast=False, texture="paint_splat"),
        wallet_frame(y=162),
        menu_button(names.kPlayButton, 0, 90, w=320),
        menu_button(names.kShopButton, 0, 5, label="Shop", w=320),
    ] + [menu_button(entry[0], (i - 2) * 230, -85, label=entry[1], w=200) if entry else settings
         for i, entry in enumerate(row)] + [
        obj("VideoOffers", [rect(0, -205, 700, 90)], offers),
    ], color=(0.05, 0.08, 0.12, 0.6))


def wallet_frame(y):
    """The main menu's coin wallet: a label and the picture of the wallet's 3D text."""
    return plain_image("WalletFrame", WALLET_FRAME_COLOR, rect(0, y, 330, 56), raycast=False, children=[
        text("WalletLabel", "Wallet", x=-95, w=120, h=50, size=26, color=GOLD),
        obj("WalletPicture", [rect(60, 0, 200, 40), comp("PictureWidget", texture=WALLET_PICTURE, color=[1, 1, 1, 1],
                                                         raycast_target=False)]),
    ])


def coin_wallet():
    """The coin wallet's 3D text and the camera that films it, behind the menu's main camera
    (which looks the other way), so it is seen only in the wallet frame's picture."""
    camera = obj("WalletCamera", [comp("Camera", field_of_view=22.6, near=0.5, far=4, clear_color=WALLET_FRAME_COLOR,
                                       target_texture=WALLET_PICTURE)], position=[0, 0, -2])
    return obj(WALLET, [comp("WorldText", text="0", color=list(GOLD), character_size=0.6),
                        comp("TotalCoins", coinsTxt=WALLET)], [camera], position=[0, 1, -40])


# ---- the shop and the mode chooser ----

def shop_items(kind, labels, prices, method, x0=0, captions=None):
    """Items of one tab: a name, what it gives, a price label and (for the items with a price: a
    free one is owned once the shop has been opened) a buy button named after its index, which
    the shop hides once the item is owned."""
    count = len(labels)
    width = min(170, 1200 // count)
    items = []
    for i, item_name in enumerate(labels):
        x = (i - (count - 1) / 2) * (width + 4) + x0
        children = [text("Name", item_name, y=70 if captions else 50, w=width - 10, h=40, size=22)]
        if captions:
            children.append(text("Gives", captions[i], y=35, w=width - 8, h=26, size=15, color=(0.8, 0.9, 1, 0.9)))
        children.append(text("Price", str(prices[i]), y=0, w=width - 10, h=40, size=24, color=(1, 0.85, 0.3, 1)))
        if prices[i] > 0:
            children.append(button(str(i), SHOP, method, x=0, y=-60, w=width - 30, h=56, label="Buy"))
        items.append(plain_image(f"{kind}{i}", (0.12, 0.16, 0.22, 0.95), rect(x, 0, width, 220), children))
    return items


def shop_panel():
    def tab_button(name, x, label):
        return button(name, SHOP, "Btn_Controller", x=x, y=180, w=230, label=label, color=(0.3, 0.35, 0.45, 1))

    def tab(name, kind, labels, prices, method, active=False, captions=None):
        return obj(name, [rect(0, -10, 1240, 260)], shop_items(kind, labels, prices, method, captions=captions),
                   active=active)

    shop = obj("AttachmentSystem", [stretch(), comp("ImageWidget", color=[0.04, 0.06, 0.1, 0.95]), comp(
        "WeaponCaches",
        gos_Menu=MAIN, gos_Mode=MODES, gos_MissionSelection=ARENA,
        gos_WeaponSystem=f"{SHOP}/WeaponSystem", gos_GunSystem=f"{SHOP}/GunSystem",
        gos_HealthSystem=f"{SHOP}/HealthSystem", gos_BotSystem=f"{SHOP}/BotSystem",
        AttachmentSystem=SHOP, buyAlert=f"{ALERT_BOX}/Message", sorryCongo=f"{ALERT_BOX}/Title",
        HealthText=[f"{SHOP}/HealthSystem/Health{i}/Price" for i in range(len(HEALTH_PRICES))],
        WeaponText=[f"{SHOP}/WeaponSystem/Weapon{i}/Price" for i in range(len(WEAPON_PRICES))],
        BotText=[f"{SHOP}/BotSystem/Bot{i}/Price" for i in range(len(BOT_PRICES))],
        GunText=[f"{SHOP}/GunSystem/Gun{i}/Price" for i in range(len(GUN_PRICES))],
        WeaponPrice=WEAPON_PRICES, HealthPrice=HEALTH_PRICES, BotPrice=BOT_PRICES, GunPrice=GUN_PRICES)], [
        text("Title", "Shop", y=250, w=400, h=60, size=44),
        tab_button(names.kWeaponTabButton, -375, "Weapons"),
        tab_button(names.kGunTabButton, -125, "Guns"),
        tab_button(names.kBotTabButton, 125, "Team-mates"),
        tab_button(names.kHealthTabButton, 375, "Health"),
        tab("WeaponSystem", "Weapon", WEAPON_NAMES, WEAPON_PRICES, "PurchaseWeapons", active=True,
            captions=WEAPON_GIVES),
        tab("GunSystem", "Gun", GUN_NAMES, GUN_PRICES, "PurchaseGuns", captions=GUN_GIVES),
        tab("BotSystem", "Bot", BOT_NAMES, BOT_PRICES, "PurchaseBots", captions=BOT_GIVES),
        tab("HealthSystem", "Health", HEALTH_NAMES, HEALTH_PRICES, "PurchaseHealths"),
        refreshing_wallet(call(MENU_HANDLER, "BtnController", names.kBackButton), x=-300, y=-260, w=240),
        button(names.kModeSelectionButton, SHOP, "Btn_Controller", x=300, y=-260, w=300, label="Choose a mode",
               color=(0.2, 0.7, 0.3, 1)),
    ], active=False)
    return shop


def mode_panel():
    def mode_button(name, y, label, color=(0.95, 0.55, 0.1, 1)):
        return button(name, SHOP, "Btn_Controller", y=y, w=360, label=label, color=color)

    return panel("GameModePanel", [
        text("Title", "Game mode", y=240, w=500, h=70, size=48),
        mode_button(names.kArcadeMode, 120, "Arcade"),
        mode_button(names.kTeamUpMode, 30, "Team-up"),
        mode_button(names.kSurvivalMode, -60, "Survival"),
        refreshing_wallet(call(SHOP, "Btn_Controller", names.kModeBackButton), name=names.kModeBackButton, label="Back",
                          color=(0.3, 0.35, 0.45, 1), y=-200, w=360),
    ], active=False)


# ---- the arena screen ----

def arena_panel():
    def screen_button(name, x, y, label=None, w=220, **props):
        return button(name, ARENA, "BtnController", x=x, y=y, w=w, label=label, **props)

    # Each model is the card of its arena: its title and note follow the arena table and the
    # purchase key whenever it is on show, and it shows the "Free unlock" offer only while
    # its arena is locked.
    def card(i, name, note, color):
        model = plain_image(f"ArenaModel{i}", color, rect(0, 0, 520, 300), [
            text("Picture", name.strip(), y=40, w=500, h=80, size=56),
            text("PriceNote", note, y=-80, w=500, h=50, size=28, color=(1, 0.85, 0.3, 1)),
        ], active=False)
        path = f"{ARENA}/Models/ArenaModel{i}"
        model["components"].append(comp("ArenaCard", arena=i, title=f"{path}/Picture", note=f"{path}/PriceNote",
                                        unlockOffer=f"{ARENA}/UnlockOffer"))
        return model

    models = [card(i, *m) for i, m in enumerate(ARENA_MODELS)]

    def popup(name, children, color=(0.08, 0.1, 0.16, 1), extra=None):
        return modal(name, children, w=640, h=340, color=color, extra=extra)

    dialog = popup("WatchVideoDialog", [
        text("Message", "Watch a video to unlock this arena", y=90, w=600, h=60, size=30),
        button(ARENA_VIDEO_OFFER, VIDEO_HANDLER, "WatchVideo", y=0, w=320, label="Watch the video",
               color=(0.2, 0.5, 0.85, 1)),
        button("CloseDialogue", VIDEO_HANDLER, "CloseDialogue", arg=False, y=-100, label="Not now",
               color=(0.3, 0.35, 0.45, 1)),
    ])
    confirm = popup("BuyConfirmPopUp", [
        text("Message", "Unlock this arena with your coins?", y=90, w=600, h=60, size=30),
        text("DogPrice", "", y=30, w=600, h=50, size=28, color=(1, 0.85, 0.3, 1)),
        button("Yes", f"{ARENA}/BuyConfirmPopUp", "BtnController", x=-130, y=-80),
        button("No", f"{ARENA}/BuyConfirmPopUp", "BtnController", x=130, y=-80, color=(0.3, 0.35, 0.45, 1)),
    ], extra=[comp("buyPopUP", dogSelection=ARENA, dogPriceText=f"{ARENA}/BuyConfirmPopUp/Box/DogPrice")])
    failed = popup("BuyFailedPopUp", [
        text("Message", "Not enough coins for this arena", y=100, w=600, h=60, size=30),
        button("VideoDialogue", VIDEO_HANDLER, "VideoDialogue", arg=False, y=10, w=380,
               label="Unlock it with a video", color=(0.2, 0.5, 0.85, 1)),
        screen_button("buyBack", 0, -100, label="Back"),
    ], color=(0.2, 0.05, 0.05, 1))
    congratulation = popup("ArenaCongratulation", [
        text("Message", ARENA_VIDEO_WORDS[0], y=60, w=600, h=110, size=34, color=(1, 0.85, 0.2, 1)),
        button("CloseDialogue", VIDEO_HANDLER, "CloseDialogue", arg=False, y=-100, label="OK"),
    ], color=(0.05, 0.2, 0.1, 1), extra=[reward_notice(f"{ARENA}/ArenaCongratulation/Box/Message", ARENA_VIDEO_WORDS)])

    return obj("DogSelection", [stretch(), comp("ImageWidget", color=[0.04, 0.06, 0.1, 0.95]), comp(
        "PlayerSelection_Script",
        buyButton=f"{ARENA}/Buy", playButton=f"{ARENA}/Play", dogSelection=ARENA,
        buyPopUpSuccess=f"{ARENA}/BuyConfirmPopUp", buyPopUpFailed=f"{ARENA}/BuyFailedPopUp",
        colorSelection=COLORS, levelSelection=LEVELS, menuObj=MAIN,
        BIKEMeshObjs=[f"{ARENA}/Models/ArenaModel{i}" for i in range(len(ARENA_MODELS))],
        BIKEPriceDisplayText=f"{ARENA}/ArenaPrice", headingText=f"{ARENA}/ArenaName",
        MyCamera=names.kMainCamera, animation_name="")], [
        text("Title", "Choose an arena", y=250, w=600, h=60, size=44),
        obj("Models", [rect(0, 40, 520, 300)], models),
        text("ArenaName", " City ", y=-140, w=500, h=50, size=36),
        text("ArenaPrice", " ", y=-185, w=500, h=40, size=28, color=(1, 0.85, 0.3, 1)),
        screen_button(names.kPreviousButton, -420, 40, label="<", w=120),
        screen_button(names.kNextButton, 420, 40, label=">", w=120),
        screen_button(names.kBuyButton, 0, -250, w=260, active=False),
        screen_button(names.kPlayButton, 0, -250, w=260),
        screen_button(names.kPlayLevelButton, 330, -250, label="Levels", w=220),
        refreshing_wallet(call(ARENA, "BtnController", names.kBackButton), x=-330, y=-250, w=220),
        obj("UnlockOffer", [rect(470, -140, 260, 64)], [
            button("VideoDialogue", VIDEO_HANDLER, "VideoDialogue", arg=False, w=260,
                   label="Free unlock", color=(0.2, 0.5, 0.85, 1))]),
        dialog, confirm, failed, congratulation,
    ], active=False)


# ---- the paint colour panel ----

def color_panel():
    # Each swatch stands on its slot; the chosen one's highlight is a white frame drawn behind
    # it, so the colour itself stays as it is.
    swatches = []
    for n in range(1, len(PAINT_COLORS)):
        x = (n - 1 - (len(PAINT_COLORS) - 2) / 2) * 150
        highlight = obj(f"Highlight{n}", [rect(0, 0, 134, 134),
                                          comp("ImageWidget", color=[1, 1, 1, 1], raycast_target=False,
                                               enabled=False)])
        swatch = obj(str(n), [rect(0, 0, 110, 110), comp("ImageWidget", color=PAINT_COLORS[n]),
                              comp("ButtonWidget", bindings=[call(COLORS, "BtnController", str(n))])],
                     [text("Label", str(n), w=110, h=110, size=30)])
        swatches.append(obj(f"Slot{n}", [rect(x, 40, 134, 134)], [highlight, swatch]))
    return obj("ColorSelection", [stretch(), comp("ImageWidget", color=[0.04, 0.06, 0.1, 0.95]), comp(
        "ColorSelection_Script",
        gos_color_Selected=[f"{COLORS}/Colors/Slot{n}/Highlight{n}" for n in range(1, len(PAINT_COLORS))],
        gos_Menu=ARENA)], [
        text("Title", "Paint colour", y=250, w=600, h=60, size=44),
        obj("Colors", [rect(0, 0, 1000, 200)], swatches),
        # The label stands beside the swatch, on the panel: the paint may be dark or light.
        plain_image("PaintPreview", (1, 1, 1, 1), rect(0, -130, 160, 90), raycast=False,
                    children=[text("Label", "Your paint", x=-185, w=190, h=90, size=24, color=(1, 1, 1, 1),
                                   align="middle_right")]),
        button("BtnBack", COLORS, "BtnBack", arg=False, x=-250, y=-260, label="Back",
               color=(0.3, 0.35, 0.45, 1)),
        bound_button(names.kPlayLevelButton,
                     [call(ARENA, "BtnController", names.kPlayLevelButton), {"object": COLORS, "active": False}],
                     x=250, y=-260, w=260, label="Choose a level"),
    ] + [], active=False)


def add_paint(o):
    o["components"].append(comp("PaintColor", colors=PAINT_COLORS))
    return o


# ---- the level selection ----

def level_grid(prefix):
    """Sixteen unlocked buttons (level 1 shown) and sixteen locked ones (levels 2 to 16 shown)
    on one arena's map."""
    unlocked, locked = [], []
    for k in range(1, LEVELS_PER_ARENA + 1):
        row, col = divmod(k - 1, 4)
        x, y = (col - 1.5) * 170, 120 - row * 90
        unlocked.append(button(f"{names.kLevelButtonPrefix}{k}", LEVELS, "BtnController", x=x, y=y, w=150, h=72,
                               label=str(k), active=(k == 1)))
        locked.append(bound_button(f"{names.kLockedLevelPrefix}{k}", [], x=x, y=y, w=150, h=72, label="Locked",
                                   color=(0.25, 0.25, 0.28, 1), interactable=False, active=(k != 1)))
    return unlocked + locked


def level_panel():
    maps = []
    for (name, has_levels), shown_name in zip(LEVEL_MAPS, ARENA_NAMES):
        children = [text("MapName", shown_name.strip(), y=190, w=500, h=50, size=34)]
        if has_levels:
            children += level_grid(name)
        else:
            children.append(text("ComingSoon", "Coming soon", w=500, h=60, size=36))
        maps.append(plain_image(name, (0.1, 0.14, 0.2, 0.95), rect(0, -10, 760, 440), children, active=False))
    fields = {}
    for name, has_levels in LEVEL_MAPS:
        if not has_levels:
            continue
        fields[f"{name}_UnLockedButton"] = [f"{LEVELS}/{name}/{names.kLevelButtonPrefix}{k}" for k in range(1, LEVELS_PER_ARENA + 1)]
        fields[f"{name}_LockedButton"] = [f"{LEVELS}/{name}/{names.kLockedLevelPrefix}{k}" for k in range(1, LEVELS_PER_ARENA + 1)]
    for name, _ in LEVEL_MAPS:
        fields[name] = f"{LEVELS}/{name}"
    return obj("LevelSelection", [stretch(), comp("ImageWidget", color=[0.04, 0.06, 0.1, 0.95]), comp(
        "LevelSelection_Script", levelObj=LEVELS, menuObj=ARENA, loading=LOADING, **fields)], [
        text("Title", "Choose a level", y=250, w=600, h=60, size=44),
    ] + maps + [
        button(names.kBackButton, LEVELS, "BtnController", x=-520, y=-300, w=200, color=(0.3, 0.35, 0.45, 1)),
    ], active=False)


# ---- overlays ----

def loading_panel():
    return panel("Loading", [text("Title", "Loading...", size=48)], color=(0, 0, 0, 1), active=False,
                 extra=[comp("Loading", gos_Menu=MAIN)])


def coin_bar():
    return obj("CoinBar", [rect(0, -30, 360, 56, anchor=(0.5, 1)),
                           comp("ImageWidget", color=[0, 0, 0, 0.55], raycast_target=False)], [
        text("CoinsLabel", "Coins", x=-90, w=140, h=50, size=28, color=(1, 0.85, 0.3, 1)),
        text("TotalScore", "0 ", x=70, w=180, h=50, size=30),
    ])


def shop_alert():
    """The shop's message pop-up: always active, closed by scale 0, opened by the shop at its
    open scale (which scales its shade too: the shade is made large enough to cover every
    screen shape even then). It offers a rewarded video for coins."""
    return modal(names.kShopAlert, [
        text("Title", "", y=130, w=640, h=60, size=40, color=(1, 0.85, 0.2, 1)),
        text("Message", "", y=60, w=640, h=60, size=30),
        button(SHOP_VIDEO_OFFER, MENU_HANDLER, "WatchVideo", y=-40, w=420,
               label=f"Watch a video: +{SHOP_VIDEO_OFFER} coins", color=(0.2, 0.5, 0.85, 1)),
        button("shopWatchClose", SHOP, "shopWatchClose", arg=False, y=-130, label="Close",
               color=(0.3, 0.35, 0.45, 1)),
    ], w=700, h=380, layout=rect(0, 0, 8000, 8000), active=True, scale=[0, 0, 0])


def reward_notice(message_path, words):
    """The wordings of a panel shown after a rewarded video: paid, not shown, and shown but
    with nothing to add."""
    return comp("RewardNotice", message=message_path, rewardGiven=words[0], nothingGiven=words[1],
                nothingAdded=words[2])


def notices():
    congratulation = modal("CongratulationPanel", [
        text("Message", MENU_VIDEO_WORDS[0], y=50, w=600, h=110, size=36, color=(1, 0.85, 0.2, 1)),
        refreshing_wallet(call(MENU_HANDLER, "CloseDialogue"), name="CloseDialogue", label="OK", y=-80),
    ], color=(0.05, 0.2, 0.1, 1), extra=[reward_notice(f"{CONG}/Box/Message", MENU_VIDEO_WORDS)])
    no_video = panel("VideoNotAvailable", [
        text("Message", "No video available right now", w=600, h=70, size=34),
    ], color=(0.2, 0.05, 0.05, 1), active=False, layout=rect(0, -200, 640, 120))
    return [congratulation, no_video]


def scene_fade():
    return obj("SceneFade", [stretch(), comp("ImageWidget", color=[0, 0, 0, 1], raycast_target=False),
                             comp("SceneFadeInOut", fadeSpeed=1.5)])


def menu():
    main = main_menu()
    for child in main["children"]:
        if child["name"] == "TitleSplash":
            add_paint(child)
    colors = color_panel()
    for child in colors["children"]:
        if child["name"] == "PaintPreview":
            add_paint(child)
    panels = [main, shop_panel(), mode_panel(), arena_panel(), colors, level_panel(), loading_panel(), coin_bar(),
              shop_alert()] + notices() + [settings_screen(C)]
    canvas = obj(C, [comp("Canvas")], [fit_panel(p) for p in panels] + [scene_fade()])
    menu_handler = obj(MENU_HANDLER, [comp(
        "MainMenu_Script", Menu=MAIN, BIKESelection=ARENA, loading=LOADING, AttachmentSystem=SHOP,
        gos_Cong=CONG, WeaponCaches=SHOP, gos_VideoNotAvaiable=NO_VIDEO, zoneId="rewardedVideo")])
    video_handler = obj(VIDEO_HANDLER, [comp(
        "SliderController", gos_Menu=MAIN, gos_DogSelection=ARENA, gos_watchVideo=f"{ARENA}/WatchVideoDialog",
        gos_Cong=f"{ARENA}/ArenaCongratulation", gos_buyFailPanel=f"{ARENA}/BuyFailedPopUp",
        gos_VideoNotAvaiable=NO_VIDEO, gos_Video=f"{ARENA}/UnlockOffer/VideoDialogue", totalScore=f"{C}/CoinBar/TotalScore",
        zoneId="rewardedVideo")])
    camera = obj(names.kMainCamera, [comp("Camera")], tag="MainCamera", position=[0, 1, -10])
    return [ad_manager(), camera, coin_wallet(), menu_handler, video_handler, canvas]
