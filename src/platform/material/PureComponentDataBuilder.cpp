#include "platform/material/PureComponentDataBuilder.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/material/Correlations.h"

namespace bw {

namespace {

// How the library evaluates a block (platform/material/Correlations.h).
enum class Form { VaporPressure, Density105, Polynomial, IdealGasCp, Latent106, LatentWatson, Viscosity101, Vapor102 };

struct BlockLayout {
  CorrelationBlock PureComponentData::*block;
  long first;        // property number of element 1
  int coefficients;  // elements before the limits
  int elements;      // elements in all
  const char* defaultValueUnit;
  bool unitNamed;    // whether a row without the units reads them so (else they are needed)
  Form form;
  // Bit k set: element k not given means 0, as the property facades fill it in.
  unsigned zeroMeant;
};

constexpr unsigned elements(int from, int to) {
  unsigned mask = 0;
  for (int k = from; k <= to; ++k) mask |= 1u << k;
  return mask;
}

// Where each block lives; the value unit follows the elements, then the temperature unit.
// DHVLWT's fifth element is its lower limit and it has no upper one. A solid density given by
// its first element alone is a constant, as a liquid density is: its higher elements mean 0.
// The solids' blocks name no unit for a row without one: their units are needed.
const BlockLayout kBlocks[] = {
    {&PureComponentData::vaporPressure, 138, 7, 9, "Pa", true, Form::VaporPressure, elements(3, 8)},
    {&PureComponentData::liquidDensity, 119, 5, 7, "kg/Cubic m", true, Form::Density105,
     elements(2, 2) | elements(4, 6)},
    {&PureComponentData::solidDensity, 420, 5, 7, "kmole/Cubic m", false, Form::Polynomial, elements(2, 6)},
    {&PureComponentData::liquidHeatCapacity, 94, 5, 7, "J/kmole-K", true, Form::Polynomial, elements(2, 6)},
    {&PureComponentData::solidHeatCapacity, 429, 5, 7, "J/kmole-K", false, Form::Polynomial, 0},
    {&PureComponentData::idealGasHeatCapacity, 72, 5, 7, "J/kmole-K", true, Form::IdealGasCp, elements(2, 6)},
    {&PureComponentData::heatOfVaporization, 150, 5, 7, "J/kmole", true, Form::Latent106, elements(2, 6)},
    // Its third element, the exponent, is 0.38 when not given (kWatsonExponent).
    {&PureComponentData::heatOfVaporizationWatson, 159, 4, 5, "J/kmole", true, Form::LatentWatson, elements(4, 5)},
    {&PureComponentData::liquidViscosity, 176, 5, 7, "N-s/sqm", true, Form::Viscosity101, elements(2, 6)},
    {&PureComponentData::vaporViscosity, 167, 5, 7, "N-s/sqm", true, Form::Vapor102, elements(2, 6)},
    {&PureComponentData::liquidThermalConductivity, 195, 5, 7, "watt/m-K", true, Form::Polynomial, elements(2, 6)},
    {&PureComponentData::vaporThermalConductivity, 186, 5, 7, "watt/m-K", true, Form::Vapor102, elements(2, 6)},
};

// The constants converted by their own row's unit (constantOf, facadeConstantOf) and the unit
// a row without one is read in, which is the internal unit: null where none is named.
constexpr std::pair<long, const char*> kConvertedConstants[] = {
    {31, "K"},      {32, "Pa"},     {33, "Cubic m/kmole"}, {35, "K"},     {36, nullptr},  {58, nullptr},
    {59, nullptr},  {61, nullptr},  {63, nullptr},         {385, nullptr}, {391, nullptr}, {396, nullptr},
    {397, nullptr}};

// The Watson exponent the property records take when its row gives none.
constexpr int kWatsonExponentElement = 3;
constexpr double kWatsonExponent = 0.38;

const BlockLayout* layoutAt(long firstProperty) {
  for (const BlockLayout& layout : kBlocks)
    if (layout.first == firstProperty) return &layout;
  return nullptr;
}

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
  double& exponent = b.c[static_cast<std::size_t>(kWatsonExponentElement - 1)];
  if (layout.form == Form::LatentWatson && exponent == kNotGiven) exponent = kWatsonExponent;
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

// A constant converted as the pure-component facade converts it (molecular weight 1).
double facadeConstantOf(const MaterialPropertyRows& rows, long id) {
  const double value = doubleOf(rows, id);
  if (value == kNotGiven) return value;
  return convertUserToInternalUnits(unitOf(rows, id), value, 1.0, 1.0);
}

// The 16 bits the facade keeps of a whole number; 13825 when not given.
short shortOf(const MaterialPropertyRows& rows, long id) {
  const double value = doubleOf(rows, id);
  if (value == kNotGiven || !(std::fabs(value) < 9.2e18)) return 13825;
  const auto whole = static_cast<std::int64_t>(value);
  return static_cast<short>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xFFFFu));
}

