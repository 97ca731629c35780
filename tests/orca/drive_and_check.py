#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the program by keyboard while Orca listens, then checks what Orca said, what its voice
was given and what its braille line showed.

   drive_and_check.py ORCA_DEBUG_LOG ORCA_PID VOICE_LOG

Run inside the session that scripts/orca-session sets up, Orca speaking Italian. Each key is sent
with xdotool and the time noted; what Orca said (its debug log's SPEECH OUTPUT), what the voice
was given after speech-dispatcher's symbol processing (VOICE_LOG) and the braille lines Orca made
(its debug log's BRAILLE LINE) until the next key belong to that key. What a box holds is read
through the accessibility bus (pyatspi) as the focus lands on it. The checks: every box the focus
lands on is heard with its whole value exactly once; the results after CALCOLA are heard once and
never again later; the wrong-values message once (the alert); AZZERA once; CALCOLA with no
question chosen tells it; the instruction is heard as the focus enters the questions, and each
option's place in the group; nothing is heard twice in a row. What the voice says is checked
through espeak-ng, Orca's default voice, for a long decimal, a negative result, a formula with its
operators and the wrong-values message: its phonemes for what the voice was given must hold its
phonemes for the words a pupil must hear. Each announcement and the wrong-values message must
stand on the braille line as written.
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
# Orca's Italian names of the keys it echoes.
KEY_ECHOES = {"tabulazione", "spazio", "invio", "maiuscolo sinistro", "control sinistro", "su", "giù",
              "maiuscolo", "control"}
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{")
BRAILLE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - BRAILLE LINE:  '(.*)'\s*$")
VOICE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) (\S+) (.*)$")
# Announcements: what a pupil must hear (the words as espeak-ng is to say them: every number of
# more than two digits said digit by digit) and, where it is not the text as written, the spoken
# form the program gives the reader.
ANNOUNCED = {
    "ALTEZZA = 3,33333333333333, PERIMETRO = 12,6666666666667": (
        "altezza uguale 3 virgola 3 3 3 3 3 3 3 3 3 3 3 3 3 3, perimetro uguale 12 virgola 6 6 6 6 6 6 6 6 6 6 6 6 7",
        "ALTEZZA = 3,3 3 3 3 3 3 3 3 3 3 3 3 3 3, PERIMETRO = 12,6 6 6 6 6 6 6 6 6 6 6 6 7"),
    "ALTEZZA = -3, AREA = -30": ("altezza uguale meno 3, area uguale meno 30", None),
}
# How the results reach the reader depends on the program's Qt. Before Qt 6.8 they are a notice
# shown, named with the written text and described with the spoken form: Orca 43 speaks the
# description as a widget's text, with its punctuation setting ("=" said "uguale"), and puts the
# name on the braille line. From Qt 6.8 they are an announcement, one text, the spoken form: Orca
# speaks it and shows that same text on the braille line. Set by scenario().
announcement_event = False
# Orca's version, from its debug log: Orca 48 speaks an announcement as a message with no
# punctuation ("=" not said); Orca 51 with its punctuation setting, as any other text.
ORCA_VERSION = re.compile(r"(?:Launching version|Orca version) (\d+)\.(\d+)")
orca_version = (0, 0)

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


def counted(output, words, times, holds):
    """Of one output of a step ("said", "voice"), so many items hold the words."""
    def check(segment):
        count = sum(holds(item) for item in segment[output])
        return count == times, f"{words!r} {count} times in {output}: {segment[output]}"
    return check


def heard(words, times):
    """Orca says the words so many times."""
    return counted("said", words, times, lambda utterance: words in normal(utterance))


def heard_once(words):
    return heard(words, 1)


def never(words):
    return heard(words, 0)


def starts_with(words):
    def check(segment):
        return any(u.startswith(words) for u in segment["said"]), f"nothing starts with {words!r} in {segment['said']}"
    return check


def phonemes(text):
    """espeak-ng's Italian phonemes for a text, without pauses, stresses and blanks."""
    result = subprocess.run(["espeak-ng", "-v", "it", "-q", "-x", "--stdin"], input=text, capture_output=True,
                            text=True, check=True)
    return re.sub(r"_[:!|]*|[\s,']", "", result.stdout)


def voice_says(words, times):
    """The voice is given, so many times, what espeak-ng says as these words."""
    wanted = phonemes(words)
    return counted("voice", words, times, lambda text: wanted in phonemes(text))


def voice_once(words):
    return voice_says(words, 1)


def on_braille(words):
    """A braille line holds the words as written."""
    def check(segment):
        return any(words in line for line in segment["braille"]), f"{words!r} not on the braille line {segment['braille']}"
    return check


def announced(written):
    """Of an announcement: the words the voice must say (None: Orca's own text is checked) and
    the text on the braille line."""
    words, given = ANNOUNCED.get(written, (None, None))
    if not announcement_event:
        return words, written
    if words and orca_version[0] == 48:
        words = words.replace(" uguale", "")
    return words, given or written


def told(written):
    """An announcement: heard once, by Orca and its voice, and on the braille line (what is
    expected known only once Orca's log is read)."""
    def voice_or_said(segment):
        words, _ = announced(written)
        return (voice_once(words) if words else heard_once(written))(segment)

    def braille(segment):
        return on_braille(announced(written)[1])(segment)
    return [voice_or_said, braille]


def not_told_again(written):
    def check(segment):
        words, _ = announced(written)
        return (voice_says(words, 0) if words else never(written))(segment)
    return check


def qt_version():
    """The program's Qt version, as its accessibility tree gives it: (major, minor)."""
    found = re.match(r"(\d+)\.(\d+)", program().toolkitVersion)
    return int(found.group(1)), int(found.group(2))


def without_state(utterance):
    """An utterance without the selection state or the full stop Orca puts after a value."""
    for ending in (" selezionato.", "selezionato.", " selezionato", "selezionato", "."):
        if utterance.endswith(ending):
            return utterance[: -len(ending)].strip()
    return utterance


def read_transcript(log, pattern=SPEECH):
    said = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = pattern.match(line)
            if match:
                hours, minutes, secs, words = match.groups()
                said.append((int(hours) * 3600 + int(minutes) * 60 + float(secs), words))
    return said


def read_voice(log):
    """What the voice was given: (time, text) in Italian; a text may run over several lines."""
    given = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = VOICE.match(line)
            if match:
                hours, minutes, secs, language, text = match.groups()
                given.append((int(hours) * 3600 + int(minutes) * 60 + float(secs), text, language))
            elif given:
                given[-1] = (given[-1][0], given[-1][1] + " " + line.strip(), given[-1][2])
    return given


def scenario():
    global announcement_event
    time.sleep(2)
    announcement_event = qt_version() >= (6, 8)
    print(f"Qt {'.'.join(map(str, qt_version()))}: results told by "
          f"{'an announcement' if announcement_event else 'a notice shown'}")
    instruction = "Scegli l'opzione Deselezionando e Selezionando"
    # From AZZERA back into the questions, at the last one; up to the first.
    key("shift+Tab", heard_once(instruction), heard_once("5 di 5"), label="into the questions")
    for place in range(4, 0, -1):
        key("Up", never(instruction), heard_once(f"{place} di 5"))
    # A long decimal and a negative result among them.
    questions = [
        ("3", "4", "AREA = 12, PERIMETRO = 14"),
        ("10", "3", "ALTEZZA = 3,33333333333333, PERIMETRO = 12,6666666666667"),
        ("12", "4", "BASE = 3, PERIMETRO = 14"),
        ("14", "10", "ALTEZZA = -3, AREA = -30"),
        ("14", "4", "BASE = 3, AREA = 12"),
    ]
    # 18 boxes written: Orca takes a while over their events before it speaks.
    announced = 4 * PAUSE
    earlier = None
    told_last = questions[-1][2]
    for number, (first, second, results) in enumerate(questions, start=1):
        key("Tab")  # AZZERA
        key("Tab")  # the first value
        key("ctrl+a")
        type_text(first)
        key("Tab")
        key("ctrl+a")
        type_text(second)
        key("Tab")  # CALCOLA
        key("space", *told(results), label=f"CALCOLA, question {number}", pause=announced)
        for box in range(16):  # through both working rows to Text22
            checks = [not_told_again(earlier)] if earlier else []
            if number == 1 and box == 8:  # the second row's formula, its operators said as words
                checks.append(voice_once("2 asterisco aperta parentesi b più h chiusa parentesi uguale"))
            key("Tab", *checks)
        earlier = results
        for _ in range(4):  # the titles and the captions
            key("Tab")
        key("Tab", label="back into the questions")  # the chosen option
        if number < len(questions):
            key("Down", label=f"question {number + 1}")
    # A wrong value: heard once, as the alert, and on the braille line.
    message = "Impossibile: valori errati."
    key("Tab")  # AZZERA
    key("Tab")
    key("ctrl+a")
    type_text("0")
    key("Tab")
    key("Tab")  # CALCOLA
    key("space", heard_once(message), voice_once("impossibile due punti valori errati"), on_braille(message),
        not_told_again(earlier), label="CALCOLA, a wrong value", pause=announced)
    key("Return", never(message), not_told_again(earlier), label="OK, back to CALCOLA")
    # AZZERA, heard once; then CALCOLA with values and no question.
    for _ in range(16 + 4 + 1 + 1):  # round to AZZERA: the working, titles, captions, question, AZZERA
        key("Tab", not_told_again(earlier))
    key("space", *told("Caselle svuotate"), label="AZZERA", pause=announced)
    key("Tab")
    type_text("14")
    key("Tab")
    type_text("4")
    key("Tab")
    key("space", *told("Scegli prima una domanda"), not_told_again(earlier), label="CALCOLA, no question",
        pause=announced)
    # The question chosen again: it reads as not chosen until Space chooses it.
    for _ in range(16 + 4):
        key("Tab")
    key("Tab", heard_once("non selezionato"), label="the question, after AZZERA")
    key("space", starts_with("selezionato"), label="the question chosen again")
    for _ in range(20):
        key("shift+Tab")
    key("shift+Tab", label="CALCOLA")
    key("space", *told(told_last), label="CALCOLA, the last question again", pause=announced)


def check(log, voice_log):
    global orca_version
    with open(log, encoding="utf-8", errors="replace") as lines:
        found = next(filter(None, map(ORCA_VERSION.search, lines)), None)
    if found:
        orca_version = int(found.group(1)), int(found.group(2))
    said = read_transcript(log)
    braille = read_transcript(log, BRAILLE)
    voice = read_voice(voice_log)
    failures = [f"the voice was given {language!r}, not Italian: {text!r}" for _, text, language in voice
                if language != "it"]
    if not found:
        failures.append("no Orca version in its debug log")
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
            whole = (wanted, wanted + ".", wanted + " selezionato.")
            count = sum(u in whole for u in segment)
            if count != 1:
                failures.append(f"{label} (step {index}): value {wanted!r} heard {count} times in {segment}")
            cut = [u for u in segment
                   if u not in whole and len(without_state(u)) < len(wanted) and wanted.startswith(without_state(u))]
            if cut:
                failures.append(f"{label} (step {index}): value {wanted!r} heard cut as {cut}")
        outputs = {"said": segment,
                 "voice": [normal(text) for t, text, _ in voice if start <= t < end],
                 "braille": [line for t, line in braille if start <= t < end]}
        for test in checks:
            ok, why = test(outputs)
            if not ok:
                failures.append(f"{label} (step {index}): {why}")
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
    failures = check(sys.argv[1], sys.argv[3])
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(steps)} keys, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
