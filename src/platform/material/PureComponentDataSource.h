#pragma once
// Where the material library takes pure-component data from (the materials database, or
// a test's own records).

#include <memory>
#include <optional>
#include <string>

#include "platform/material/PureComponentData.h"

namespace bw {

class PureComponentDataSource {
 public:
  virtual ~PureComponentDataSource() = default;
  // What the source reads (a database path); the cache keeps data per path and id.
  virtual std::string getPath() const = 0;
  // The data of one material, or null when the source has no master row for it.
  virtual std::shared_ptr<const PureComponentData> load(long materialID) = 0;
  // The MaterialTypeID of the material's master row (1 where the row names none), read alone,
  // as load would give it in PureComponentData::materialTypeID; none where load would answer
  // null. False for a source that cannot read the row alone: the library then loads it whole.
  virtual bool masterType(long /*materialID*/, std::optional<long>& /*type*/) { return false; }
  // A new run: forget failures, so the data are read afresh; a connection may stay for the
  // next run while its file is unchanged.
  virtual void reset() {}
  // As reset, and every file let go of (before the files are put back as they were).
  virtual void release() { reset(); }
};

}  // namespace bw
