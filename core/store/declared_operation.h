#pragma once
// Declaring a whole operation (see whole_operation.h). For .cpp files: it brings the JSON
// library. A declaration, at namespace scope beside the function it runs:
//
//     struct AddStockArgs {
//         static constexpr std::array<const char*, 4> kNames{"product_id", "qty", ...};
//         static constexpr std::size_t kRequired = 2;   // trailing ones have defaults
//         std::int64_t product_id = 0; ...
//         WireJson to_wire() const;                      // the positional list
//         static AddStockArgs from_wire(const WireArgs& a);
//     };
//     void add_stock_here(const AddStockArgs& a);
//     const Operation<AddStockArgs, void> ADD_STOCK{"add_stock", add_stock_here};
//
// and the public function calls `ADD_STOCK({...})`. A result that is a record needs
// `WireJson result_to_wire(const R&)` and `R result_from_wire(const WireJson&,
// std::type_identity<R>)` in its namespace.
#include <span>
#include <string>
#include <type_traits>

#include "core/store/wire_args.h"
#include "core/store/wire_json.h"
#include "core/store/wire_results.h"
#include "core/store/whole_operation.h"

namespace duvarin {

namespace detail {
// True when this thread's whole operations go to the Main till.
bool operations_forwarded();
// Sends one whole operation to the Main till and gives its "result" (null when none).
// A refusal there is a UserError with its sentence; no answer, a NetworkError.
WireJson forward_operation(std::string_view name, WireJson args);
}  // namespace detail

template <class Args, class Result>
class Operation final : public WholeOperation {
public:
    using Here = Result (*)(const Args&);
    Operation(std::string_view name, Here here) : WholeOperation(name), here_(here) {}

    Result operator()(const Args& args) const {
        if (!detail::operations_forwarded()) return here_(args);
        WireJson result = detail::forward_operation(name(), args.to_wire());
        if constexpr (!std::is_void_v<Result>)
            return result_from_wire(result, std::type_identity<Result>{});
    }

    WireJson run_from_wire(const WireJson* wire) const override {
        WireArgs a(std::string(name()), wire, std::span<const char* const>(Args::kNames),
                   Args::kRequired);
        Args args = Args::from_wire(a);
        if constexpr (std::is_void_v<Result>) {
            here_(args);
            return WireJson();
        } else {
            return result_to_wire(here_(args));
        }
    }

    std::span<const char* const> arg_names() const override {
        return std::span<const char* const>(Args::kNames);
    }

private:
    Here here_;
};

}  // namespace duvarin
