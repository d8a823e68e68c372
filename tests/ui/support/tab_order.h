#pragma once
// Walks a built screen with the Tab key, as a person does, and reports each step of the
// focus that goes against reading order: left to right along a line, lines top to bottom.
// A jump back up is in order when it lands to the right of where it was (the next column).
#include <QString>
#include <QStringList>

class QWidget;

namespace duvarin::ui::testing {

// Presses Tab from `start` until the focus comes back to a control already reached or
// leaves `root`, at most `steps` times. One sentence per step out of order, naming both
// controls: "amountEntry → methodCombo goes back left on its line". `reached`, when given,
// receives how many controls the walk reached, the start included.
QStringList tab_order_faults(QWidget* root, QWidget* start, int steps = 300,
                             int* reached = nullptr);

// The name a fault gives a control: its object name, else its class and text.
QString control_name(const QWidget* w);

}  // namespace duvarin::ui::testing
