#!/usr/bin/env python3
"""The arena builder keeps what it puts beside a bomb out of the bomb's zone: anything solid in
the zone would run its countdown. A table of pieces near the zone, and a site that reaches in
stopping the build with the bomb's row and column."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "scenes"))

import arena_builder as builder  # noqa: E402

HALF_WALL = builder.BOMB_SHIELD_SIZE
FULL_WALL = (2.4, 2.2, 0.6)
CRATE = (builder.BOMB_CRATE_SIZE,) * 3


class ZoneGap(unittest.TestCase):
    def test_pieces_near_the_zone(self):
        # (offset x, offset z, size, turn, clear of the zone)
        cases = [
            (0.0, 2.4, HALF_WALL, 0, True),     # broadside to the bomb
            (2.4, 0.0, HALF_WALL, 90, True),    # the same, turned to face it from the east
            (2.4, 0.0, HALF_WALL, 0, False),    # end on: its near end reaches 1.2 in
            (0.0, 2.4, FULL_WALL, 0, False),    # as high as the zone's middle
            (0.0, 1.9, HALF_WALL, 0, False),
            (1.7, 0.0, CRATE, 0, True),
            (0.0, -1.7, CRATE, 0, True),
            (1.4, 0.0, CRATE, 0, False),
            (0.0, 0.0, CRATE, 0, False),        # under the bomb
            (0.0, 5.0, FULL_WALL, 0, True),
        ]
        for dx, dz, size, turn, clear in cases:
            with self.subTest(dx=dx, dz=dz, size=size, turn=turn):
                gap = builder.zone_gap(dx, dz, size, turn)
                self.assertEqual(gap >= builder.BOMB_SITE_CLEARANCE, clear, f"gap {gap:.3f}")

    def test_a_site_reaching_into_the_zone_stops_the_build(self):
        faults = []
        site = {"shield": (2.4, 0.0, 0), "crate": (1.7, 0.0)}
        builder.bomb_site("Bomb", 0, 0, site, "color:1,1,1,1", faults.append)
        self.assertEqual(len(faults), 1)
        self.assertIn("shield", faults[0])
        faults.clear()
        site = {"shield": (0.0, 2.4, 0), "crate": (1.7, 0.0)}
        self.assertEqual(builder.bomb_site("Bomb", 0, 0, site, "color:1,1,1,1", faults.append)["name"], "BombSite")
        self.assertEqual(faults, [])


if __name__ == "__main__":
    unittest.main()