// `count` values from `first`, then `unitCount` unit texts from `firstUnit`.
StoredParameters storedOf(const MaterialPropertyRows& rows, long first, int count, long firstUnit, int unitCount) {
  StoredParameters p;
  for (int i = 0; i < count; ++i) p.values.push_back(doubleOf(rows, first + i));
  for (int k = 0; k < unitCount; ++k) p.units.push_back(unitOf(rows, firstUnit + k));
  return p;
}

// Values followed by the property's and the temperature's unit.
StoredParameters correlationOf(const MaterialPropertyRows& rows, long first, int count) {
  return storedOf(rows, first, count, first + count, 2);
}

bool readsYes(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "yes" || text == "1";
}

void readGeneratorData(PureComponentData& d, const MaterialPropertyRows& rows) {
  for (std::size_t i = 0; i < d.thermoSwitches.size(); ++i)
    d.thermoSwitches[i] = doubleOf(rows, kPropertyFirstThermoSwitch + static_cast<long>(i));
  for (std::size_t i = 0; i < d.transportSwitches.size(); ++i)
    d.transportSwitches[i] = doubleOf(rows, kPropertyFirstTransportSwitch + static_cast<long>(i));
  d.criticalVolume = facadeConstantOf(rows, 33);
  d.freezingPoint = facadeConstantOf(rows, 36);
  d.heatOfFormation = facadeConstantOf(rows, 58);
  d.gibbsEnergyOfFormation = facadeConstantOf(rows, 59);
  d.acentricFactor = doubleOf(rows, 372);
  d.dipoleMoment = doubleOf(rows, 375);
  d.specificGravity = doubleOf(rows, 376);
  d.apiGravity = doubleOf(rows, 377);
  d.heatOfCombustion = facadeConstantOf(rows, 61);
  d.standardLiquidVolume = facadeConstantOf(rows, 385);
  d.liquidVolumeAtBoilingPoint = facadeConstantOf(rows, 391);
  d.heatOfVaporizationAtBoilingPoint = facadeConstantOf(rows, 63);
  d.solidHeatOfFormation = facadeConstantOf(rows, 396);
  d.solidGibbsEnergyOfFormation = facadeConstantOf(rows, 397);
  for (std::size_t i = 0; i < 10; ++i) {
    d.atomNumbers[i] = shortOf(rows, 38 + static_cast<long>(i));
    d.atomCounts[i] = doubleOf(rows, 48 + static_cast<long>(i));
  }
  d.solidDensityParameters = correlationOf(rows, 420, 7);
  d.liquidDensityParameters = correlationOf(rows, 119, 7);
  d.antoineParameters = correlationOf(rows, 138, 9);
  d.heatOfVaporizationParameters = correlationOf(rows, 150, 7);
  d.solidCpParameters = correlationOf(rows, 429, 7);
  d.liquidCpParameters = correlationOf(rows, 94, 7);
  d.idealGasCpParameters = correlationOf(rows, 72, 7);
  d.waterSolubilityParameters = storedOf(rows, 445, 5, 450, 1);
  d.solidVolumeParameters = correlationOf(rows, 128, 7);
  d.cpspo1Parameters = correlationOf(rows, 103, 8);
  d.solidAntoineParameters = correlationOf(rows, 459, 5);
  d.cpigParameters = correlationOf(rows, 81, 11);
  d.watsonParameters = correlationOf(rows, 159, 5);
  d.liquidViscosityParameters = correlationOf(rows, 176, 7);
  d.vaporViscosityParameters = correlationOf(rows, 167, 7);
  d.liquidConductivityParameters = correlationOf(rows, 195, 7);
  d.vaporConductivityParameters = correlationOf(rows, 186, 7);
  d.surfaceTensionParameters = correlationOf(rows, 399, 7);
  // Set k in the order ideal gas 1..3, liquid 1..2, solid 1..7 lies at 204 + 14 k.
  auto inorganic = [&](int k) { return storedOf(rows, 204 + 14 * k, 10, 214 + 14 * k, 4); };
  for (int i = 0; i < 3; ++i) d.idealGasInorganic[static_cast<std::size_t>(i)] = inorganic(i);
  for (int i = 0; i < 2; ++i) d.liquidInorganic[static_cast<std::size_t>(i)] = inorganic(3 + i);
  for (int i = 0; i < 7; ++i) d.solidInorganic[static_cast<std::size_t>(i)] = inorganic(5 + i);
}

}  // namespace

