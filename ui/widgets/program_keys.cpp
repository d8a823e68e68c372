/*
 * Holds the table of keys and derives the rest from it: keys_of() gathers the codes of an action,
 * and the two text functions turn one of them into a readable name by position. The order of codes
 * therefore matters, since the index passed in is the place of a page or tab. Rows without an
 * action carry no codes and only describe a key.
 */
#include "ui/widgets/program_keys.h"

#include <QKeySequence>
#include <Qt>

namespace duvarin::ui {

namespace {

// Ctrl+1 … Ctrl+<count>, or Alt+1 … Alt+9, Alt+0 with count 10.
std::vector<int> digit_keys(int modifier, int count) {
    std::vector<int> keys;
    // The remainder turns 10 into 0, so the tenth code, at index 9, is the 0 key. A count above 10
    // would repeat keys, as 11 gives 1 again.
    for (int i = 1; i <= count; ++i) keys.push_back(modifier | (Qt::Key_0 + i % 10));
    return keys;
}

QString key_text(KeyAction action, int index) {
    const std::vector<int> keys = keys_of(action);
    if (index < 0 || index >= static_cast<int>(keys.size())) return {};
    // PortableText reads the same on every platform. For OpenPage, index 0 gives "Ctrl+1" and
    // index 6 is already past its six codes, so the text is empty.
    return QKeySequence(keys[static_cast<std::size_t>(index)]).toString(QKeySequence::PortableText);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<ProgramKey>& program_keys() {
    using enum KeyAction;
    // Held as plain ints so that modifiers and a key combine with | into one code.
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    // clang-format off
    static const std::vector<ProgramKey> keys = {
        {"Tab / Shift+Tab", "to the next / previous control, in reading order", KeyPlace::Window},
        {"Enter or Space on a button", "presses it; on a check box, ticks or clears it",
         KeyPlace::Button, PressButton, {Qt::Key_Return, Qt::Key_Enter}},
        {"Enter in a dialog's entry", "presses the dialog's main button", KeyPlace::Dialog},
        {"Esc in a dialog", "closes it as Cancel does", KeyPlace::Dialog},
        {"Ctrl+1 … Ctrl+6",
         "opens the sidebar's pages in its order, as many as the role has (each entry's tooltip "
         "names its key)", KeyPlace::Window, OpenPage, digit_keys(ctrl, 6)},
        {"Ctrl+Shift+U", "Switch user (PIN)", KeyPlace::Window, PinSwitch,
         {ctrl | shift | Qt::Key_U}},
        {"Ctrl+Shift+Q", "Sign out", KeyPlace::Window, SignOut, {ctrl | shift | Qt::Key_Q}},
        {"Ctrl+PgDown / Ctrl+Tab",
         "to the next tab of the innermost notebook holding the focus, and into it",
         KeyPlace::Notebook, NextTab, {ctrl | Qt::Key_PageDown, ctrl | Qt::Key_Tab}},
        {"Ctrl+PgUp / Ctrl+Shift+Tab", "to the previous tab, the same way", KeyPlace::Notebook,
         PreviousTab, {ctrl | Qt::Key_PageUp, ctrl | shift | Qt::Key_Tab}},
        {"Alt+1 … Alt+9, Alt+0",
         "to the notebook's first … ninth tab, Alt+0 to the tenth (each tab's tooltip names its "
         "key)", KeyPlace::Notebook, TabByNumber, digit_keys(alt, 10)},
        {"Ctrl+T",
         "lists the notebook's tabs: ↑ / ↓ and Enter go to any of them, also past the tenth",
         KeyPlace::Notebook, ChooseTab, {ctrl | Qt::Key_T}},
    };
    // clang-format on
    return keys;
}

// Codes keep the table's order, and an action without a row gives an empty list.
std::vector<int> keys_of(KeyAction action) {
    std::vector<int> out;
    for (const ProgramKey& k : program_keys())
        if (k.action == action) out.insert(out.end(), k.qt_keys.begin(), k.qt_keys.end());
    return out;
}

QString page_key_text(int index) {
    return key_text(KeyAction::OpenPage, index);
}

QString tab_key_text(int index) {
    return key_text(KeyAction::TabByNumber, index);
}

}  // namespace duvarin::ui
