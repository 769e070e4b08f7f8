#!/usr/bin/env python3
"""MiniMessage and the chat plugins' &#RRGGBB codes, for which the npm
registry has no reader: minecraft-motd-util, @sfirew/minecraft-motd-parser,
@jsprismarine/color-parser and prismarine-chat read the game's own section
codes (or "&" in their place), none the &#RRGGBB hex codes, and none reads
MiniMessage. So each format is held against a table of lines checked by
hand against its published grammar, not made from the program's output:

- MiniMessage (the Adventure project's "MiniMessage Format" page): a colour
  tag <#RRGGBB> holds until another colour; <b> <i> <u> <st> (bold, italic,
  underlined, strikethrough) hold until their closing tag;
  <click:open_url:'URL'>...</click> makes a link, and in a quoted argument
  the quote and the backslash are escaped with a backslash; in plain text
  "\\<" is a literal "<" and "\\\\" a literal backslash.
- Minecraft's formatting codes as chat plugins write them with "&" (the
  game's "Formatting codes": &l bold, &o italic, &n underline,
  &m strikethrough, &r reset; a colour code ends the formatting before it)
  and the plugins' hex colour &#RRGGBB, which is a colour code too.

Each row says what the program must write and what a reader of the grammar
makes of it. The test's readers below follow the same grammar; they must
read every row as the row says, and then read back the program's output of
random texts and switch sets.

    minecraft_readers.py PROGRAM
"""
import re
import subprocess
import sys

import format_cases as fc

RED, PURPLE, BLUE = (255, 0, 0), (128, 0, 128), (0, 0, 255)
NONE = frozenset()
BOLD, ITALIC, UNDERLINE, STRIKE = "bold", "italic", "underline", "strike"
ALL = frozenset((BOLD, ITALIC, UNDERLINE, STRIKE))

# (arguments, text, the line, the reading: (characters, colour, decorations, link) runs)
MINIMESSAGE_ROWS = [
    ([], "ABC", "<#FF0000>A<#800080>B<#0000FF>C",
     [("A", RED, NONE, None), ("B", PURPLE, NONE, None), ("C", BLUE, NONE, None)]),
    # Decorations close in the reverse order they opened.
    (["-b", "-i", "-u", "-s"], "AB", "<st><u><i><b><#FF0000>A<#0000FF>B</b></i></u></st>",
     [("A", RED, ALL, None), ("B", BLUE, ALL, None)]),
    # A "<" of the text escaped; ">" alone is no markup.
    (["-b"], "<b>", "<b><#FF0000>\\<<#800080>b<#0000FF>></b>",
     [("<", RED, {BOLD}, None), ("b", PURPLE, {BOLD}, None), (">", BLUE, {BOLD}, None)]),
    # A backslash of the text escaped, so that it cannot escape the tag after it.
    ([], "\\x", "<#FF0000>\\\\<#0000FF>x", [("\\", RED, NONE, None), ("x", BLUE, NONE, None)]),
    # The quote and the backslash in the quoted address, escaped.
    (["--link", "https://a.test/it's\\x", "-u"], "A",
     "<click:open_url:'https://a.test/it\\'s\\\\x'><u><#FF0000>A</u></click>",
     [("A", RED, {UNDERLINE}, "https://a.test/it's\\x")]),
    # One tag for neighbours of one colour.
    (["--from", "112233", "--to", "112233", "--merge"], "AB", "<#112233>AB",
     [("AB", (0x11, 0x22, 0x33), NONE, None)]),
    # A bare space has no tag of its own: it keeps the colour before it.
    (["--bare-spaces", "-i"], "A B", "<i><#FF0000>A <#0000FF>B</i>",
     [("A ", RED, {ITALIC}, None), ("B", BLUE, {ITALIC}, None)]),
]

