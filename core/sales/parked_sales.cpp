/*
 * Parked sales live as one JSON array that is read and written whole; there is no way to change a
 * single entry in place. Reading is lenient about missing texts but gives up on the whole file
 * when its structure is broken, moving it aside and reporting where it is. Writing goes to a
 * ".part" file first and replaces the real one only after the data went out without error.
 */
#include "core/sales/parked_sales.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "core/sales/cart_json.h"
#include "core/store/errors.h"
#include "core/store/paths.h"

namespace duvarin {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A missing key or a value of another type reads as empty instead of throwing.
std::string text_of(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json to_json(const ParkedSale& p) {
    return {{"customer", p.customer},   {"cart", cart_to_json_value(p.cart)},
            {"label", p.label},         {"parked_by", p.parked_by},
            {"till", p.till},           {"parked_on", p.parked_on}};
}

ParkedSale from_json(const json& j) {
    ParkedSale p;
    p.customer = text_of(j, "customer");
    if (p.customer.empty()) p.customer = "Walk-in";
    // Unlike the texts, the cart is required: at() throws without it, and read_parked_sales then
    // sets the whole file aside, not just this entry.
    p.cart = cart_from_json_value(j.at("cart"));
    p.label = text_of(j, "label");
    p.parked_by = text_of(j, "parked_by");
    p.till = text_of(j, "till");
    p.parked_on = text_of(j, "parked_on");
    return p;
}

}  // namespace

fs::path parked_sales_file() {
    const fs::path db = db_path();
    return db.parent_path() / (db.filename().string() + ".parked.json");
}

std::string this_till_name() {
    // gethostname may leave a cut-off name unterminated; the zeroed buffer and the one byte held
    // back guarantee the end.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "this till";
    return name;
}

ParkedRead read_parked_sales(const fs::path& file) {
    ParkedRead out;
    std::error_code ec;
    if (!fs::exists(file, ec)) return out;
    try {
        std::ifstream in(file, std::ios::binary);
        const json all = json::parse(in);
        if (!all.is_array()) throw UserError("not a list");
        for (const json& j : all) out.sales.push_back(from_json(j));
    } catch (const std::exception&) {
        // Keep the unreadable file for whoever looks after the till; start with none.
        out.sales.clear();
        fs::path aside = file;
        aside += ".unreadable";
        fs::rename(file, aside, ec);
        // If the rename failed, the file is still under its old name, and that is what the caller
        // is told.
        out.set_aside = ec ? file : aside;
    }
    return out;
}

void write_parked_sales(const fs::path& file, const std::vector<ParkedSale>& sales) {
    std::error_code ec;
    if (sales.empty()) {
        // Removing a file that is not there is no error, so saving an empty list twice is fine.
        fs::remove(file, ec);
        if (ec) throw UserError("Could not update the parked sales file: " + ec.message());
        return;
    }
    json all = json::array();
    for (const ParkedSale& p : sales) all.push_back(to_json(p));
    fs::path part = file;
    part += ".part";
    {
        // The inner block closes the stream before the rename, and the flush brings a write error
        // out while the old list is still in place.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << all.dump(1);
        out.flush();
        if (!out) throw UserError("Could not save the parked sales on this computer.");
    }
    fs::rename(part, file, ec);
    if (ec) throw UserError("Could not save the parked sales on this computer: " + ec.message());
}

std::string parked_caption(const ParkedSale& sale, const std::string& today) {
    std::string caption = sale.label;
    // A label "14:05 · 2 item(s)" parked on 2026-12-17 by cashier1 reads "2026-12-17 14:05 · 2
    // item(s) · cashier1" the next day, and without the date on the day itself.
    if (!sale.parked_on.empty() && sale.parked_on != today) caption = sale.parked_on + " " + caption;
    if (!sale.parked_by.empty()) caption += " · " + sale.parked_by;
    return caption;
}

}  // namespace duvarin
