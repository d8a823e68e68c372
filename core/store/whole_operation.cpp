/*
 * Keeps the set of declared operations by name: constructing a WholeOperation adds it, and the
 * lookups read the same map.
 */
#include "core/store/whole_operation.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace duvarin {

namespace {
// Filled while static objects are constructed, before main; read-only afterwards.
std::map<std::string_view, const WholeOperation*>& declared() {
    // A function-local static exists from its first use, so declarations in different source files
    // can register in whatever order they are constructed.
    static std::map<std::string_view, const WholeOperation*> ops;
    return ops;
}
}  // namespace

WholeOperation::WholeOperation(std::string_view name) : name_(name) {
    // The map stores a view and a pointer, not copies, so both the name's characters and the
    // operation must outlive every later lookup.
    if (!declared().emplace(name, this).second)
        throw std::logic_error("whole operation declared twice: " + std::string(name));
}

const WholeOperation* find_whole_operation(std::string_view name) {
    auto it = declared().find(name);
    return it == declared().end() ? nullptr : it->second;
}

std::vector<std::string_view> whole_operation_names() {
    std::vector<std::string_view> names;
    for (const auto& [name, op] : declared()) names.push_back(name);
    return names;
}

}  // namespace duvarin
