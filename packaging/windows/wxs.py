#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the MSI's WiX source for wixl from the portable folder: per machine, into Program Files,
one component per file (the paths relative to the folder, where wixl runs), the Start-menu entry for all users, a major upgrade over any other version,
and every folder removed with the files on uninstall. The identifiers are derived from the version
and the paths, so that the same folder always gives the same MSI.
   wxs.py PORTABLE-FOLDER VERSION COMPANY ICON > area-perimetro.wxs"""
import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

# The one upgrade code of the program, for every version: Windows Installer finds an older
# version by it and replaces it.
UPGRADE_CODE = "D64971CB-7B0C-4A81-8D30-0F02B35EB4F9"
NAMESPACE = uuid.UUID(UPGRADE_CODE)
PRODUCT = "Area e Perimetro"


def guid(*parts):
    return str(uuid.uuid5(NAMESPACE, "/".join(parts))).upper()


def ident(prefix, path):
    """A WiX identifier for a path: letters, digits, dots and underscores, at most 72 characters."""
    name = "".join(c if c.isalnum() or c in "._" else "_" for c in path)
    return (prefix + "_" + name)[:50] + "_" + guid("id", prefix, path)[:8]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    dist, version, company, icon = sys.argv[1:]
    major, minor = version.split(".")
    msi_version = "%d.%d.0" % (int(major), int(minor))
    out = []
    w = out.append
    w('<?xml version="1.0" encoding="utf-8"?>')
    w('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    w('  <Product Id="%s" Name=%s Language="1040" Codepage="1252" Version="%s" Manufacturer=%s UpgradeCode="%s">'
      % (guid("product", version), quoteattr(PRODUCT), msi_version, quoteattr(company), UPGRADE_CODE))
    w('    <Package Id="%s" InstallerVersion="500" Compressed="yes" InstallScope="perMachine"'
      ' Languages="1040" SummaryCodepage="1252" Description=%s Manufacturer=%s />'
      % (guid("package", version), quoteattr("%s %s" % (PRODUCT, version)), quoteattr(company)))
    w('    <Media Id="1" Cabinet="programma.cab" EmbedCab="yes" />')
    w('    <MajorUpgrade DowngradeErrorMessage=%s />'
      % quoteattr("Una versione più recente di %s è già installata." % PRODUCT))
    # Qt 6.4 runs on Windows 10 1809 (build 17763) and later.
    w('    <Property Id="WINDOWSBUILD"><RegistrySearch Id="WindowsBuild" Root="HKLM"'
      ' Key="SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion" Name="CurrentBuildNumber" Type="raw" /></Property>')
    w('    <Condition Message=%s>Installed OR WINDOWSBUILD &gt;= 17763</Condition>'
      % quoteattr("%s richiede Windows 10 versione 1809 o successiva, oppure Windows 11. Questo computer ha"
                  " una versione di Windows più vecchia: l'installazione non può continuare." % PRODUCT))
    w('    <Icon Id="programma.ico" SourceFile=%s />' % quoteattr(os.path.relpath(icon, dist)))
    w('    <Property Id="ARPPRODUCTICON" Value="programma.ico" />')
    w('    <Property Id="ARPNOMODIFY" Value="1" />')
    w('    <Property Id="ARPNOREPAIR" Value="1" />')

    components = []

    def directory(relative, indent):
        pad = " " * indent
        folder = os.path.join(dist, relative)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(relative, name) if relative else name
            if os.path.isdir(os.path.join(dist, path)):
                continue
            cid = ident("c", path)
            components.append(cid)
            w('%s<Component Id="%s" Guid="%s" Win64="yes">' % (pad, cid, guid("component", path)))
            w('%s  <File Id="%s" Source=%s KeyPath="yes" />'
              % (pad, ident("f", path), quoteattr(path)))
            w('%s</Component>' % pad)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(relative, name) if relative else name
            if os.path.isdir(os.path.join(dist, path)):
                w('%s<Directory Id="%s" Name=%s>' % (pad, ident("d", path), quoteattr(name)))
                directory(path, indent + 2)
                w('%s</Directory>' % pad)

    w('    <Directory Id="TARGETDIR" Name="SourceDir">')
    w('      <Directory Id="ProgramFiles64Folder">')
    w('        <Directory Id="INSTALLDIR" Name=%s>' % quoteattr(PRODUCT))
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
