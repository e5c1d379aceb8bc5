#pragma once
// Where the material library takes pure-component data from (the materials database, or
// a test's own records).

#include <memory>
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
  // A new run: forget connections and failures, so the data are read afresh.
  virtual void reset() {}
};

}  // namespace bw
