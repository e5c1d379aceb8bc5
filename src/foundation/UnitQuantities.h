#pragma once
// The rows of the unit table by the quantity they measure: the spellings a user may type for
// a temperature, a pressure, an amount and so on. Every row of the table but the currencies
// belongs to one quantity; the spellings are the rows' own texts (lookups ignore case).

#include <span>
#include <string>
#include <string_view>

namespace bw {

struct UnitQuantity {
  std::string_view name;   // the engine's name of the quantity: "Temperature", "Amount", ...
  std::string_view title;  // as a reader names it: "Temperature", "Amount (mass, moles or volume)"
  std::span<const std::string_view> spellings;
};

// Amounts, times and flows first, then the rest.
std::span<const UnitQuantity> getUnitQuantities();

// The quantity of that name; null when none is so named.
const UnitQuantity* findUnitQuantity(std::string_view name);

// The quantity whose spellings hold the unit's row of the table; null for a currency or a
// text the table does not hold.
const UnitQuantity* findQuantityOfUnit(const std::string& unit);

// "C, F, K, R": the spellings of the quantity, in table order.
std::string listSpellings(const UnitQuantity& quantity);

}  // namespace bw
