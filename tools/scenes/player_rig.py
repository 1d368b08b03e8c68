"""The player's rig for every scene that is played in the first person (the arenas and the
tutorial): the player "FPS Player" with its body, camera, weapons and effects, the object pool
of paint marks, the heads-up display and the on-screen touch controls; and the templates of the
effects the pool hands out (scenes/templates/).

The weapons' numbers and sounds are the rows of the rig's weapons in game/common/weapon_catalogue.h:
0 the empty hands, 1 "AK47", 2 "MP5", 3 "M4", 4 "ShotGun", 5 "Sniper", 6 the knife, 7 the
grenade; and the weapons only the shop brings (the loadout marks them carried): 8 the "M1911"
pistol, 9 the "Carbine", 10 the "Scout" rifle, 11 the "Launcher"; their models and figures are
here. Every firearm carries an ammunition grant; the shop's five
refilled at arena start are those named by the grants' rules. The shop's own weapons come after
the others, so a player who bought none of them switches through the same weapons in the same
order."""

import catalogue
import shared_names as names
from menu_scene import PAINT_COLORS
from scene_kit import comp, obj, rect, stretch, text

PLAYER = names.kPlayer
CAMERA = f"{PLAYER}/{names.kMainCamera}"
HUD = "PlayerHud"
TOUCH = "TouchControls"
POOL = "ObjectPool"

# Where a weapon sits in the camera's view: to the right, below and ahead of the eye.
VIEW = [0.24, -0.25, 0.62]

# Object pool indices (entry 0 means "not from a pool").
MARK, BURST, KNOCK, BLAST = 1, 2, 3, 4


def material(color):
    return "color:" + ",".join(str(c) for c in color)


def part(name, mesh, color, position, scale, rotation=(0, 0, 0)):
    """A piece of a first-person view model: a mesh in a plain colour, no collider."""
    return obj(name, [comp("MeshRenderer", mesh=mesh, material=material(color))],
               position=list(position), scale=list(scale), rotation=list(rotation))


def marker_model(body_color, hopper_color, length=0.34, barrel=0.32, stock=False, pump=False, scope=False,
                 tank=True, bore=0.035):
    """A paintball marker held at the lower right of the view: body, barrel, hopper, grip."""
    parts = [
        part("Body", "box", body_color, (0, 0, 0), (0.055, 0.075, length)),
        part("Barrel", "capsule", (0.15, 0.15, 0.17, 1), (0, 0.015, length / 2 + barrel / 2 - 0.02),
             (bore, barrel, bore), rotation=(90, 0, 0)),
        part("Hopper", "sphere", hopper_color, (0, 0.085, 0.0), (0.085, 0.08, 0.11)),
        part("Grip", "box", (0.1, 0.1, 0.1, 1), (0, -0.08, -0.06), (0.05, 0.12, 0.06), rotation=(-15, 0, 0)),
    ]
    if tank:
        parts.append(part("Tank", "capsule", (0.55, 0.57, 0.6, 1), (0, -0.05, -length / 2 - 0.06),
                          (0.06, 0.18, 0.06), rotation=(90, 0, 0)))
    if stock:
        parts.append(part("Stock", "box", body_color, (0, -0.02, -length / 2 - 0.1), (0.05, 0.08, 0.16)))
    if pump:
        parts.append(part("Pump", "box", (0.35, 0.2, 0.1, 1), (0, -0.03, length / 2 + 0.05), (0.06, 0.05, 0.12)))
    if scope:
        parts.append(part("Scope", "capsule", (0.05, 0.05, 0.06, 1), (0, 0.075, 0.04), (0.045, 0.22, 0.045),
                          rotation=(90, 0, 0)))
    return parts


