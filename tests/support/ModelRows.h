#pragma once
// A model's result table read as rows, for tests.

#include <string>
#include <vector>

#include "operations/framework/Model.h"

namespace bw::test {

struct Row {
  std::string description, basis, unit;
  double value;
};

inline std::vector<Row> rowsOf(const Model& model) {
  std::vector<Row> rows;
  for (int i = 0; i < model.getResultDescriptions()->getCount(); ++i)
    rows.push_back({(*model.getResultDescriptions())[i], (*model.getResultBases())[i], (*model.getResultUnits())[i],
                    (*model.getResultValues())[i]});
  return rows;
}

}  // namespace bw::test
