#!/usr/bin/env python3
"""The generator refuses message files that would give a wrong catalogue."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(__file__), "..", "generator", "gen_l10n.py")
COUNT = {"placeholders": {"count": {"type": "int"}}}


def run(test, files):
    """Runs the generator over {code: text of app_<code>.arb}; (exit code, stderr, output dir)."""
    folder = tempfile.mkdtemp()
    test.addCleanup(shutil.rmtree, folder)
    messages = os.path.join(folder, "messages")
    os.mkdir(messages)
    for code, text in files.items():
        with open(os.path.join(messages, f"app_{code}.arb"), "w", encoding="utf-8") as f:
            f.write(text)
    out = os.path.join(folder, "out")
    done = subprocess.run([sys.executable, GENERATOR, messages, out], capture_output=True, text=True)
    return done.returncode, done.stderr, out


def arb(code, **messages):
    return json.dumps({"@@locale": code, **messages}, ensure_ascii=False)


class Generator(unittest.TestCase):
    def test_writes_every_class(self):
        code, err, out = run(self, {"en": arb("en", delete="Delete", n="{count} x", **{"@n": COUNT}),
                              "ar": arb("ar", n="{count} y", **{"@n": COUNT})})
        self.assertEqual(code, 0, err)
        with open(os.path.join(out, "zt_l10n", "app_localizations.h"), encoding="utf-8") as f:
            header = f.read()
        self.assertIn("virtual QString delete_() const;", header)
        self.assertIn("virtual QString n(qint64 count) const;", header)
        with open(os.path.join(out, "zt_l10n", "app_localizations_ar.h"), encoding="utf-8") as f:
            arabic = f.read()
        self.assertIn("Qt::RightToLeft", arabic)
        self.assertIn("QString n(qint64 count) const override;", arabic)

    def test_refuses_broken_files(self):
        cases = [
            ("duplicate key", {"en": '{"@@locale": "en", "a": "x", "a": "y"}'}, "given twice"),
            ("undeclared placeholder", {"en": arb("en", a="Hi {name}")}, "not declared"),
            ("plural on a text", {"en": arb("en", a="{n, plural, one{1} other{{n}}}",
                                            **{"@a": {"placeholders": {"n": {"type": "String"}}}})},
             "not an int"),
            ("plural without other", {"en": arb("en", a="{count, plural, one{1}}", **{"@a": COUNT})},
             "other form"),
            ("unclosed form", {"en": arb("en", a="{count, plural, other{x}", **{"@a": COUNT})}, "bad plural"),
            ("stray brace", {"en": arb("en", a="a } b")}, "unmatched"),
            ("key not in English", {"en": arb("en", a="A"), "hi": arb("hi", b="B")}, "not a key"),
            ("other parameters", {"en": arb("en", a="{count}", **{"@a": COUNT}), "hi": arb("hi", a="x")},
             "parameters"),
            ("wrong locale", {"en": arb("en", a="A"), "hi": arb("ta", a="A")}, "@@locale"),
            ("no English", {"hi": arb("hi", a="A")}, "no app_en.arb"),
            ("key is no name", {"en": arb("en", **{"a-b": "A"})}, "not a name"),
        ]
        for why, files, message in cases:
            with self.subTest(why):
                code, err, _ = run(self, files)
                self.assertEqual(code, 1)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
