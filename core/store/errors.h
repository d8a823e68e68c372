#pragma once
// Error kinds of the logic layer.
#include <stdexcept>
#include <string>

namespace duvarin {

// A rule broken by the caller's input. what() is the sentence shown to the user, word
// for word; screens and the till server pass it on unchanged.
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& sentence) : std::runtime_error(sentence) {}
};

// A failure reported by SQLite (bad SQL, a broken constraint, a locked or damaged file).
class DbError : public std::runtime_error {
public:
    DbError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Another till could not be reached or gave no readable answer; what() is the transport's
// own text. A refusal by the Main till is a UserError with its sentence instead.
class NetworkError : public std::runtime_error {
public:
    explicit NetworkError(const std::string& text) : std::runtime_error(text) {}
};

// A whole operation was sent but no answer came, even after asking again: it may or may not
// have been done on the Main till. what() is the sentence for the user.
class OutcomeUnknown : public NetworkError {
public:
    using NetworkError::NetworkError;
};

}  // namespace duvarin
