#pragma once
// The business profile: what the stored business type turns on. Every answer reads the
// setting afresh, so a change of type shows on the next screen built.
#include <string>

namespace duvarin {

struct Features {
    bool services = false;
    bool tables = false;
    bool rooms = false;
    bool agency = false;
    bool expiry = false;
    bool barcode = false;
    bool invoices = false;
    bool operator==(const Features&) const = default;
};

// The pure rules, for a business type text.
struct Profile {
    explicit Profile(std::string business_type) : type(std::move(business_type)) {}
    bool is_pharmacy() const;
    bool is_restaurant() const;
    bool is_salon() const;
    bool is_hotel() const;
    bool is_service_business() const;
    bool is_agency() const;
    Features features() const;
    std::string default_item_kind() const;
    std::string type;
};

// The stored business type ("" when absent).
std::string business_type();

bool is_pharmacy();
bool is_restaurant();
bool is_salon();
bool is_hotel();
bool is_service_business();
Features features();
std::string default_item_kind();

}  // namespace duvarin
