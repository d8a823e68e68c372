#include "ui/widgets/stale_tabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <vector>

namespace duvarin::ui {

namespace {

// What the person left in a tab's named fields, to be put back in the same fields of the
// tab built again (fields are found by name, in order).
struct FieldState {
    QString name;
    QString text;
    bool checked = false;
};

// A combo box's own entry is the combo's; only fields a person types in or picks count.
bool typed_in(const QWidget* w) {
    if (w->objectName().isEmpty()) return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly() && !qobject_cast<const QComboBox*>(e->parentWidget());
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w);
}

std::vector<FieldState> fields_of(const QWidget* tab) {
    std::vector<FieldState> out;
    for (const QWidget* w : tab->findChildren<QWidget*>()) {
        if (!typed_in(w)) continue;
        FieldState f{w->objectName(), {}, false};
        if (auto* e = qobject_cast<const QLineEdit*>(w)) f.text = e->text();
        if (auto* c = qobject_cast<const QComboBox*>(w)) f.text = c->currentText();
        if (auto* b = qobject_cast<const QCheckBox*>(w)) f.checked = b->isChecked();
        out.push_back(f);
    }
    return out;
}

void put_back(QWidget* tab, const std::vector<FieldState>& kept) {
    std::vector<bool> used(kept.size(), false);
    for (QWidget* w : tab->findChildren<QWidget*>()) {
        if (!typed_in(w)) continue;
        std::size_t i = 0;
        while (i < kept.size() && (used[i] || kept[i].name != w->objectName())) ++i;
        if (i == kept.size()) continue;
        used[i] = true;
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(kept[i].text);
        if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(kept[i].checked);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A choice that is gone since (a product deactivated) leaves the fresh one.
            if (c->isEditable())
                c->setCurrentText(kept[i].text);
            else if (int at = c->findText(kept[i].text); at >= 0)
                c->setCurrentIndex(at);
        }
    }
}

}  // namespace

StaleTabs::StaleTabs(QTabWidget* tabs, std::function<QWidget*(int)> build,
                     std::function<bool(int)> kept)
    : QObject(tabs), tabs_(tabs), build_(std::move(build)), kept_(std::move(kept)) {
    connect(tabs, &QTabWidget::currentChanged, this, [this](int i) { freshen(i); });
}

void StaleTabs::wrote_from(int writer) {
    for (int i = 0; i < tabs_->count(); ++i)
        if (i != writer && !(kept_ && kept_(i))) stale_.insert(tabs_->widget(i));
}

bool StaleTabs::stale(int index) const {
    return stale_.count(tabs_->widget(index)) > 0;
}

void StaleTabs::freshen(int index) {
    if (index < 0 || !stale_.erase(tabs_->widget(index))) return;
    QWidget* old = tabs_->widget(index);
    const std::vector<FieldState> typed = fields_of(old);
    QWidget* fresh = build_(index);
    put_back(fresh, typed);
    {
        QSignalBlocker quiet(tabs_);
        const QString caption = tabs_->tabText(index);
        tabs_->removeTab(index);
        tabs_->insertTab(index, fresh, caption);
        tabs_->setCurrentIndex(index);
    }
    // The old tab may hold the object whose signal got here: it goes once that returns.
    old->hide();
    old->deleteLater();
}

void tab_wrote(QWidget* from) {
    // Each tab widget around the writer: its tab that holds the writer is the one written from.
    for (QWidget* w = from; w; w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w);
        if (!tabs) continue;
        StaleTabs* stale = nullptr;
        for (QObject* o : tabs->children())
            if ((stale = dynamic_cast<StaleTabs*>(o))) break;
        if (!stale) continue;
        for (QWidget* a = from; a && a != tabs; a = a->parentWidget())
            if (int at = tabs->indexOf(a); at >= 0) {
                stale->wrote_from(at);
                break;
            }
    }
}

}  // namespace duvarin::ui
