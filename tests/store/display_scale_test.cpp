/*
 * Checks that the display scale is read from and written to the till's own database file even
 * while a remote store is set. The fixture's remote store counts and refuses whatever reaches it,
 * route_to_main() puts it in place, and TearDown() takes it away again so that later tests in the
 * process work on their own file. Each test makes its TempStore before it touches the scale,
 * because db_path() then points into that store's folder.
 */
#include "core/store/display_scale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/store/db.h"
#include "core/store/paths.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::TempStore;

// Stands for the Main till: any statement sent there is a fault here.
struct MainTillStore : RemoteStore {
    // Raised before the throw, so a caller that swallows the exception is still found out by the
    // count.
    int statements = 0;
    Rows query(std::string_view, const Params&) override {
        ++statements;
        throw std::runtime_error("sent to the Main till");
    }
    std::optional<std::int64_t> execute(std::string_view, const Params&) override {
        ++statements;
        throw std::runtime_error("sent to the Main till");
    }
    nlohmann::ordered_json call(std::string_view, const nlohmann::ordered_json&) override {
        ++statements;
        throw std::runtime_error("sent to the Main till");
    }
};

class DisplayScaleTest : public ::testing::Test {
  protected:
    void route_to_main() { set_remote_store(main_); }
    void TearDown() override { set_remote_store(nullptr); }
    std::shared_ptr<MainTillStore> main_ = std::make_shared<MainTillStore>();
};

TEST_F(DisplayScaleTest, AClientTillKeepsItOnItsOwnFile) {
    TempStore store;
    route_to_main();
    // The zero count at the end proves something only if statements would really have gone to the
    // remote store.
    ASSERT_TRUE(store_is_remote());
    EXPECT_EQ(read_display_scale(), std::nullopt);
    save_display_scale("1.15");
    EXPECT_EQ(read_display_scale(), std::optional<std::string>("1.15"));
    EXPECT_EQ(main_->statements, 0);
    // Without a remote store get_setting() reads the local file, which shows that the scale was
    // kept there under ui_scale.
    set_remote_store(nullptr);
    EXPECT_EQ(get_setting("ui_scale"), std::optional<std::string>("1.15"));
}

TEST_F(DisplayScaleTest, AClientTillWithoutAFileOfItsOwnGetsOne) {
    TempStore store(false);
    route_to_main();
    EXPECT_EQ(read_display_scale(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(db_path()));  // reading never creates it

    save_display_scale("0.9");
    EXPECT_TRUE(std::filesystem::exists(db_path()));
    EXPECT_EQ(read_display_scale(), std::optional<std::string>("0.9"));
    EXPECT_EQ(main_->statements, 0);
}

TEST_F(DisplayScaleTest, AFileWithoutTablesHoldsNone) {
    TempStore store(false);
    { Connection c = Connection::open(db_path()); }
    // The file has been opened but init_db() never ran on it, so a missing settings table must
    // read as no value rather than throw.
    EXPECT_EQ(read_display_scale(), std::nullopt);
}

}  // namespace
}  // namespace duvarin
