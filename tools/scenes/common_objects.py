"""Objects every scene carries."""

import shared_names as names
from scene_kit import comp, obj


def ad_manager():
    """The advert manager; the copy a later scene brings removes itself."""
    return obj(names.kAdManager, [comp("AdManager")])
