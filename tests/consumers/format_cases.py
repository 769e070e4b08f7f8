"""What the tests of the output formats share: random texts and switch sets,
the program run with them, what a reader of a format must see of each
character, and the comparison of a reader's reading with that.

A reader reports runs: pieces of the text in order, each with what the
reader made of it (its colour, decorations, size, background, link). The
positions the program made of a text (one per character as the user sees
it) come from its json output, read with Python's json module; the colour
each position must have comes from gradient_markup.py, the end-to-end
tests' own model of the colour rule, not from the program.
"""
import json
import os
import random
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from gradient_markup import colours  # noqa: E402

SKIP = 77


def skip(reason):
    print("SKIPPED: " + reason)
    sys.exit(SKIP)


def require_readers(readers):
    """Skips where node is missing; fails where the readers are."""
    if shutil.which("node") is None:
        skip("node is not installed (scripts/setup installs nodejs and npm)")
    modules = os.path.join(readers, "node_modules")
    if not os.path.isdir(modules):
        print("FAIL: no readers in %s: e2e.formats_readers_install installs them" % modules)
        sys.exit(1)


# What each format can say beyond colour and the four decorations: size,
# background, link, and whether the shortening switches apply. Written out
# here rather than read from the program, so that a wrong entry there shows.
TRAITS = {
    "font": {"size": True, "background": True, "link": True, "shortening": True},
    "span": {"size": True, "background": True, "link": True, "shortening": True},
    "bbcode": {"size": True, "background": False, "link": True, "shortening": True},
    "minimessage": {"size": False, "background": False, "link": True, "shortening": True},
    "minecraft": {"size": False, "background": False, "link": False, "shortening": True},
    "ansi": {"size": False, "background": True, "link": True, "shortening": True},
    "ansi256": {"size": False, "background": True, "link": True, "shortening": True},
    "json": {"size": True, "background": True, "link": True, "shortening": False},
}

# Whole characters as a user sees them, each piece one position: kana and
# kanji, Latin, emoji with skin-tone modifiers and joiners, flags, combining
# marks, right-to-left letters, and the two spaces the shortening knows.
PIECES = (
    list("あいうえおかきくけこさしアイウエオンー漢字色彩虹")
    + list("AbcXyz019")
    + ["😀", "👍🏽", "👩🏿", "👩\u200d👩\u200d👧", "🏳\ufe0f\u200d🌈", "🧑🏻\u200d💻", "❤\ufe0f"]
    + ["🇯🇵", "🇫🇷", "🇧🇷"]
    + ["e\u0301", "か\u3099", "a\u0308\u0323", "ก\u0e49"]
    + list("שלוםمرحبا")
    + [" ", " ", "\u3000"]
)

# Punctuation that some formats read as markup: each format's tests leave
# out the characters its markup uses (HTML's < and &, BBCode's brackets,
# Minecraft's & and §) and keep the rest.
PUNCTUATION = list("!?.,:;-_=+*#%()/@~^|{}$'\"<>&[]\\§")


def random_text(rng, avoid, length=None):
    pool = PIECES + [c for c in PUNCTUATION if c not in avoid]
    n = length if length is not None else rng.randint(1, 24)
    return "".join(rng.choice(pool) for _ in range(n))


def random_colour(rng):
    return tuple(rng.randint(0, 255) for _ in range(3))


def hex_of(colour):
    return "%02X%02X%02X" % tuple(colour)


class Switches:
    """One random set of switches a format can say, as arguments and as
    the attributes they ask of every character."""

    def __init__(self, rng, fmt, link_characters=""):
        traits = TRAITS[fmt]
        self.start = random_colour(rng)
        # Equal or nearly equal ends make neighbours of one colour, which is
        # where merging shows.
        roll = rng.random()
        if roll < 0.15:
            self.end = self.start
        elif roll < 0.3:
            self.end = tuple(min(255, c + rng.randint(0, 3)) for c in self.start)
        else:
            self.end = random_colour(rng)
        self.bold, self.italic, self.underline, self.strike = (
            rng.random() < 0.5 for _ in range(4))
        self.size = rng.randint(1, 7) if traits["size"] and rng.random() < 0.4 else None
        self.background = None  # None, ("fixed", colour) or ("inverse",)
        if traits["background"]:
            roll = rng.random()
            if roll < 0.3:
                self.background = ("fixed", random_colour(rng))
            elif roll < 0.6:
                self.background = ("inverse",)
        self.link = None
        if traits["link"] and rng.random() < 0.5:
            self.link = "https://example.com/" + "".join(
                rng.choice("abcパス9-_~" + link_characters) for _ in range(rng.randint(1, 12)))
        self.bare = traits["shortening"] and rng.random() < 0.35
        self.merge = traits["shortening"] and rng.random() < 0.35

    def arguments(self, with_shortening=True):
        args = ["--from", hex_of(self.start), "--to", hex_of(self.end)]
        for on, flag in ((self.bold, "-b"), (self.italic, "-i"), (self.underline, "-u"),
                         (self.strike, "-s")):
            if on:
                args.append(flag)
        if self.size is not None:
            args += ["--size", str(self.size)]
        if self.background and self.background[0] == "fixed":
            args += ["--background", hex_of(self.background[1])]
        elif self.background:
            args.append("--inverse")
        if self.link is not None:
            args += ["--link", self.link]
        if with_shortening and self.bare:
            args.append("--bare-spaces")
        if with_shortening and self.merge:
            args.append("--merge")
        return args


def shown_arguments(arguments):
    """Arguments as a message shows them: one with a control character in
    it as a Python literal, so that the message cannot steer a terminal."""
    return " ".join(a if a.isprintable() else repr(a) for a in arguments)


