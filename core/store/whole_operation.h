#pragma once
// Whole operations: writes of several statements, each declared once with its wire name,
// its arguments and the function that does it here.
//
// A declared operation runs here as one transaction on the till that keeps the database;
// on a client till it goes whole to the Main till as one "/call" (never statement by
// statement, which could leave half of it applied). The declarations are also exactly what
// a Main till accepts from other tills. Declare one with `Operation` (declared_operation.h).
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace duvarin {

using WireJson = nlohmann::ordered_json;

class WholeOperation {
public:
    WholeOperation(const WholeOperation&) = delete;
    WholeOperation& operator=(const WholeOperation&) = delete;

    std::string_view name() const { return name_; }

    // On the till that keeps the database: reads the arguments in their positional wire
    // form, runs the operation here and gives its result's wire form. Arguments of the
    // wrong kind, and every rule the operation refuses, fail with a UserError.
    virtual WireJson run_from_wire(const WireJson* args) const = 0;
    // The names of its positional arguments.
    virtual std::span<const char* const> arg_names() const = 0;

protected:
    // Adds the operation to the declared set; two declarations of one name are a
    // programming error (std::logic_error at start-up).
    explicit WholeOperation(std::string_view name);
    ~WholeOperation() = default;

private:
    std::string_view name_;
};

// The declared operation called `name`, or nullptr.
const WholeOperation* find_whole_operation(std::string_view name);
// Every declared name, sorted: what a Main till runs for other tills.
std::vector<std::string_view> whole_operation_names();

}  // namespace duvarin
