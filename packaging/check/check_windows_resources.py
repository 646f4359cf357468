#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the resources of a linked Windows program file.

Usage: check_windows_resources.py PROGRAM.exe MANIFEST [VERSION]

Reads the resource directory of the PE file and checks that it holds
  - the application manifest as resource type 24 (RT_MANIFEST), identifier 1,
    byte for byte the given manifest file, which must be a UTF-8 assembly
    manifest (version 1.0) with the program's own identity (type win32,
    version 1.0.0.0, any processor architecture) and exactly one dependency,
    on Microsoft.Windows.Common-Controls 6.0.0.0 (type win32, any language,
    any processor architecture, public key token 6595b64144ccf1df);
  - the icon group MAINICON with exactly one image, 32 x 32 pixels, 16 colours,
    4 bits per pixel, whose icon resource is a 4-bit DIB of that size;
  - with VERSION (such as 1.0.0), the version resource (type 16, id 1): file
    and product version VERSION.0 in its fixed part, and the texts
    FileVersion and ProductVersion VERSION, ProductName Zarn,
    OriginalFilename Project1.exe, and HOLDER_NOTICE as the LegalCopyright.
Prints what it found; exits 1 with a message on the first mismatch.
"""

import struct
import sys
import xml.etree.ElementTree as ET

RT_ICON = 3
# The sign U+00A9 and the holder of the game's rights.
HOLDER_NOTICE = "\u00a9 2026 The Zarn developers"
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"


class CheckError(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckError(message)


def read_resources(data):
    """Returns {(type, name): {language: bytes}}; type and name are ints or
    upper-case strings, as Windows compares them."""
    expect(data[:2] == b"MZ", "not a PE file (no MZ header)")
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    expect(data[pe_offset:pe_offset + 4] == b"PE\0\0", "not a PE file (no PE signature)")
    coff = pe_offset + 4
    _machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, coff)
    optional = coff + 20
    (magic,) = struct.unpack_from("<H", data, optional)
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
    expect(resource_rva and resource_size, "the program file has no resource directory")

    section_table = optional + optional_size
    spans = []
    for index in range(sections):
        entry = section_table + index * 40
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", data, entry + 8)
        spans.append((virtual_address, max(virtual_size, raw_size), raw_pointer))

    def file_offset(rva):
        for start, size, pointer in spans:
            if start <= rva < start + size:
                return rva - start + pointer
        raise CheckError("resource address 0x%x lies in no section" % rva)

    base = file_offset(resource_rva)

    def directory_entries(offset):
        named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + offset + 16 + index * 8)
            if name & 0x80000000:
                at = base + (name & 0x7FFFFFFF)
                (length,) = struct.unpack_from("<H", data, at)
                key = data[at + 2:at + 2 + 2 * length].decode("utf-16-le").upper()
            else:
                key = name
            yield key, target

    resources = {}
    for type_key, type_target in directory_entries(0):
        expect(type_target & 0x80000000, "resource type entry without a directory")
        for name_key, name_target in directory_entries(type_target & 0x7FFFFFFF):
            expect(name_target & 0x80000000, "resource name entry without a directory")
            for language, data_entry in directory_entries(name_target & 0x7FFFFFFF):
                expect(not data_entry & 0x80000000, "resource language entry is a directory")
                rva, size = struct.unpack_from("<II", data, base + data_entry)
                start = file_offset(rva)
                resources.setdefault((type_key, name_key), {})[language] = data[start:start + size]
    return resources


def only_language(resources, key, what):
    expect(key in resources, "%s is missing" % what)
    languages = resources[key]
    expect(len(languages) == 1, "%s exists in %d languages, expected one" % (what, len(languages)))
    return next(iter(languages.values()))


def check_manifest(resources, manifest_path):
    manifests = [key for key in resources if key[0] == RT_MANIFEST]
    expect(manifests == [(RT_MANIFEST, 1)], "manifest resources %r, expected exactly type 24 id 1" % manifests)
    stored = only_language(resources, (RT_MANIFEST, 1), "manifest resource 24/1")
    with open(manifest_path, "rb") as source:
        expect(stored == source.read(), "manifest resource differs from %s" % manifest_path)

    text = stored.decode("utf-8")  # raises on bytes that are not UTF-8
    expect(text.startswith('<?xml version="1.0" encoding="UTF-8"'), "manifest does not declare UTF-8")
    root = ET.fromstring(stored)
    expect(root.tag == ASM_V1 + "assembly", "manifest root is %s, not an asm.v1 assembly" % root.tag)
    expect(root.get("manifestVersion") == "1.0", "manifestVersion is %r" % root.get("manifestVersion"))

    own = root.findall(ASM_V1 + "assemblyIdentity")
    expect(len(own) == 1, "manifest has %d own identities" % len(own))
    own = own[0].attrib
    expect(own.get("name"), "own identity has no name")
    expected_own = {"type": "win32", "version": "1.0.0.0", "processorArchitecture": "*"}
    for attribute, value in expected_own.items():
        expect(own.get(attribute) == value, "own identity %s is %r, expected %r" % (attribute, own.get(attribute), value))

    dependencies = root.findall(ASM_V1 + "dependency/" + ASM_V1 + "dependentAssembly/" + ASM_V1 + "assemblyIdentity")
    expect(len(dependencies) == 1, "manifest has %d dependencies, expected one" % len(dependencies))
    expected_dependency = {
        "type": "win32",
        "name": "Microsoft.Windows.Common-Controls",
        "version": "6.0.0.0",
        "processorArchitecture": "*",
        "publicKeyToken": "6595b64144ccf1df",
        "language": "*",
    }
    expect(dependencies[0].attrib == expected_dependency,
           "dependency is %r, expected %r" % (dependencies[0].attrib, expected_dependency))
    print("manifest 24/1: %d bytes, identity %s %s, depends on Common-Controls 6.0.0.0"
          % (len(stored), own["name"], own["version"]))


def check_icon(resources):
    groups = [key for key in resources if key[0] == RT_GROUP_ICON]
    expect(groups == [(RT_GROUP_ICON, "MAINICON")], "icon groups %r, expected exactly MAINICON" % groups)
    group = only_language(resources, (RT_GROUP_ICON, "MAINICON"), "icon group MAINICON")
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    expect(reserved == 0 and kind == 1, "MAINICON is not an icon group")
    expect(count == 1, "MAINICON holds %d images, expected one" % count)
    expect(len(group) == 6 + 14, "MAINICON group has %d bytes, expected 20" % len(group))
    width, height, colours, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6)
    expect((width, height, colours, bits) == (32, 32, 16, 4),
           "MAINICON entry is %dx%d, %d colours, %d bpp; expected 32x32, 16 colours, 4 bpp"
           % (width, height, colours, bits))

    image = only_language(resources, (RT_ICON, icon_id), "icon image %d" % icon_id)
    expect(len(image) == size, "icon image is %d bytes, its group entry says %d" % (len(image), size))
    header_size, dib_width, dib_height, dib_planes, dib_bits = struct.unpack_from("<IiiHH", image, 0)
    expect(header_size == 40, "icon image is not a BITMAPINFOHEADER DIB")
    expect((dib_width, dib_height, dib_planes, dib_bits) == (32, 64, 1, 4),
           "icon DIB is %dx%d, %d planes, %d bpp; expected 32x64 (image and mask), 1 plane, 4 bpp"
           % (dib_width, dib_height, dib_planes, dib_bits))
    # header, 16-colour palette, 4-bit image, 1-bit mask (rows padded to 4 bytes)
    expected_size = 40 + 16 * 4 + 32 * 16 + 32 * 4
    expect(len(image) == expected_size, "icon image is %d bytes, expected %d" % (len(image), expected_size))
    print("icon group MAINICON: one image, 32x32, 16 colours, 4 bpp (icon %d, %d bytes)" % (icon_id, len(image)))


def version_blocks(data, offset=0):
    """Yields (key, value bytes, is text, children offset, end) of the
    version blocks starting at offset, each child list read the same way."""
    end = offset + struct.unpack_from("<H", data, offset)[0]
    value_length, kind = struct.unpack_from("<HH", data, offset + 2)
    at = offset + 6
    key_end = at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at:key_end].decode("utf-16-le")
    at = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = data[at:at + size]
    children = (at + size + 3) & ~3
    return key, value, kind == 1, children, end


def version_children(data, offset):
    _, _, _, at, end = version_blocks(data, offset)
    while at < end:
        yield at
        at = (version_blocks(data, at)[4] + 3) & ~3


def check_version(resources, version):
    stored = only_language(resources, (RT_VERSION, 1), "version resource 16/1")
    key, fixed, _, _, _ = version_blocks(stored)
    expect(key == "VS_VERSION_INFO", "version resource starts with %r" % key)
    expect(len(fixed) == 52, "version resource's fixed part has %d bytes" % len(fixed))
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed, 0)
    expect(signature == 0xFEEF04BD, "version resource has no VS_FIXEDFILEINFO signature")
    parts = [int(part) for part in version.split(".")] + [0]
    expected = ((parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3])
    expect((file_ms, file_ls) == expected, "file version is not %s.0" % version)
    expect((product_ms, product_ls) == expected, "product version is not %s.0" % version)

    texts = {}
    for child in version_children(stored, 0):
        if version_blocks(stored, child)[0] != "StringFileInfo":
            continue
        for table in version_children(stored, child):
            for entry in version_children(stored, table):
                name, value, _, _, _ = version_blocks(stored, entry)
                texts[name] = value.decode("utf-16-le").rstrip("\0")
    wanted = {"FileVersion": version, "ProductVersion": version, "ProductName": "Zarn",
              "OriginalFilename": "Project1.exe", "LegalCopyright": HOLDER_NOTICE}
    for name, value in wanted.items():
        expect(texts.get(name) == value, "version text %s is %r, expected %r" % (name, texts.get(name), value))
    print("version 16/1: %s, product %s" % (texts["FileVersion"], texts["ProductName"]))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as program:
        data = program.read()
    try:
        resources = read_resources(data)
        check_manifest(resources, sys.argv[2])
        check_icon(resources)
        if len(sys.argv) == 4:
            check_version(resources, sys.argv[3])
    except (CheckError, struct.error, UnicodeDecodeError, ET.ParseError) as error:
        print("%s: %s" % (sys.argv[1], error), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
