#include "platform/material/PureComponentDataBuilder.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

struct BlockLayout {
  CorrelationBlock PureComponentData::*block;
  long first;        // property number of element 1
  int coefficients;  // elements before the limits
  int elements;      // elements in all
  const char* defaultValueUnit;
};

// Where each block lives; the value unit follows the elements, then the temperature unit.
// DHVLWT's fifth element is its lower limit and it has no upper one.
const BlockLayout kBlocks[] = {
    {&PureComponentData::vaporPressure, 138, 7, 9, "Pa"},
    {&PureComponentData::liquidDensity, 119, 5, 7, "kg/Cubic m"},
    {&PureComponentData::solidDensity, 420, 5, 7, "kmole/Cubic m"},
    {&PureComponentData::liquidHeatCapacity, 94, 5, 7, "J/kmole-K"},
    {&PureComponentData::solidHeatCapacity, 429, 5, 7, "J/kmole-K"},
    {&PureComponentData::idealGasHeatCapacity, 72, 5, 7, "J/kmole-K"},
    {&PureComponentData::heatOfVaporization, 150, 5, 7, "J/kmole"},
    {&PureComponentData::heatOfVaporizationWatson, 159, 4, 5, "J/kmole"},
    {&PureComponentData::liquidViscosity, 176, 5, 7, "N-s/sqm"},
    {&PureComponentData::vaporViscosity, 167, 5, 7, "N-s/sqm"},
    {&PureComponentData::liquidThermalConductivity, 195, 5, 7, "watt/m-K"},
    {&PureComponentData::vaporThermalConductivity, 186, 5, 7, "watt/m-K"},
};

const MaterialPropertyRow* findRow(const MaterialPropertyRows& rows, long id) {
  auto it = rows.find(id);
  return it == rows.end() ? nullptr : &it->second;
}

double doubleOf(const MaterialPropertyRows& rows, long id) {
  const MaterialPropertyRow* row = findRow(rows, id);
  return row && std::isfinite(row->doubleValue) ? row->doubleValue : kNotGiven;
}

std::string unitOf(const MaterialPropertyRows& rows, long id) {
  const MaterialPropertyRow* row = findRow(rows, id);
  return row ? row->valueUOM : std::string();
}

// A constant in its row's unit, converted to internal units (an unknown unit is reported).
double constantOf(const MaterialPropertyRows& rows, long id, double molecularWeight) {
  const double value = doubleOf(rows, id);
  if (value == kNotGiven) return value;
  return convertUserToInternalUnits(unitOf(rows, id), value, molecularWeight, 0.0);
}

// The linear map of a unit to internal units; false for a unit the table does not know or a
// mass basis without a molecular weight.
bool linearMap(const std::string& unit, double molecularWeight, LinearUnit& map) {
  if (findUnitIndex(unit) < 0) {
    convertUserToInternalUnits(unit, 0.0, 0.0, 0.0);  // reports the unknown unit
    return false;
  }
  const int basis = getUnitBasis(unit);
  if ((basis == kUnitBasisMass || basis == kUnitBasisPerMass) && !(molecularWeight > 0.0)) return false;
  const double zero = convertUserToInternalUnits(unit, 0.0, molecularWeight, 0.0);
  map.scale = convertUserToInternalUnits(unit, 1.0, molecularWeight, 0.0) - zero;
  map.offset = zero;
  return map.scale != 0.0 && std::isfinite(map.scale) && std::isfinite(map.offset);
}

CorrelationBlock readBlock(const MaterialPropertyRows& rows, const BlockLayout& layout, double molecularWeight) {
  CorrelationBlock b;
  for (int k = 0; k < layout.coefficients; ++k) b.c[static_cast<std::size_t>(k)] = doubleOf(rows, layout.first + k);
  if (layout.elements - layout.coefficients == 2) {
    b.tLow = doubleOf(rows, layout.first + layout.coefficients);
    b.tHigh = doubleOf(rows, layout.first + layout.coefficients + 1);
  } else {
    b.tLow = doubleOf(rows, layout.first + layout.coefficients);
  }
  b.valueUnit = unitOf(rows, layout.first + layout.elements);
  b.temperatureUnit = unitOf(rows, layout.first + layout.elements + 1);
  const std::string valueUnit = b.valueUnit.empty() ? layout.defaultValueUnit : b.valueUnit;
  const std::string temperatureUnit = b.temperatureUnit.empty() ? "K" : b.temperatureUnit;
  b.given = b.c[0] != kNotGiven && linearMap(valueUnit, molecularWeight, b.value) &&
            linearMap(temperatureUnit, 0.0, b.temperature);
  return b;
}

}  // namespace

std::shared_ptr<PureComponentData> buildPureComponentData(const MaterialMasterRow& master, long constantsMaterialID,
                                                          const MaterialPropertyRows& constants,
                                                          std::vector<MaterialCompositionRow> composition,
                                                          const MaterialPropertyRows* own) {
  auto d = std::make_shared<PureComponentData>();
  d->materialID = master.materialID;
  d->name = master.name;
  d->alias = master.alias;
  d->casCode = master.casCode;
  d->materialTypeID = master.materialTypeID == -999999999 ? 1 : master.materialTypeID;
  d->availableTemperature =
      master.availableTemperature == kNotGiven
          ? kNotGiven
          : convertUserToInternalUnits(master.availableTemperatureUOM, master.availableTemperature, 0.0, 0.0);
  d->availablePressure =
      master.availablePressure == kNotGiven
          ? kNotGiven
          : convertUserToInternalUnits(master.availablePressureUOM, master.availablePressure, 0.0, 0.0);
  d->composition = std::move(composition);

  d->constantsMaterialID = constantsMaterialID;
  const double mw = doubleOf(constants, 1);
  const double weight = mw > 0.0 && mw < kNotGiven ? mw : 0.0;
  d->molecularWeight = weight > 0.0 ? weight : kNotGiven;
  const MaterialPropertyRow* phase = findRow(constants, 30);
  d->phase = phase ? phase->textValue : std::string();
  d->criticalTemperature = constantOf(constants, 31, weight);
  d->criticalPressure = constantOf(constants, 32, weight);
  d->criticalCompressibility = doubleOf(constants, 34);
  d->boilingPoint = constantOf(constants, 35, weight);
  d->rackettParameter = doubleOf(constants, 64);
  d->voidFraction = doubleOf(constants, kPropertyVoidFraction);
  for (const BlockLayout& layout : kBlocks) (*d).*layout.block = readBlock(constants, layout, weight);

  const MaterialPropertyRows& figures = own ? *own : constants;
  d->bod = doubleOf(figures, 65);
  d->cod = doubleOf(figures, 66);
  d->thod = doubleOf(figures, 67);
  d->toc = doubleOf(figures, 68);
  d->nitrogen = doubleOf(figures, 69);
  d->btuContent = doubleOf(figures, 70);
  for (long property = 4; property <= 13; ++property) {
    const auto row = figures.find(property);
    if (row != figures.end() && !row->second.textValue.empty()) d->regulatoryCategories.push_back(row->second.textValue);
  }
  // A price per mass needs the molecular weight; without it the price is unknown.
  if (master.cost != kNotGiven && std::isfinite(master.cost)) {
    const int basis = findUnitIndex(master.costUOM) < 0 ? kUnitBasisNone : getUnitBasis(master.costUOM);
    if (basis != kUnitBasisPerMass || weight > 0.0)
      d->cost = convertUserToInternalUnits(master.costUOM, master.cost, weight, 0.0);
  }
  return d;
}

}  // namespace bw
