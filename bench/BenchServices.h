#pragma once
// Services for the utility benchmarks: chilled-water rows for a materials database, and
// the list of available utilities filled from one.

#include <string>

#include "database/CServiceSet.h"
#include "equipment/AvailableUtilities.h"

namespace bw::bench {

// `count` services of water (11450) at 280, 281, ... K and 101325 Pa, ids from `firstID`.
inline std::string chilledWaterServicesSql(long firstID, int count) {
  std::string sql;
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(firstID + i);
    sql += "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, AvailableTemperature, "
           "AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES (" +
           id + ", 'Chilled Water " + std::to_string(i) + "', 4, " + std::to_string(280 + i) +
           ", 'K', 101325, 'Pa');"
           "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, IntegerValue) VALUES (" +
           id + ", 469, 11450);";
  }
  return sql;
}

// The list of available utilities becomes one utility per service row of the database.
inline void fillAvailableUtilities(const std::string& materialsPath) {
  Array<Utility>& list = getAvailableUtilityList();
  list.removeAll();
  CServiceSet set;
  if (set.OpenSet(-1, materialsPath, true))
    for (; !set.IsEOF(); set.MoveNext()) list.add(Utility(set));
  set.CloseSet();
}

}  // namespace bw::bench
