"""Small helpers for writing scene files: objects, UI widgets and buttons as JSON data.

Scenes are data (scenes/*.json); these helpers only save typing where a scene repeats the
same shapes (panels, buttons bound to a screen handler, texts)."""

import json
import sys
from pathlib import Path

# The tools folder holds the writer all the tools share.
sys.path.insert(0, str(Path(__file__).absolute().parents[1]))
from tool_files import replace_file  # noqa: E402


def obj(name, components=None, children=None, **props):
    o = {"name": name}
    for key in ("tag", "layer", "active", "keep_across_loads", "position", "rotation", "scale"):
        if key in props:
            o[key] = props.pop(key)
    if props:
        raise ValueError(f"unknown object keys {sorted(props)} on {name}")
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def place(template_name, name=None, **props):
    """A copy of the template scenes/templates/<template_name>.json, placed by name: its tree
    comes from the template; name, tag, layer, active and placement may be its own."""
    o = {"template": template_name}
    if name is not None:
        o["name"] = name
    for key in ("tag", "layer", "active", "keep_across_loads", "position", "rotation", "scale"):
        if key in props:
            o[key] = props.pop(key)
    if props:
        raise ValueError(f"unknown keys {sorted(props)} on a placed {template_name}")
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def rect(x=0, y=0, w=200, h=60, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A rectangle of w x h reference pixels, `x`, `y` from the anchor point."""
    return comp("RectLayout", anchor_min=list(anchor), anchor_max=list(anchor), pivot=list(pivot),
                size=[w, h], position=[x, y])


def stretch(inset=0):
    """A rectangle covering its parent, `inset` pixels in on every side."""
    return comp("RectLayout", anchor_min=[0, 0], anchor_max=[1, 1], pivot=[0.5, 0.5],
                size=[-2 * inset, -2 * inset], position=[0, 0])


def fit(resize=True, spread=True):
    """How a menu or panel object fits a small window: a button (`resize`) never under the
    minimum a finger needs, and (`spread`) a panel's rows stretched apart where a phone held
    upright leaves room above and below, so the grown buttons keep their gaps."""
    return comp("ControlPlacement", menu=True, resize=resize, spread=spread)


def fit_panel(node):
    """`node` with every object below it fitted: buttons grown to the minimum and every object
    of a fixed size moving with the panel's rows (see fit), unless it says otherwise already."""
    for child in node.get("children", []):
        kinds = {c["type"] for c in child.get("components", [])}
        layout = next((c for c in child.get("components", []) if c["type"] == "RectLayout"), None)
        fixed = layout is not None and layout["anchor_min"] == layout["anchor_max"]
        if "ControlPlacement" not in kinds and (fixed or "ButtonWidget" in kinds):
            child["components"].append(fit(resize="ButtonWidget" in kinds))
        fit_panel(child)
    return node


def text(name, value, x=0, y=0, w=300, h=50, size=28, color=(1, 1, 1, 1), align="middle_center",
         anchor=(0.5, 0.5), spread=False, **props):
    """A text; `spread` for a text of a panel, which moves with the panel's rows."""
    components = [rect(x, y, w, h, anchor), comp("TextWidget", text=value, font_size=size, color=list(color),
                                                  alignment=align, raycast_target=False)]
    if spread:
        components.append(fit(resize=False))
    return obj(name, components, **props)


def image(name, color=(0, 0, 0, 0.6), children=None, layout=None, fill=None, **props):
    widget = comp("ImageWidget", color=list(color))
    if fill is not None:
        widget["fill_method"] = fill
    return obj(name, [layout or stretch(), widget], children, **props)


def panel(name, children, color=(0.05, 0.08, 0.12, 0.85), active=True, extra=None, layout=None):
    components = [layout or stretch(), comp("ImageWidget", color=list(color))] + (extra or [])
    return obj(name, components, children, active=active)


def modal(name, children, w=640, h=300, x=0, y=0, color=(0.08, 0.1, 0.16, 1), shade=(0, 0, 0, 0.7),
          active=False, extra=None, layout=None, **props):
    """A pop-up: a shade over the whole screen, which dims what lies under it and takes the
    presses meant for it, and an opaque box ("Box", w x h at x, y) holding `children`.
    `extra` components go on the pop-up object itself."""
    box = obj("Box", [rect(x, y, w, h), comp("ImageWidget", color=list(color)), fit(resize=False)], children)
    return obj(name, [layout or stretch(), comp("ImageWidget", color=list(shade))] + (extra or []), [box],
               active=active, **props)


def button(name, handler_path, method, arg=None, x=0, y=0, w=220, h=64, label=None,
           color=(0.95, 0.55, 0.1, 1), anchor=(0.5, 0.5), spread=True, **props):
    """A button named `name` calling `method` on the object at `handler_path` (with `arg`,
    the button's own name by default), with a centred label."""
    binding = {"object": handler_path, "method": method}
    if arg is not False:
        binding["arg"] = name if arg is None else arg
    return obj(name, [rect(x, y, w, h, anchor), comp("ImageWidget", color=list(color)),
                      comp("ButtonWidget", bindings=[binding]), fit(spread=spread)],
               [text("Label", label or name, w=w, h=h, size=26)], **props)


def toggle_button(name, target_path, active, x=0, y=0, w=220, h=64, label=None, anchor=(0.5, 0.5)):
    """A button that shows or hides the object at `target_path`."""
    return obj(name, [rect(x, y, w, h, anchor), comp("ImageWidget", color=[0.3, 0.3, 0.35, 1]),
                      comp("ButtonWidget", bindings=[{"object": target_path, "active": active}]), fit()],
               [text("Label", label or name, w=w, h=h, size=26)])


def to_json(value, indent=0):
    """JSON with one object per line group; short lists and flat dicts stay on one line."""
    pad = " " * indent
    if isinstance(value, list):
        if all(not isinstance(v, (list, dict)) for v in value):
            return json.dumps(value)
        if all(isinstance(v, dict) and all(not isinstance(x, (list, dict)) or
               (isinstance(x, list) and all(not isinstance(y, (list, dict)) for y in x)) for x in v.values())
               for v in value) and len(json.dumps(value)) < 100:
            return json.dumps(value)
        inner = ",\n".join(pad + "  " + to_json(v, indent + 2) for v in value)
        return "[\n" + inner + "\n" + pad + "]"
    if isinstance(value, dict):
        flat = json.dumps(value)
        if len(flat) < 100 and "components" not in value and "children" not in value:
            return flat
        inner = ",\n".join(pad + "  " + json.dumps(k) + ": " + to_json(v, indent + 2) for k, v in value.items())
        return "{\n" + inner + "\n" + pad + "}"
    return json.dumps(value)


def write_scene(path, scene_name, objects):
    replace_file(path, to_json({"scene": scene_name, "objects": objects}) + "\n")


def write_template(path, template_name, root):
    replace_file(path, to_json({"template": template_name, "object": root}) + "\n")
