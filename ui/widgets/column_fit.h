#pragma once
// Keeps a list's columns within its width as the window is resized, so it never scrolls
// sideways: the rule (fit_columns) and the object that applies it to a list (FitColumns).
#include <QObject>
#include <vector>

class QTreeView;

namespace duvarin::ui {

// Column widths for a list `available` pixels wide, so it never scrolls sideways. With
// room to spare the last column takes it; short of room the flexible columns (names,
// types, references: their text is elided) give way in proportion, never below
// `min_flexible`, while the others (times, amounts) keep what they want.
struct WantedColumn {
    int width = 0;
    bool flexible = false;
};
std::vector<int> fit_columns(const std::vector<WantedColumn>& wanted, int available,
                             int min_flexible = 40);

// The columns that must stay whole take the width of their widest shown text, so a larger
// display size or an amount of millions is never cut; the others are elided. The widths
// follow the rows as they change. The list's property kElidedColumns names the columns
// that may be elided (a list of their numbers).
class FitColumns : public QObject {
  public:
    static constexpr const char* kElidedColumns = "elidedColumns";

    // Owned by `list`.
    FitColumns(QTreeView* list, std::vector<WantedColumn> wanted);
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void fit();

    QTreeView* list_;
    std::vector<WantedColumn> wanted_;
};

}  // namespace duvarin::ui
