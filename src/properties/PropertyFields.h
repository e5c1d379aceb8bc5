#pragma once
// How a property facade's values map onto the materials database's property table, where
// each value is one row keyed by the material's id and a property number. A facade lists its
// values once, in the order it reads, writes and deletes their rows:
//
//   PropertyFieldTable<ThermoValues>()
//       .numberWithUnit(71, &ThermoValues::Constant71, &ThermoValues::Constant71UOM, Conversion::ByMolecularWeight)
//       .numbers(138, {&ThermoValues::PLXANT1, ..., &ThermoValues::PLXANT9}, {kNG, kNG, 0, 0, 0, 0, 0, 0, 1000})
//       .unit(147, &ThermoValues::PLXANT_P_UOM, "Pa");
//
// Each entry names its member, its property number, what its row holds, the default that
// ConvertUserToInternalUnits gives it when not given, and how that call converts it. The
// functions below read, write, delete, default and convert a record through that list.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <string>
#include <vector>

#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace dao {
class Database;
class ReadTransaction;
}

inline constexpr double kPropertyNotGiven = 1e35;
// The not-given 16-bit integer: -999999999 cut to its low 16 bits.
inline constexpr short kShortNotGiven = 13825;

// N numbers not given: the start of an array member.
template <std::size_t N>
constexpr std::array<double, N> notGivenNumbers() {
  std::array<double, N> numbers{};
  numbers.fill(kPropertyNotGiven);
  return numbers;
}

// What a value's row holds.
enum class PropertyKind {
  Number,          // [DoubleValue]
  NumberWithUnit,  // [DoubleValue] and its unit in [ValueUOM] of the same row; written when the number is given
  NumberAndUnit,   // the same, written only when the number and the unit are both given
  Unit,            // a unit text alone in [ValueUOM]
  Text,            // [TextValue]
  Short,           // [DoubleValue] truncated toward zero, kept in 16 bits
  WholeWithUnit,   // [DoubleValue] truncated toward zero, with [ValueUOM]; written when the unit is given
};

// How ConvertUserToInternalUnits takes a given number from the unit its unit text names to
// internal units: not at all, with molecular weight and molar density 1, or with the caller's
// molecular weight and molar density 1.
enum class Conversion { None, Plain, ByMolecularWeight };

// One value of a record, resolved to its storage.
struct PropertySlot {
  long propertyID = 0;
  PropertyKind kind = PropertyKind::Number;
  double* number = nullptr;
  std::string* text = nullptr;  // the unit text or the text
  short* shortNumber = nullptr;
  long* whole = nullptr;
};

// The row (materialID, propertyID) of the databank's table in the database at `path` ("" for
// the project's materials database): true when it exists, the property set then on it.
bool findMaterialPropertyRow(long materialID, long propertyID, const std::string& path, const std::string& databank);
// Inside a materials write: the property set on the row, in Edit; a missing row is added
// (AddNew) with both key columns, and the answer is true. Throws DaoException.
bool beginMaterialPropertyRow(long materialID, long propertyID);

// Each slot takes its row's value; a missing row leaves it as it is. False when the database
// failed (after its message): the reading stops there.
bool readPropertySlots(const std::vector<PropertySlot>& slots, long materialID, const std::string& path,
                       const std::string& databank);
// While one lives, the rows readPropertySlots reads of a material are kept and given to the
// next facade that reads that material from the same table, for as long as the file holds what
// it held (its content stamp): for a reader that opens several facades on the same materials.
// The project's materials file is read in one transaction meanwhile, so that a writer of it
// waits for the scope to end: keep the scope short.
class PropertyRowsKept {
 public:
  PropertyRowsKept();
  ~PropertyRowsKept();
  PropertyRowsKept(const PropertyRowsKept&) = delete;
  PropertyRowsKept& operator=(const PropertyRowsKept&) = delete;

 private:
  std::shared_ptr<dao::Database> connection_;
  std::unique_ptr<dao::ReadTransaction> reads_;
};
// Whether Update writes the slot.
bool isSlotGiven(const PropertySlot& slot);
// Inside a materials write: every given slot into its row of the database's own table (rows
// of values not given are left alone). Throws DaoException.
void writePropertySlots(const std::vector<PropertySlot>& slots, long materialID);
// Inside a materials write: deletes the rows of these numbers that exist. Throws DaoException.
void deletePropertyRows(const std::vector<long>& propertyIDs, long materialID);
// Deletes the one row (materialID, propertyID) at once, in a write of its own. Throws
// DaoException.
void deleteMaterialPropertyRow(long materialID, long propertyID);
// The materials database a facade writes to: the project's.
std::string materialsWritePath();

template <class V>
struct PropertyField {
  long propertyID = 0;
  PropertyKind kind = PropertyKind::Number;
  double V::*number = nullptr;
  double* (*element)(V&, int) = nullptr;  // an element of an array member, in place of `number`
  int index = 0;
  std::string V::*text = nullptr;
  short V::*shortNumber = nullptr;
  long V::*whole = nullptr;
  double numberDefault = kPropertyNotGiven;
  const char* textDefault = nullptr;
  Conversion conversion = Conversion::None;

