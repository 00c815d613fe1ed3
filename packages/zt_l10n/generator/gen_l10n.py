#!/usr/bin/env python3
"""Writes the message catalogue classes from the message files.

Usage: gen_l10n.py MESSAGES_DIR OUTPUT_DIR

MESSAGES_DIR holds one file per language, app_<code>.arb: a JSON object of
message key -> text, with "@@locale" naming the language and "@<key>" giving
a parameterised message its placeholders in parameter order:

    "itemCount": "{count, plural, zero{No items} one{1 item} other{{count} items}}",
    "@itemCount": {"placeholders": {"count": {"type": "int"}}}

A text is literal apart from "{name}" (a placeholder) and
"{name, plural, zero{..} one{..} two{..} few{..} many{..} other{..}}" (a plural
on an int placeholder; other is required). Apostrophes, quotes and any other
character stand as written. app_en.arb holds every key; the other files hold
only the keys they translate, and their classes answer English for the rest.

OUTPUT_DIR receives zt_l10n/app_localizations.h/.cpp, one
zt_l10n/app_localizations_<code>.h/.cpp per language and
zt_l10n/app_localizations_table.h. A file is rewritten only when its content
changes, so an edit to one language recompiles that language alone.
"""

import json
import os
import re
import sys

BASE_LANGUAGE = "en"
RIGHT_TO_LEFT = {"ar", "fa", "he", "ur"}
CATEGORIES = ["zero", "one", "two", "few", "many", "other"]
TYPES = {
    "String": "const QString&",
    "int": "qint64",
    "double": "double",
    "Object": "const QVariant&",
}

