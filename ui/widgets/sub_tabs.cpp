/*
 * Creates page tabs and translates between a caption as given and its padded, escaped form on the
 * tab.
 */
#include "ui/widgets/sub_tabs.h"

#include <QTabWidget>

#include "ui/widgets/appearance.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/program_keys.h"

namespace duvarin::ui {

QTabWidget* sub_tabs(QWidget* parent, const QString& object_name) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(object_name);
    tabs->setDocumentMode(true);
    mark(tabs, STYLE_SUB);
    place(tabs, parent);
    return tabs;
}

void add_sub_tab(QTabWidget* tabs, QWidget* tab, const QString& caption) {
    // A lone "&" would mark a shortcut key ("Profit & Loss").
    const int at = tabs->addTab(tab, "  " + QString(caption).replace("&", "&&") + "  ");
    // The tip depends on the position, known only once the tab is added.
    tabs->setTabToolTip(at, tab_key_text(at));
}

// Undoes add_sub_tab: "  Profit && Loss  " comes back as "Profit & Loss".
QStringList sub_tab_captions(const QTabWidget* tabs) {
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i).trimmed().replace("&&", "&");
    return out;
}

// The match is exact, letter case included; of equal captions the first is found.
int sub_tab_index(const QTabWidget* tabs, const QString& caption) {
    return static_cast<int>(sub_tab_captions(tabs).indexOf(caption.trimmed()));
}

}  // namespace duvarin::ui
