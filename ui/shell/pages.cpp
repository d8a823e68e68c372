#include "shell/pages.h"

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/header.h"

namespace duvarin::ui {

namespace {
// A page whose screens are not written yet: its header alone, so navigation works.
void build_empty_page(QWidget* area, const QString& title) {
    header(area, title);
    static_cast<QVBoxLayout*>(area->layout())->addStretch();
}
}  // namespace

QString page_caption(Page page) {
    switch (page) {
        case Page::Agency:
            return "📱  Float / Agency";
        case Page::Dashboard:
            return "📊  Dashboard";
        case Page::PointOfSale:
            return "🛒  Point of Sale";
        case Page::Inventory:
            return "📦  Inventory";
        case Page::Users:
            return "👥  Users";
        case Page::Settings:
            return "⚙️  Settings";
    }
    return {};
}

void build_page(App&, Page page, QWidget* area) {
    build_empty_page(area, page_caption(page));
}

}  // namespace duvarin::ui
