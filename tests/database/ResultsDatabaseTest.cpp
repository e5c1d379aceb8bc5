#include <gtest/gtest.h>

#include "database/RDesignEquipmentContentsSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "platform/dao/Database.h"
#include "database/ResultsDatabase.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr char kNotOpened[] = "Database file is not opened yet!";

class ResultsDatabaseTest : public ::testing::Test {
 protected:
  ~ResultsDatabaseTest() override {
    CREquipmentContentsSet::Destroy();
    CREquipmentScheduleSet::Destroy();
    ResultsDatabase::Destroy();
  }
  test::TempDir dir;
  test::MessageCapture messages;
};

TEST_F(ResultsDatabaseTest, AnEmptyPathFindsOnlyAHolderThatExists) {
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_FALSE(CREquipmentContentsSet::Instance()->OpenSet());
  EXPECT_TRUE(messages.messages().empty());

  const std::string first = test::makeDatabase(dir.file("first.db"), "results");
  const std::string second = test::makeDatabase(dir.file("second.db"), "results");
  ResultsDatabase* holder = ResultsDatabase::Instance(first);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(ResultsDatabase::Instance(""), holder);
  EXPECT_EQ(ResultsDatabase::Instance(second), holder);
  EXPECT_EQ(holder->getDatabase()->GetName(), first);
  EXPECT_EQ(IResultsDatabase::getCurrent(), holder);

  // The sets open on it; after Destroy a new path makes a new holder.
  EXPECT_TRUE(CREquipmentContentsSet::Instance()->OpenSet());
  CREquipmentContentsSet::Destroy();
  ResultsDatabase::Destroy();
  EXPECT_EQ(IResultsDatabase::getCurrent(), nullptr);
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_EQ(ResultsDatabase::Instance(second)->getDatabase()->GetName(), second);
}

TEST_F(ResultsDatabaseTest, AFileThatDoesNotOpenIsShownOnceAndEverySetThenSaysSo) {
  test::writeFile(dir.file("broken.db"), "not a database");
  ResultsDatabase* holder = ResultsDatabase::Instance(dir.file("broken.db"));
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(messages.messages().size(), 1u);
  ASSERT_NE(holder->getDatabase(), nullptr);
  EXPECT_FALSE(holder->getDatabase()->IsOpen());
  messages.clear();

  EXPECT_FALSE(CREquipmentScheduleSet::Instance()->OpenSet());
  EXPECT_FALSE(CREquipmentContentsSet::Instance()->OpenSet());
  CRDesignEquipmentContentsSet design;
  EXPECT_FALSE(design.OpenSet());
  EXPECT_EQ(messages.messages(), (std::vector<std::string>{kNotOpened, kNotOpened, kNotOpened}));
}

TEST_F(ResultsDatabaseTest, CloseLetsTheDatabaseGo) {
  ResultsDatabase* holder = ResultsDatabase::Instance(test::makeDatabase(dir.file("r.db"), "results"));
  ASSERT_TRUE(holder->getDatabase()->IsOpen());
  holder->close();
  EXPECT_EQ(holder->getDatabase(), nullptr);
  EXPECT_FALSE(CREquipmentContentsSet::Instance()->OpenSet());
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(holder->open(dir.file("r.db")), 1);
  EXPECT_TRUE(CREquipmentContentsSet::Instance()->OpenSet());
}

}  // namespace
}  // namespace bw