def pistol_model(body_color, magazine_color):
    """A paintball pistol: a short slide over the grip, the paint fed from a magazine in it."""
    return [
        part("Slide", "box", body_color, (0, 0.02, 0.02), (0.04, 0.05, 0.2)),
        part("Barrel", "capsule", (0.15, 0.15, 0.17, 1), (0, 0.025, 0.14), (0.025, 0.08, 0.025), rotation=(90, 0, 0)),
        part("Grip", "box", (0.1, 0.1, 0.1, 1), (0, -0.06, -0.04), (0.04, 0.12, 0.055), rotation=(-12, 0, 0)),
        part("Magazine", "box", magazine_color, (0, -0.125, -0.05), (0.03, 0.02, 0.045)),
        part("Guard", "box", (0.1, 0.1, 0.1, 1), (0, -0.03, 0.02), (0.012, 0.02, 0.06)),
    ]


def launcher_model(tube_color, shell_color):
    """The launcher: a wide tube on the shoulder with a grip under it and a grenade in the muzzle."""
    return [
        part("Tube", "capsule", tube_color, (0, 0.01, 0.08), (0.11, 0.5, 0.11), rotation=(90, 0, 0)),
        part("Muzzle", "sphere", shell_color, (0, 0.01, 0.32), (0.085, 0.085, 0.085)),
        part("Grip", "box", (0.1, 0.1, 0.1, 1), (0, -0.1, -0.02), (0.05, 0.12, 0.06), rotation=(-15, 0, 0)),
        part("Sight", "box", (0.08, 0.08, 0.08, 1), (0.045, 0.08, 0.12), (0.015, 0.05, 0.04)),
    ]


def weapon(name, owned=False, grant=True, model=None, **fields):
    """One firearm under the camera, with its ammunition grant; its number and sounds are its
    row of the catalogue."""
    number, row = catalogue.rig_weapon(name)
    comps = [comp("Weapon", weapon_number=number, owned=owned, fire_sound=row.fire_sound,
                  reload_sound=row.reload_sound, empty_sound=row.empty_sound, **fields)]
    if grant:
        comps.append(comp("AmmoGrant", weapon_number=number, amount=30, pickup_sound="reload",
                          full_sound="empty_click"))
    return obj(name, comps, model or [], position=VIEW)


def weapons():
    return [
        obj("Hands", [comp("Weapon", weapon_number=catalogue.rig_weapon("Hands")[0], owned=True, unarmed=True)],
            position=VIEW),
        weapon("AK47", magazine=30, magazine_size=30, reserve=90, max_reserve=180, damage=12, fire_rate=9,
               spread=1.6, model=marker_model((0.25, 0.18, 0.1, 1), (0.95, 0.75, 0.1, 1), stock=True)),
        weapon("MP5", magazine=25, magazine_size=25, reserve=75, max_reserve=150, damage=9, fire_rate=12,
               spread=2.2, model=marker_model((0.12, 0.12, 0.14, 1), (0.2, 0.6, 0.95, 1), length=0.26, barrel=0.2)),
        weapon("M4", owned=True, magazine=30, magazine_size=30, reserve=120, max_reserve=240, damage=14,
               fire_rate=8, spread=1.0, model=marker_model((0.2, 0.22, 0.2, 1), (0.1, 0.8, 0.3, 1), stock=True)),
        weapon("ShotGun", magazine=8, magazine_size=8, reserve=24, max_reserve=48, damage=10, fire_rate=1.4,
               automatic=False, spread=6, pellets=7, range=40, reload_time=2.2,
               model=marker_model((0.3, 0.15, 0.08, 1), (0.95, 0.35, 0.1, 1), length=0.38, pump=True)),
        weapon("Sniper", magazine=5, magazine_size=5, reserve=20, max_reserve=40, damage=60, fire_rate=0.8,
               automatic=False, spread=0, range=400, pierce=True, zoom_field_of_view=15, reload_time=2.5,
               model=marker_model((0.15, 0.17, 0.22, 1), (0.7, 0.2, 0.9, 1), length=0.42, barrel=0.42,
                                  stock=True, scope=True)),
        obj("Knife", [comp("Weapon", weapon_number=catalogue.rig_weapon("Knife")[0], owned=True,
                           melee_swing_delay=0.6, melee_delay=0.15, range=1.8, damage=35, automatic=False,
                           fire_sound=catalogue.rig_weapon("Knife")[1].fire_sound)],
            [part("Blade", "box", (0.75, 0.77, 0.8, 1), (0, 0.02, 0.12), (0.015, 0.04, 0.22)),
             part("Handle", "box", (0.12, 0.08, 0.05, 1), (0, 0, -0.02), (0.03, 0.04, 0.12))],
            position=VIEW),
        obj("Grenade", [comp("Weapon", weapon_number=catalogue.rig_weapon("Grenade")[0], owned=False, magazine=2,
                             magazine_size=2, reserve=0, max_reserve=0, fire_rate=1, automatic=False,
                             projectile="template:ThrownGrenade", throw_speed=14,
                             fire_sound=catalogue.rig_weapon("Grenade")[1].fire_sound)],
            [part("Shell", "sphere", (0.2, 0.35, 0.15, 1), (0, 0, 0), (0.09, 0.1, 0.09)),
             part("Lever", "box", (0.6, 0.6, 0.6, 1), (0.02, 0.06, 0), (0.015, 0.05, 0.02))],
            position=VIEW),
        *shop_weapons(),
    ]


