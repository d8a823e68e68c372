/*
 * Gives each page a vertical layout without margins, which body() hands out and clear_body()
 * empties before a rebuild.
 */
#include "ui/widgets/page_widget.h"

#include <QLayoutItem>
#include <QVBoxLayout>

#include "ui/widgets/layout_place.h"

namespace duvarin::ui {

PageWidget::PageWidget(PageContext ctx, const QString& object_name, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)) {
    setObjectName(object_name);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (parent) place(this, parent);
}

QVBoxLayout* PageWidget::body() const {
    // The cast relies on the layout set in the constructor never being replaced.
    return static_cast<QVBoxLayout*>(layout());
}

void PageWidget::clear_body() {
    while (QLayoutItem* item = body()->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once because deletion waits for the event loop.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

}  // namespace duvarin::ui
