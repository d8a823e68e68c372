#pragma once
// A list with columns: a heading row over left-aligned cells, no tree column.
#include <QString>
#include <vector>

class QAbstractItemView;
class QTreeWidget;
class QWidget;

namespace duvarin::ui {

inline constexpr int ROW_HEIGHT = 26;
inline constexpr int POS_ROW_HEIGHT = 36;

struct TreeColumn {
    QString key;
    QString heading;
    int width;  // pixels
};

// Shows `height` rows at a time. Each column's key is kept on its heading.
QTreeWidget* mktree(QWidget* parent, const std::vector<TreeColumn>& columns, int height = 12);

// Gives every row of the list at least this height in pixels.
void set_row_height(QAbstractItemView* list, int height);

// The index of the column with this key, or -1.
int column_of(const QTreeWidget* tree, const QString& key);

}  // namespace duvarin::ui
