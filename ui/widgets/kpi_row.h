#pragma once
// A row of figure tiles: white cards side by side, each a title over a big coloured value.
#include <QString>
#include <vector>

class QWidget;

namespace duvarin::ui {

struct Tile {
    QString title;
    QString value;
    QString colour;
};

// The tiles share the row's width equally; when the row is too narrow for every figure
// whole, they wrap onto more rows of equal tiles.
QWidget* kpi_row(QWidget* parent, const std::vector<Tile>& tiles);

}  // namespace duvarin::ui
