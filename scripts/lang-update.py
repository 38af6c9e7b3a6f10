#!/usr/bin/env python3
"""Keeps the interface translations (Skin/lang/zel_<language>.ts, Qt Linguist files) in step
with the skins, imports translators' tables and checks that every language is complete.

The skins stay the source of every text: <Default name="key" value="English" zh="..."/>. In a
.ts file the context is the key, the source the English text and the translation the
language's. The program reads the .ts files directly, so Qt Linguist, Weblate or any tool that
speaks .ts can edit them.

  lang-update.py                      regenerate every zel_XX.ts from the skins: new keys and
                                      changed English texts become unfinished, obsolete keys go
  lang-update.py --import de de.tsv   the same, then take the translations of a table
  lang-update.py --check              exit 1 when a key is missing or unfinished in a language
                                      or a placeholder (%1, %d, %s, %n, ...) differs from the
                                      English text's (Chinese in the skins included)

A table is UTF-8 text: a header line "key<TAB>translation", then one line per key; tab, line
break and backslash inside a text are written \\t, \\n and \\\\. A key written "key@Skin.xml"
names the text of that skin only (where two skins give one key different English texts).
"""
import argparse
import collections
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

LANGUAGES = ["de", "fr", "es", "ar"]
# The skin languages besides English; their texts live in the skins themselves.
SKIN_LANGUAGES = ["zh"]

# Qt's numbered markers (%1, %L2, %n) may change their order in a translation; printf markers
# (%d, %s, %.1f) may not. A lone "%" (as in "50 %") is no marker.
NUMBERED = re.compile(r"%L?\d{1,2}|%n")
PRINTF = re.compile(r"%[-+#0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXeEfgGcsp]")
MARKER = re.compile(NUMBERED.pattern + "|" + PRINTF.pattern)


class Message:
    def __init__(self, key, english, skin):
        self.key = key
        self.english = english
        self.skins = [skin]
        self.translation = ""
        self.finished = False
        self.old_source = None  # the English text the translation was made for, when it changed


def read_skins(skin_dir):
    """Every (key, English) pair of the skins in file order: {key: [Message, ...]}, and the
    skins' own languages: {(key, English): {"zh": text}}."""
    texts = collections.OrderedDict()
    own = {}
    for name in sorted(os.listdir(skin_dir)):
        if not name.endswith(".xml"):
            continue
        root = ET.parse(os.path.join(skin_dir, name)).getroot()
        for node in root:
            if node.tag.lower() != "default" or not node.get("name"):
                continue
            key = node.get("name")
            attrs = {k.lower(): v for k, v in node.attrib.items()}
            english = attrs.get("value", attrs.get("en", ""))
            messages = texts.setdefault(key, [])
            same = [m for m in messages if m.english == english]
            if same:
                same[0].skins.append(name)
            else:
                messages.append(Message(key, english, name))
            for lang in SKIN_LANGUAGES:
                if lang in attrs:
                    own.setdefault((key, english), {})[lang] = attrs[lang]
    return texts, own


def read_ts(path):
    """{(key, source): (translation, finished)} and {key: [(source, translation, finished)]}."""
    exact, by_key = {}, collections.defaultdict(list)
    if not os.path.exists(path):
        return exact, by_key
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        key = context.findtext("name", "")
        for message in context.iter("message"):
            source = message.findtext("source", "")
            node = message.find("translation")
            if node is None:
                continue
            kind = node.get("type", "")
            if kind in ("obsolete", "vanished"):
                continue
            forms = node.findall("numerusform")
            text = forms[0].text or "" if forms else node.text or ""
            finished = kind != "unfinished" and text != ""
            exact[(key, source)] = (text, finished)
            by_key[key].append((source, text, finished))
    return exact, by_key


