// The rules every preference store keeps, checked on the in-memory and the on-disk store; the
// on-disk store is also closed and reopened between writing and reading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <variant>

#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/SqlitePreferenceStore.h"
#include "support/TempPath.h"

using namespace tw;
using namespace std::string_literals;

namespace {

enum class StoreKind { Memory, Sqlite };

// Runs each test body once per store kind. Tests go through store() for each call because reopen()
// replaces the on-disk object, and a reference kept across it would dangle.
class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Sqlite) {
            dir_ = twtest::uniqueTempPath("prefs");
            ASSERT_TRUE(std::filesystem::create_directories(dir_));
        }
        reopen();
    }
    void TearDown() override {
        // The store is closed before its directory is deleted. An empty dir_ means the memory
        // store, which has nothing on disk to remove.
        store_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    /// The memory store stays as it is; the on-disk store is closed and opened again.
    void reopen() {
        if (GetParam() == StoreKind::Memory) {
            // Created on the first call and then kept, since a new memory store would have lost
            // the values a test wrote.
            if (!store_) store_ = std::make_unique<MemoryPreferenceStore>();
            return;
        }
        // The old store must close before the new one opens, so that what is read afterwards comes
        // from the disk and two stores never hold the same file at once.
        store_.reset();
        std::string error;
        store_ = SqlitePreferenceStore::open(dir_, &error);
        ASSERT_TRUE(store_) << error;
    }
    PreferenceStore& store() { return *store_; }

    std::filesystem::path dir_;
    std::unique_ptr<PreferenceStore> store_;
};

// The type held by the variant decides whether the test calls setInt or setString.
struct RoundTrip {
    const char* name;
    std::string key;
    std::variant<int64_t, std::string> value;
};

TEST_P(PreferenceStoreTest, EveryKindOfKeyAndValueReadsBackExactly) {
    // The s suffix matters for the embedded NUL: it keeps all three characters, whereas a plain C
    // string would end after the a.
    const RoundTrip cases[] = {
        {"save record", "savedData.v1", R"({"score":10,"lastDockedHarbour":"Bergen"})"s},
        {"flag", "ReviewPromptFirstTimeseen", int64_t{1}},
        {"empty key", "", "value of the empty key"s},
        {"empty text is a value", "empty", ""s},
        {"quotes in key and value", "'; DROP TABLE preferences; --", "it's \"quoted\""s},
        {"non-ASCII", "größe/港", "Ünïcödé 港口"s},
        {"embedded NUL", "nul", "a\0b"s},
        {"large text", "large", std::string(300000, 'x') + "end"},
        {"int64 max", "max", std::numeric_limits<int64_t>::max()},
        {"int64 min", "min", std::numeric_limits<int64_t>::min()},
        {"zero", "zero", int64_t{0}},
        {"digits stay text", "digits", "12"s},
    };
    // All cases are written before the first is read, so a key that overwrote another one would
    // show up as well.
    for (const RoundTrip& c : cases) {
        if (const auto* number = std::get_if<int64_t>(&c.value))
            ASSERT_TRUE(store().setInt(c.key, *number)) << c.name;
        else
            ASSERT_TRUE(store().setString(c.key, std::get<std::string>(c.value))) << c.name;
    }
    reopen();
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(store().hasKey(c.key));
        if (const auto* number = std::get_if<int64_t>(&c.value)) {
            // 42 is none of the stored numbers, so getting it back would mean that the value was
            // not found.
            EXPECT_EQ(store().getInt(c.key, 42), *number);
            EXPECT_EQ(store().getString(c.key, "default"), "default");  // the other kind reads as default
        } else {
            EXPECT_EQ(store().getString(c.key, "default"), std::get<std::string>(c.value));
            EXPECT_EQ(store().getInt(c.key, 42), 42);
        }
    }
}

TEST_P(PreferenceStoreTest, LastWriteWinsWhicheverKind) {
    ASSERT_TRUE(store().setInt("k", 5));
    ASSERT_TRUE(store().setString("k", "text"));
    // Writing text replaces the number under the same key; the two kinds are not kept side by
    // side.
    EXPECT_EQ(store().getInt("k", -1), -1);
    EXPECT_EQ(store().getString("k"), "text");
    ASSERT_TRUE(store().setInt("k", 7));
    ASSERT_TRUE(store().setInt("k", 8));
    reopen();
    EXPECT_EQ(store().getInt("k", -1), 8);
    EXPECT_EQ(store().getString("k", "none"), "none");
}

TEST_P(PreferenceStoreTest, DeletingRemovesOnlyWhatWasAskedFor) {
    EXPECT_FALSE(store().hasKey("a"));
    EXPECT_EQ(store().getString("a", "missing"), "missing");
    EXPECT_EQ(store().getInt("a", 3), 3);
    ASSERT_TRUE(store().setString("a", "1"));
    ASSERT_TRUE(store().setInt("b", 2));
    ASSERT_TRUE(store().setInt("c", 3));

    EXPECT_TRUE(store().deleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store().deleteKey("never written"));
    reopen();
    EXPECT_FALSE(store().hasKey("a"));
    // Deleting a must leave b alone, also after the store is reopened.
    EXPECT_EQ(store().getInt("b"), 2);

    EXPECT_TRUE(store().deleteAll());
    reopen();
    EXPECT_FALSE(store().hasKey("b"));
    EXPECT_FALSE(store().hasKey("c"));
    ASSERT_TRUE(store().setInt("b", 4));  // still usable afterwards
    store().save();
    EXPECT_EQ(store().getInt("b"), 4);
}

// The lambda supplies readable test name endings, Memory and Sqlite, in place of numbers.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, ::testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const auto& info) { return info.param == StoreKind::Memory ? "Memory" : "Sqlite"; });

}  // namespace