MINECRAFT_ROWS = [
    ([], "ABC", "&#FF0000A&#800080B&#0000FFC",
     [("A", RED, NONE, None), ("B", PURPLE, NONE, None), ("C", BLUE, NONE, None)]),
    # Bold is &l, not &b (aqua), written once after each colour code, which
    # ends the formatting before it.
    (["-b", "-u"], "AB", "&#FF0000&l&nA&#0000FF&l&nB",
     [("A", RED, {BOLD, UNDERLINE}, None), ("B", BLUE, {BOLD, UNDERLINE}, None)]),
    (["-b", "-i", "-u", "-s"], "A", "&#FF0000&l&o&n&mA", [("A", RED, ALL, None)]),
    # A bare space takes no colour code, so the formatting goes on over it.
    (["--bare-spaces", "-i", "-s"], "A B", "&#FF0000&o&mA &#0000FF&o&mB",
     [("A ", RED, {ITALIC, STRIKE}, None), ("B", BLUE, {ITALIC, STRIKE}, None)]),
    # Bare spaces before the first colour code: no code ends their formatting,
    # but they need it written.
    (["--bare-spaces", "-u"], " A", "&n &#0000FF&nA",
     [(" ", None, {UNDERLINE}, None), ("A", BLUE, {UNDERLINE}, None)]),
    (["--from", "00FF00", "--to", "00FF00", "--merge", "-b"], "AB", "&#00FF00&lAB",
     [("AB", (0, 255, 0), {BOLD}, None)]),
]

DECORATION_TAGS = {"b": BOLD, "bold": BOLD, "i": ITALIC, "italic": ITALIC, "em": ITALIC,
                   "u": UNDERLINE, "underlined": UNDERLINE, "st": STRIKE,
                   "strikethrough": STRIKE}


class GrammarError(Exception):
    pass


def run_of(character, colour, decorations, link):
    return {"text": character, "colour": colour, "bold": BOLD in decorations,
            "italic": ITALIC in decorations, "underline": UNDERLINE in decorations,
            "strike": STRIKE in decorations, "link": link}


def read_minimessage(line):
    """The runs a MiniMessage reader makes of a line: one per character."""
    runs, stack = [], []  # stack: (name, kind, value) of the open tags
    i = 0
    while i < len(line):
        c = line[i]
        if c == "\\" and i + 1 < len(line) and line[i + 1] in "<\\":
            character, i = line[i + 1], i + 2
        elif c == "<":
            end, argument, j = None, None, i + 1
            # A tag runs to its ">", a quoted argument may hold one.
            while j < len(line) and line[j] != ">":
                if line[j] in "'\"":
                    quote, j, argument = line[j], j + 1, ""
                    while j < len(line) and line[j] != quote:
                        if line[j] == "\\" and j + 1 < len(line) and line[j + 1] in (quote, "\\"):
                            j += 1
                        argument += line[j]
                        j += 1
                j += 1
            if j >= len(line):
                raise GrammarError("an unclosed tag at %d" % i)
            end = j
            tag = line[i + 1:end]
            i = end + 1
            if tag.startswith("/"):
                name = tag[1:].split(":")[0]
                for k in range(len(stack) - 1, -1, -1):
                    if stack[k][0] == name:
                        del stack[k:]
                        break
                else:
                    raise GrammarError("</%s> closes nothing" % name)
            elif re.fullmatch(r"#[0-9A-Fa-f]{6}", tag):
                stack.append((tag, "colour", tuple(int(tag[k:k + 2], 16) for k in (1, 3, 5))))
            elif tag in DECORATION_TAGS:
                stack.append((tag, "decoration", DECORATION_TAGS[tag]))
            elif tag.startswith("click:open_url:") and argument is not None:
                stack.append(("click", "link", argument))
            else:
                raise GrammarError("a tag these lines never hold: <%s>" % tag)
            continue
        else:
            character, i = c, i + 1
        colour = next((v for _, kind, v in reversed(stack) if kind == "colour"), None)
        decorations = {v for _, kind, v in stack if kind == "decoration"}
        link = next((v for _, kind, v in reversed(stack) if kind == "link"), None)
        runs.append(run_of(character, colour, decorations, link))
    return runs