  double* numberIn(V& values) const {
    if (number) return &(values.*number);
    return element ? element(values, index) : nullptr;
  }
  PropertySlot slotIn(V& values) const {
    return {propertyID, kind, numberIn(values), text ? &(values.*text) : nullptr,
            shortNumber ? &(values.*shortNumber) : nullptr, whole ? &(values.*whole) : nullptr};
  }
};

template <class V>
class PropertyFieldTable {
 public:
  using Field = PropertyField<V>;

  PropertyFieldTable& number(long id, double V::*member, double numberDefault = kPropertyNotGiven) {
    Field f = make(id, PropertyKind::Number);
    f.number = member;
    f.numberDefault = numberDefault;
    return add(f);
  }
  // Consecutive numbers from `firstID`; `defaults` element by element (the rest: none).
  PropertyFieldTable& numbers(long firstID, std::initializer_list<double V::*> members,
                              std::initializer_list<double> defaults = {}) {
    long id = firstID;
    auto d = defaults.begin();
    for (double V::*member : members) {
      number(id++, member, d != defaults.end() ? *d : kPropertyNotGiven);
      if (d != defaults.end()) ++d;
    }
    return *this;
  }
  // The N elements of the std::array member `Array`, numbered from `firstID`.
  template <auto Array>
  PropertyFieldTable& elements(long firstID, std::initializer_list<double> defaults = {}) {
    constexpr int n = static_cast<int>(std::tuple_size_v<std::remove_cvref_t<decltype(std::declval<V&>().*Array)>>);
    auto d = defaults.begin();
    for (int i = 0; i < n; ++i) {
      Field f = make(firstID + i, PropertyKind::Number);
      f.element = [](V& values, int k) { return &(values.*Array)[k]; };
      f.index = i;
      if (d != defaults.end()) f.numberDefault = *d++;
      add(f);
    }
    return *this;
  }
  PropertyFieldTable& numberWithUnit(long id, double V::*member, std::string V::*unit,
                                     Conversion conversion = Conversion::None,
                                     PropertyKind kind = PropertyKind::NumberWithUnit) {
    Field f = make(id, kind);
    f.number = member;
    f.text = unit;
    f.conversion = conversion;
    return add(f);
  }
  PropertyFieldTable& unit(long id, std::string V::*member, const char* textDefault = nullptr) {
    Field f = make(id, PropertyKind::Unit);
    f.text = member;
    f.textDefault = textDefault;
    return add(f);
  }
  PropertyFieldTable& text(long id, std::string V::*member) {
    Field f = make(id, PropertyKind::Text);
    f.text = member;
    return add(f);
  }
  PropertyFieldTable& shortNumber(long id, short V::*member) {
    Field f = make(id, PropertyKind::Short);
    f.shortNumber = member;
    return add(f);
  }
  PropertyFieldTable& wholeWithUnit(long id, long V::*member, std::string V::*unit) {
    Field f = make(id, PropertyKind::WholeWithUnit);
    f.whole = member;
    f.text = unit;
    return add(f);
  }

  const std::vector<Field>& fields() const { return fields_; }

 private:
  static Field make(long id, PropertyKind kind) {
    Field f;
    f.propertyID = id;
    f.kind = kind;
    return f;
  }
  PropertyFieldTable& add(const Field& f) {
    fields_.push_back(f);
    return *this;
  }

  std::vector<Field> fields_;
};

// The record operations every facade shares, over its table.
template <class V>
std::vector<PropertySlot> propertySlots(V& values, const std::vector<PropertyField<V>>& fields) {
  std::vector<PropertySlot> slots;
  slots.reserve(fields.size());
  for (const PropertyField<V>& f : fields) slots.push_back(f.slotIn(values));
  return slots;
}

template <class V>
std::vector<long> propertyNumbers(const std::vector<PropertyField<V>>& fields) {
  std::vector<long> ids;
  ids.reserve(fields.size());
  for (const PropertyField<V>& f : fields) ids.push_back(f.propertyID);
  return ids;
}

// Converts the numbers the table says to convert (in table order), then gives the defaults of
// the table to numbers not given and empty unit texts. Unit texts are not changed by a
// conversion: they still name the unit the number was converted from.
template <class V>
void applyFieldDefaults(V& values, const std::vector<PropertyField<V>>& fields, double molecularWeight = 1.0) {
  for (const PropertyField<V>& f : fields) {
    double* number = f.numberIn(values);
    std::string* text = f.text ? &(values.*f.text) : nullptr;
    if (number && *number != kPropertyNotGiven && f.conversion != Conversion::None) {
      const double weight = f.conversion == Conversion::ByMolecularWeight ? molecularWeight : 1.0;
      *number = convertUserToInternalUnits(text ? *text : std::string(), *number, weight, 1.0);
    }
    if (number && *number == kPropertyNotGiven) *number = f.numberDefault;
    if (text && text->empty() && f.textDefault) *text = f.textDefault;
  }
}

}  // namespace bw