def merge(texts, path):
    """The skins' messages with the translations the file already has."""
    exact, by_key = read_ts(path)
    for key, messages in texts.items():
        for m in messages:
            if (key, m.english) in exact:
                m.translation, m.finished = exact[(key, m.english)]
                continue
            # The English text changed: its former translation is kept for the translator to
            # look at, and the message waits for a new one.
            old = [o for o in by_key.get(key, []) if o[1]]
            if len(old) == 1 or (old and len(messages) == 1):
                m.old_source, m.translation = old[0][0], old[0][1]
            m.finished = False


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            out.append({"t": "\t", "n": "\n", "\\": "\\"}.get(nxt, "\\" + nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def import_table(texts, table, errors):
    """Takes the translations of a table; returns how many messages it filled."""
    filled = 0
    with open(table, encoding="utf-8-sig") as f:
        lines = f.read().split("\n")
    if not lines or lines[0].rstrip("\r").split("\t")[:2] != ["key", "translation"]:
        errors.append(f"{table}: the first line must be 'key<TAB>translation'")
        return 0
    for number, line in enumerate(lines[1:], start=2):
        line = line.rstrip("\r")
        if not line.strip():
            continue
        parts = line.split("\t")
        if len(parts) < 2:
            errors.append(f"{table}:{number}: no tab between key and translation")
            continue
        key, skin = parts[0].strip(), None
        if "@" in key:
            key, skin = key.split("@", 1)
        translation = unescape(parts[1])
        if translation.strip() == "":
            continue  # not translated yet
        messages = texts.get(key)
        if not messages:
            errors.append(f"{table}:{number}: no text has the key '{key}'")
            continue
        if skin:
            targets = [m for m in messages if skin in m.skins]
            if not targets:
                errors.append(f"{table}:{number}: '{key}' is not a text of {skin}")
        else:
            # A key that two skins give different English texts: the plain line is the first
            # skin's (as the source table lists it); the other takes "key@Skin.xml".
            targets = messages[:1]
        for m in targets:
            m.translation, m.finished, m.old_source = translation, True, None
            filled += 1
    return filled


def write_ts(texts, own, path, language):
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!DOCTYPE TS>",
        f'<TS version="2.1" language="{language}" sourcelanguage="en">',
    ]
    for key, messages in texts.items():
        lines += ["<context>", f"    <name>{escape(key)}</name>"]
        for m in messages:
            lines.append("    <message>")
            for skin in m.skins:
                lines.append(f'        <location filename="../{escape(skin)}"/>')
            lines.append(f"        <source>{escape(m.english)}</source>")
            if m.old_source is not None:
                lines.append(f"        <oldsource>{escape(m.old_source)}</oldsource>")
            zh = own.get((key, m.english), {}).get("zh")
            if zh:
                lines.append(f"        <extracomment>zh: {escape(zh)}</extracomment>")
            kind = "" if m.finished and m.translation else ' type="unfinished"'
            lines.append(f"        <translation{kind}>{escape(m.translation)}</translation>")
            lines.append("    </message>")
        lines.append("</context>")
    lines.append("</TS>")
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, path)


def markers_differ(english, text):
    """Why the placeholders of a text differ from the English text's, or None."""
    numbered = lambda s: sorted(NUMBERED.findall(s))
    printf = lambda s: PRINTF.findall(NUMBERED.sub("", s))
    if numbered(english) != numbered(text):
        return f"markers {numbered(english)} in English, {numbered(text)} here"
    if printf(english) != printf(text):
        return f"markers {printf(english)} in English, {printf(text)} here (in this order)"
    return None


def check(texts, own, lang_dir):
    problems = []
    for key, messages in texts.items():
        for m in messages:
            for lang, text in own.get((key, m.english), {}).items():
                why = markers_differ(m.english, text)
                if why:
                    problems.append(f"{lang} {key}: {why}")
    for lang in LANGUAGES:
        path = os.path.join(lang_dir, f"zel_{lang}.ts")
        if not os.path.exists(path):
            problems.append(f"{lang}: {path} is missing")
            continue
        try:
            exact, _ = read_ts(path)
        except ET.ParseError as e:
            problems.append(f"{lang}: {path}: {e}")
            continue
        missing = unfinished = 0
        for key, messages in texts.items():
            for m in messages:
                where = f"{lang} {key}" + (f" ({m.skins[0]})" if len(messages) > 1 else "")
                got = exact.get((key, m.english))
                if got is None:
                    problems.append(f"{where}: missing")
                    missing += 1
                elif not got[1]:
                    problems.append(f"{where}: unfinished")
                    unfinished += 1
                else:
                    why = markers_differ(m.english, got[0])
                    if why:
                        problems.append(f"{where}: {why}")
        if missing or unfinished:
            problems.append(f"{lang}: {missing} missing, {unfinished} unfinished")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--skins", default=os.path.join(here, "..", "Skin"))
    parser.add_argument("--import", dest="imports", nargs=2, action="append", default=[],
                        metavar=("LANG", "TABLE"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    skin_dir = os.path.abspath(args.skins)
    lang_dir = os.path.join(skin_dir, "lang")
    texts, own = read_skins(skin_dir)

    if args.check:
        problems = check(texts, own, lang_dir)
        for p in problems:
            print(p)
        count = sum(len(m) for m in texts.values())
        print(f"lang-update: {count} texts, {len(problems)} problems")
        return 1 if problems else 0

    errors = []
    imports = collections.defaultdict(list)
    for lang, table in args.imports:
        if lang not in LANGUAGES:
            errors.append(f"{lang}: not one of {', '.join(LANGUAGES)}")
        else:
            imports[lang].append(table)
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 2
    os.makedirs(lang_dir, exist_ok=True)
    for lang in LANGUAGES:
        # Each language works on its own copy of the skins' messages.
        texts, own = read_skins(skin_dir)
        path = os.path.join(lang_dir, f"zel_{lang}.ts")
        merge(texts, path)
        for table in imports[lang]:
            n = import_table(texts, table, errors)
            print(f"{lang}: {n} translations from {table}")
        write_ts(texts, own, path, lang)
        all_messages = [m for ms in texts.values() for m in ms]
        done = sum(1 for m in all_messages if m.finished)
        print(f"{lang}: {done} of {len(all_messages)} translated -> {os.path.relpath(path)}")
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
