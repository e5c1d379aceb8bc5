#pragma once
// The quantities a value may hold and their bounds: the table ValueQuantity of a step
// database's map (db/schema/step.sql), the one table every judge of a value reads, a
// parameter field's, a column's and a library correlation's. In internal units.

#include <map>
#include <optional>
#include <string>

namespace bw {

namespace dao {
class Database;
}

struct SelectedCells;

struct ValueQuantity {
  std::string name;  // "Temperature"
  std::string noun;  // "a temperature"
  std::string unit;  // "K"
  std::optional<double> low;   // none: no bound on that side
  std::optional<double> high;
  bool above = false;       // low itself refused
  double smallest = 0.0;    // a value nearer 0 than this, and not 0, is refused; 0: none
  bool whole = false;
  bool difference = false;  // its unit converts without the unit's offset

  // Why the number (internal units) is refused, as a column's fault ends ("which is not above
  // 0 kg/kmol, where a molecular weight must lie"); none when admitted.
  std::optional<std::string> refusal(double value) const;
  friend bool operator==(const ValueQuantity&, const ValueQuantity&) = default;
};

using ValueQuantities = std::map<std::string, ValueQuantity>;

// Every row of the table, by its name. Throws DaoException when it cannot be read.
ValueQuantities readValueQuantities(dao::Database& step);
// The same of the cells kValueQuantitySelect read.
extern const char kValueQuantitySelect[];
ValueQuantities valueQuantitiesOf(const SelectedCells& rows);

}  // namespace bw
