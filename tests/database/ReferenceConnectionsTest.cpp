#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "database/ReferenceConnections.h"
#include "platform/dao/DaoException.h"
#include "support/DbFiles.h"

namespace bw::test {
namespace {

TEST(ReferenceConnectionsTest, OneConnectionPerFileUntilTheFileIsReplacedOrReleased) {
  TempDir dir;
  const std::string path = makeDatabase(dir.file("equipment.db"), "equipment");
  const std::shared_ptr<dao::Database> first = keptReferenceConnection(path, false);
  EXPECT_EQ(keptReferenceConnection(path, true), first);
  EXPECT_TRUE(first->IsOpen());

  // Another file at the path is opened afresh.
  std::filesystem::rename(path, dir.file("old.db"));
  makeDatabase(path, "equipment", "INSERT INTO EquipmentClass (EquipmentClassID) VALUES (99);");
  const std::shared_ptr<dao::Database> second = keptReferenceConnection(path, true);
  EXPECT_NE(second, first);
  EXPECT_EQ(queryLong(path, "SELECT COUNT(*) FROM EquipmentClass WHERE EquipmentClassID = 99"), 1);

  releaseKeptReferenceConnections();
  EXPECT_NE(keptReferenceConnection(path, true), second);
  releaseKeptReferenceConnections();
  // A file that is not there is refused, and nothing is kept of it.
  EXPECT_THROW(keptReferenceConnection(dir.file("missing.db"), true), dao::DaoException);
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db")));
}

}  // namespace
}  // namespace bw::test
