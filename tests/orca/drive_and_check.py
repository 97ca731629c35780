#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the program by keyboard while Orca listens, then checks Orca's own transcript.

   drive_and_check.py ORCA_DEBUG_LOG ORCA_PID

Run inside the session that scripts/orca-session sets up. Each key is sent with xdotool and
the time noted; what Orca said until the next key belongs to that key. What a box holds is read
through the accessibility bus (pyatspi) as the focus lands on it. The checks: every box the focus
lands on is heard with its whole value exactly once; the results after CALCOLA are heard once and
never again later; the wrong-values message once (the alert); AZZERA once; CALCOLA with no
question chosen tells it; the instruction is heard as the focus enters the questions, and each
option's place in the group; nothing is heard twice in a row.
"""
import datetime
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi

PAUSE = float(os.environ.get("AP_ORCA_PAUSE", "0.8"))
KEY_ECHOES = {"tab", "space", "return", "left shift", "left control", "up", "down", "shift", "control"}
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{")

steps = []  # [label, start time, checks, focused value read]


def seconds_now():
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Area e Perimetro":
            return app
    return None


def focused_text():
    """The text of the box with the focus, or None when the focus is not on a box."""
    app = program()
    if app is None:
        return None
    found = pyatspi.findDescendant(app, lambda x: x is not None and x.getState().contains(pyatspi.STATE_FOCUSED))
    if found is None or found.getRole() != pyatspi.ROLE_TEXT:
        return None
    text = found.queryText()
    return text.getText(0, text.characterCount)


def key(name, *checks, label=None, pause=PAUSE):
    steps.append([label or name, seconds_now(), list(checks), None])
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(pause)
    if name in ("Tab", "shift+Tab"):  # the focus moved: the box it landed on, if any
        steps[-1][3] = focused_text()


def type_text(text):
    for character in text:
        key(character)


def normal(utterance):
    return " ".join(utterance.split())


def heard_once(words):
    def check(said):
        count = sum(words in normal(u) for u in said)
        return count == 1, f"{words!r} heard {count} times"
    return check


def never(words):
    def check(said):
        count = sum(words in normal(u) for u in said)
        return count == 0, f"{words!r} heard {count} times"
    return check


def starts_with(words):
    def check(said):
        return any(u.startswith(words) for u in said), f"nothing starts with {words!r}"
    return check


def without_state(utterance):
    """An utterance without the selection state or the full stop Orca puts after a value."""
    for ending in (" selected.", "selected.", " selected", "selected", "."):
        if utterance.endswith(ending):
            return utterance[: -len(ending)].strip()
    return utterance


def read_transcript(log):
    said = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = SPEECH.match(line)
            if match:
                hours, minutes, secs, words = match.groups()
                said.append((int(hours) * 3600 + int(minutes) * 60 + float(secs), words))
    return said


def scenario():
    time.sleep(2)
    instruction = "Scegli l'opzione Deselezionando e Selezionando"
    # From AZZERA back into the questions, at the last one; up to the first.
    key("shift+Tab", heard_once(instruction), heard_once("5 di 5"), label="into the questions")
    for place in range(4, 0, -1):
        key("Up", never(instruction), heard_once(f"{place} di 5"))
    questions = [
        ("3", "4", "AREA = 12, PERIMETRO = 14"),
        ("12", "3", "ALTEZZA = 4, PERIMETRO = 14"),
        ("12", "4", "BASE = 3, PERIMETRO = 14"),
        ("14", "3", "ALTEZZA = 4, AREA = 12"),
        ("14", "4", "BASE = 3, AREA = 12"),
    ]
    earlier = None
    told_last = questions[-1][2]
    for number, (first, second, told) in enumerate(questions, start=1):
        key("Tab")  # AZZERA
        key("Tab")  # the first value
        key("ctrl+a")
        type_text(first)
        key("Tab")
        key("ctrl+a")
        type_text(second)
        key("Tab")  # CALCOLA
        # 18 boxes written: Orca takes a while over their events before it speaks.
        key("space", heard_once(told), label=f"CALCOLA, question {number}", pause=3 * PAUSE)
        for _ in range(16):  # through both working rows to Text22
            key("Tab", *( [never(earlier)] if earlier else []))
        earlier = told
        for _ in range(4):  # the titles and the captions
            key("Tab")
        key("Tab", label="back into the questions")  # the chosen option
        if number < len(questions):
            key("Down", label=f"question {number + 1}")
    # A wrong value: heard once, as the alert.
    key("Tab")  # AZZERA
    key("Tab")
    key("ctrl+a")
    type_text("0")
    key("Tab")
    key("Tab")  # CALCOLA
    key("space", heard_once("Impossibile: valori errati."), never(earlier), label="CALCOLA, a wrong value")
    key("Return", never("Impossibile: valori errati."), never(earlier), label="OK, back to CALCOLA")
    # AZZERA, heard once; then CALCOLA with values and no question.
    for _ in range(16 + 4 + 1 + 1):  # round to AZZERA: the working, titles, captions, question, AZZERA
        key("Tab", never(earlier))
    key("space", heard_once("Caselle svuotate"), label="AZZERA")
    key("Tab")
    type_text("14")
    key("Tab")
    type_text("4")
    key("Tab")
    key("space", heard_once("Scegli prima una domanda"), never(earlier), label="CALCOLA, no question")
    # The question chosen again: it reads as not chosen until Space chooses it.
    for _ in range(16 + 4):
        key("Tab")
    key("Tab", heard_once("not selected"), label="the question, after AZZERA")
    key("space", starts_with("selected"), label="the question chosen again")
    for _ in range(20):
        key("shift+Tab")
    key("shift+Tab", label="CALCOLA")
    key("space", heard_once(told_last), label="CALCOLA, the last question again", pause=3 * PAUSE)


def check(log):
    said = read_transcript(log)
    failures = []
    values_checked = 0
    # Nothing heard twice in a row.
    spoken = [(t, normal(u)) for t, u in said if normal(u) and normal(u).lower() not in KEY_ECHOES]
    for (_, a), (_, b) in zip(spoken, spoken[1:]):
        if a == b:
            failures.append(f"heard twice in a row: {a!r}")
    for index, (label, start, checks, value) in enumerate(steps):
        end = steps[index + 1][1] if index + 1 < len(steps) else float("inf")
        segment = [normal(u) for t, u in said if start <= t < end]
        segment = [u for u in segment if u and u.lower() not in KEY_ECHOES and not (len(u) == 1 and label == u)]
        if value:  # a box with a text: its whole value exactly once, never cut
            values_checked += 1
            wanted = normal(value)
            whole = (wanted, wanted + ".", wanted + " selected.")
            count = sum(u in whole for u in segment)
            if count != 1:
                failures.append(f"{label} (step {index}): value {wanted!r} heard {count} times in {segment}")
            cut = [u for u in segment
                   if u not in whole and len(without_state(u)) < len(wanted) and wanted.startswith(without_state(u))]
            if cut:
                failures.append(f"{label} (step {index}): value {wanted!r} heard cut as {cut}")
        for test in checks:
            ok, why = test(segment)
            if not ok:
                failures.append(f"{label} (step {index}): {why} in {segment}")
    # Most keys land on a box that holds a text: fewer checked means the boxes were not read.
    if values_checked < 60:
        failures.append(f"only {values_checked} box values checked")
    print(f"{values_checked} box values checked")
    return failures


def stop_orca(pid, log, longest=30.0):
    """Lets Orca finish speaking, then ends it: only then is its log written out whole."""
    deadline = time.time() + longest
    size = -1
    while time.time() < deadline and os.path.getsize(log) != size:
        size = os.path.getsize(log)
        time.sleep(2)
    os.kill(pid, signal.SIGTERM)
    while time.time() < deadline and running(pid):
        time.sleep(0.2)


def running(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            return stat.read().split(") ")[1][0] != "Z"  # an ended process not yet waited for
    except FileNotFoundError:
        return False


def main():
    scenario()
    stop_orca(int(sys.argv[2]), sys.argv[1])
    failures = check(sys.argv[1])
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(steps)} keys, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
