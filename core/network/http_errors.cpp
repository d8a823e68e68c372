/*
 * Maps the HTTP library's error number to a short phrase that can be put into a message; it keeps
 * no state.
 */
#include "core/network/http_errors.h"

#include <httplib.h>

namespace duvarin {

std::string transport_error_text(int code) {
    // The number must come from httplib::Error itself, since the cast does no checking.
    switch (static_cast<httplib::Error>(code)) {
        case httplib::Error::Connection:
            return "connection refused or host unreachable";
        case httplib::Error::ConnectionTimeout:
            return "timed out while connecting";
        case httplib::Error::Read:
            return "no answer (timed out or connection closed)";
        case httplib::Error::Write:
            return "could not send the request";
        case httplib::Error::Canceled:
            return "the request was cancelled";
        case httplib::Error::SSLConnection:
            return "secure connection failed";
        case httplib::Error::SSLLoadingCerts:
            return "could not load the trusted certificates";
        case httplib::Error::SSLServerVerification:
            return "the server's certificate could not be verified";
        // Errors without a phrase of their own still give text, with the library's name for them
        // in brackets.
        default:
            return "network error (" + httplib::to_string(static_cast<httplib::Error>(code)) + ")";
    }
}

}  // namespace duvarin
