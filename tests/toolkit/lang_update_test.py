#!/usr/bin/env python3
"""scripts/lang-update.py on a skin folder of its own: regenerating keeps translations of
unchanged texts, marks changed and new ones unfinished and drops obsolete ones; tables are
imported with their escapes; the check finds missing, unfinished and wrong placeholders."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "lang-update.py")


def skin(texts):
    body = "".join(f'<Default name="{k}" value="{v}" zh="{z}"/>' for k, v, z in texts)
    return f'<?xml version="1.0" encoding="utf-8"?><Window>{body}<VerticalLayout/></Window>'


class LangUpdate(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.dir, name), "w", encoding="utf-8") as f:
            f.write(text)

    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, "--skins", self.dir, *args],
                              capture_output=True, text=True)

    def messages(self, lang):
        """{(key, source): (translation, type, oldsource)}"""
        root = ET.parse(os.path.join(self.dir, "lang", f"zel_{lang}.ts")).getroot()
        out = {}
        for c in root.iter("context"):
            for m in c.iter("message"):
                t = m.find("translation")
                out[(c.findtext("name"), m.findtext("source"))] = (
                    t.text or "", t.get("type", ""), m.findtext("oldsource"))
        return out

    def table(self, name, lines):
        self.write(name, "key\ttranslation\n" + "".join(f"{k}\t{v}\n" for k, v in lines))
        return os.path.join(self.dir, name)

    def test_update_import_and_check(self):
        self.write("Main.xml", skin([("mic", "Microphone", "话筒"), ("cnt", "%1 of %2", "%1/%2"),
                                     ("gone", "Gone soon", "走"), ("undo", "Undo items", "撤销")]))
        self.write("Other.xml", skin([("undo", "Undo members", "撤销人员"), ("mic", "Microphone", "话筒")]))
        r = self.run_script()
        self.assertEqual(r.returncode, 0, r.stderr)
        m = self.messages("de")
        self.assertEqual(len(m), 5)  # one "mic" for both skins, two "undo"
        self.assertTrue(all(t == ("", "unfinished", None) for t in m.values()))

        tsv = self.table("de.tsv", [("mic", "Mikrofon"), ("cnt", "%2 von %1"),
                                    ("gone", "Bald weg"), ("undo", "Elemente zurück"),
                                    ("undo@Other.xml", r"Mitglieder\tzurück\nneu \\ alt"),
                                    ("nokey", "x"), ("empty", "")])
        r = self.run_script("--import", "de", tsv)
        self.assertEqual(r.returncode, 1)  # the unknown key is reported
        self.assertIn("nokey", r.stderr)
        m = self.messages("de")
        self.assertEqual(m[("mic", "Microphone")], ("Mikrofon", "", None))
        self.assertEqual(m[("cnt", "%1 of %2")], ("%2 von %1", "", None))
        self.assertEqual(m[("undo", "Undo members")][0], "Mitglieder\tzurück\nneu \\ alt")
        self.assertEqual(m[("undo", "Undo items")][0], "Elemente zurück")

        # English changes, a key is added and one removed: only the changed text waits.
        self.write("Main.xml", skin([("mic", "Microphone", "话筒"), ("cnt", "%1 out of %2", "%1/%2"),
                                     ("new", "New text", "新"), ("undo", "Undo items", "撤销")]))
        self.assertEqual(self.run_script().returncode, 0)
        m = self.messages("de")
        self.assertEqual(m[("mic", "Microphone")], ("Mikrofon", "", None))
        self.assertEqual(m[("cnt", "%1 out of %2")], ("%2 von %1", "unfinished", "%1 of %2"))
        self.assertEqual(m[("new", "New text")], ("", "unfinished", None))
        self.assertNotIn(("gone", "Gone soon"), m)

        # The check: every language, every key, finished, with the English placeholders.
        r = self.run_script("--check")
        self.assertEqual(r.returncode, 1)
        self.assertIn("de cnt: unfinished", r.stdout)
        self.assertIn("de new: unfinished", r.stdout)
        self.assertIn("fr mic: unfinished", r.stdout)
        for lang in ("fr", "es", "ar"):
            self.run_script("--import", lang, self.table(f"{lang}.tsv", [
                ("mic", "M"), ("cnt", "%1 / %2"), ("new", "N"), ("undo", "U"),
                ("undo@Other.xml", "V")]))
        bad = [("cnt", "%1 von %2"), ("new", "Neu %1")]
        self.run_script("--import", "de", self.table("de2.tsv", bad))
        r = self.run_script("--check")
        self.assertEqual(r.returncode, 1)
        self.assertIn("de new: markers [] in English, ['%1'] here", r.stdout)
        self.assertEqual(r.stdout.count("\n"), 2, r.stdout)  # that one and the summary
        self.run_script("--import", "de", self.table("de3.tsv", [("new", "Neu")]))
        r = self.run_script("--check")
        self.assertEqual(r.returncode, 0, r.stdout)

    def test_markers(self):
        spec = importlib.util.spec_from_file_location("lang_update", SCRIPT)
        lu = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(lu)
        cases = [
            ("%1 of %2", "%2 sur %1", True),        # numbered markers may move
            ("%d / %d / %d", "%d.%d.%d", True),
            ("%s has %d", "%d hat %s", False),     # printf markers may not
            ("at least %1 % of", "au moins %1 % des", True),  # "% d" is no marker
            ("Threshold (%)", "Seuil (%)", True),
            ("%1 left", "noch", False),
            ("%n seats", "%n Plätze", True),
            ("%L1 votes", "%1 voix", False),
            ("100%", "100 %", True),
        ]
        for english, text, same in cases:
            self.assertEqual(lu.markers_differ(english, text) is None, same, (english, text))


if __name__ == "__main__":
    unittest.main()
