"""Objects every scene carries."""

from scene_kit import comp, obj


def ad_manager():
    """The advert manager; the copy a later scene brings removes itself."""
    return obj("AdManager", [comp("AdManager")])
