#pragma once
// The part of a report tab below its bar: read off the screen's thread, shown with
// "Working…" meanwhile, while the bar with its typed dates stays.
#include <QVBoxLayout>
#include <functional>

#include "ui/widgets/later_view.h"

namespace duvarin::ui {

template <class View>
class LaterPanel final : public LaterViewWidget<View> {
  public:
    // `reader` is called on the screen's thread and gives the read to run off it;
    // `show` builds into the panel's empty layout.
    using Reader = std::function<std::function<View()>()>;
    using Show = std::function<void(QWidget* panel, QVBoxLayout* body, const View& view)>;

    LaterPanel(const PageContext& ctx, const QString& name, QWidget* parent, Reader reader,
               Show show)
        : LaterViewWidget<View>(ctx, name, parent),
          reader_(std::move(reader)),
          show_(std::move(show)) {}

  protected:
    std::function<View()> reader() override { return reader_(); }
    void show_view(const View& view) override { show_(this, this->body(), view); }

  private:
    Reader reader_;
    Show show_;
};

}  // namespace duvarin::ui
