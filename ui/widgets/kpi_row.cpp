/*
 * Builds one card per tile inside a wrapping grid and then joins the finished row to the parent's
 * layout through place(). Each widget is owned through its Qt parent, so nothing is freed by hand.
 * An empty list gives an empty row.
 */
#include "ui/widgets/kpi_row.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QLabel>

#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/text_roles.h"
#include "ui/widgets/wrap_grid.h"

namespace duvarin::ui {

QWidget* kpi_row(QWidget* parent, const std::vector<Tile>& tiles) {
    auto* row = new QWidget(parent);
    row->setObjectName("kpiRow");
    // Side by side while they fit; on more rows rather than cut when they do not.
    auto* h = new WrapGrid(row);
    // 14 px margin to the page plus 6 px around each tile.
    h->setContentsMargins(20, 6, 20, 6);
    h->setSpacing(12);
    for (const Tile& t : tiles) {
        auto* card = new QFrame(row);
        card->setObjectName("kpiTile");
        // The object name keeps the border on the card: QLabel derives from QFrame, so a bare
        // QFrame rule would match the labels inside as well.
        card->setStyleSheet(QString("QFrame#kpiTile { background: white; border: 1px solid %1; }"
                                    "QLabel { background: white; border: none; }")
                                .arg(TILE_BORDER));
        auto* v = new QVBoxLayout(card);
        v->setContentsMargins(14, 12, 14, 14);
        v->setSpacing(0);
        auto* title = new QLabel(t.title, card);
        title->setObjectName("kpiTitle");
        title->setFont(ui_font(10));
        set_role(title, TextRole::Muted);
        auto* value = new QLabel(t.value, card);
        value->setObjectName("kpiValue");
        value->setFont(ui_font(20, true));
        value->setStyleSheet(QString("color: %1;").arg(t.colour));
        v->addWidget(title);
        v->addWidget(value);
        // Takes up spare height, so title and value stay at the top of a card taller than its
        // text.
        v->addStretch();
        h->addWidget(card);
    }
    place(row, parent);
    return row;
}

}  // namespace duvarin::ui