def run_program(program, fmt, arguments, lines):
    """The program's --print output of lines (no LF among them), one output
    line per input line."""
    result = subprocess.run(
        [program, "--print", "--format", fmt] + arguments,
        input="".join(line + "\n" for line in lines).encode("utf-8"),
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if result.returncode != 0:
        raise AssertionError("%s --format %s %s: exit %d: %s" % (
            program, fmt, shown_arguments(arguments), result.returncode,
            result.stderr.decode("utf-8", "replace")))
    text = result.stdout.decode("utf-8")
    out = text.split("\n")
    if out[-1] != "" or len(out) - 1 != len(lines):
        raise AssertionError("--format %s: %d lines out for %d lines in" % (
            fmt, len(out) - 1, len(lines)))
    return out[:-1]


def positions_of(program, switches, lines):
    """The characters the program made of each line, read from its json
    output with Python's json module: one list of texts per line."""
    result = []
    for line, out in zip(lines, run_program(program, "json", switches.arguments(False), lines)):
        obj = json.loads(out)
        texts = [c["text"] for c in obj["characters"]]
        if "".join(texts) != line:
            raise AssertionError("json: the characters %r do not make the line %r" % (texts, line))
        result.append(texts)
    return result


def is_space(text):
    return text in (" ", "\u3000")


def expected(switches, texts):
    """What a reader must see of each position: a dict per position."""
    model = colours(len(texts), switches.start, switches.end)
    wanted = []
    for text, colour in zip(texts, model):
        bare = switches.bare and is_space(text)
        background = None
        if switches.background and switches.background[0] == "fixed":
            background = tuple(switches.background[1])
        elif switches.background:
            background = None if bare else tuple(255 - c for c in colour)
        wanted.append({
            "text": text,
            "bare": bare,
            "colour": None if bare else colour,
            "bold": switches.bold,
            "italic": switches.italic,
            "underline": switches.underline,
            "strike": switches.strike,
            "size": switches.size,
            "background": background,
            "link": switches.link,
        })
    return wanted


class Mismatch(Exception):
    pass


def align(texts, runs):
    """Pairs each position's text with the runs it covers: a list, per
    position, of the attributes of every run piece under it. The runs'
    texts together must be the positions' texts together."""
    covered = []
    run, offset = 0, 0
    for text in texts:
        need = text
        pieces = []
        while need:
            if run >= len(runs):
                raise Mismatch("the reader's text ends before %r" % need)
            piece = runs[run]["text"][offset:]
            if not piece:
                run, offset = run + 1, 0
                continue
            k = min(len(piece), len(need))
            if piece[:k] != need[:k]:
                raise Mismatch("the reader has %r where the text has %r" % (piece, need))
            pieces.append(runs[run])
            need = need[k:]
            offset += k
            if offset == len(runs[run]["text"]):
                run, offset = run + 1, 0
        covered.append(pieces)
    rest = "".join(r["text"] for r in runs[run:])[offset:]
    if rest:
        raise Mismatch("the reader has %r after the text" % rest)
    return covered


class Report:
    """Collects the mismatches of a test and prints the first of them."""

    def __init__(self, name):
        self.name = name
        self.failures = []
        self.checked = 0

    def fail(self, message):
        self.failures.append(message)

    def compare(self, case, wanted, runs, keys, ignore_bare=()):
        """Checks each position's attributes in keys against what a reader
        reported of every piece under it. ignore_bare: keys a bare space
        leaves to what stands before it (a terminal's current colour)."""
        try:
            covered = align([w["text"] for w in wanted], runs)
        except Mismatch as error:
            self.fail("%s: %s" % (case, error))
            return
        for index, (want, pieces) in enumerate(zip(wanted, covered)):
            self.checked += 1
            for key in keys:
                if want["bare"] and key in ignore_bare:
                    continue
                for piece in pieces:
                    if piece[key] != want[key]:
                        self.fail("%s: position %d %r: %s is %r, not %r" % (
                            case, index + 1, want["text"], key, piece[key], want[key]))
                        break

    def finish(self):
        """Prints the outcome; whether everything was as wanted."""
        if self.failures:
            for message in self.failures[:25]:
                print("FAIL: " + message)
            if len(self.failures) > 25:
                print("... and %d more" % (len(self.failures) - 25))
            return False
        if self.checked == 0:
            print("FAIL: %s: nothing was checked" % self.name)
            return False
        print("%s: %d characters read back as the switches say" % (self.name, self.checked))
        return True


def finish(*reports):
    """Exits 1 unless every report is clean, after printing all of them."""
    results = [report.finish() for report in reports]
    if not all(results):
        sys.exit(1)


def cases(program, fmt, rng, count, avoid, link_characters="", texts_per_case=3):
    """Random cases of a format: (label, switches, lines, output lines,
    wanted attributes per line)."""
    result = []
    for number in range(count):
        switches = Switches(rng, fmt, link_characters)
        lines = [random_text(rng, avoid) for _ in range(texts_per_case)]
        outputs = run_program(program, fmt, switches.arguments(), lines)
        for line, out, texts in zip(lines, outputs, positions_of(program, switches, lines)):
            label = "%s case %d (%s) %r" % (fmt, number, shown_arguments(switches.arguments()), line)
            result.append((label, switches, line, out, expected(switches, texts)))
    return result


def seeded(name):
    """A random source for a test; HONOMITSU_SEED repeats a failing run."""
    seed = int(os.environ.get("HONOMITSU_SEED") or random.SystemRandom().randrange(1 << 30))
    print("%s: seed %d (HONOMITSU_SEED=%d repeats this run)" % (name, seed, seed))
    return random.Random(seed)
