#include "core/network/lan_store.h"

#include <sqlite3.h>

#include <mutex>
#include <optional>
#include <string>

#include "core/network/in_doubt_calls.h"
#include "core/network/rpc.h"
#include "core/store/random_id.h"
#include "core/store/wire_json.h"
#include "core/store/errors.h"

namespace duvarin {

namespace {

class LanStore : public RemoteStore {
  public:
    Rows query(std::string_view sql, const Params& params) override {
        WireJson reply = send("/q", sql, params);
        auto it = reply.find("rows");
        if (it == reply.end()) throw NetworkError("the Main till's answer has no rows");
        try {
            return rows_from_wire(*it);
        } catch (const UserError& e) {
            throw NetworkError(e.what());
        }
    }

    std::optional<std::int64_t> execute(std::string_view sql, const Params& params) override {
        WireJson reply = send("/x", sql, params);
        auto it = reply.find("lastrowid");
        if (it == reply.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<std::int64_t>();
    }

    // Each whole operation carries a request id, so asking again can never do it twice.
    // The call is kept in this device's file before it is sent. When no answer came it is
    // asked once more with the same id; if that fails too, it stays kept as in doubt, and
    // the same call made again (the cashier pressing the button once more, even after the
    // program was started again) reuses its id: the Main till answers with the first result.
    WireJson call(std::string_view name, const WireJson& args) override {
        const std::optional<std::string> kept = in_doubt::kept_args(name, args);
        const std::string id = kept ? id_for(name, *kept, true) : id_for(name, wire_text(args), false);
        for (int attempt = 1;; ++attempt) {
            try {
                WireJson reply = _rpc("/call", {{"fn", std::string(name)},
                                                {"args", args},
                                                {"request_id", id}});
                settled(id);
                auto it = reply.find("result");
                return it == reply.end() ? WireJson() : *it;
            } catch (const NotDelivered&) {
                if (attempt == 1) {
                    settled(id);  // never reached the Main till: nothing was done
                    throw;
                }
            } catch (const NetworkError&) {
                if (attempt == 1) continue;
            } catch (const UserError&) {
                settled(id);  // refused there: nothing was done
                throw;
            }
            throw OutcomeUnknown(
                "The Main till did not answer, so it is not known whether this went through. "
                "Trying it again is safe: it will not be done twice.");
        }
    }

  private:
    // The call kept in memory too, for when this device's file cannot be written.
    struct InDoubt {
        std::string fn, args, id;
    };
    std::mutex mutex_;
    std::optional<InDoubt> in_doubt_;

    std::string id_for(std::string_view fn, const std::string& args, bool on_disk) {
        std::lock_guard lock(mutex_);
        std::optional<std::string> id;
        if (in_doubt_ && in_doubt_->fn == fn && in_doubt_->args == args) id = in_doubt_->id;
        try {
            if (!id && on_disk) id = in_doubt::id_of(fn, args);
            if (!id) id = random_id();
            if (on_disk) in_doubt::keep(*id, fn, args);
        } catch (const std::exception&) {
            // A full or read-only disk must not stop the sale; the promise then holds
            // while this program runs.
            if (!id) id = random_id();
        }
        in_doubt_ = InDoubt{std::string(fn), args, *id};
        return *id;
    }
    void settled(const std::string& id) {
        std::lock_guard lock(mutex_);
        if (in_doubt_ && in_doubt_->id == id) in_doubt_.reset();
        try {
            in_doubt::forget(id);
        } catch (const std::exception&) {
            // Left kept, it is asked about at the next start: the answer is still true.
        }
    }
    static WireJson send(const char* path, std::string_view sql, const Params& params) {
        try {
            return _rpc(path, {{"sql", std::string(sql)}, {"params", params_to_wire(params)}});
        } catch (const UserError& e) {
            // A statement the Main till refused fails as it would have failed here.
            throw DbError(e.what(), SQLITE_ERROR);
        }
    }
};

}  // namespace

std::shared_ptr<RemoteStore> make_lan_store() {
    return std::make_shared<LanStore>();
}

}  // namespace duvarin
