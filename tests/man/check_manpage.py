#!/usr/bin/env python3
"""Checks one manual page of a program.

The page must render with groff's man macros without a single warning (on
the source and, through man -l, on the installed copy), hold the sections a
user looks for, and name every option, device or command form that the
program's own help prints: the help is run from the build, so a new option
in the help without its entry in the page fails here.

Usage: check_manpage.py --kind {tvxdrv,tvxhpj,tvxprv,karhelp} --page PAGE
       --installed INSTALLED_PAGE --program PROGRAM --root TORVEX_ROOT
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "ENVIRONMENT", "EXIT STATUS"]
# The section that lists what the program's help offers.
OPTION_SECTION = {"tvxdrv": "OPTIONS", "tvxhpj": "OPTIONS", "tvxprv": "OPTIONS", "karhelp": "COMMANDS"}

failures = []


def fail(text):
    failures.append(text)


def plain(text):
    """Rendered text with groff's typographic dashes as hyphens."""
    for dash in ("\u2212", "\u2010", "\u2011", "\u2013"):
        text = text.replace(dash, "-")
    return text


def render(page):
    """The page rendered by groff with every warning enabled; a warning fails."""
    # A wide line keeps option words from being hyphenated at line ends.
    run = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-rLL=400n", "-P-cbou", page],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"groff failed on {page} with status {run.returncode}")
    if run.stderr.strip():
        fail(f"groff warns on {page}:\n{run.stderr.strip()}")
    return plain(run.stdout)


def render_installed(page):
    """The installed copy through man -l, as a user reads it; a warning fails."""
    if not os.path.isfile(page):
        fail(f"the page is not installed as {page}")
        return
    env = dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="100", LC_ALL="C.UTF-8")
    run = subprocess.run(["man", "-l", page], capture_output=True, text=True, env=env)
    if run.returncode != 0 or run.stderr.strip():
        fail(f"man -l {page} (status {run.returncode}):\n{run.stderr.strip()}")
    elif "NAME" not in run.stdout:
        fail(f"man -l {page} shows no NAME section")


def help_of_driver(program, root):
    """What tvxdrv or tvxhpj prints without arguments; Return for every pause."""
    env = dict(os.environ, TORVEX=root)
    run = subprocess.run([program], input="\n" * 20, capture_output=True, text=True, env=env, timeout=60)
    return run.stdout


def help_of_checker(program):
    run = subprocess.run([program], input="", capture_output=True, text=True, timeout=60)
    return run.stdout


def help_of_karhelp(program, root):
    """The HELP command without a topic, on the sample help tree."""
    tree = os.path.join(root, "karos")
    with tempfile.TemporaryDirectory(dir=os.getcwd()) as work:
        keys = os.path.join(work, "keys")
        with open(os.path.join(tree, "keyfile.sample")) as f:
            sample = f.read()
        with open(keys, "w") as f:
            f.write(re.sub(r"(?m)^IN_A = .*$", "IN_A = HELP", sample))
        env = dict(os.environ, KAR_KEYFILE=keys, KAR_WORK=work, KAR_HELP=os.path.join(tree, "help"),
                   KAR_MONIT=os.path.join(tree, "monit"), KAROSHOME=os.path.join(tree, "home"),
                   APP_PROC=os.path.join(tree, "proc", "applic"), CON_PROC=os.path.join(tree, "proc", "contrib"))
        env.pop("KARVERS", None)
        run = subprocess.run([program], input="\n" * 20, capture_output=True, text=True, env=env,
                             timeout=60)
        return run.stdout


def driver_tokens(text):
    """Options and device names of a help section of device.dat.

    Help lines are "/*  label  field  description"; the label column is 12
    characters wide. In the options the field is the text up to two blanks;
    its words are the options (a word with "=" counts up to the "="), and
    "X=" words of the descriptions count too. In the devices every word of
    three or more capitals or digits is a device name."""
    tokens = set()
    section = None
    for line in text.splitlines():
        m = re.match(r"^\s*/\*(.*)$", line)
        if not m:
            continue
        body = m.group(1)
        label, rest = body[:12].strip().rstrip(":").lower(), body[12:]
        if label:
            section = label
        if section == "options":
            field, _, description = rest.strip().partition("  ")
            for word in re.split(r"[ ,/]+", field):
                word = word.strip()
                if "=" in word:
                    tokens.add(word[: word.index("=") + 1])
                elif re.fullmatch(r"-[A-Z][A-Z0-9]*|[A-Z][A-Z0-9]+", word):
                    tokens.add(word)
            for word in re.findall(r"(?<![A-Za-z])([A-Z]+=)", description):
                tokens.add(word)
        elif section == "device":
            for word in re.findall(r"(?<![A-Za-z0-9])([A-Z][A-Z0-9]{2,})(?![A-Za-z0-9])", rest):
                tokens.add(word)
    return tokens


def checker_tokens(text):
    """The options of the usage box: "/**   -x   explanation"."""
    return set(re.findall(r"/\*\*\s+(-[a-z]+)\s", text))


def karhelp_tokens(text):
    """The HELP command forms the listing names: HELP/QUAL and HELP [topic]."""
    tokens = set(re.findall(r"\bHELP/[A-Z]+", text))
    tokens.update(re.findall(r"\bHELP \[[a-z]+\]", text))
    return tokens


def appears(token, page):
    tail = "" if token.endswith("=") or not token[-1].isalnum() else r"(?![A-Za-z0-9])"
    return re.search(r"(?<![A-Za-z0-9])" + re.escape(token) + tail, page) is not None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kind", required=True, choices=sorted(OPTION_SECTION))
    ap.add_argument("--page", required=True)
    ap.add_argument("--installed", required=True)
    ap.add_argument("--program", required=True)
    ap.add_argument("--root", required=True)
    opts = ap.parse_args()

    page = render(opts.page)
    render_installed(opts.installed)

    headings = set(re.findall(r"(?m)^([A-Z][A-Z ]+[A-Z])$", page))
    for section in SECTIONS + [OPTION_SECTION[opts.kind]]:
        if section not in headings:
            fail(f"{opts.page} has no section {section}")

    if opts.kind in ("tvxdrv", "tvxhpj"):
        tokens = driver_tokens(help_of_driver(opts.program, opts.root))
    elif opts.kind == "tvxprv":
        tokens = checker_tokens(help_of_checker(opts.program))
    else:
        tokens = karhelp_tokens(help_of_karhelp(opts.program, opts.root))
    if len(tokens) < 3:
        fail(f"the help of {opts.program} gave only {sorted(tokens)}: it was not read")
    missing = sorted(t for t in tokens if not appears(t, page))
    if missing:
        fail(f"{opts.page} does not name what the help of {opts.kind} prints: {', '.join(missing)}")

    if failures:
        for text in failures:
            print("FAIL:", text)
        return 1
    print(f"{opts.page}: renders cleanly and names all {len(tokens)} items of the help")
    return 0


if __name__ == "__main__":
    sys.exit(main())