def shop_weapons():
    """The weapons only the shop brings, carried once bought (loadout.py says by which items).
    Their stats sit between those of the markers above: the pistol a weaker, slower AK47 with a
    small magazine; the carbine between the MP5 and the M4; the scout a lighter, faster sniper
    without the pierce; the launcher fires the grenade further and harder than a throw, six a match
(a thrown weapon has no reserve to reload from, like the grenade)."""
    return [
        weapon("M1911", magazine=12, magazine_size=12, reserve=48, max_reserve=96, damage=11, fire_rate=4,
               automatic=False, spread=1.2, range=80, reload_time=1.2,
               model=pistol_model((0.3, 0.3, 0.32, 1), (0.95, 0.75, 0.1, 1))),
        weapon("Carbine", magazine=28, magazine_size=28, reserve=84, max_reserve=168, damage=11, fire_rate=10,
               spread=1.4, model=marker_model((0.35, 0.3, 0.2, 1), (0.95, 0.9, 0.2, 1), length=0.3, barrel=0.24,
                                              stock=True)),
        weapon("Scout", magazine=8, magazine_size=8, reserve=32, max_reserve=64, damage=38, fire_rate=1.4,
               automatic=False, spread=0.2, range=300, zoom_field_of_view=22, reload_time=2.0,
               model=marker_model((0.22, 0.3, 0.18, 1), (0.9, 0.5, 0.1, 1), length=0.38, barrel=0.36,
                                  stock=True, scope=True)),
        weapon("Launcher", magazine=6, magazine_size=6, reserve=0, max_reserve=0, damage=0, fire_rate=0.8,
               automatic=False, projectile="template:ThrownGrenade", throw_speed=26,
               model=launcher_model((0.18, 0.25, 0.14, 1), (0.2, 0.35, 0.15, 1))),
    ]


