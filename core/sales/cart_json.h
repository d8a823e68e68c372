#pragma once
// CartLine <-> nlohmann::json, for the modules that speak JSON (tabs, the till network).
#include <nlohmann/json.hpp>

#include "core/sales/cart_line.h"

namespace duvarin {

nlohmann::json line_to_json(const CartLine& line);
// Throws UserError when the object is not a usable cart line.
CartLine line_from_json(const nlohmann::json& j);
nlohmann::json cart_to_json_value(const Cart& cart);
Cart cart_from_json_value(const nlohmann::json& j);

}  // namespace duvarin
