#pragma once
// Keeps a list's columns within its width as the window is resized (fit_columns). The
// columns that must stay whole take the width of their widest shown text, so a larger
// display size or an amount of millions is never cut; the others are elided.
#include <QObject>
#include <vector>

#include "agency/agency_rules.h"

class QTreeView;

namespace duvarin::ui {

class FitColumns : public QObject {
  public:
    // Owned by `list`.
    FitColumns(QTreeView* list, std::vector<WantedColumn> wanted);
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void fit();

    QTreeView* list_;
    std::vector<WantedColumn> wanted_;
};

}  // namespace duvarin::ui