def player(position, rotation=(0, 0, 0), sky=(0.55, 0.75, 0.95, 1), extra=()):
    camera = obj(names.kMainCamera, [
        comp("Camera", field_of_view=60, near=0.05, clear_color=list(sky)),
        comp("CameraRig", player=PLAYER, field_of_view=60, zoom_field_of_view=35),
        # The game's paint splats on enemies along the aim line, on each fire press.
        comp("Painter", ic=PLAYER, Decal="splat_burst", colors=PAINT_COLORS),
    ], weapons(), tag="MainCamera", position=[0, 1.6, 0])
    return obj(PLAYER, [
        comp("CharacterMover", radius=0.4, height=1.8, center=[0, 0.9, 0], step_height=0.35),
        comp("ShooterInput"),
        comp("PlayerMotion", footstep_sound="footstep"),
        comp("ShooterPlayer", crosshair="crosshair", pickup_reticle="PickUpHand",
             start_weapon=catalogue.rig_weapon("M4")[0],
             crosshair_image=f"{HUD}/Crosshair", hit_marker=f"{HUD}/HitMarker", ammo_text=f"{HUD}/AmmoText",
             weapon_text=f"{HUD}/WeaponText",
             hurt_sound="hurt", hit_sound="hit_tick", pain_flash_template=f"template:{names.kPainFlashTemplate}"),
        aim_assist(),
        comp("WeaponEffects", pool=POOL, mark_index=MARK, impact_index=BURST, melee_impact_index=KNOCK,
             explosion_index=BLAST, impact_sound="paint_splat", explosion_sound="explosion"),
    ], [camera, *extra], tag=names.kPlayerTag, layer=names.kPlayerLayer, position=list(position), rotation=list(rotation))


def aim_assist():
    """Aiming by touch only: the look slows within 6 degrees of an enemy's body centre and
    drifts toward it at 4 degrees a second."""
    return comp("AimAssist", radius=6, slowest=0.45, pull_speed=4, range=60, body_middle=0.9)


def beside_controls(node):
    """A read-out at the bottom of the screen that swaps sides with the touch controls for a
    left-handed player (at its own size)."""
    node["components"].append(comp("ControlPlacement", resize=False))
    return node


def hud(health_bar=None):
    """With a scene's health bar the read-out drives the bar and shows no number."""
    readout = {"player": PLAYER}
    if health_bar:
        readout["bar"] = health_bar
    else:
        readout["text"] = f"{HUD}/HealthText"
    number = [] if health_bar else [
        beside_controls(text("HealthText", "100", x=520, y=40, w=90, h=36, size=26, anchor=(0, 0),
                             align="middle_left"))]
    return obj(HUD, [comp("Canvas"), comp("HealthReadout", **readout)], [
        obj("Crosshair", [rect(0, 0, 40, 40), comp("ImageWidget", texture="crosshair", raycast_target=False)]),
        obj("HitMarker", [rect(0, 0, 56, 56),
                          comp("ImageWidget", texture="hit_marker", color=[1, 0.25, 0.2, 1], raycast_target=False,
                               enabled=False)]),
        beside_controls(text("AmmoText", "", x=-150, y=40, w=220, h=44, size=30, anchor=(1, 0),
                             align="middle_right")),
        # While the mouse looks around, the way to free it for the screen's buttons.
        key_hint("MouseHint", "Esc frees the mouse", while_captured=True, y=-170, w=360, h=30, size=20,
                 color=(1, 1, 1, 0.75), anchor=(0.5, 1)),
        weapon_name_text(),
        threat_markers(),
        captions(),
    ] + number)


def captions():
    """The words of the spoken lines while they are heard: white on a dark box below the
    crosshair, between the stick and the buttons (the two newest lines, four rows of words at
    most, fit it). The box lets touches through to the look pad under it."""
    box = f"{HUD}/Captions/Box"
    words = obj("Words", [stretch(10), comp("TextWidget", text="", font_size=20, color=[1, 1, 1, 1],
                                              alignment="middle_center")])
    return obj("Captions", [
        rect(-80, 255, 480, 120, anchor=(0.5, 0), pivot=(0.5, 0.5)),
        comp("CaptionStrip", panel=box, text=f"{box}/Words", max_lines=2),
    ], [obj("Box", [stretch(), comp("ImageWidget", color=[0, 0, 0, 0.7], raycast_target=False)], [words],
            active=False)])


