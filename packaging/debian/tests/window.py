# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the installed program as a user would, with a screen reader's accessibility bus on,
clicks and types into it with xdotool (real X input) and reads the boxes back through AT-SPI.

One calculation (base 3, height 4: area 12, perimeter 14) and one wrong value (base 0: the
message box, closed by a click on OK, then the message in the last result box).

    python3 window.py [PROGRAM]      (default /usr/bin/area-perimetro)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "/usr/bin/area-perimetro"
CAPTION = "Area e Perimetro nei Vescardini"
WRONG = "Impossibile: valori errati."


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def start_accessibility_bus():
    """The accessibility bus, told that a screen reader listens, as Orca tells it."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    session = Gio.bus_get_sync(Gio.BusType.SESSION)

    def bus_up():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus", bus_up)
    status = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "GetAll",
                               GLib.Variant("(s)", ("org.a11y.Status",)), None, Gio.DBusCallFlags.NONE, -1,
                               None).unpack()[0]
    # The bus of Debian testing's at-spi2-core has no ScreenReaderEnabled; IsEnabled is what Qt reads.
    for flag in (name for name in ("IsEnabled", "ScreenReaderEnabled") if name in status):
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", flag, GLib.Variant("b", True))), None,
                          Gio.DBusCallFlags.NONE, -1, None)
    return launcher


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def window_of():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        for frame in application:
            if frame is not None and frame.getRole() == pyatspi.ROLE_FRAME and frame.name == CAPTION:
                return frame
    return None


def boxes(frame):
    """Every text box with its text and its centre on the screen."""
    found = []
    for node in descendants(frame):
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT):
            text = node.queryText()
            extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            found.append((text.getText(0, text.characterCount), extents.x + extents.width // 2,
                          extents.y + extents.height // 2, node))
    return found


def named(frame, role, name):
    for node in descendants(frame):
        if node.getRole() == role and node.name == name:
            return node
    return None


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
    time.sleep(0.2)


def type_into(node, text):
    click(node)
    subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def row(frame, title):
    """The texts of the row of boxes whose first box holds the title, from left to right."""
    all_boxes = boxes(frame)
    first = [box for box in all_boxes if box[0] == title]
    if not first:
        return None
    y = first[0][2]
    return [box[0] for box in sorted((box for box in all_boxes if abs(box[2] - y) <= 8), key=lambda b: b[1])]


def value_box(frame, caption):
    """The box where the value of a known quantity is typed: right of the box naming it."""
    all_boxes = boxes(frame)
    label = [box for box in all_boxes if box[0] == caption]
    if not label:
        return None
    _, x, y, _ = label[0]
    right = sorted((box for box in all_boxes if abs(box[2] - y) <= 8 and box[1] > x), key=lambda b: b[1])
    return right[0][3] if right else None


def main():
    launcher = start_accessibility_bus()
    program = subprocess.Popen([PROGRAM])
    try:
        frame = wait_for("the window on the accessibility bus", window_of)
        print("window:", frame.name, "with", len(boxes(frame)), "text boxes", flush=True)

        click(wait_for("the first question", lambda: named(frame, pyatspi.ROLE_RADIO_BUTTON,
                                                           "Conosci Base (b) e Altezza (h) ?")))
        base = wait_for("the base's box", lambda: value_box(frame, "Base (b) ="))
        height = wait_for("the height's box", lambda: value_box(frame, "Altezza (h) ="))
        type_into(base, "3")
        type_into(height, "4")
        click(named(frame, pyatspi.ROLE_PUSH_BUTTON, "CALCOLA"))
        area = wait_for("the area row", lambda: row(frame, "AREA = "))
        perimeter = wait_for("the perimeter row", lambda: row(frame, "PERIMETRO = "))
        print("row 1:", area, flush=True)
        print("row 2:", perimeter, flush=True)
        if area[-1] != "12" or "3" not in area or "4" not in area:
            fail("base 3 and height 4 should give area 12: " + repr(area))
        if perimeter[-1] != "14":
            fail("base 3 and height 4 should give perimeter 14: " + repr(perimeter))

        type_into(base, "0")
        click(named(frame, pyatspi.ROLE_PUSH_BUTTON, "CALCOLA"))

        def message_box():
            for application in pyatspi.Registry.getDesktop(0):
                for window in application or []:
                    if window is not None and window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and any(
                            node.getRole() == pyatspi.ROLE_LABEL and node.name == WRONG for node in descendants(window)):
                        return window
            return None

        box = wait_for("the wrong-values message box", message_box)
        print("message box:", box.getRoleName(), repr(box.name), "says", repr(WRONG), flush=True)
        click(wait_for("its OK button", lambda: named(box, pyatspi.ROLE_PUSH_BUTTON, "OK")))
        wait_for("the message in the last result box",
                 lambda: (row(frame, "PERIMETRO = ") or [None])[-1] == WRONG)
        print("row 2 after the wrong value:", row(frame, "PERIMETRO = "), flush=True)
        if row(frame, "AREA = ")[-1] != "12":
            fail("the first row should stay as it was: " + repr(row(frame, "AREA = ")))
        if program.poll() is not None:
            fail("the program ended, status %d" % program.returncode)
        print("PASS", flush=True)
    finally:
        program.terminate()
        program.wait(10)
        launcher.terminate()


main()
