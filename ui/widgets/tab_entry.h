#pragma once
// One entry of a registry of tabs, pages or sections: its id, its caption, when it shows
// and how it is built. A registry is one array of these, in the order shown; its rules
// (which entries show, their captions) read the array without building anything.
#include <iterator>
#include <string>
#include <vector>

class QWidget;

namespace duvarin::ui {

struct PageContext;

// For registries whose entries always show.
struct Always {};

template <class Id, class Shape, class Host>
struct TabEntry {
    Id id;
    const char* caption;
    // Whether it shows for this shape (role, business features); always when null.
    bool (*shown)(const Shape&);
    // Builds it into `parent`, which takes it.
    QWidget* (*build)(const Host& host, QWidget* parent);
    // The caption carries a count in brackets, none when the count is 0.
    bool counted = false;
};

// The factory of an entry whose widget is built from the page's context alone.
template <class Widget>
QWidget* make_tab(const PageContext& ctx, QWidget* parent) {
    return new Widget(ctx, parent);
}

// The ids of the entries that show for `shape`, in the table's order.
template <class Table, class Shape>
auto shown_ids(const Table& table, const Shape& shape) {
    std::vector<decltype(std::begin(table)->id)> ids;
    for (const auto& e : table)
        if (!e.shown || e.shown(shape)) ids.push_back(e.id);
    return ids;
}

// The entry of `id`; every id has one (a table lacking one is caught by its rules tests).
template <class Table, class Id>
const auto& entry_of(const Table& table, Id id) {
    for (const auto& e : table)
        if (e.id == id) return e;
    return *std::begin(table);
}

// The caption, with the count when the entry carries one.
template <class Entry>
std::string caption_of(const Entry& e, int count = 0) {
    std::string c = e.caption;
    if (e.counted && count > 0) c += " (" + std::to_string(count) + ")";
    return c;
}

}  // namespace duvarin::ui
