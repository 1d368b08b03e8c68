"""The paint-test scene "PaintTest": the mouse paint-and-erase tool (Painter1) on the camera,
its three named teddy-bear targets, an enemy dummy and a backdrop along the camera's line of
sight, the two decal pickers with their thumbnail strips, the mouse-button icons, a help
button under a see-through sheen, a scrolling banner and the skinned-mesh refresh."""

import shared_names as names
from scene_kit import comp, fit_panel, image, obj, rect, text, toggle_button

DECAL = "splat_burst"
DECAL2 = "splat_drops"


def bear(name, material, x):
    """A teddy bear of skinned parts, one collider on the named root that rays find."""
    def part(part_name, position, scale):
        return obj(part_name, [comp("SkinnedMeshRenderer", mesh="sphere", material=material)],
                   position=list(position), scale=list(scale))
    return obj(name, [comp("CapsuleCollider", radius=0.55, height=1.9)], [
        part("Body", (0, -0.25, 0), (1.0, 1.15, 0.9)),
        part("Head", (0, 0.55, 0), (0.75, 0.7, 0.7)),
        part("EarLeft", (-0.3, 0.88, 0), (0.25, 0.25, 0.15)),
        part("EarRight", (0.3, 0.88, 0), (0.25, 0.25, 0.15)),
    ], position=[x, 1.0, 0])


def strip(name, x, thumbnails, thumb):
    """A vertical strip of `thumbnails` (texture, decal size) at screen x, each `thumb` pixels
    square, resting with its pivot at half its height: the layout the selection formula needs."""
    height = thumb * len(thumbnails)
    children = [obj(f"Thumb{i + 1}", [
        comp("RectLayout", anchor_min=[0.5, 1], anchor_max=[0.5, 1], pivot=[0.5, 1],
             size=[thumb, thumb], position=[0, -i * thumb]),
        comp("PictureWidget", texture=texture, color=[1, 0.45, 0.1, 1]),
        comp("DecalProperties", size=size),
    ]) for i, (texture, size) in enumerate(thumbnails)]
    return obj(name, [comp("RectLayout", anchor_min=[0, 0], anchor_max=[0, 0], pivot=[0.5, 0.5],
                           size=[thumb, height], position=[x, height / 2]),
                      comp("ImageWidget", color=[0, 0, 0, 0.35])], children)


def icon(name, texture, x):
    return obj(name, [rect(x, -40, 48, 48, anchor=(1, 1)), comp("ImageWidget", texture=texture, raycast_target=False)])


def canvas():
    decal_strip = strip("DecalStrip", 70, [("splat_burst", 0.4), ("splat_drops", 0.6), ("splat_star", 0.8),
                                            ("splat_ring", 1.0), ("splat_burst", 1.2)], 100)
    plain_strip = strip("PlainStrip", 1210, [("render_target:128:128", 0.5)] +
                        [(t, 0.1 * (i + 1)) for i, t in enumerate(["splat_drops", "splat_star", "splat_ring", "splat_burst"] * 2 +
                                                                   ["splat_star"])], 60)
    help_panel = obj("HelpPanel", [rect(0, 60, 640, 300), comp("ImageWidget", color=[0.05, 0.08, 0.12, 0.9])], [
        text("Line1", "Left click: paint what the camera looks at", y=90, w=600, size=24),
        text("Line2", "Middle button held: wipe it off again", y=40, w=600, size=24),
        text("Line3", "Mouse wheel: scroll the decal strips", y=-10, w=600, size=24),
        toggle_button("CloseHelp", "Canvas/HelpPanel", False, y=-90, label="Close"),
    ], active=False)
    help_button = obj("HelpButton", [
        rect(0, 50, 200, 56, anchor=(0.5, 0)),
        comp("ImageWidget", color=[0.3, 0.3, 0.35, 1]),
        comp("ButtonWidget", bindings=[{"object": "Canvas/HelpPanel", "active": True}]),
    ], [text("Label", "Help", w=200, h=56, size=26)])
    # A sheen over the button's upper half, drawn after it (on top) and not part of it: it lets
    # every touch through to the button below.
    help_sheen = obj("HelpSheen", [rect(0, 64, 200, 28, anchor=(0.5, 0)), comp("ImageWidget", color=[1, 1, 1, 0.18]),
                                   comp("GraphicIgnoreRaycast")])
    pickers = [
        comp("UIScaller1", LeftClick="Canvas/LeftClick", RightClick="Canvas/RightClick",
             ScrollClick="Canvas/ScrollClick", Container="Canvas/DecalStrip", TestButton="Canvas/HelpButton"),
    ]
    return obj("Canvas", [comp("Canvas")], [
        text("Title", "Paint test", y=-30, w=400, size=32, anchor=(0.5, 1)),
        decal_strip, plain_strip,
        icon("LeftClick", "mouse_left", -160), icon("ScrollClick", "mouse_middle", -100),
        icon("RightClick", "mouse_right", -40),
        # The pop-up stretches with its Close button on a tall window.
        help_button, help_sheen, *fit_panel({"children": [help_panel]})["children"],
        obj("DecalPicker", pickers),
        obj("PlainPicker", [comp("UIScaller", Container="Canvas/PlainStrip")]),
    ])


def paint_test():
    camera = obj(names.kMainCamera, [
        comp("Camera", field_of_view=55, clear_color=[0.55, 0.7, 0.85, 1]),
        comp("Painter1", Decal=DECAL, Decal2=DECAL2, DecalSize=0.8),
    ], position=[0, 0.9, -4.5])
    preview = obj("PreviewCamera", [comp("Camera", field_of_view=40, target_texture="render_target:128:128")],
                  position=[0, 1.2, -4])
    backdrop = obj("Backdrop", [comp("MeshRenderer", mesh="box", material="paint_backdrop"),
                                comp("BoxCollider", size=[1, 1, 1])],
                   position=[0, 2, 3], scale=[12, 4, 0.2])
    banner = obj("PaintBanner", [comp("MeshRenderer", mesh="box", material="banner_stripes"),
                                 comp("scrollUv", uvAnimationRate=[0.25, 0])],
                 position=[0, 3.6, 2.8], scale=[10, 0.6, 0.05])
    dummy = obj("PaintDummy", [comp("MeshRenderer", mesh="capsule", material="paint_dummy"),
                               comp("CapsuleCollider", radius=0.5, height=2)],
                tag=names.kEnemyTag, layer=names.kNpcLayer, position=[3.2, 1, 0])
    return [
        obj("Directional Light", [comp("Light", kind="directional", color=[1, 0.97, 0.92, 1], intensity=1.0)],
            rotation=[40, -20, 0]),
        camera, preview, backdrop, banner,
        bear(names.kTeddyCustomShader, "teddy_custom", -1.6),
        bear(names.kTeddyTransparent, "teddy_transparent", 0),
        bear(names.kTeddyTransparentCutout, "teddy_cutout", 1.6),
        dummy,
        obj("SceneFixes", [comp("bugFix")]),
        canvas(),
    ]
