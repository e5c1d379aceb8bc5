#pragma once
// A model's result table read as rows, for tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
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

// The last row of that description; none when the model has no such row.
inline std::optional<Row> lastRow(const Model& model, const std::string& description) {
  const std::vector<Row> rows = rowsOf(model);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    if (row->description == description) return *row;
  return std::nullopt;
}

// The number of rows of that description.
inline int rowCount(const Model& model, const std::string& description) {
  const Array<std::string>& rows = *model.getResultDescriptions();
  return static_cast<int>(std::count(rows.begin(), rows.end(), description));
}

inline bool hasMessageCode(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The texts of the model's messages of that number, in order.
inline std::vector<std::string> messageTexts(const Model& model, long code) {
  std::vector<std::string> texts;
  for (int i = 0; i < model.getMessageCodes()->getCount(); ++i)
    if ((*model.getMessageCodes())[i] == code) texts.push_back((*model.getMessages())[i]);
  return texts;
}

// The numbers written in a text (a message's arguments, say), in order.
inline std::vector<double> numbersIn(const std::string& text) {
  std::vector<double> numbers;
  const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(std::stod(it->str()));
  return numbers;
}

// No state or stream of the model takes a temperature it did not compute (1e35, or not a
// number), and no result row shows one.
inline void expectNoValueNotComputed(const Model& model) {
  const auto computed = [](double value) { return std::isfinite(value) && std::fabs(value) < 1e30; };
  for (const Contents& state : *model.getContentsStates())
    EXPECT_TRUE(computed(state.getTemperature())) << "a state at " << state.getTemperature() << " K";
  for (const Stream& stream : *model.getStreams())
    EXPECT_TRUE(computed(stream.getTemperature())) << stream.getDescription() << " at " << stream.getTemperature();
  for (const Row& row : rowsOf(model)) EXPECT_TRUE(computed(row.value)) << row.description << " " << row.value;
}

}  // namespace bw::test
