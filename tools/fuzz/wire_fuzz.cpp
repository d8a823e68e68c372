// What the till network reads from another till: request bodies as wire JSON, their
// parameters, rows and values, positional call arguments and carts. Each reader either
// gives a value or refuses with a UserError; any other exception or a crash is a fault.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/sales/cart_json.h"
#include "core/store/errors.h"
#include "core/store/wire_args.h"
#include "core/store/wire_json.h"

using namespace duvarin;

namespace {

template <class Fn>
void refusable(Fn&& fn) {
    try {
        fn();
    } catch (const UserError&) {
    }
}

void read_args(const WireJson& j) {
    static constexpr std::array<const char*, 4> kNames{"a", "b", "c", "d"};
    for (std::size_t required : {0, 2}) {
        refusable([&] {
            WireArgs args("fuzz", &j, kNames, required);
            for (std::size_t i = 0; i < kNames.size(); ++i) {
                refusable([&] { args.whole(i); });
                refusable([&] { args.optional_whole(i); });
                refusable([&] { args.number(i, 1.5); });
                refusable([&] { args.text(i, "x"); });
                refusable([&] { args.optional_text(i); });
                refusable([&] { args.value(i); });
            }
        });
    }
}

void read_cart(const WireJson& wire) {
    nlohmann::json j = nlohmann::json::parse(wire.dump());
    refusable([&] {
        // A cart accepted once is accepted again as this program writes it.
        Cart cart = cart_from_json_value(j);
        Cart again = cart_from_json_value(cart_to_json_value(cart));
        if (again.size() != cart.size()) __builtin_trap();
    });
    refusable([&] {
        CartLine line = line_from_json(j);
        line_from_json(line_to_json(line));
    });
    if (j.is_array())
        for (const auto& item : j) refusable([&] { line_from_json(item); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = parse_wire(text);
    // Text that is not UTF-8 is mended on the way out, never refused.
    wire_text(WireJson(text));
    if (!parsed) return 0;
    const WireJson& j = *parsed;
    wire_text(j);

    refusable([&] { value_from_wire(j, "value"); });
    refusable([&] { params_from_wire(&j); });
    refusable([&] { rows_to_wire(rows_from_wire(j)); });
    if (j.is_object())
        for (const char* member : {"params", "rows", "args", "cart"})
            if (auto it = j.find(member); it != j.end()) {
                refusable([&] { params_from_wire(&*it); });
                refusable([&] { rows_from_wire(*it); });
                read_args(*it);
                read_cart(*it);
            }
    read_args(j);
    read_cart(j);
    return 0;
}