# Names a key cannot carry as an accessor: C++ keywords and alternative
# tokens, Qt's keyword macros, and the catalogue's own members.
RESERVED = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr
constinit const_cast continue co_await co_return co_yield decltype default
delete do double dynamic_cast else enum explicit export extern false float for
friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast
requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while xor xor_eq
emit signals slots foreach forever Q_EMIT Q_SIGNALS Q_SLOTS
localeName layoutDirection isRightToLeft supportedLocales
""".split())

IDENTIFIER = re.compile(r"[A-Za-z][A-Za-z0-9_]*\Z")


class MessageError(Exception):
    pass


def accessor_name(key):
    """The one mangling rule: a reserved name gets a trailing underscore."""
    if not IDENTIFIER.match(key):
        raise MessageError(f"key {key!r} is not a name an accessor can carry")
    return key + "_" if key in RESERVED else key


# --- message text -----------------------------------------------------------
# Parsed form: a list of nodes, each ("text", str), ("arg", name) or
# ("plural", name, {category: nodes}).

def parse_message(text, where):
    nodes, pos = _parse_nodes(text, 0, where, nested=False)
    assert pos == len(text)
    return nodes


def _parse_nodes(text, pos, where, nested):
    nodes = []
    literal = []
    while pos < len(text):
        ch = text[pos]
        if ch == "}":
            if not nested:
                raise MessageError(f"{where}: unmatched '}}' at {pos}")
            break
        if ch != "{":
            literal.append(ch)
            pos += 1
            continue
        if literal:
            nodes.append(("text", "".join(literal)))
            literal = []
        node, pos = _parse_placeholder(text, pos, where)
        nodes.append(node)
    else:
        if nested:
            raise MessageError(f"{where}: a plural form is not closed")
    if literal:
        nodes.append(("text", "".join(literal)))
    return nodes, pos


def _parse_placeholder(text, pos, where):
    m = re.compile(r"\{\s*([A-Za-z][A-Za-z0-9_]*)\s*(\}|,\s*plural\s*,)").match(text, pos)
    if not m:
        raise MessageError(f"{where}: bad placeholder at {pos}: {text[pos:pos + 20]!r}")
    name = m.group(1)
    if m.group(2) == "}":
        return ("arg", name), m.end()
    forms = {}
    pos = m.end()
    form_re = re.compile(r"\s*(zero|one|two|few|many|other)\s*\{")
    while True:
        close = re.compile(r"\s*\}").match(text, pos)
        if close:
            pos = close.end()
            break
        fm = form_re.match(text, pos)
        if not fm:
            raise MessageError(f"{where}: bad plural form at {pos}: {text[pos:pos + 20]!r}")
        category = fm.group(1)
        if category in forms:
            raise MessageError(f"{where}: plural form {category} given twice")
        body, pos = _parse_nodes(text, fm.end(), where, nested=True)
        forms[category] = body
        pos += 1  # the form's closing brace
    if "other" not in forms:
        raise MessageError(f"{where}: a plural needs an other form")
    return ("plural", name, forms), pos


def names_used(nodes):
    for node in nodes:
        if node[0] == "arg":
            yield node[1]
        elif node[0] == "plural":
            yield node[1]
            for body in node[2].values():
                yield from names_used(body)


def has_plural(nodes):
    return any(n[0] == "plural" for n in nodes)


# --- reading the files ------------------------------------------------------

class Message:
    def __init__(self, key, nodes, params):
        self.key = key
        self.name = accessor_name(key)
        self.nodes = nodes
        self.params = params  # [(name, type)] in parameter order


def _no_duplicates(pairs):
    seen = {}
    for k, v in pairs:
        if k in seen:
            raise MessageError(f"key {k!r} given twice")
        seen[k] = v
    return seen


def read_file(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f, object_pairs_hook=_no_duplicates)
    locale = data.get("@@locale")
    expected = os.path.basename(path)[len("app_"):-len(".arb")]
    if locale != expected:
        raise MessageError(f"{path}: @@locale is {locale!r}, the file name says {expected!r}")
    messages = []
    for key, value in data.items():
        if key.startswith("@"):
            if key != "@@locale" and key[1:] not in data:
                raise MessageError(f"{path}: {key} describes no message")
            continue
        if not isinstance(value, str):
            raise MessageError(f"{path}: {key} is not a text")
        where = f"{path}: {key}"
        nodes = parse_message(value, where)
        meta = data.get("@" + key, {})
        params = []
        for name, spec in meta.get("placeholders", {}).items():
            kind = spec.get("type", "Object")
            if kind not in TYPES:
                raise MessageError(f"{where}: placeholder {name} has unknown type {kind!r}")
            params.append((name, kind))
        declared = {n for n, _ in params}
        for used in names_used(nodes):
            if used not in declared:
                raise MessageError(f"{where}: placeholder {used} is not declared")
        for node in nodes:
            if node[0] == "plural" and dict(params)[node[1]] != "int":
                raise MessageError(f"{where}: plural on {node[1]}, which is not an int")
        messages.append(Message(key, nodes, params))
    return locale, messages


def read_languages(messages_dir):
    languages = {}
    for name in sorted(os.listdir(messages_dir)):
        if name.startswith("app_") and name.endswith(".arb"):
            code, messages = read_file(os.path.join(messages_dir, name))
            languages[code] = messages
    if BASE_LANGUAGE not in languages:
        raise MessageError(f"no app_{BASE_LANGUAGE}.arb in {messages_dir}")
    base = {m.key: m for m in languages[BASE_LANGUAGE]}
    names = {}
    for m in base.values():
        if m.name in names:
            raise MessageError(f"keys {names[m.name]!r} and {m.key!r} give the same accessor")
        names[m.name] = m.key
    for code, messages in languages.items():
        for m in messages:
            if m.key not in base:
                raise MessageError(f"app_{code}.arb: {m.key} is not a key of app_{BASE_LANGUAGE}.arb")
            if m.params != base[m.key].params:
                raise MessageError(f"app_{code}.arb: {m.key} must take the parameters of the English text")
    return languages


# --- writing C++ ------------------------------------------------------------

def cpp_string(text):
    out = ['u"']
    for ch in text:
        code = ord(ch)
        if ch == '"':
            out.append('\\"')
        elif ch == "\\":
            out.append("\\\\")
        elif ch == "\n":
            out.append("\\n")
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append(f'\\u{code:04X}')
        else:
            out.append(f'\\U{code:08X}')
    out.append('"')
    return "".join(out)


def constant_literal(text):
    return f"QStringLiteral({cpp_string(text)[1:]})" if text else "QString()"


def signature(m):
    return ", ".join(f"{TYPES[t]} {n}" for n, t in m.params)


def expression(nodes):
    parts = []
    for node in nodes:
        if node[0] == "text":
            parts.append(f"QStringLiteral({cpp_string(node[1])[1:]})")
        else:
            parts.append(f"argumentText({node[1]})")
    return " + ".join(parts) if parts else "QString()"


def append_statements(nodes, indent):
    lines = []
    pad = " " * indent
    for node in nodes:
        if node[0] == "text":
            lines.append(f"{pad}text += QStringLiteral({cpp_string(node[1])[1:]});")
        elif node[0] == "arg":
            lines.append(f"{pad}text += argumentText({node[1]});")
        else:
            name, forms = node[1], node[2]
            present = ", ".join(f"PluralCategory::{c}" for c in CATEGORIES if c in forms)
            lines.append(f"{pad}switch (choosePluralForm(localeName(), {name}, {{{present}}})) {{")
            for c in CATEGORIES:
                if c in forms and c != "other":
                    lines.append(f"{pad}case PluralCategory::{c}:")
                    lines += append_statements(forms[c], indent + 4)
                    lines.append(f"{pad}    break;")
            lines.append(f"{pad}default:")
            lines += append_statements(forms["other"], indent + 4)
            lines.append(f"{pad}    break;")
            lines.append(f"{pad}}}")
    return lines


def definition(cls, m):
    if not m.params:
        return [f"QString {cls}::{m.name}() const {{ return {constant_literal(''.join(n[1] for n in m.nodes))}; }}"]
    head = f"QString {cls}::{m.name}({signature(m)}) const {{"
    if not has_plural(m.nodes):
        return [head, f"    return {expression(m.nodes)};", "}"]
    return [head, "    QString text;"] + append_statements(m.nodes, 4) + ["    return text;", "}"]


def declaration(m, suffix):
    if not m.params:
        return f"    virtual QString {m.name}() const{suffix};"
    return f"    virtual QString {m.name}({signature(m)}) const{suffix};"


def override_declaration(m):
    args = signature(m)
    return f"    QString {m.name}({args}) const override;"


HEADER_NOTE = "// Written by packages/zt_l10n/generator/gen_l10n.py from packages/zt_l10n/messages; do not edit."


def class_name(code):
    return "AppLocalizations" + code[:1].upper() + code[1:]


def base_header(messages, codes):
    lines = [
        "#pragma once", HEADER_NOTE, "",
        "#include <memory>", "#include <utility>", "",
        "#include <QLocale>", "#include <QString>", "#include <QStringList>", "#include <QVariant>", "",
        "class QObject;", "",
        "namespace zt_l10n {", "",
        "// The message catalogue: one accessor per message key, in every language.",
        "// The accessors answer the English text; a language class overrides the",
        "// keys it translates, so no key is ever without a text. A catalogue holds",
        "// only its locale name and never changes.",
        "class AppLocalizations {",
        "public:",
        "    virtual ~AppLocalizations() = default;",
        "    AppLocalizations(const AppLocalizations&) = delete;",
        "    AppLocalizations& operator=(const AppLocalizations&) = delete;", "",
        "    // The language code in canonical form (\"te\").",
        "    const QString& localeName() const { return localeName_; }",
        "    // Reading direction of the language; the window showing it takes it over.",
        "    virtual Qt::LayoutDirection layoutDirection() const { return Qt::LeftToRight; }",
        "    bool isRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }", "",
        "    // The languages in the order handed to the application root: "
        + ", ".join(codes) + ".",
        "    static const QStringList& supportedLocales();",
        "    // Whether the language of `code` has texts of its own (English always);",
        "    // a supported language without any shows every text in English.",
        "    static bool hasTranslations(const QString& code);",
        "    // The catalogue of the nearest LocalizationScope at or above `context`",
        "    // (localization_scope.h), or null when there is none.",
        "    static std::shared_ptr<const AppLocalizations> of(const QObject* context);", "",
    ]
    lines += [declaration(m, "") for m in messages]
    lines += [
        "", "protected:",
        "    explicit AppLocalizations(QString localeName) : localeName_(std::move(localeName)) {}", "",
        "private:",
        "    QString localeName_;",
        "};", "",
        "// A new catalogue for the locale's language (country and script are ignored);",
        "// throws UnsupportedLocaleError for a language not in supportedLocales().",
        "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale);", "",
        "}  // namespace zt_l10n", "",
    ]
    return "\n".join(lines)


def base_source(messages, codes, translated):
    lines = [
        HEADER_NOTE,
        '#include "zt_l10n/app_localizations.h"', "",
    ]
    lines += [f'#include "zt_l10n/app_localizations_{c}.h"' for c in codes]
    lines += [
        '#include "zt_l10n/message_arguments.h"',
        '#include "zt_l10n/plural_rules.h"',
        '#include "zt_l10n/unsupported_locale_error.h"', "",
        "namespace zt_l10n {", "",
        "const QStringList& AppLocalizations::supportedLocales() {",
        "    static const QStringList codes{" + ", ".join(f'QStringLiteral("{c}")' for c in codes) + "};",
        "    return codes;",
        "}", "",
        "bool AppLocalizations::hasTranslations(const QString& code) {",
        "    static const QStringList translated{" + ", ".join(f'QStringLiteral("{c}")' for c in translated) + "};",
        "    return translated.contains(code);",
        "}", "",
        "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale& locale) {",
        "    const QString language = QLocale::languageToCode(locale.language());",
    ]
    for c in codes:
        lines.append(f'    if (language == QLatin1String("{c}")) return std::make_unique<{class_name(c)}>();')
    lines += [
        "    throw UnsupportedLocaleError(locale);",
        "}", "",
    ]
    for m in messages:
        lines += definition("AppLocalizations", m)
    lines += ["", "}  // namespace zt_l10n", ""]
    return "\n".join(lines)


def language_header(code, messages):
    cls = class_name(code)
    lines = [
        "#pragma once", HEADER_NOTE, "",
        '#include "zt_l10n/app_localizations.h"', "",
        "namespace zt_l10n {", "",
        f"// The catalogue in \"{code}\"; the keys it does not list answer English.",
        f"class {cls} final : public AppLocalizations {{",
        "public:",
        f'    {cls}() : AppLocalizations(QStringLiteral("{code}")) {{}}',
    ]
    # Until a language has texts of its own it shows English, laid out as English.
    if code in RIGHT_TO_LEFT and messages:
        lines.append("    Qt::LayoutDirection layoutDirection() const override { return Qt::RightToLeft; }")
    if messages:
        lines.append("")
        lines += [override_declaration(m) for m in messages]
    lines += ["};", "", "}  // namespace zt_l10n", ""]
    return "\n".join(lines)


def language_source(code, messages):
    cls = class_name(code)
    lines = [
        HEADER_NOTE,
        f'#include "zt_l10n/app_localizations_{code}.h"', "",
        '#include "zt_l10n/message_arguments.h"',
        '#include "zt_l10n/plural_rules.h"', "",
        "namespace zt_l10n {", "",
    ]
    for m in messages:
        lines += definition(cls, m)
    lines += ["", "}  // namespace zt_l10n", ""]
    return "\n".join(lines)


def table_header(messages):
    lines = [
        "#pragma once", HEADER_NOTE, "",
        '#include "zt_l10n/app_localizations.h"', "",
        "namespace zt_l10n {", "",
        "// Every constant key with its accessor, in file order. For tests and tools",
        "// that walk the whole catalogue; a screen names the accessor it needs.",
        "struct ConstantMessage {",
        "    const char* key;",
        "    QString (AppLocalizations::*text)() const;",
        "};", "",
        "inline constexpr ConstantMessage kConstantMessages[] = {",
    ]
    lines += [f'    {{"{m.key}", &AppLocalizations::{m.name}}},' for m in messages if not m.params]
    lines += [
        "};", "",
        "// The keys of the messages that take parameters, in file order.",
        "inline constexpr const char* kParameterisedKeys[] = {",
    ]
    lines += [f'    "{m.key}",' for m in messages if m.params]
    lines += ["};", "", "}  // namespace zt_l10n", ""]
    return "\n".join(lines)


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(content)
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    messages_dir, out_dir = argv[1], argv[2]
    try:
        languages = read_languages(messages_dir)
    except (MessageError, ValueError) as e:
        print(f"gen_l10n: {e}", file=sys.stderr)
        return 1
    codes = sorted(languages)
    target = os.path.join(out_dir, "zt_l10n")
    os.makedirs(target, exist_ok=True)
    base = languages[BASE_LANGUAGE]
    translated = [c for c in codes if c == BASE_LANGUAGE or languages[c]]
    write_if_changed(os.path.join(target, "app_localizations.h"), base_header(base, codes))
    write_if_changed(os.path.join(target, "app_localizations.cpp"), base_source(base, codes, translated))
    write_if_changed(os.path.join(target, "app_localizations_table.h"), table_header(base))
    for code in codes:
        own = [] if code == BASE_LANGUAGE else languages[code]
        write_if_changed(os.path.join(target, f"app_localizations_{code}.h"), language_header(code, own))
        write_if_changed(os.path.join(target, f"app_localizations_{code}.cpp"), language_source(code, own))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
