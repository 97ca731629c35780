#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the MSI's WiX source for wixl from the portable folder: per machine, into Program Files,
one component per file (the paths relative to the folder, where wixl runs), the Start-menu entry
for all users, a major upgrade over any other build, and every folder removed with the files on
uninstall. The identifiers are derived from the version, the content's digest and the paths, so
that the same folder always gives the same MSI, and a folder whose content changed, even at the
same version, a new ProductCode (Windows Installer would refuse it under the old one, 1638).
Then, in the built MSI, what wixl cannot write: the file versions and languages of the versioned
files (Windows Installer's replace rules compare them) and a major upgrade that also takes the
same version.
   wxs.py PORTABLE-FOLDER VERSION COMPANY ICON DIGEST > area-perimetro.wxs
   wxs.py --tables MSI PORTABLE-FOLDER"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

# The one upgrade code of the program, for every version: Windows Installer finds an older
# version by it and replaces it.
UPGRADE_CODE = "D64971CB-7B0C-4A81-8D30-0F02B35EB4F9"
NAMESPACE = uuid.UUID(UPGRADE_CODE)
PRODUCT = "Area e Perimetro"
# The oldest Windows build and the refusal on an older one, as the NSIS installer has them.
with open(os.path.join(os.path.dirname(__file__), "minimum-windows.nsh"), encoding="utf-8") as _nsh:
    MINIMUM = dict(re.findall(r'^!define (\w+) "?([^"\n]*)"?$', _nsh.read(), re.M))


def guid(*parts):
    return str(uuid.uuid5(NAMESPACE, "/".join(parts))).upper()


def ident(prefix, path):
    """A WiX identifier for a path: letters, digits, dots and underscores, at most 72 characters."""
    name = "".join(c if c.isalnum() or c in "._" else "_" for c in path)
    return (prefix + "_" + name)[:50] + "_" + guid("id", prefix, path)[:8]


def short_names(names):
    """Windows' 8.3 names for the names of one folder: a name that fits 8.3 (any case) is its own,
    the others take the first letters, ~N and the first three of the extension, N counted in order."""
    allowed = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-")
    result, taken = {}, set()

    def valid(name):
        base, dot, ext = name.partition(".")
        return (1 <= len(base) <= 8 and len(ext) <= 3 and "." not in ext and set(base + ext) <= allowed
                and (dot or not ext))

    for name in names:
        if valid(name.upper()) and name.upper() not in taken:
            result[name] = name
            taken.add(name.upper())
    for name in names:
        if name in result:
            continue
        base, _, ext = name.rpartition(".") if "." in name else (name, "", "")
        base = "".join(c for c in base.upper() if c in allowed)
        ext = "".join(c for c in ext.upper() if c in allowed)[:3]
        number = 1
        while True:
            tail = "~%d" % number
            short = base[:8 - len(tail)] + tail + ("." + ext if ext else "")
            if short not in taken:
                break
            number += 1
        result[name] = short
        taken.add(short)
    return result


def msi_name(name, short):
    return name if short == name else "%s|%s" % (short, name)


def pe_version(path):
    """The file version and language of a Windows executable's version record, or None."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"MZ":
        return None
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    ms, ls = struct.unpack_from("<II", data, at + 8)
    version = "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    key = "Translation\0".encode("utf-16-le")
    language = ""
    where = data.find(key, at)
    if where >= 0:
        value = (where + len(key) + 3) & ~3
        language = str(struct.unpack_from("<H", data, value)[0])
    return version, language


def export(msi, table):
    return subprocess.run(["msiinfo", "export", msi, table], check=True, capture_output=True,
                          text=True).stdout.split("\n")


def tables(msi, dist):
    """Fills the File table's versions and languages; makes the major upgrade take the same
    version (VersionMax inclusive, as WiX's AllowSameVersionUpgrades)."""
    files = {}
    for relative, _, names in os.walk(dist):
        for name in names:
            path = os.path.relpath(os.path.join(relative, name), dist)
            files[ident("f", path)] = os.path.join(dist, path)
    with tempfile.TemporaryDirectory() as work:
        rows = export(msi, "File")
        for i, row in enumerate(rows[3:], 3):
            cells = row.split("\t")
            if len(cells) > 5 and cells[0] in files:
                found = pe_version(files[cells[0]])
                if found:
                    cells[4], cells[5] = found
                rows[i] = "\t".join(cells)
        rows_upgrade = export(msi, "Upgrade")
        for i, row in enumerate(rows_upgrade[3:], 3):
            cells = row.split("\t")
            if len(cells) > 6 and cells[6] == "WIX_UPGRADE_DETECTED":
                cells[4] = str(int(cells[4]) | 0x200)  # msidbUpgradeAttributesVersionMaxInclusive
                rows_upgrade[i] = "\t".join(cells)
        for name, content in (("File", rows), ("Upgrade", rows_upgrade)):
            idt = os.path.join(work, name + ".idt")
            with open(idt, "w") as f:
                f.write("\n".join(content))
            subprocess.run(["msibuild", msi, "-i", idt], check=True)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--tables":
        tables(sys.argv[2], sys.argv[3])
        return
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    dist, version, company, icon, digest = sys.argv[1:]
    major, minor = version.split(".")
    int(major), int(minor)  # a version Windows Installer reads: numbers only
    out = []
    w = out.append
    w('<?xml version="1.0" encoding="utf-8"?>')
    w('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    w('  <Product Id="%s" Name=%s Language="1040" Codepage="1252" Version="%s" Manufacturer=%s UpgradeCode="%s">'
      % (guid("product", version, digest), quoteattr(PRODUCT), version, quoteattr(company), UPGRADE_CODE))
    w('    <Package Id="%s" InstallerVersion="500" Compressed="yes" InstallScope="perMachine"'
      ' Languages="1040" SummaryCodepage="1252" Description=%s Manufacturer=%s />'
      % (guid("package", version), quoteattr("%s %s" % (PRODUCT, version)), quoteattr(company)))
    w('    <Media Id="1" Cabinet="programma.cab" EmbedCab="yes" />')
    w('    <MajorUpgrade DowngradeErrorMessage=%s />'
      % quoteattr("Una versione più recente di %s è già installata." % PRODUCT))
    w('    <Property Id="WINDOWSBUILD"><RegistrySearch Id="WindowsBuild" Root="HKLM"'
      ' Key="SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion" Name="CurrentBuildNumber" Type="raw" /></Property>')
    w('    <Condition Message=%s>Installed OR WINDOWSBUILD &gt;= %s</Condition>'
      % (quoteattr("%s %s" % (PRODUCT, MINIMUM["OLD_WINDOWS_REFUSAL"])), MINIMUM["MIN_WINDOWS_BUILD"]))
    w('    <Icon Id="programma.ico" SourceFile=%s />' % quoteattr(os.path.relpath(icon, dist)))
    w('    <Property Id="ARPPRODUCTICON" Value="programma.ico" />')
    w('    <Property Id="ARPNOMODIFY" Value="1" />')
    # The folder, as Apps & Features shows it (InstallLocation), once costing has resolved it (CostFinalize
    # is 1000); Repair stays available.
    w('    <CustomAction Id="SetArpInstallLocation" Property="ARPINSTALLLOCATION" Value="[INSTALLDIR]" />')
    w('    <InstallExecuteSequence><Custom Action="SetArpInstallLocation" Sequence="1001">1</Custom>'
      '</InstallExecuteSequence>')

    components = []

    def directory(relative, indent):
        pad = " " * indent
        folder = os.path.join(dist, relative)
        shorts = short_names(sorted(os.listdir(folder)))
        for name in sorted(os.listdir(folder)):
            path = os.path.join(relative, name) if relative else name
            if os.path.isdir(os.path.join(dist, path)):
                continue
            cid = ident("c", path)
            components.append(cid)
            w('%s<Component Id="%s" Guid="%s" Win64="yes">' % (pad, cid, guid("component", path)))
            w('%s  <File Id="%s" Name=%s Source=%s KeyPath="yes" />'
              % (pad, ident("f", path), quoteattr(msi_name(name, shorts[name])), quoteattr(path)))
            w('%s</Component>' % pad)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(relative, name) if relative else name
            if os.path.isdir(os.path.join(dist, path)):
                w('%s<Directory Id="%s" Name=%s>'
                  % (pad, ident("d", path), quoteattr(msi_name(name, shorts[name]))))
                directory(path, indent + 2)
                w('%s</Directory>' % pad)

    w('    <Directory Id="TARGETDIR" Name="SourceDir">')
    w('      <Directory Id="ProgramFiles64Folder">')
    w('        <Directory Id="INSTALLDIR" Name=%s>' % quoteattr(msi_name(PRODUCT, short_names([PRODUCT])[PRODUCT])))
    directory("", 10)
    w('        </Directory>')
    w('      </Directory>')
    w('      <Directory Id="ProgramMenuFolder">')
    w('        <Component Id="StartMenuEntry" Guid="%s" Win64="yes">' % guid("component", "start menu"))
    w('          <Shortcut Id="StartMenuShortcut" Name=%s Target="[INSTALLDIR]area-perimetro.exe"'
      ' WorkingDirectory="INSTALLDIR" />' % quoteattr(PRODUCT))
    w('          <RegistryValue Root="HKLM" Key="Software\\%s" Name="StartMenuEntry" Type="integer" Value="1"'
      ' KeyPath="yes" />' % PRODUCT)
    w('        </Component>')
    w('      </Directory>')
    w('    </Directory>')
    w('    <Feature Id="Programma" Level="1">')
    for cid in components + ["StartMenuEntry"]:
        w('      <ComponentRef Id="%s" />' % cid)
    w('    </Feature>')
    w('  </Product>')
    w('</Wix>')
    print("\n".join(out))


if __name__ == "__main__":
    main()
