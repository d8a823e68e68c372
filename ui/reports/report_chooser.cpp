#include "ui/reports/report_chooser.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "ui/widgets/keyboard.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/wrap_grid.h"

namespace duvarin::ui {

ReportChooser::ReportChooser(QWidget* parent, const QStringList& captions)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setObjectName("reportChooser");
    // The look of the page's other tabs: the chosen one white, the rest shaded.
    setStyleSheet(QString("QPushButton { font-weight: bold; padding: 5px 8px; border: 1px solid "
                          "#dfe7e9; border-radius: 0; background: #dfe7e9; color: #33555f; }"
                          "QPushButton:checked { background: white; color: %1; }"
                          "QPushButton:focus { border-color: %1; }")
                      .arg(TEAL));
    // Two rows at the least: a single row would be too long to read at a glance.
    auto* grid = new WrapGrid(this, 2);
    grid->setContentsMargins(20, 8, 20, 6);  // the page's side margin
    grid->setSpacing(4);
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* b = push_button(this, captions[i], QString("reportChoice%1").arg(i));
        b->setCheckable(true);
        group_->addButton(b, i);
        grid->addWidget(b);
    }
    if (QAbstractButton* first = group_->button(0)) first->setChecked(true);
    place(this, parent);
}

void ReportChooser::drive(QTabWidget* tabs) {
    tabs->tabBar()->hide();
    stands_for_tab_bar(this, tabs);
    connect(group_, &QButtonGroup::idClicked, tabs, &QTabWidget::setCurrentIndex);
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
    });
    if (QAbstractButton* b = group_->button(tabs->currentIndex())) b->setChecked(true);
}

}  // namespace duvarin::ui
