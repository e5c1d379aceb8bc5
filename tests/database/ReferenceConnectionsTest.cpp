#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "database/ReferenceConnections.h"
#include "database/SqlRows.h"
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


// The run's end keeps the connections it used for the next run, which takes each while its
// file is as the run left it: a file copied over it in place, or one no run used since, is
// opened afresh.
TEST(ReferenceConnectionsTest, AConnectionKeptForTheNextRunServesItOnlyWhileItsFileIsUnchanged) {
  TempDir dir;
  const std::string path = makeDatabase(dir.file("equipment.db"), "equipment");
  const std::string other =
      makeDatabase(dir.file("other.db"), "equipment", "INSERT INTO EquipmentClass (EquipmentClassID) VALUES (99);");
  const std::shared_ptr<dao::Database> first = keptReferenceConnection(path, true);
  idleKeptReferenceConnections();
  EXPECT_TRUE(keptReferenceConnections().empty()) << "no batch of the next run holds reads on it before it is used";
  EXPECT_EQ(keptReferenceConnection(path, true), first);
  EXPECT_EQ(keptReferenceConnections().size(), 1u);

  idleKeptReferenceConnections();
  const auto written = std::filesystem::last_write_time(path);
  std::filesystem::copy_file(other, path, std::filesystem::copy_options::overwrite_existing);
  // As a later write would stamp it, whatever the clock's grain.
  std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
  const std::shared_ptr<dao::Database> second = keptReferenceConnection(path, true);
  EXPECT_NE(second, first);
  EXPECT_EQ(selectRows(*second, "SELECT COUNT(*) FROM EquipmentClass WHERE EquipmentClassID = 99").front()[0].asInteger(),
            1);

  idleKeptReferenceConnections();
  idleKeptReferenceConnections();  // a run that did not use it
  EXPECT_NE(keptReferenceConnection(path, true), second);
  releaseKeptReferenceConnections();
}

// The project's readers share one connection for the run; the run writes the file through a
// connection of its own, and each read must see what that one committed.
TEST(ReferenceConnectionsTest, AReadConnectionIsKeptApartAndSeesWhatAnotherConnectionCommitted) {
  TempDir dir;
  const std::string path = makeDatabase(dir.file("project.db"), "equipment");
  const std::shared_ptr<dao::Database> read = keptReadConnection(path, false);
  EXPECT_EQ(keptReadConnection(path, true), read);
  EXPECT_NE(keptReferenceConnection(path, true), read);
  const auto kept = keptReferenceConnections();
  EXPECT_EQ(std::count(kept.begin(), kept.end(), read), 0) << "no batch may hold reads on it";
  const auto classes = [&] {
    return selectRows(*read, "SELECT COUNT(*) FROM EquipmentClass WHERE EquipmentClassID = 77").front()[0].asInteger();
  };
  EXPECT_EQ(classes(), 0);
  dao::Database writer;
  writer.Open(path, false);
  writer.Execute("INSERT INTO EquipmentClass (EquipmentClassID) VALUES (77)");
  EXPECT_EQ(classes(), 1);
  EXPECT_THROW(read->Execute("DELETE FROM EquipmentClass"), dao::DaoException) << "it only reads";

  releaseKeptReferenceConnections();
  EXPECT_NE(keptReadConnection(path, true), read);
  releaseKeptReferenceConnections();
}

}  // namespace
}  // namespace bw::test
