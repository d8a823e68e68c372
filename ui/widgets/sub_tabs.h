#pragma once
// The tabs inside a page, in the Sub style. Captions are shown with two blanks on each
// side; the helpers here compare them without those blanks. Each tab's tooltip names the
// key that opens it (ui/widgets/program_keys.h).
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;

namespace duvarin::ui {

// An empty tab widget placed in `parent`.
QTabWidget* sub_tabs(QWidget* parent, const QString& object_name);
void add_sub_tab(QTabWidget* tabs, QWidget* tab, const QString& caption);

// The captions as given to add_sub_tab, in order.
QStringList sub_tab_captions(const QTabWidget* tabs);
// The index of the tab with this caption, or -1.
int sub_tab_index(const QTabWidget* tabs, const QString& caption);

}  // namespace duvarin::ui
