#pragma once
// Pure-component data read from the materials database over a read-only connection of its
// own: per material one master row, its property rows (those of the material its row 469
// names, one level deep) and, for a mixture, its composition rows. The queries are
// prepared once per connection and re-run per material; the cache of Materials keeps what
// they read for the rest of the run. The connection outlasts the run (reset) and serves the
// next while the file is as the run left it.
//
// The path is the materials database of the project (the host's, when the engine runs
// inside it). A database that cannot be opened is reported once per run and path; its
// materials are then unknown.

#include <memory>
#include <optional>
#include <string>

#include "platform/dao/FileIdentity.h"
#include "platform/material/PureComponentDataSource.h"

namespace bw {

namespace dao {
class Database;
}

class MaterialsDatabaseSource : public PureComponentDataSource {
 public:
  // `path` fixes the file; empty follows the project's materials database.
  explicit MaterialsDatabaseSource(std::string path = {});
  ~MaterialsDatabaseSource() override;

  std::string getPath() const override;
  std::shared_ptr<const PureComponentData> load(long materialID) override;
  bool masterType(long materialID, std::optional<long>& type) override;
  void reset() override;
  void release() override;

  // Queries run on the connection since it was opened (for tests and benchmarks).
  long getQueryCount() const { return queries_; }

 private:
  struct Sets;
  bool connect(const std::string& path);
  // Runs the query of the material's master row; false, the failure told once, where the
  // database cannot be read or holds no such row.
  bool openMaster(const std::string& path, long materialID);
  // Shows `text` unless this path has failed before in this run.
  void fail(const std::string& path, const std::string& text);

  std::string fixedPath_;
  std::unique_ptr<dao::Database> db_;
  std::unique_ptr<Sets> sets_;
  dao::FileIdentity openedFile_;  // as opened, or as the last run left it while idle
  bool idle_ = false;             // kept from an earlier run
  std::string reportedPath_;
  bool failed_ = false;
  long queries_ = 0;
};

}  // namespace bw
