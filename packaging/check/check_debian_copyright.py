#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that debian/copyright says what the REUSE data says.

Usage: check_debian_copyright.py SPDX_DOCUMENT DEBIAN_COPYRIGHT LICENSES_DIR

SPDX_DOCUMENT is the output of `reuse spdx` (every file's licence and
copyright from its header or .reuse/dep5). For every file, the last Files
paragraph of DEBIAN_COPYRIGHT whose pattern matches it (DEP-5 rules: `*`
matches any characters, `/` too) must name the same licence and the same
copyright holders. Every Files paragraph must match some file, every
licence named must have its own License paragraph, and the text of a
LicenseRef-* licence must be the one in LICENSES_DIR. Exits 1 with the list
of disagreements.
"""

import fnmatch
import os
import re
import sys


def paragraphs(text):
    """deb822 paragraphs as lists of (field, value); continuation lines are
    joined with newlines, a lone "." stands for an empty line."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = []
        for line in block.splitlines():
            if line.startswith((" ", "\t")):
                name, value = fields[-1]
                extra = line.strip()
                fields[-1] = (name, value + "\n" + ("" if extra == "." else extra))
            else:
                name, _, value = line.partition(":")
                fields.append((name.strip(), value.strip()))
        result.append(dict(fields))
    return result


def holder(line):
    line = re.sub(r"</?text>", "", line).strip()
    line = re.sub(r"^(SPDX-FileCopyrightText:|Copyright( \(c\))?|©)\s*", "", line)
    return line.strip()


def spdx_files(text):
    files = {}
    current = None
    for block in re.split(r"\n(?=FileName: )", text):
        match = re.match(r"FileName: \./(.*)", block)
        if not match:
            continue
        current = match.group(1)
        licences = set(re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M))
        holders = set()
        for found in re.findall(r"^FileCopyrightText: (<text>.*?</text>|NONE)", block, re.M | re.S):
            holders.update(holder(line) for line in found.splitlines() if holder(line) and found != "NONE")
        files[current] = (licences, holders)
    return files


def words(text):
    return " ".join(text.split())


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as file:
        files = spdx_files(file.read())
    with open(sys.argv[2], encoding="utf-8") as file:
        debian = paragraphs(file.read())
    licences_dir = sys.argv[3]

    stanzas = [p for p in debian if "Files" in p]
    texts = {p["License"].split("\n")[0]: p["License"].partition("\n")[2] for p in debian
             if "License" in p and "Files" not in p and "Format" not in p}
    problems = []
    used = set()
    for path, (licences, holders) in sorted(files.items()):
        matching = [i for i, p in enumerate(stanzas)
                    if any(fnmatch.fnmatchcase(path, pattern) for pattern in p["Files"].split())]
        if not matching:
            problems.append("%s: no Files paragraph matches it" % path)
            continue
        stanza = stanzas[matching[-1]]
        used.add(matching[-1])
        licence = stanza["License"].split("\n")[0]
        stated = {holder(line) for line in stanza["Copyright"].splitlines() if holder(line)}
        if licences != {licence}:
            problems.append("%s: REUSE says %s, debian/copyright says %s"
                            % (path, " and ".join(sorted(licences)) or "no licence", licence))
        if holders != stated:
            problems.append("%s: REUSE says copyright %s, debian/copyright says %s"
                            % (path, sorted(holders), sorted(stated)))
    for i, stanza in enumerate(stanzas):
        if i not in used:
            problems.append("Files: %s matches no file" % words(stanza["Files"]))
    for licence in sorted({p["License"].split("\n")[0] for p in stanzas}):
        if licence not in texts:
            problems.append("License %s has no License paragraph of its own" % licence)
        elif licence.startswith("LicenseRef-"):
            with open(os.path.join(licences_dir, licence + ".txt"), encoding="utf-8") as file:
                if words(file.read()) != words(texts[licence]):
                    problems.append("License %s differs from %s/%s.txt" % (licence, licences_dir, licence))
    if problems:
        sys.exit("debian/copyright disagrees with the REUSE data:\n  " + "\n  ".join(problems))
    print("debian/copyright agrees with the REUSE data of %d files" % len(files))


if __name__ == "__main__":
    main()
