#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the version record (VS_VERSIONINFO) from a compiled resource file (.res, as windres
writes it) or from the raw resource extracted from an executable (wrestool -x -t 16), prints its
fields, and with --expect KEY=VALUE ... checks them; exits 1 on a mismatch."""
import struct
import sys


def node(data, offset):
    """One node of the record: (key, value, children, end)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    position = offset + 6
    key_end = position
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[position:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    if value_type == 1:  # text, its length in characters
        value = data[position:position + 2 * value_length].decode("utf-16-le").rstrip("\0")
        position += 2 * value_length
    else:
        value = data[position:position + value_length]
        position += value_length
    children = []
    position = (position + 3) & ~3
    while position < end:
        child = node(data, position)
        children.append(child)
        position = (child[3] + 3) & ~3
    return key, value, children, end


def version_blob(data):
    """The VS_VERSIONINFO resource: the file itself, or the first type-16 entry of a .res file."""
    if data[6:6 + 30].decode("utf-16-le", "replace") == "VS_VERSION_INFO":
        return data
    offset = 0
    while offset + 8 <= len(data):
        data_size, header_size = struct.unpack_from("<II", data, offset)
        type_field = struct.unpack_from("<HH", data, offset + 8)
        if type_field == (0xFFFF, 16):
            start = offset + header_size
            return data[start:start + data_size]
        offset = (offset + header_size + data_size + 3) & ~3
    sys.exit("no version record in the file")


def fields(blob):
    key, fixed, children, _ = node(blob, 0)
    assert key == "VS_VERSION_INFO", key
    found = {}
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed, 0)
    assert signature == 0xFEEF04BD, hex(signature)
    found["FILEVERSION"] = "%d,%d,%d,%d" % (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF)
    found["PRODUCTVERSION"] = "%d,%d,%d,%d" % (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16,
                                               product_ls & 0xFFFF)
    for child_key, _, grandchildren, _ in children:
        if child_key == "StringFileInfo":
            for block, _, strings, _ in grandchildren:
                found["Block"] = block
                for name, value, _, _ in strings:
                    found[name] = value
        elif child_key == "VarFileInfo":
            for name, value, _, _ in grandchildren:
                if name == "Translation":
                    language, code_page = struct.unpack_from("<HH", value, 0)
                    found["Translation"] = "0x%04X %d" % (language, code_page)
    return found


def main():
    arguments = sys.argv[1:]
    if not arguments:
        sys.exit(__doc__)
    with open(arguments[0], "rb") as file:
        found = fields(version_blob(file.read()))
    for name, value in found.items():
        print("%-17s %s" % (name, value))
    expected = [a for a in arguments[1:] if a != "--expect"]
    wrong = [e for e in expected if found.get(e.split("=", 1)[0]) != e.split("=", 1)[1]]
    for e in wrong:
        print("expected %s, found %r" % (e, found.get(e.split("=", 1)[0])), file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
