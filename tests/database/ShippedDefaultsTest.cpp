#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "foundation/OperationDefaultsTable.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

// Every default id that the engine's readers ask for.
const long kIdsRead[] = {
    0, 1, 3, 4, 5, 7, 8, 11, 12, 13, 14, 16, 18, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 30, 31, 34, 36, 38, 39, 40, 41, 42, 43,
    44, 45, 47, 49, 51, 52, 54, 56, 57, 58, 59, 61, 62, 63, 64, 65,
    66, 67, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
    83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98,
    99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 115,
    116, 117, 118, 119, 120, 121, 122, 123, 124, 128, 129, 130, 131, 132, 133, 134,
    135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 150, 151,
    152, 153, 154, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168,
    169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184,
    185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 197, 198, 199, 200, 201, 202,
    203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218,
    219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234,
    235, 236, 237, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252,
    253, 254, 255, 256, 257, 258, 259, 262, 263, 264, 265, 266, 267, 268, 269, 270,
    271, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286,
};

// Ids whose value is used as a divisor or is a flow: zero would stop a model dead.
const long kDivisorAndFlowIds[] = {
    3, 8, 11, 13, 18, 22, 27, 30, 34, 36, 39, 43, 45, 51, 56, 61, 64, 65, 69, 82, 83, 94,
    113, 116, 118, 122, 123, 124, 128, 129, 130, 132, 140, 142, 144, 151, 152, 160, 161,
    165, 166, 168, 171, 172, 173, 180, 192, 193, 194, 203, 208, 209, 217, 223, 248, 256,
    257, 270, 278, 279,
};

// Ids that may sit at 0: no material (0), air (117, 184), no lining, no derivative action,
// and two freeze-dry values that nothing computes with.
const std::set<long> kMayBeZero = {0, 86, 117, 184, 186, 188, 230};

// Ids whose unit text is a setting word and which carry no value.
const std::map<long, std::set<std::string>> kSettings = {
    {162, {"Wet", "Dry"}}, {210, {"Wet", "Dry"}}, {212, {"Yes", "No"}},
    {216, {"Final", "Initial"}}, {241, {"Hide", "Normal", "Maximized", "Minimized"}},
    {242, {"Yes", "No"}}, {267, {"Automatic", "Manual"}},
    {273, {"Vessel Contents", "Device Inlet"}}, {274, {"Yes", "No"}},
    {281, {"1994 ACT", "HEI"}}, {282, {"Yes", "No"}}, {283, {"CounterCurrent", "CoCurrent"}},
};

struct ShippedRow {
  std::optional<double> value;
  std::string uom;
};

class ShippedDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/db/schema/project_defaults.sql");
    ASSERT_TRUE(in) << "schema file missing";
    std::stringstream sql;
    sql << in.rdbuf();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error);
    ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT OPDefaultID, CurrentDefaultValue, CurrentValueUOM "
                                 "FROM [PREFER-OperationDefaults] ORDER BY rowid",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const long id = sqlite3_column_int(stmt, 0);
      ShippedRow row;
      if (sqlite3_column_type(stmt, 1) != SQLITE_NULL) row.value = sqlite3_column_double(stmt, 1);
      if (const unsigned char* text = sqlite3_column_text(stmt, 2)) row.uom = reinterpret_cast<const char*>(text);
      EXPECT_TRUE(rows.emplace(id, row).second) << "id " << id << " shipped twice";
      table.add(id, row.value, row.uom);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }

  test::MessageCapture messages;
  std::map<long, ShippedRow> rows;
  OperationDefaultsTable table;
};

TEST_F(ShippedDefaultsTest, HoldsEveryIdTheReadersAskFor) {
  for (long id : kIdsRead) EXPECT_TRUE(rows.count(id)) << "default " << id << " not shipped";
  EXPECT_EQ(rows.size(), std::size(kIdsRead)) << "a shipped id that no reader asks for";
}

TEST_F(ShippedDefaultsTest, EveryValueLoadsWithoutAMessageAndIsSound) {
  EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
  for (const auto& [id, row] : rows) {
    const auto setting = kSettings.find(id);
    if (setting != kSettings.end()) {
      EXPECT_FALSE(row.value.has_value()) << "setting " << id << " carries a value";
      EXPECT_TRUE(setting->second.count(row.uom)) << "setting " << id << " reads \"" << row.uom << "\"";
      continue;
    }
    ASSERT_TRUE(row.value.has_value()) << "default " << id << " has no value";
    const double value = table.getDefault(id);
    if (kMayBeZero.count(id))
      EXPECT_GE(value, 0.0) << "default " << id;
    else
      EXPECT_GT(value, 0.0) << "default " << id;
    EXPECT_LT(value, 1e20) << "default " << id;
  }
  for (long id : kDivisorAndFlowIds) EXPECT_GT(table.getDefault(id), 0.0) << "divisor or flow " << id;
}

TEST_F(ShippedDefaultsTest, KeyValuesInInternalUnits) {
  EXPECT_DOUBLE_EQ(table.getDefault(42), 298.15);
  EXPECT_DOUBLE_EQ(table.getDefault(43), 101325.0);
  // A sweep starts only when its final pressure equals the ambient pressure.
  EXPECT_EQ(table.getDefault(57), table.getDefault(43));
  EXPECT_EQ(table.getDefaultAsLong(117), 0);
  EXPECT_EQ(table.getDefaultAsLong(184), 0);
  EXPECT_NEAR(table.getDefault(16), 10.0, 1e-9);  // a difference, not 283.15 K
  EXPECT_GT(table.getDefault(217), 0.0);
  EXPECT_LE(table.getDefault(217), 100.0);  // a percentage
  for (long gas : {23L, 28L, 58L, 63L, 198L, 200L, 202L, 218L, 219L}) EXPECT_GT(table.getDefaultAsLong(gas), 0) << gas;
}

}  // namespace
}  // namespace bw