LEGACY_COLOURS = "0123456789abcdef"
FORMAT_CODES = {"l": BOLD, "o": ITALIC, "n": UNDERLINE, "m": STRIKE, "k": "obfuscated"}


def read_minecraft(line):
    """The runs a reader of the plugins' & codes makes of a line."""
    runs, colour, decorations = [], None, set()
    i = 0
    while i < len(line):
        if line[i] == "&" and re.fullmatch(r"#[0-9A-Fa-f]{6}", line[i + 1:i + 8]):
            colour = tuple(int(line[i + k:i + k + 2], 16) for k in (2, 4, 6))
            decorations = set()  # a colour code ends the formatting before it
            i += 8
        elif line[i] == "&" and i + 1 < len(line) and line[i + 1].lower() in LEGACY_COLOURS:
            raise GrammarError("a legacy colour code &%s" % line[i + 1])
        elif line[i] == "&" and i + 1 < len(line) and line[i + 1].lower() in FORMAT_CODES:
            decorations.add(FORMAT_CODES[line[i + 1].lower()])
            i += 2
        elif line[i] == "&" and i + 1 < len(line) and line[i + 1].lower() == "r":
            colour, decorations = None, set()
            i += 2
        else:
            runs.append(run_of(line[i], colour, decorations, None))
            i += 1
    return runs


def expand(reading):
    return [run_of(c, colour, decorations, link)
            for characters, colour, decorations, link in reading for c in characters]


def program_line(program, fmt, arguments, text):
    result = subprocess.run([program, "--print", "--format", fmt] + arguments + ["--", text],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    if result.returncode != 0:
        raise AssertionError(result.stderr.decode("utf-8", "replace"))
    return result.stdout.decode("utf-8").rstrip("\n")


KEYS = ("colour", "bold", "italic", "underline", "strike", "link")


def check_rows(report, program, fmt, rows, reader):
    for arguments, text, line, reading in rows:
        label = "%s row %s %r" % (fmt, fc.shown_arguments(arguments), text)
        got = program_line(program, fmt, arguments, text)
        if got != line:
            report.fail("%s: the program writes %r, not %r" % (label, got, line))
        try:
            runs = reader(line)
        except GrammarError as error:
            report.fail("%s: the test's reader cannot read the row: %s" % (label, error))
            continue
        if runs != expand(reading):
            report.fail("%s: the test's reader reads %r, not as the row says" % (label, runs))
        report.checked += len(runs)


def check_random(report, program, fmt, reader, rng, avoid, link_characters):
    for label, switches, _, out, wanted in fc.cases(program, fmt, rng, 40, avoid,
                                                     link_characters=link_characters):
        try:
            runs = reader(out)
        except GrammarError as error:
            report.fail("%s: %r does not follow the grammar: %s" % (label, out, error))
            continue
        # A bare space keeps the colour of the tag or code before it.
        report.compare(label, wanted, runs, KEYS, ignore_bare=("colour",))


def main():
    program = sys.argv[1]
    rng = fc.seeded("minecraft_readers")
    rows = fc.Report("the hand-checked rows of minimessage and minecraft")
    check_rows(rows, program, "minimessage", MINIMESSAGE_ROWS, read_minimessage)
    check_rows(rows, program, "minecraft", MINECRAFT_ROWS, read_minecraft)
    minimessage = fc.Report("minimessage read by its grammar")
    # MiniMessage's own markup, "<" and "\", stays in the texts and the
    # link: the program escapes it.
    check_random(minimessage, program, "minimessage", read_minimessage, rng, "", "'\\<>")
    minecraft = fc.Report("minecraft read by its grammar")
    check_random(minecraft, program, "minecraft", read_minecraft, rng, "&§", "")
    fc.finish(rows, minimessage, minecraft)


if __name__ == "__main__":
    main()
