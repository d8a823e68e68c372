#pragma once
// The window of debt payments received: the most recent ones, newest first.
class QString;
class QWidget;

namespace duvarin::ui {

// Opens the window above `parent` (not modal) and gives it; nothing when the payments
// could not be read (the failure was shown).
QWidget* open_debt_history(QWidget* parent, const QString& currency);

}  // namespace duvarin::ui
