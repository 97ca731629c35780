// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's binding to the core: the page writes texts into the input slots, calls a
// handler, then reads the reaction's parts out one text at a time. Texts are UTF-16 code units,
// as the page's strings are; every text has its length, so none is cut at a NUL.
#include "accessible_names.h"
#include "box_text.h"
#include "error_report.h"
#include "form1_rules.h"
#include "number_text.h"

#include <array>
#include <string>

namespace {

std::array<std::u16string, 4> slots;
core::Reaction reaction;
std::u16string out;
int cursor = 0;

enum Part { LetText, Message, ErrorText, Words };

int give(std::u16string text) {
  out = std::move(text);
  return int(out.size());
}

} // namespace

extern "C" {

// Room for a text of `length` code units in slot 0 .. 3; the page writes it there.
char16_t *ap_slot(int slot, int length) {
  std::u16string &text = slots.at(std::size_t(slot));
  text.assign(std::size_t(length), u'\0');
  return text.data();
}

// The last text given: its code units; its length is what gave it returned.
const char16_t *ap_out() { return out.data(); }

// The handlers; CALCOLA reads Text1 .. Text4 from slots 0 .. 3.
void ap_option(int option) { reaction = core::OptionClick(option); }
void ap_clear() { reaction = core::ClearClick(); }
void ap_calculate() { reaction = core::CalculateClick(slots[0], slots[1], slots[2], slots[3]); }

// The last reaction: how many boxes it sets, which, and its flags (1 words after the alert, 2 the
// choice cleared, 4 a run-time error).
int ap_let_count() { return int(reaction.lets.size()); }
int ap_let_box(int i) { return reaction.lets.at(std::size_t(i)).box; }
int ap_flags() {
  return (reaction.wordsAfterAlert ? 1 : 0) | (reaction.choiceCleared ? 2 : 0) | (reaction.error ? 4 : 0);
}
// A text of the last reaction (Part; `i` picks the box for LetText) into the output.
int ap_part(int part, int i) {
  switch (part) {
  case LetText:
    return give(reaction.lets.at(std::size_t(i)).text);
  case Message:
    return give(reaction.message);
  case ErrorText:
    return give(reaction.error ? core::ErrorReport(reaction.error->number, reaction.error->description)
                               : std::u16string());
  case Words:
    return give(reaction.words);
  default:
    return give({});
  }
}

// A paste into a box: slot 0 holds its text, slot 1 what is pasted in place of [start, end). The
// box's new text into the output; ap_cursor then tells where the cursor goes.
int ap_paste(int start, int end) {
  const core::Edit edit = core::PasteInto(slots[0], std::size_t(start), std::size_t(end), slots[1]);
  cursor = int(edit.cursor);
  return give(edit.text);
}
int ap_cursor() { return cursor; }

// A box's accessible name: slot 0 the row's name, slot 1 the row title's text, slot 2 the box's own
// name, slot 3 its text. Slot 0 empty for a box outside a row.
int ap_box_name() { return give(core::AccessibleBoxName(slots[0], slots[1], slots[2], slots[3])); }

// The conversions themselves, for the comparison with the desktop: slot 0 read as a number; a
// double written.
double ap_text_to_number() { return core::TextToNumber(slots[0]); }
int ap_number_to_text(double value) { return give(core::NumberToText(value)); }

} // extern "C"
