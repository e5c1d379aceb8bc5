/*
 * Carries out the shared opening, closing and null handling of the material recordsets. A derived
 * OpenSet calls beginOpen for the path and then connect; the accessors turn nulls into marker
 * values and back.
 */
#include "properties/MaterialRecordset.h"

#include "database/DatabaseLocator.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {
constexpr long kNoId = -999999999;
}  // namespace

MaterialRecordset::~MaterialRecordset() {
  // The set lets go of the connection before the connection goes.
  Close();
  SetDatabase(nullptr);
}

void MaterialRecordset::CloseSet() {
  if (singletonExists() || openedOnItsOwn_) Close();
}

std::string MaterialRecordset::beginOpen(const std::string& path, const std::string& databank) {
  databank_ = databank;
  // Nothing clears this flag, so CloseSet goes on closing this set whether or not a singleton
  // exists later.
  if (!singletonExists()) openedOnItsOwn_ = true;
  return path.empty() ? getMaterialsDBPath() : path;
}

// The member comes by reference because its address tells IsFieldNull which field is meant; a copy
// would not do.
double MaterialRecordset::doubleOf(const double& member) const {
  return IsOpen() && !IsFieldNull(&member) ? member : kNotGiven;
}

long MaterialRecordset::longOf(const long& member) const { return IsOpen() && !IsFieldNull(&member) ? member : kNoId; }

std::string MaterialRecordset::textOf(const std::string& member) const {
  return IsOpen() && !IsFieldNull(&member) ? member : std::string();
}

// The marker is compared exactly, so only 1e35 itself stores a null.
void MaterialRecordset::setDouble(double& member, double value) {
  member = value;
  if (value == kNotGiven) guardDao([&] { SetFieldNull(&member); });
}

void MaterialRecordset::setLong(long& member, long value) {
  member = value;
  if (value == kNoId) guardDao([&] { SetFieldNull(&member); });
}

void MaterialRecordset::setText(std::string& member, const std::string& value) {
  member = value;
  if (value.empty()) guardDao([&] { SetFieldNull(&member); });
}

}  // namespace bw
