/*
 * Loads the table of value bounds into a map by quantity name and words the reason a number is
 * refused. Rows come through one fixed SELECT whose column order the reader relies on;
 * ValueQuantity::refusal then tests a number against one loaded row.
 */
#include "database/QuantityTable.h"

#include <cmath>

#include "database/HeldByRows.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Value.h"

namespace bw {

namespace {

std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// Null stays apart from 0, since a null Low or High means no bound while 0 is a real one.
std::optional<double> realOf(const dao::Value& value) {
  if (value.isNull()) return std::nullopt;
  return value.asReal();
}

std::string shownLimit(double limit, const std::string& unit) {
  return formatGeneral(limit) + (unit.empty() ? "" : " " + unit);
}

}  // namespace

std::optional<std::string> ValueQuantity::refusal(double value) const {
  // Comes first because NaN compares false with everything and would slip past the high and
  // smallest tests.
  if (!std::isfinite(value)) return "which is not a finite number";
  // With low 0, a value of 0 is refused when above is set and admitted when it is not.
  if (low && (above ? !(value > *low) : value < *low))
    return std::string(above ? "which is not above " : "which is below ") + shownLimit(*low, unit) + ", where " +
           noun + " must lie";
  if (high && value > *high) return "which is above " + shownLimit(*high, unit) + ", beyond " + noun + " any plant has";
  // Exactly 0 passes, and the sign is ignored: with smallest 0.001, -0.0005 is refused. A smallest
  // of 0 refuses nothing.
  if (value != 0.0 && std::fabs(value) < smallest)
    return "which is nearer 0 than " + shownLimit(smallest, unit) + ", too small for " + noun + " to compute with";
  if (whole && value != std::floor(value)) return "which is not a whole number, as " + noun + " must be";
  return std::nullopt;
}

// The column order is fixed by the numbers 0 to 8 in valueQuantitiesOf; change both together.
const char kValueQuantitySelect[] =
    "SELECT Quantity, Noun, Unit, Low, High, Above, Smallest, Whole, Difference FROM ValueQuantity";

ValueQuantities valueQuantitiesOf(const SelectedCells& rows) {
  ValueQuantities quantities;
  forEachSelectedRow(rows, [&](const SelectedRow& row) {
    ValueQuantity quantity;
    quantity.name = textOf(row.column(0));
    quantity.noun = textOf(row.column(1));
    quantity.unit = textOf(row.column(2));
    quantity.low = realOf(row.column(3));
    quantity.high = realOf(row.column(4));
    quantity.above = row.column(5).asInteger() != 0;
    quantity.smallest = realOf(row.column(6)).value_or(0.0);
    quantity.whole = row.column(7).asInteger() != 0;
    quantity.difference = row.column(8).asInteger() != 0;
    // Copied so that the key does not hang on an object being moved from. If a name comes twice,
    // emplace keeps the first row.
    const std::string name = quantity.name;
    quantities.emplace(name, std::move(quantity));
  });
  return quantities;
}

ValueQuantities readValueQuantities(dao::Database& step) {
  // One statement goes in, so front() is its result.
  return valueQuantitiesOf(selectCells(step, {kValueQuantitySelect}).front());
}

}  // namespace bw
