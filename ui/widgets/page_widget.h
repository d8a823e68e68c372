#pragma once
// A page or one of its tabs: a widget that keeps the page context and stacks its parts in
// a vertical layout. One that shows data derives from ViewWidget: load() reads one view
// struct through one core call (one round trip on a client till), show_view() builds the
// widgets from it.
#include <QWidget>

#include "ui/widgets/guarded.h"
#include "ui/widgets/page_context.h"

class QVBoxLayout;

namespace duvarin::ui {

class PageWidget : public QWidget {
  public:
    PageWidget(PageContext ctx, const QString& object_name, QWidget* parent);
    const PageContext& context() const { return ctx_; }

  protected:
    QVBoxLayout* body() const;
    // Removes everything from the body; a child may be the sender of the current click.
    void clear_body();

    PageContext ctx_;
};

template <class View>
class ViewWidget : public PageWidget {
  public:
    using PageWidget::PageWidget;

    // Reads the view and shows it in place of what was shown. A failed read is shown
    // to the user and leaves the old content; gives whether it succeeded.
    bool reload() {
        std::optional<View> view = guarded_value(this, [this] { return load(); });
        if (!view) return false;
        clear_body();
        show_view(*view);
        return true;
    }

  protected:
    virtual View load() = 0;
    // Builds into an empty body().
    virtual void show_view(const View& view) = 0;
};

}  // namespace duvarin::ui