bool isMaterialPropertyNumber(long propertyID) {
  // Constants and texts, the formula, the correlations with their limits and unit rows, the
  // inorganic sets, the facades' further constants, the redirect, the void fraction and the
  // generator's switches.
  constexpr std::pair<long, long> kRead[] = {{1, 1},     {3, 13},    {22, 22},   {30, 36},   {38, 116},
                                             {119, 137}, {138, 467}, {468, 470}, {480, 492}};
  for (const auto& [first, last] : kRead)
    if (propertyID >= first && propertyID <= last) return true;
  return false;
}

void readCorrelationBlocks(const MaterialPropertyRows& rows, PureComponentData& data) {
  const double mw = doubleOf(rows, 1);
  const double weight = mw > 0.0 && mw < kNotGiven ? mw : 0.0;
  data.molecularWeight = weight > 0.0 ? weight : kNotGiven;
  data.criticalTemperature = constantOf(rows, 31, weight);
  for (const BlockLayout& layout : kBlocks) data.*layout.block = readBlock(rows, layout, weight);
}

const CorrelationBlock* correlationBlockAt(const PureComponentData& data, long firstProperty) {
  const BlockLayout* layout = layoutAt(firstProperty);
  return layout ? &(data.*layout->block) : nullptr;
}

bool evaluateCorrelationAt(const PureComponentData& data, long firstProperty, double t, double& out) {
  const BlockLayout* layout = layoutAt(firstProperty);
  if (!layout) return false;
  const CorrelationBlock& b = data.*layout->block;
  const double tc = data.criticalTemperature;
  switch (layout->form) {
    case Form::VaporPressure: return evaluateVaporPressure(b, t, out);
    case Form::Density105: return evaluateDensity105(b, t, tc, out);
    case Form::Polynomial: return evaluatePolynomial(b, t, out);
    case Form::IdealGasCp: return evaluateIdealGasCp(b, t, out);
    case Form::Latent106: return evaluateHeatOfVaporization106(b, t, tc, out);
    case Form::LatentWatson: return evaluateHeatOfVaporizationWatson(b, t, tc, out);
    case Form::Viscosity101: return evaluateLiquidViscosity101(b, t, out);
    case Form::Vapor102: return evaluateVapor102(b, t, out);
  }
  return false;
}

int correlationElementCount(long firstProperty) {
  const BlockLayout* layout = layoutAt(firstProperty);
  return layout ? layout->elements : 0;
}

std::optional<NotGivenElement> notGivenElement(long firstProperty, int element) {
  const BlockLayout* layout = layoutAt(firstProperty);
  if (!layout || element < 1 || element > layout->elements) return std::nullopt;
  const bool upperLimit = layout->elements - layout->coefficients == 2 && element == layout->elements;
  if (upperLimit) return std::nullopt;
  NotGivenElement taken;
  taken.taken = layout->form == Form::Density105 && element == 3 ? "the critical temperature" : "0";
  taken.meant = (layout->zeroMeant >> element) & 1u;
  if (layout->form == Form::LatentWatson && element == kWatsonExponentElement) {
    taken.taken = "0.38";
    taken.meant = true;
  }
  return taken;
}

std::vector<FigureUnit> figureUnits() {
  std::vector<FigureUnit> units;
  for (const auto& [property, taken] : kConvertedConstants) units.push_back({property, property, taken, false});
  for (const BlockLayout& layout : kBlocks) {
    const long unitRow = layout.first + layout.elements;
    units.push_back({unitRow, layout.first, layout.unitNamed ? layout.defaultValueUnit : nullptr, false});
    units.push_back({unitRow + 1, layout.first, layout.unitNamed ? "K" : nullptr, true});
  }
  return units;
}

long materialTypeOfMaster(long storedTypeID) { return storedTypeID == -999999999 ? 1 : storedTypeID; }

std::shared_ptr<PureComponentData> buildPureComponentData(const MaterialMasterRow& master, long constantsMaterialID,
                                                          const MaterialPropertyRows& constants,
                                                          std::vector<MaterialCompositionRow> composition,
                                                          const MaterialPropertyRows* own) {
  auto d = std::make_shared<PureComponentData>();
  d->materialID = master.materialID;
  d->name = master.name;
  d->alias = master.alias;
  d->casCode = master.casCode;
  d->materialTypeID = materialTypeOfMaster(master.materialTypeID);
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
  readCorrelationBlocks(constants, *d);
  const double weight = d->molecularWeight == kNotGiven ? 0.0 : d->molecularWeight;
  const MaterialPropertyRow* phase = findRow(constants, 30);
  d->phase = phase ? phase->textValue : std::string();
  d->criticalPressure = constantOf(constants, 32, weight);
  d->criticalCompressibility = doubleOf(constants, 34);
  d->boilingPoint = constantOf(constants, 35, weight);
  d->rackettParameter = doubleOf(constants, 64);
  d->voidFraction = doubleOf(constants, kPropertyVoidFraction);
  d->lookupParams = readsYes(master.runtimeParamLookup);
  readGeneratorData(*d, constants);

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
