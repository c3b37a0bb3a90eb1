#!/usr/bin/env python3
"""Prints a deb-src line for each of the system's Debian package sources of
this release, so that source packages come from the same mirror as the
binaries. Reads both the one-line and the deb822 source files.
usage: deb_src_list.py CODENAME"""
import glob
import sys


def one_line_entries(text):
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if not words or words[0] != "deb":
            continue
        options = []
        if len(words) > 1 and words[1].startswith("["):
            end = next(i for i, w in enumerate(words) if w.endswith("]"))
            options = " ".join(words[1:end + 1]).strip("[] ").split()
            words = [words[0]] + words[end + 1:]
        if len(words) >= 4:
            yield options, [words[1]], [words[2]], words[3:]


def deb822_entries(text):
    for stanza in text.split("\n\n"):
        fields, key = {}, None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += " " + line.strip()
            else:
                key, _, value = line.partition(":")
                key = key.strip().lower()
                fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        options = [f"signed-by={fields['signed-by']}"] if "signed-by" in fields else []
        yield options, fields.get("uris", "").split(), fields.get("suites", "").split(), \
            fields.get("components", "").split()


def main():
    codename = sys.argv[1]
    entries = []
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            entries += one_line_entries(open(path).read())
        except OSError:
            pass
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        entries += deb822_entries(open(path).read())
    for options, uris, suites, components in entries:
        for uri in uris:
            for suite in suites:
                if suite == codename or suite.startswith(codename + "-"):
                    bracket = f"[{' '.join(options)}] " if options else ""
                    print(f"deb-src {bracket}{uri} {suite} {' '.join(components)}")


main()
