#pragma once
// The keys that work all over the program, declared once: the README's "Keyboard" table is
// this table, the shortcuts are installed from it and the tooltips that name keys are made
// of it. The Sell tab's own keys are in ui/pos/sell_keys.*.
#include <QString>
#include <vector>

namespace duvarin::ui {

// Where a key acts.
enum class KeyPlace { Window, Button, Dialog, Notebook };

// What a key does; None for what the toolkit does by itself.
enum class KeyAction {
    None,
    PressButton,
    OpenPage,
    PinSwitch,
    SignOut,
    NextTab,
    PreviousTab,
    TabByNumber,
    ChooseTab
};

struct ProgramKey {
    const char* key;   // as the README's Key column says it
    const char* does;  // as the README's Does column says it
    KeyPlace acts_in;
    KeyAction action = KeyAction::None;
    std::vector<int> qt_keys;  // the keys listened to, modifiers included, in order
};

// In the README's order.
const std::vector<ProgramKey>& program_keys();

// The keys of an action, in the table's order.
std::vector<int> keys_of(KeyAction action);

// The key of the sidebar's `index`th entry (from 0), "Ctrl+1"; empty past the last key.
QString page_key_text(int index);
// The key of a notebook's `index`th tab (from 0), "Alt+1"; empty past the last key.
QString tab_key_text(int index);

}  // namespace duvarin::ui
