#include "network/lan_store.h"

#include <sqlite3.h>

#include "network/rpc.h"
#include "store/wire_json.h"
#include "store/errors.h"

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

    WireJson call(std::string_view name, const WireJson& args) override {
        WireJson reply = _rpc("/call", {{"fn", std::string(name)}, {"args", args}});
        auto it = reply.find("result");
        return it == reply.end() ? WireJson() : *it;
    }

  private:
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
