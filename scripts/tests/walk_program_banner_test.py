#!/usr/bin/env python3
"""The walk's wait for the network inspector's banner, over a screen dump made
here: a tap under the banner waits while it shows, goes on once it has gone,
and a banner that never leaves stops the walk with a message that says so
instead of tapping it (which opens the call's page and sends every later tap
astray)."""

import importlib.machinery
import importlib.util
import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader("walk_program", os.path.join(HERE, "..", "walk-program"))
found = importlib.util.spec_from_loader("walk_program", loader)
walk = importlib.util.module_from_spec(found)
loader.exec_module(walk)

LIGHT, DARK = 0xF3F4F6, 0x1E1E1E


def screen_dump(banner):
    """An X window dump of the whole screen, 32 bits a pixel, least
    significant byte first; the banner's pill dark where it shows."""
    width, height = walk.WIDTH, walk.HEIGHT
    header = [0] * 25
    header[0], header[7], header[11], header[12] = 100, 0, 32, width * 4
    header[14], header[15], header[16], header[19] = 0xFF0000, 0xFF00, 0xFF, 0
    rows = bytearray(struct.pack("<I", LIGHT) * (width * height))
    if banner:
        left, top, right, bottom = walk.peek_box()
        dark = struct.pack("<I", DARK) * (right - left)
        for y in range(top, bottom):
            rows[(y * width + left) * 4:(y * width + right) * 4] = dark
    return struct.pack(">25I", *header) + bytes(rows)


class FakeClock:
    def __init__(self):
        self.now = 1000.0

    def time(self):
        return self.now

    def sleep(self, seconds):
        self.now += seconds


class BannerWait(unittest.TestCase):
    def setUp(self):
        self.clock = FakeClock()
        self.saved = walk.time.time, walk.time.sleep
        walk.time.time, walk.time.sleep = self.clock.time, self.clock.sleep

    def tearDown(self):
        walk.time.time, walk.time.sleep = self.saved

    def screen(self, dumps):
        screen = walk.Screen.__new__(walk.Screen)
        shown = [screen_dump(banner) for banner in dumps]
        self.dumps = 0

        def dump():
            self.dumps += 1
            return shown[min(self.dumps, len(shown)) - 1]

        screen.dump = dump
        return screen

    def test_the_wait(self):
        left, top, right, bottom = walk.peek_box()
        under = ((left + right) // 2, (top + bottom) // 2)
        cases = [
            # what, banner in each dump (the last repeats), tap, dumps looked at
            ("no banner over the tap", [False], under, 1),
            ("a banner that fades after two looks", [True, True, False], under, 3),
            ("a tap beside the banner's box", [True], (20, 20), 0),
        ]
        for what, dumps, (x, y), looks in cases:
            with self.subTest(what):
                screen = self.screen(dumps)
                screen.wait_peek_gone(x, y, limit=20)
                self.assertEqual(self.dumps, looks)

    def test_a_banner_that_never_leaves_stops_the_walk_with_its_reason(self):
        left, top, right, bottom = walk.peek_box()
        screen = self.screen([True])
        with self.assertRaises(SystemExit) as stopped:
            screen.wait_peek_gone((left + right) // 2, top + 5, limit=20)
        self.assertIn("banner", str(stopped.exception.code))
        self.assertIn("20 s", str(stopped.exception.code))


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print("%d passed, %d failed" % (result.testsRun - failed, failed))
    sys.exit(1 if failed else 0)