def threat_markers(hurt=4, enemies=6):
    """The markers on the screen's edge towards whoever hit the player (red discs, fading)
    and towards enemies seen lately that are out of the view (small yellow rings). Their box keeps
    clear of the advert banners along the top."""
    box = f"{HUD}/ThreatMarkers"
    hurt_names = [f"Hurt{i}" for i in range(hurt)]
    enemy_names = [f"Enemy{i}" for i in range(enemies)]
    children = [obj(n, [rect(0, 0, 46, 46), comp("ImageWidget", texture="touch_knob", color=[1, 0.15, 0.1, 0.9],
                                                raycast_target=False, enabled=False)]) for n in hurt_names]
    children += [obj(n, [rect(0, 0, 30, 30), comp("ImageWidget", texture="touch_ring", color=[1, 0.85, 0.2, 0.9],
                                                 raycast_target=False, enabled=False)]) for n in enemy_names]
    return obj("ThreatMarkers", [
        comp("RectLayout", anchor_min=[0, 0], anchor_max=[1, 1], pivot=[0.5, 0.5], size=[0, -120], position=[0, 0]),
        comp("ThreatMarkers", hurt_markers=[f"{box}/{n}" for n in hurt_names],
             enemy_markers=[f"{box}/{n}" for n in enemy_names], hurt_life=1.5, seen_memory=5, edge_inset=36),
    ], children)


def weapon_name_text():
    """The name of the weapon in hand, on the ammunition count's line, just left of it."""
    return beside_controls(text("WeaponText", "", x=-370, y=40, w=200, h=44, size=24, anchor=(1, 0),
                                align="middle_right", color=(1, 1, 1, 0.85)))


def key_hint(name, value, while_captured=False, **layout):
    """A text shown only with a keyboard (and, `while_captured`, only while the mouse looks)."""
    node = text(name, value, **layout)
    node["components"].append(comp("KeyboardHint", while_captured=while_captured))
    return node


