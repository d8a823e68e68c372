/*
 * Derives what the program shows from the business type text, by its first word or words. Profile
 * holds the rules on a given text; the free functions build a Profile from the stored setting on
 * each call and ask it the same question.
 */
#include "core/store/profile.h"

#include <string_view>

#include "core/store/db.h"

namespace duvarin {

namespace {
// Case counts, and a text shorter than the prefix is simply no match, because substr stops at its
// end.
bool begins(const std::string& s, std::string_view prefix) {
    return std::string_view(s).substr(0, prefix.size()) == prefix;
}
}  // namespace

bool Profile::is_pharmacy() const { return begins(type, "Pharmacy") || begins(type, "Clinic"); }
bool Profile::is_restaurant() const { return begins(type, "Restaurant") || begins(type, "Bar"); }
bool Profile::is_salon() const { return begins(type, "Salon"); }
bool Profile::is_hotel() const { return begins(type, "Hotel"); }
bool Profile::is_service_business() const { return is_salon() || is_restaurant() || is_hotel(); }
bool Profile::is_agency() const { return begins(type, "Mobile Money"); }

// "Hotel" turns on services, rooms and invoices; "Mobile Money" turns on agency alone. An empty or
// unknown type gets barcode and invoices, like a plain shop. Expiry names "Restaurant" itself, so
// "Bar" has tables without expiry.
Features Profile::features() const {
    Features f;
    f.services = is_service_business();
    f.tables = is_restaurant();
    f.rooms = is_hotel();
    f.agency = is_agency();
    f.expiry = begins(type, "Supermarket") || begins(type, "Pharmacy") ||
               begins(type, "Clinic") || begins(type, "Restaurant");
    f.barcode = !is_service_business() && !is_agency();
    f.invoices = !is_salon() && !is_agency();
    return f;
}

std::string Profile::default_item_kind() const {
    return is_service_business() ? "Service" : "Product";
}

std::string business_type() { return get_setting("business_type", ""); }

bool is_pharmacy() { return Profile(business_type()).is_pharmacy(); }
bool is_restaurant() { return Profile(business_type()).is_restaurant(); }
bool is_salon() { return Profile(business_type()).is_salon(); }
bool is_hotel() { return Profile(business_type()).is_hotel(); }
bool is_service_business() { return Profile(business_type()).is_service_business(); }
Features features() { return Profile(business_type()).features(); }
std::string default_item_kind() { return Profile(business_type()).default_item_kind(); }

}  // namespace duvarin