def touch_button(name, button, label, x, y, size=100, anchor=(1, 0), axis=None, key=None, two_sided=False):
    """A round on-screen button holding a virtual button, or (with `axis`) moving that axis
    one notch a press; `key` names its key on the desktop, under the label."""
    press = {"axis": axis, "axis_step": 1.0, "two_sided": two_sided} if axis else {"button": button}
    children = [text("Label", label, w=size, h=size, size=max(16, size // 5), color=(1, 1, 1, 0.9))]
    if key:
        children.append(key_hint("KeyLabel", key, y=-size * 0.3, w=size + 40, h=20, size=14, color=(1, 1, 0.7, 0.9)))
    return obj(name, [rect(x, y, size, size, anchor),
                      comp("ImageWidget", texture="touch_button", color=[1, 1, 1, 0.45]),
                      comp("TouchButton", **press), comp("ControlPlacement")], children)


def touch_controls():
    """The touch controls, translucent at the thumbs: the stick on the left, the look area on
    the right half with the action buttons over it, clear of the adverts, the arena's own
    buttons and the band about the horizon where distant enemies stand (300 to 440 reference
    pixels from the bottom): below it at the thumb, or above it."""
    return obj(TOUCH, [comp("Canvas")], [
        obj("LookPad", [comp("RectLayout", anchor_min=[0.5, 0], anchor_max=[1, 1], pivot=[0.5, 0.5], size=[0, 0],
                             position=[0, 0]),
                        comp("ImageWidget", color=[1, 1, 1, 0]), comp("TouchPad"), comp("ControlPlacement")]),
        obj("Joystick", [rect(190, 200, 220, 220, anchor=(0, 0)),
                         comp("ImageWidget", texture="touch_ring", color=[1, 1, 1, 0.45]),
                         comp("TouchJoystick", knob=f"{TOUCH}/Joystick/Knob"), comp("ControlPlacement")],
            [obj("Knob", [rect(0, 0, 90, 90), comp("ImageWidget", texture="touch_knob", color=[1, 1, 1, 0.6],
                                                   raycast_target=False)]),
             # Its keys on the desktop, under the ring, as the buttons show theirs.
             key_hint("KeyLabel", "W A S D", y=-128, w=220, h=24, size=16, color=(1, 1, 0.7, 0.9))]),
        touch_button("FireButton", "Fire", "FIRE", -130, 228, size=140, key="left click"),
        touch_button("ZoomButton", "Zoom", "ZOOM", -130, 505, key="right click"),
        touch_button("JumpButton", "Jump", "JUMP", -300, 225, key="Space"),
        touch_button("ReloadButton", "Reload", "RELOAD", -430, 250, size=90, key="R"),
        touch_button("UseButton", "Use", "USE", -290, 505, size=80, key="E"),
        touch_button("CrouchButton", "Crouch", "CROUCH", -430, 140, size=90, key="C"),
        touch_button("SprintButton", "Sprint", "RUN", 400, 120, size=90, anchor=(0, 0), key="Shift"),
        # The weapon switch (two-sided arrows): the right arrow the next carried weapon a press,
        # round again after the last, the left arrow the one before (from the ShotGun in hand at
        # the start, the M4 is one press back).
        touch_button("SwitchButton", None, "<  >", -430, 500, size=90, axis="Mouse Scroll Wheel",
                     key="Q / wheel", two_sided=True),
    ])


def object_pool():
    templates = [None, "template:PaintSplat", "template:PaintBurst", "template:PaintKnock", "template:Blast"]
    return obj(POOL, [comp("ObjectPool", templates=templates, size=24)])


def player_rig(position=(0, 0, -20), rotation=(0, 0, 0), health_bar=None, sky=(0.55, 0.75, 0.95, 1), extra=()):
    """The rig's scene objects, in the order they go into a scene: the touch controls come
    first so that the scene's own screens are drawn, and take presses, above them. `sky` is
    the camera's clear colour, `extra` more children of the player (points the game finds on
    it), `health_bar` the scene's fill image that follows the hit points."""
    return [touch_controls(), player(position, rotation, sky, extra), object_pool(), hud(health_bar)]


# ---- templates of the pooled effects and the thrown grenade ----

def effect(name, mesh, color, scale, life, fade, grow=0.0, rotation=(0, 0, 0), material_name=None):
    shape = obj("Shape", [comp("MeshRenderer", mesh=mesh, material=material_name or material(color))],
                rotation=list(rotation), scale=list(scale))
    return obj(name, [comp("FadingDecal", life=life, fade_time=fade, grow=grow)], [shape])


def templates():
    """(name, root object) of every template the rig uses."""
    return [
        # A paint splat on a surface: a flat plane facing out of it (the plane faces +y; turned
        # to face +z, the way the effect is placed).
        ("PaintSplat", effect("PaintSplat", "plane", None, (0.045, 1, 0.045), 12.0, 2.0, rotation=(90, 0, 0),
                              material_name="paint_splat")),
        ("PaintBurst", effect("PaintBurst", "sphere", (1, 1, 1, 0.8), (0.18, 0.18, 0.18), 0.05, 0.2, grow=5.0)),
        ("PaintKnock", effect("PaintKnock", "sphere", (1, 1, 1, 0.6), (0.1, 0.1, 0.1), 0.05, 0.15, grow=3.0)),
        ("Blast", effect("Blast", "sphere", (1, 0.7, 0.2, 0.7), (1, 1, 1), 0.1, 0.5, grow=6.0)),
        # The thrown grenade: a physical ball whose fuse sets off its mine's blast.
        ("ThrownGrenade", obj("ThrownGrenade", [
            comp("Grenade", fuse=2.5, linger=2.0),
            comp("RigidBody", mass=0.4),
            comp("SphereCollider", radius=0.09),
            comp("MeshRenderer", mesh="sphere", material=material((0.2, 0.35, 0.15, 1))),
            comp("Mine", explosion_damage=120, radius=2.5, blast_force=12, damage_delay=0.05,
                 explosion_effect="template:Blast", effect_seconds=0.7, explosion_sound="explosion"),
            comp("SoundSource", play_on_enable=False, max_distance=300),
        ], scale=[0.9, 0.9, 0.9])),
    ]
