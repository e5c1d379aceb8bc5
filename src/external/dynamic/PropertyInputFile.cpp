/*
 * Writes the text file the property generator reads: databanks, components, pure constants and
 * correlation coefficients. writePropertyInputFile sets the order, and the order matters: listing
 * the components registers them with the driver, whose id and name lists the later data parts walk
 * in parallel, and the pure-constant part gathers the molecular weights the correlation parts
 * convert with. Component data come from the material library or, failing that, from a property
 * facade. An outside text that cannot stand in the file does not stop the writing; it is
 * remembered, and the file is removed at the end.
 */
#include "external/dynamic/PropertyInputFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <locale>
#include <memory>
#include <ostream>
#include <system_error>
#include <vector>

#include "external/InputFileText.h"
#include "external/dynamic/PropertyUnits.h"
#include "external/dynamic/ZendrixComponents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/host/Clock.h"
#include "platform/host/MessageSink.h"
#include "platform/host/Settings.h"
#include "platform/material/Materials.h"
#include "platform/material/PureComponentData.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CVNInorganicPropertiesSet.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "properties/CVNThermoPropertiesSet.h"
#include "properties/CVNTransportPropertiesSet.h"
#include "properties/PropertyFields.h"
#include "platform/dao/WriteGuard.h"

namespace bw {

namespace {

// The file is opened in binary mode, so both characters are written out; in text mode on Windows
// the line feed would bring a second carriage return.
constexpr const char* kInputLineEnd = "\r\n";
// An atom slot holding this number is empty and ends the element list in writePureConstants.
constexpr short kAtomNumberNotGiven = 13825;
// The program's own data source, never a databank of the property system.
constexpr const char* kOwnDataSource = "Vantrel";

// --- Outside texts ---

bool isControlCharacter(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // below 0x20.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The first outside text the file cannot hold, if any.
class InputTextCheck {
 public:
  // Inside '...'.
  void quoted(const std::string& text, const char* what) {
    // A quote would end the text early and a line feed would break the line; blanks and slashes
    // may stand between quotes.
    for (char c : text)
      if (isControlCharacter(c) || c == '\'') return refuse(text, what);
  }
  // Between blanks: no blank and no "/", which would end or split it.
  void bareWord(const std::string& text, const char* what) {
    for (char c : text)
      if (isControlCharacter(c) || c == ' ' || c == '/') return refuse(text, what);
  }
  bool refused() const { return !reason_.empty(); }
  const std::string& reason() const { return reason_; }

 private:
  void refuse(const std::string& text, const char* what) {
    // Keeps the first refusal only, since the message at the end names one text.
    if (reason_.empty()) reason_ = std::string(what) + " " + shownInputText(text);
  }
  std::string reason_;
};

// --- Numbers ---

std::string fixedSixDecimals(double value) {
  // Six decimals whatever the locale: 2 becomes 2.000000. A number whose digits do not fit the 64
  // bytes falls back to zero.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return error == std::errc() ? std::string(text, end) : std::string("0.000000");
}

// --- Component data ---

StoredParameters storedParameters(std::initializer_list<double> values, std::initializer_list<std::string> units) {
  // Readers find a unit by its place in the list: the correlations put the property's unit first
  // and the temperature's second, while the water solubility has a temperature unit alone, at
  // index 0.
  StoredParameters p;
  p.values.assign(values);
  p.units.assign(units);
  return p;
}

template <std::size_t N>
StoredParameters storedParameters(const std::array<double, N>& values, std::initializer_list<std::string> units) {
  StoredParameters p;
  p.values.assign(values.begin(), values.end());
  p.units.assign(units);
  return p;
}

// The material library's data of a component: null without them. `lookup` the ones that
// stand for the component here.
std::shared_ptr<const PureComponentData> libraryDataOf(long id) { return Materials::Instance()->GetPureComponentData(id); }

bool standsForComponent(const std::shared_ptr<const PureComponentData>& data) {
  // A library entry may exist and still not stand for the component: only one whose
  // getLookupParams answers true replaces the facade.
  return data && data->getLookupParams();
}

// Fallback for writePureConstants. The set is a shared instance, so its fields are copied into d
// before it is closed. False, with d untouched, when there is no set or it will not open.
bool pureConstantsFromFacade(long id, PureComponentData& d) {
  CVNPureCompPropertiesSet* set = CVNPureCompPropertiesSet::Instance();
  if (!set || !set->OpenSet(id, "", "")) return false;
  // Converts the opened record, so it has to come after the opening and before the first copy. The
  // three readers below do not convert: their coefficients travel with their unit texts.
  set->ConvertUserToInternalUnits();
  d.molecularWeight = set->MolecularWeight;
  d.criticalTemperature = set->TCrit;
  d.criticalPressure = set->PCrit;
  d.criticalVolume = set->VCrit;
  d.criticalCompressibility = set->ZCrit;
  d.freezingPoint = set->TFreeze;
  d.boilingPoint = set->TBoil;
  d.heatOfFormation = set->DHForm;
  d.gibbsEnergyOfFormation = set->DGForm;
  d.acentricFactor = set->AcentricFact;
  d.dipoleMoment = set->DipoleMoment;
  d.specificGravity = set->SG;
  d.apiGravity = set->API;
  d.heatOfCombustion = set->HCom;
  d.standardLiquidVolume = set->VLStd;
  d.rackettParameter = set->RKTZRA;
  d.liquidVolumeAtBoilingPoint = set->VLAtTB;
  d.heatOfVaporizationAtBoilingPoint = set->DHVLAtTB;
  d.solidHeatOfFormation = set->DHFormSolid;
  d.solidGibbsEnergyOfFormation = set->DGFormSolid;
  // Parallel to the counts below: slot i here is the element whose count is slot i there.
  d.atomNumbers = {set->AtomNo1, set->AtomNo2, set->AtomNo3, set->AtomNo4, set->AtomNo5,
                   set->AtomNo6, set->AtomNo7, set->AtomNo8, set->AtomNo9, set->AtomNo10};
  d.atomCounts = {set->NoAtom1, set->NoAtom2, set->NoAtom3, set->NoAtom4, set->NoAtom5,
                  set->NoAtom6, set->NoAtom7, set->NoAtom8, set->NoAtom9, set->NoAtom10};
  set->CloseSet();
  return true;
}

// Copies each coefficient set with its unit texts, unconverted; writeCorrelationBlock decides
// later which coefficients to scale.
bool thermoParametersFromFacade(long id, PureComponentData& d) {
  CVNThermoPropertiesSet* s = CVNThermoPropertiesSet::Instance();
  if (!s || !s->OpenSet(id, "", "")) return false;
  d.solidDensityParameters = storedParameters(
      {s->DNSDIP1, s->DNSDIP2, s->DNSDIP3, s->DNSDIP4, s->DNSDIP5, s->DNSDIP6, s->DNSDIP7},
      {s->DNSDIP_UOM, s->DNSDIP_T_UOM});
  d.liquidDensityParameters = storedParameters(
      {s->DNLDIP1, s->DNLDIP2, s->DNLDIP3, s->DNLDIP4, s->DNLDIP5, s->DNLDIP6, s->DNLDIP7},
      {s->DNLDIP_UOM, s->DNLDIP_T_UOM});
  d.antoineParameters = storedParameters({s->PLXANT1, s->PLXANT2, s->PLXANT3, s->PLXANT4, s->PLXANT5, s->PLXANT6,
                                          s->PLXANT7, s->PLXANT8, s->PLXANT9},
                                         {s->PLXANT_P_UOM, s->PLXANT_T_UOM});
  d.heatOfVaporizationParameters = storedParameters(
      {s->DHVLDP1, s->DHVLDP2, s->DHVLDP3, s->DHVLDP4, s->DHVLDP5, s->DHVLDP6, s->DHVLDP7},
      {s->DHVLDP_UOM, s->DHVLDP_T_UOM});
  d.solidCpParameters = storedParameters(
      {s->CPSDIP1, s->CPSDIP2, s->CPSDIP3, s->CPSDIP4, s->CPSDIP5, s->CPSDIP6, s->CPSDIP7},
      {s->CPSDIP_UOM, s->CPSDIP_T_UOM});
  d.liquidCpParameters = storedParameters(
      {s->CPLDIP1, s->CPLDIP2, s->CPLDIP3, s->CPLDIP4, s->CPLDIP5, s->CPLDIP6, s->CPLDIP7},
      {s->CPLDIP_UOM, s->CPLDIP_T_UOM});
  d.idealGasCpParameters = storedParameters(
      {s->CPIGDP1, s->CPIGDP2, s->CPIGDP3, s->CPIGDP4, s->CPIGDP5, s->CPIGDP6, s->CPIGDP7},
      {s->CPIGDP_UOM, s->CPIGDP_T_UOM});
  d.waterSolubilityParameters =
      storedParameters({s->WATSOL1, s->WATSOL2, s->WATSOL3, s->WATSOL4, s->WATSOL5}, {s->WATSOL_T_UOM});
  d.solidVolumeParameters = storedParameters(
      {s->VSPOLY1, s->VSPOLY2, s->VSPOLY3, s->VSPOLY4, s->VSPOLY5, s->VSPOLY6, s->VSPOLY7},
      {s->VSPOLY_UOM, s->VSPOLY_T_UOM});
  d.cpspo1Parameters = storedParameters({s->CPSPO1_1, s->CPSPO1_2, s->CPSPO1_3, s->CPSPO1_4, s->CPSPO1_5,
                                         s->CPSPO1_6, s->CPSPO1_7, s->CPSPO1_8},
                                        {s->CPSPO1_UOM, s->CPSPO1_T_UOM});
  d.solidAntoineParameters =
      storedParameters({s->PSANT1, s->PSANT2, s->PSANT3, s->PSANT4, s->PSANT5}, {s->PSANT_P_UOM, s->PSANT_T_UOM});
  d.cpigParameters = storedParameters({s->CPIG1, s->CPIG2, s->CPIG3, s->CPIG4, s->CPIG5, s->CPIG6, s->CPIG7,
                                       s->CPIG8, s->CPIG9, s->CPIG10, s->CPIG11},
                                      {s->CPIG_UOM, s->CPIG_T_UOM});
  d.watsonParameters = storedParameters({s->DHVLWT1, s->DHVLWT2, s->DHVLWT3, s->DHVLWT4, s->DHVLWT5},
                                        {s->DHVLWT_UOM, s->DHVLWT_T_UOM});
  s->CloseSet();
  return true;
}

bool transportParametersFromFacade(long id, PureComponentData& d) {
  CVNTransportPropertiesSet* s = CVNTransportPropertiesSet::Instance();
  if (!s || !s->OpenSet(id, "", "")) return false;
  d.liquidViscosityParameters = storedParameters(s->MuLDIP, {s->MuLDIPUOM1, s->MuLDIPUOM2});
  d.vaporViscosityParameters = storedParameters(s->MuVDIP, {s->MuVDIPUOM1, s->MuVDIPUOM2});
  d.liquidConductivityParameters = storedParameters(s->KLDIP, {s->KLDIPUOM1, s->KLDIPUOM2});
  d.vaporConductivityParameters = storedParameters(s->KVDIP, {s->KVDIPUOM1, s->KVDIPUOM2});
  d.surfaceTensionParameters = storedParameters(s->SigDIP, {s->SigDIPUOM1, s->SigDIPUOM2});
  s->CloseSet();
  return true;
}

bool inorganicParametersFromFacade(long id, PureComponentData& d) {
  CVNInorganicPropertiesSet* s = CVNInorganicPropertiesSet::Instance();
  if (!s || !s->OpenSet(id, "", "")) return false;
  // The set can open and still have no row for the material. That counts as no data, and the set
  // is closed on this way out too.
  if (s->IsEOF()) {
    s->CloseSet();
    return false;
  }
  d.solidInorganic = {
      storedParameters(s->Solid1Param, {s->Solid1UOM1, s->Solid1UOM2, s->Solid1UOM3, s->Solid1UOM4}),
      storedParameters(s->Solid2Param, {s->Solid2UOM1, s->Solid2UOM2, s->Solid2UOM3, s->Solid2UOM4}),
      storedParameters(s->Solid3Param, {s->Solid3UOM1, s->Solid3UOM2, s->Solid3UOM3, s->Solid3UOM4}),
      storedParameters(s->Solid4Param, {s->Solid4UOM1, s->Solid4UOM2, s->Solid4UOM3, s->Solid4UOM4}),
      storedParameters(s->Solid5Param, {s->Solid5UOM1, s->Solid5UOM2, s->Solid5UOM3, s->Solid5UOM4}),
      storedParameters(s->Solid6Param, {s->Solid6UOM1, s->Solid6UOM2, s->Solid6UOM3, s->Solid6UOM4}),
      storedParameters(s->Solid7Param, {s->Solid7UOM1, s->Solid7UOM2, s->Solid7UOM3, s->Solid7UOM4})};
  d.liquidInorganic = {
      storedParameters(s->Liquid1Param, {s->Liquid1UOM1, s->Liquid1UOM2, s->Liquid1UOM3, s->Liquid1UOM4}),
      storedParameters(s->Liquid2Param, {s->Liquid2UOM1, s->Liquid2UOM2, s->Liquid2UOM3, s->Liquid2UOM4})};
  d.idealGasInorganic = {
      storedParameters(s->IdealGas1Param, {s->IdealGas1UOM1, s->IdealGas1UOM2, s->IdealGas1UOM3, s->IdealGas1UOM4}),
      storedParameters(s->IdealGas2Param, {s->IdealGas2UOM1, s->IdealGas2UOM2, s->IdealGas2UOM3, s->IdealGas2UOM4}),
      storedParameters(s->IdealGas3Param, {s->IdealGas3UOM1, s->IdealGas3UOM2, s->IdealGas3UOM3, s->IdealGas3UOM4})};
  s->CloseSet();
  return true;
}

// The parameters of one writer for a component: the library's when they stand for it, else
// the facade's; null when the facade will not open.
template <class FromFacade>
const PureComponentData* parametersOf(const std::shared_ptr<const PureComponentData>& library, long id,
                                      PureComponentData& local, FromFacade&& fromFacade) {
  // The pointer answered is borrowed, from the library entry or from `local`, and owns nothing.
  // The facade is opened only when the library does not stand for the component.
  if (standsForComponent(library)) return library.get();
  return fromFacade(id, local) ? &local : nullptr;
}

double molecularWeightOf(const MolecularWeightByComponent& weights, long id) {
  // -1 marks an unknown weight, the same mark writePureConstants stores for a weight that is not
  // given.
  const auto it = weights.find(id);
  return it == weights.end() ? -1.0 : it->second;
}

// The whole number a switch holds; 0 when not given.
long switchValue(const std::shared_ptr<const PureComponentData>& data, int index) {
  const double value = data ? data->getTHRSWT(index) : kNotGiven;
  // The cast cuts to a whole number, 114.0 to 114. The marker and non-finite values are caught
  // first, since casting a number that a long cannot hold is undefined.
  return value == kNotGiven || !std::isfinite(value) ? 0 : static_cast<long>(value);
}

// --- Correlation blocks ---

enum class UnitKind { None, MolarDensity, HeatCapacity, MolarEnthalpy };

// Per coefficient (from 1): 0 left, 1 by the factor, 2 by the square root of the factor.
using Scaling = std::vector<int>;

// Turns coefficient positions, counted from 1, into one mark per position: {1, 2, 4} grows the
// list to four and gives {1, 1, 0, 1}. Positions past the last one have no mark, and
// writeCorrelationBlock leaves them unscaled.
Scaling scaled(std::initializer_list<int> coefficients) {
  Scaling s;
  for (int c : coefficients) {
    if (static_cast<int>(s.size()) < c) s.resize(static_cast<std::size_t>(c), 0);
    s[static_cast<std::size_t>(c - 1)] = 1;
  }
  return s;
}

// False means nothing was converted, and the caller then keeps the stored unit and values. Molar
// enthalpy converts without the molecular weight; the other two kinds are given it.
bool convertToSI(UnitKind kind, std::string& unit, double* factor, double molecularWeight) {
  switch (kind) {
    case UnitKind::MolarDensity:
      return convertMolarDensityToSI(unit, factor, molecularWeight);
    case UnitKind::HeatCapacity:
      return convertHeatCapacityToSI(unit, factor, molecularWeight);
    case UnitKind::MolarEnthalpy:
      return convertMolarEnthalpyToSI(unit, factor);
    case UnitKind::None:
      break;
  }
  *factor = 1.0;
  return false;
}

// What sets one correlation block apart from another: its property name, the quantity named beside
// the temperature in the unit clause, the number of coefficients written and the way its property
// unit converts.
struct CorrelationSpec {
  const char* name;
  const char* quantity2;
  int valueCount;
  UnitKind kind;
  // True when the converter gets the simulator's unit name instead of the stored one; of the
  // blocks defined below, only CPIG has it false.
  bool mapUnitBeforeConversion;
};

// A correlation on the SI molar basis when its unit converts; as stored otherwise.
void writeCorrelationBlock(std::ostream& out, const CorrelationSpec& spec, const StoredParameters& stored,
                           const Scaling& scaling, double molecularWeight, const std::string& componentName) {
  std::vector<double> values(static_cast<std::size_t>(spec.valueCount));
  for (int i = 0; i < spec.valueCount; ++i) values[static_cast<std::size_t>(i)] = stored.value(i);
  std::string units[2] = {stored.unit(kPropVarProperty), stored.unit(kPropVarTemperature)};
  // With no conversion kind or no unit text, the coefficients go out as stored.
  if (spec.kind != UnitKind::None && !units[0].empty()) {
    std::string unit = spec.mapUnitBeforeConversion ? toSimulatorUnitName(units[0]) : units[0];
    double factor = 1.0;
    // The converter works on a copy of the unit. The heading's unit and the numbers change
    // together on success and stay as stored otherwise, so they cannot drift apart.
    if (convertToSI(spec.kind, unit, &factor, molecularWeight)) {
      units[0] = unit;
      // Coefficients past the end of the scaling stay as stored, which is how the sixth and
      // seventh values of a five-mark polynomial are left alone.
      for (std::size_t i = 0; i < scaling.size() && i < values.size(); ++i) {
        if (scaling[i] == 0 || values[i] == kNotGiven) continue;
        // With a factor of 4 and the marks {2, 1, 2, 2, 0}, the values 3, 5, 6, 7, 8 become 6, 20,
        // 12, 14, 8. The marker was skipped above, because a scaled 1e35 would no longer be
        // recognised as not given.
        values[i] *= scaling[i] == 1 ? factor : std::sqrt(factor);
      }
    }
  }
  writePropertyDataBlock(out, spec.name, "TEMPERATURE", spec.quantity2, units, 2, componentName, values.data(),
                         spec.valueCount);
}

// Written apart from writePropertyDataBlock, since this set carries a single unit, the
// temperature's, where the correlations carry the property's.
void writeWaterSolubilityBlock(std::ostream& out, const StoredParameters& stored, const std::string& componentName) {
  bool any = false;
  for (int i = 0; i < 5; ++i) any = any || stored.value(i) != kNotGiven;
  if (!any) return;
  out << kInputLineEnd;
  if (stored.value(0) == kNotGiven) return;
  out << "PROP-DATA  WATSOL-1" << kInputLineEnd << "\tIN-UNITS SI";
  if (!stored.unit(0).empty()) out << " TEMPERATURE='" << toSimulatorUnitName(stored.unit(0)) << "'";
  out << kInputLineEnd << "\tPROP-LIST\t   WATSOL" << kInputLineEnd;
  out << "\tPVAL " << componentName << "  " << formatPropertyValue(stored.value(0));
  for (int i = 1; i < 5; ++i) writePropertyValue(out, stored.value(i));
  out << kInputLineEnd;
}

// --- The file's parts ---

// The distinct data sources of the materials, first seen first, less "" and our own.
std::vector<std::string> collectDataSources() {
  std::vector<std::string> sources;
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  if (common && common->OpenSet(-1, "", "")) {
    for (common->MoveFirst(); !common->IsEOF(); common->MoveNext()) {
      const std::string source = common->getDataSource();
      if (source.empty() || source == kOwnDataSource) continue;
      bool seen = false;
      for (const std::string& known : sources) seen = seen || known == source;
      if (!seen) sources.push_back(source);
    }
    common->CloseSet();
  }
  return sources;
}

bool containsIgnoringCase(const std::string& text, const std::string& part) {
  // An empty part counts as contained, so an empty prefix lets each source pass the prefix test.
  // isStandardDatabank therefore skips empty names, which would otherwise match any source.
  if (part.empty()) return true;
  if (part.size() > text.size()) return false;
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
    if (equalsIgnoreCase(std::string_view(text).substr(at, part.size()), part)) return true;
  return false;
}

// A source named like the property system's own databank of a standard word is one of the five.
bool isStandardDatabank(const std::string& source, const PropertyDatabanks& databanks) {
  // The prefix and one of the names both have to occur, anywhere in the source and in any case.
  // With the defaults "Pellisar PureComp" is standard, while "PureComp" alone is not and gets an
  // entry of its own.
  if (!containsIgnoringCase(source, databanks.prefix)) return false;
  for (const std::string& name : databanks.names)
    if (!name.empty() && containsIgnoringCase(source, name)) return true;
  return false;
}

void writeDatabanks(std::ostream& out, const PropertyDatabanks& databanks, InputTextCheck& check) {
  out << "DATABANKS ";
  for (std::size_t i = 0; i < databanks.names.size(); ++i) {
    if (i > 0) out << " / ";
    out << databanks.names[i];
    // The version belongs to the first name only: the defaults give PURECOMP38 / AQUEOUSION /
    // SOLIDPHASE / INORGANIC / BINARYPAIR.
    if (i == 0) out << databanks.version;
  }
  for (const std::string& source : collectDataSources()) {
    if (isStandardDatabank(source, databanks)) continue;
    check.quoted(source, "the data source");
    out << " / '" << source << "'";
  }
  out << kInputLineEnd;
}

// Registers every material of the pure-component facade with the driver as it lists it.
void writeComponents(std::ostream& out, InputTextCheck& check) {
  out << "COMPONENTS" << kInputLineEnd;
  // The driver's list is emptied first; otherwise components registered for an earlier file would
  // turn up in the lists the later parts read.
  clearZendrixComponents();
  CVNPureCompPropertiesSet* set = CVNPureCompPropertiesSet::Instance();
  if (set && set->OpenIdentities(-1, "", "") && !set->IsEOF()) {
    bool first = true;
    for (; !set->IsEOF(); set->MoveNext()) {
      std::string materialName = set->MaterialName;
      // The file uses the name the driver answers, not the material's own, because the PVAL lines
      // further down take their names from the driver as well.
      const std::string name = addZendrixComponent(set->MaterialID, materialName);
      check.bareWord(name, "the component name");
      check.bareWord(set->Alias, "the alias");
      // The separator goes before each entry but the first, so the list does not end in a slash.
      if (!first) out << " /" << kInputLineEnd;
      first = false;
      out << "\t" << name << " " << set->Alias;
    }
  }
  if (set) set->CloseSet();
  out << kInputLineEnd << kInputLineEnd;
}

// Serves both switch tables: the member pointer picks the getter and `count` the number of
// switches, which are read from index 1. Only the library is asked, with no facade to fall back
// on, and an entry is used here even when standsForComponent would turn it down.
void writeSwitchBlocks(std::ostream& out, const Array<long>& ids, const Array<std::string>& names,
                       const char* property, int count, double (PureComponentData::*value)(int) const) {
  for (int c = 0; c < ids.getCount(); ++c) {
    const auto data = libraryDataOf(ids[c]);
    if (!data) continue;
    bool any = false;
    for (int i = 1; i <= count; ++i) any = any || ((*data).*value)(i) != kNotGiven;
    if (!any) continue;
    out << "PROP-DATA  " << property << "-1" << kInputLineEnd << "    IN-UNITS SI" << kInputLineEnd
        << "    PROP-LIST " << property << kInputLineEnd << "    PVAL " << names[c] << "  ";
    for (int i = 1; i <= count; ++i) {
      const double v = ((*data).*value)(i);
      // The star holds the place of a missing switch so that the later ones keep their position:
      // 105, not given, 3 is written as 105 * 3.
      out << (v == kNotGiven ? std::string(" *") : " " + formatPropertyValue(v));
    }
    out << kInputLineEnd;
  }
  out << kInputLineEnd;
}

// Writes one heading, then one PVAL record per component: twenty scalars, the atom numbers and the
// atom counts, in the order of PROP-LIST, so a column moved in one has to move in the other. It
// also fills molecularWeights; a component with no data is skipped and gets no entry there.
void writePureConstants(std::ostream& out, const Array<long>& ids, const Array<std::string>& names,
                        MolecularWeightByComponent& molecularWeights) {
  out << kInputLineEnd << "PROP-DATA  PURE-1" << kInputLineEnd;
  out << "\tPROP-LIST\t   MW\t / TC\t / PC\t / VC\t /" << kInputLineEnd;
  out << "\t\t\t\t\tZC\t / TFP\t/ TB\t / DHFORM /" << kInputLineEnd;
  out << "\t\t\t\t\tDGFORM / OMEGA  / MUP\t/ SG\t /" << kInputLineEnd;
  out << "\t\t\t\t\tAPI\t/ HCOM   / VLSTD  / RKTZRA /" << kInputLineEnd;
  out << "\t\t\t\t\tVB\t / DHVLB  / DHSFRM / DGSFRM /" << kInputLineEnd;
  out << "\t\t\t\t\tATOMNO /" << kInputLineEnd;
  out << "\t\t\t\t\tNOATOM" << kInputLineEnd;
  for (int c = 0; c < ids.getCount(); ++c) {
    const long id = ids[c];
    PureComponentData local;
    const PureComponentData* d = parametersOf(libraryDataOf(id), id, local, pureConstantsFromFacade);
    if (!d) continue;
    const double scalars[20] = {d->getMolecularWeight(), d->getTCrit(),     d->getPCrit(),     d->getVCrit(),
                                d->getZCrit(),           d->getTFreeze(),   d->getTBoil(),     d->getDHForm(),
                                d->getDGForm(),          d->getAcentricFact(), d->getDipoleMoment(), d->getSG(),
                                d->getAPI(),             d->getHCom(),      d->getVLStd(),     d->getRKTZRA(),
                                d->getVLAtTB(),          d->getDHVLAtTB(),  d->getDHFormSolid(), d->getDGFormSolid()};
    out << "\tPVAL " << names[c] << "  ";
    for (int i = 0; i < 20; ++i) {
      // Five lines of four fields: i = 3 ends the first line and i = 4 opens the second with the
      // indent. A constant not given leaves its field empty between the slashes, so the fields
      // after it keep their place.
      if (i > 0 && i % 4 == 0) out << "\t\t\t\t\t";
      if (scalars[i] != kNotGiven) out << formatPropertyValue(scalars[i]);
      if (i % 4 == 3) out << " / " << kInputLineEnd;
      else out << " / ";
    }
    out << "\t\t\t\t\t";
    molecularWeights[id] = scalars[0] == kNotGiven ? -1.0 : scalars[0];
    for (int i = 0; i < 10; ++i) {
      const short atom = d->getAtomNo(i);
      // The list ends at the first empty slot, and a star is written only when even the first is
      // empty. Elements 1 and 8 with counts 2 and 1 give "1 8" here and "2.000000 1.000000" below.
      if (atom == kAtomNumberNotGiven) {
        if (i == 0) out << "*";
        break;
      }
      if (i > 0) out << " ";
      out << atom;
    }
    out << " / " << kInputLineEnd << "\t\t\t\t\t";
    for (int i = 0; i < 10; ++i) {
      const double count = d->getNoAtom(i);
      if (count == kNotGiven) {
        if (i == 0) out << "*";
        break;
      }
      if (i > 0) out << " ";
      out << fixedSixDecimals(count);
    }
    out << kInputLineEnd;
  }
}

void removeInputFile(const std::string& path) {
  // The overload with an error code reports a failed removal without throwing. The destructor
  // below relies on that, since an exception leaving it would end the program.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// The file being written goes again unless it is kept: a failure that escapes half-way
// leaves no part of a file for the generator to read.
class UnfinishedFile {
 public:
  explicit UnfinishedFile(const std::string& path) : path_(path) {}
  ~UnfinishedFile() {
    if (!kept_) removeInputFile(path_);
  }
  // A copy would remove the file in its own destructor, even after the original had been told to
  // keep it.
  UnfinishedFile(const UnfinishedFile&) = delete;
  UnfinishedFile& operator=(const UnfinishedFile&) = delete;
  void keep() { kept_ = true; }

 private:
  const std::string path_;  // a copy: the result that names it may be moved out first
  bool kept_ = false;
};

}  // namespace

// Every setting has its own default, so a configuration that gives only some of them is completed
// name by name.
PropertyDatabanks getPropertyDatabanks() {
  static const char* const kDefaultNames[5] = {"PURECOMP", "AQUEOUSION", "SOLIDPHASE", "INORGANIC", "BINARYPAIR"};
  PropertyDatabanks databanks;
  for (std::size_t i = 0; i < databanks.names.size(); ++i) {
    const auto setting = getSetting("PropertyDatabank" + std::to_string(i + 1));
    databanks.names[i] = setting ? *setting : kDefaultNames[i];
  }
  const auto version = getNumericSetting("PropertyDatabankVersion");
  // A fraction is cut, 38.7 to 38. NaN and infinity take the default, because casting them to a
  // whole number is undefined.
  databanks.version = version && std::isfinite(*version) ? static_cast<long>(*version) : 38;
  const auto prefix = getSetting("PropertyDatabankPrefix");
  databanks.prefix = prefix ? *prefix : "Pellisar";
  return databanks;
}

// Six significant digits, in fixed or exponent form by magnitude and whatever the locale:
// 0.0001234567 becomes 0.000123457 and 1234567 becomes 1.23457e+06.
std::string formatPropertyValue(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// For the coefficients after the first: the blank separates them, and a missing one is written as
// 0 so that those behind it keep their position.
void writePropertyValue(std::ostream& out, double value) {
  out << (value == kNotGiven ? std::string(" 0") : " " + formatPropertyValue(value));
}

// The layout shared by the correlation and the inorganic blocks. A set in which no coefficient is
// given writes nothing, not even its heading.
void writePropertyDataBlock(std::ostream& out, const std::string& name, const std::string& quantity1,
                            const std::string& quantity2, const std::string* units, int unitCount,
                            const std::string& componentName, const double* values, int valueCount) {
  std::string unit1;
  std::string unit2;
  // The number of units tells their order. A pair holds the property's unit and then the
  // temperature's; a set of four starts with the temperature's, followed by the property's. Either
  // way unit1 ends up belonging to quantity1. With any other count the block is left out.
  if (unitCount == 2) {
    unit1 = units[1];
    unit2 = units[0];
  } else if (unitCount == 4) {
    unit1 = units[0];
    unit2 = units[1];
  } else {
    return;
  }
  bool any = false;
  for (int i = 0; i < valueCount; ++i) any = any || values[i] != kNotGiven;
  if (!any) return;
  out << kInputLineEnd << "PROP-DATA  " << name << "-1" << kInputLineEnd << "\tIN-UNITS SI";
  // A unit without text drops its clause, and IN-UNITS SI is then all the heading says about that
  // quantity.
  if (!unit1.empty()) out << " " << quantity1 << "='" << toSimulatorUnitName(unit1) << "'";
  if (!unit2.empty()) out << " " << quantity2 << "='" << toSimulatorUnitName(unit2) << "'";
  out << kInputLineEnd << "\tPROP-LIST\t   " << name << kInputLineEnd << "\tPVAL " << componentName << "  ";
  if (values[0] != kNotGiven) {
    out << formatPropertyValue(values[0]);
    for (int i = 1; i < valueCount; ++i) writePropertyValue(out, values[i]);
  }
  out << kInputLineEnd;
}

// ids and names are parallel, index c naming the same component in both. The weights have to be
// gathered by writePureConstants beforehand; a component it skipped is converted with -1.
void writeThermoCorrelationBlocks(const Array<long>& ids, const Array<std::string>& names,
                                  const MolecularWeightByComponent& molecularWeights, std::ostream& out) {
  constexpr CorrelationSpec kDnsdip{"DNSDIP", "MOLE-DENSITY", 7, UnitKind::MolarDensity, true};
  constexpr CorrelationSpec kDnldip{"DNLDIP", "MOLE-DENSITY", 7, UnitKind::MolarDensity, true};
  // The pressure and volume sets have no conversion kind: they keep their stored coefficients and
  // name the stored unit in the heading.
  constexpr CorrelationSpec kPlxant{"PLXANT", "PRESSURE", 9, UnitKind::None, true};
  constexpr CorrelationSpec kDhvldp{"DHVLDP", "MOLE-ENTHALP", 7, UnitKind::MolarEnthalpy, true};
  constexpr CorrelationSpec kCpsdip{"CPSDIP", "MOLE-HEAT-CA", 7, UnitKind::HeatCapacity, true};
  constexpr CorrelationSpec kCpldip{"CPLDIP", "MOLE-HEAT-CA", 7, UnitKind::HeatCapacity, true};
  constexpr CorrelationSpec kCpigdp{"CPIGDP", "MOLE-HEAT-CA", 7, UnitKind::HeatCapacity, true};
  constexpr CorrelationSpec kVspoly{"VSPOLY", "MOLE-VOLUME", 7, UnitKind::None, true};
  constexpr CorrelationSpec kCpspo1{"CPSPO1", "MOLE-HEAT-CA", 8, UnitKind::HeatCapacity, true};
  constexpr CorrelationSpec kPsant{"PSANT", "PRESSURE", 5, UnitKind::None, true};
  constexpr CorrelationSpec kCpig{"CPIG", "MOLE-HEAT-CA", 11, UnitKind::HeatCapacity, false};
  constexpr CorrelationSpec kDhvlwt{"DHVLWT", "MOLE-ENTHALP", 5, UnitKind::MolarEnthalpy, true};
  // Only the coefficients that carry the unit scale: all of a polynomial's, C1 of the
  // density (105) and heat-of-vaporization (106) forms, C1, C2 and C4 of the ideal-gas form (107).
  const Scaling polynomial = scaled({1, 2, 3, 4, 5});
  const Scaling firstOnly = scaled({1});
  const Scaling none;
  for (int c = 0; c < ids.getCount(); ++c) {
    const long id = ids[c];
    const std::string& name = names[c];
    const double mw = molecularWeightOf(molecularWeights, id);
    // Held in a variable because its switches are read further down, also when the coefficients
    // themselves come from the facade.
    const auto library = libraryDataOf(id);
    PureComponentData local;
    const PureComponentData* d = parametersOf(library, id, local, thermoParametersFromFacade);
    if (!d) continue;
    out << kInputLineEnd;
    writeCorrelationBlock(out, kDnsdip, d->solidDensityParameters, polynomial, mw, name);
    out << kInputLineEnd;
    writeCorrelationBlock(out, kDnldip, d->liquidDensityParameters, firstOnly, mw, name);
    out << kInputLineEnd;
    writeCorrelationBlock(out, kPlxant, d->antoineParameters, none, mw, name);
    writeCorrelationBlock(out, kDhvldp, d->heatOfVaporizationParameters, firstOnly, mw, name);
    // THRSWT(5) 102 keeps the solid heat capacity's C2 to C5; THRSWT(6) 114 takes the liquid's
    // C1, C3 and C4 by the root of the factor and keeps its C5.
    writeCorrelationBlock(out, kCpsdip, d->solidCpParameters, switchValue(library, 5) == 102 ? firstOnly : polynomial,
                          mw, name);
    Scaling liquidCp = polynomial;
    // In this equation C1, C3 and C4 occur squared or multiplied by each other, so the root on
    // each gives the full factor on the product. C2 stands alone and takes the factor directly.
    if (switchValue(library, 6) == 114) liquidCp = {2, 1, 2, 2, 0};
    writeCorrelationBlock(out, kCpldip, d->liquidCpParameters, liquidCp, mw, name);
    // C3 and C5 of this form are divided by the temperature inside the hyperbolic terms, so a
    // change of the heat-capacity unit does not touch them.
    writeCorrelationBlock(out, kCpigdp, d->idealGasCpParameters, scaled({1, 2, 4}), mw, name);
    writeWaterSolubilityBlock(out, d->waterSolubilityParameters, name);
    writeCorrelationBlock(out, kVspoly, d->solidVolumeParameters, none, mw, name);
    writeCorrelationBlock(out, kCpspo1, d->cpspo1Parameters, scaled({1, 2, 3, 4, 5, 6}), mw, name);
    writeCorrelationBlock(out, kPsant, d->solidAntoineParameters, none, mw, name);
    // Positions 7, 8 and 11 are left out of the scaling and written as stored.
    writeCorrelationBlock(out, kCpig, d->cpigParameters, scaled({1, 2, 3, 4, 5, 6, 9, 10}), mw, name);
    writeCorrelationBlock(out, kDhvlwt, d->watsonParameters, firstOnly, mw, name);
  }
  // The loop may open this shared set anew for each component, so it is given up only after the
  // last one.
  CVNThermoPropertiesSet::Destroy();
}

void writeTransportCorrelationBlocks(const Array<long>& ids, const Array<std::string>& names,
                                     const MolecularWeightByComponent& molecularWeights, std::ostream& out) {
  // Index b pairs each entry with the same place in `sets` below, so the two lists have to keep
  // one order. No entry has a conversion kind, and the molecular weight passed along has no effect
  // on the values.
  static const CorrelationSpec kBlocks[5] = {{"MULDIP", "VISCOSITY", 7, UnitKind::None, true},
                                             {"MUVDIP", "VISCOSITY", 7, UnitKind::None, true},
                                             {"KLDIP", "THERMAL-COND", 7, UnitKind::None, true},
                                             {"KVDIP", "THERMAL-COND", 7, UnitKind::None, true},
                                             {"SIGDIP", "SURFACE-TENS", 7, UnitKind::None, true}};
  for (int c = 0; c < ids.getCount(); ++c) {
    const long id = ids[c];
    PureComponentData local;
    const PureComponentData* d = parametersOf(libraryDataOf(id), id, local, transportParametersFromFacade);
    if (!d) continue;
    const StoredParameters* sets[5] = {&d->liquidViscosityParameters, &d->vaporViscosityParameters,
                                       &d->liquidConductivityParameters, &d->vaporConductivityParameters,
                                       &d->surfaceTensionParameters};
    for (int b = 0; b < 5; ++b)
      writeCorrelationBlock(out, kBlocks[b], *sets[b], {}, molecularWeightOf(molecularWeights, id), names[c]);
  }
  CVNTransportPropertiesSet::Destroy();
}

// The weights are not read here: the only conversion is that of a molar enthalpy, which takes
// none. The parameter list matches the two writers above.
void writeInorganicHeatCapacityBlocks(const Array<long>& ids, const Array<std::string>& names,
                                      const MolecularWeightByComponent&, std::ostream& out) {
  for (int c = 0; c < ids.getCount(); ++c) {
    const long id = ids[c];
    PureComponentData local;
    const PureComponentData* d = parametersOf(libraryDataOf(id), id, local, inorganicParametersFromFacade);
    if (!d) continue;
    struct Range {
      const char* prefix;
      const StoredParameters* sets;
      int count;
    };
    // The blocks are numbered from 1 within each phase: CPSXP1 to CPSXP7, CPLXP1 and CPLXP2,
    // CPIXP1 to CPIXP3. The counts have to match the arrays that inorganicParametersFromFacade
    // fills.
    const Range ranges[3] = {{"CPSXP", d->solidInorganic.data(), 7},
                             {"CPLXP", d->liquidInorganic.data(), 2},
                             {"CPIXP", d->idealGasInorganic.data(), 3}};
    for (const Range& range : ranges) {
      for (int s = 0; s < range.count; ++s) {
        const StoredParameters& stored = range.sets[s];
        double values[10];
        for (int j = 0; j < 10; ++j) values[j] = stored.value(j);
        std::string units[4];
        for (int k = 0; k < 4; ++k) units[k] = stored.unit(k);
        double factor = 1.0;
        // The enthalpy unit is the second of the four. The array element itself is handed over, so
        // a unit name the converter changes reaches the heading. Only the sixth to tenth values,
        // values[5] to values[9], take the factor.
        if (!units[1].empty() && convertMolarEnthalpyToSI(units[1], &factor)) {
          for (int j = 5; j < 10; ++j)
            if (values[j] != kNotGiven) values[j] *= factor;
        }
        writePropertyDataBlock(out, range.prefix + std::to_string(s + 1), "TEMPERATURE", "MOLE-ENTHALP", units, 4,
                               names[c], values, 10);
      }
    }
  }
  CVNInorganicPropertiesSet::Destroy();
}

// Run id and path are filled in on every way out, while `written` is set only at the end. A
// refusal by the write guard returns before the file is touched; from then on each failure removes
// the file, and each shows a message.
PropertyInputResult writePropertyInputFile(const PropertyInputRequest& request) {
  PropertyInputResult result;
  // Each material is read by several facades: its rows are read once.
  PropertyRowsKept keptRows;
  result.runId = "Vnrd" + request.runFileSuffix;
  // The parts are joined as they are, so the directory has to end with its separator. The suffix
  // _1-2-3 gives Vnrd_1-2-3.inp.
  result.path = request.directory + result.runId + ".inp";
  InputTextCheck check;
  // Written straight to the file: a text of some hundred kilobytes built in memory first cost
  // more in copies and fresh pages than composing it.
  if (!dao::WriteGuard::keepBeforeChange(result.path)) {
    showMessage("The property input file " + result.path + " could not be written: " + dao::WriteGuard::keepFailure());
    return result;
  }
  // Declared before the stream and so destroyed after it: on an early return the file is closed by
  // the time it is removed, which Windows asks for.
  UnfinishedFile unfinished(result.path);
  std::ofstream out(result.path, std::ios::binary | std::ios::trunc);
  if (!out) {
    showMessage("The property input file " + result.path + " could not be written.");
    return result;
  }
  // Whole numbers such as the atom numbers go through the stream itself, and a global locale with
  // digit grouping could put separators into them.
  out.imbue(std::locale::classic());

  out << ";" << kInputLineEnd;
  out << "; Input file generated by Vantrel on " << formatFileDate(localTimeNow()) << kInputLineEnd;
  out << "; Filename: " << result.runId << ".inp, located in: " << request.directory << kInputLineEnd;
  out << ";" << kInputLineEnd << kInputLineEnd;
  out << "PROP " << kInputLineEnd << kInputLineEnd;
  out << "KELDVAR" << kInputLineEnd << "\tDRVPL RESULTS=ON" << kInputLineEnd << kInputLineEnd;
  out << "IN-UNITS SI" << kInputLineEnd << kInputLineEnd;
  writeDatabanks(out, request.databanks, check);
  writeComponents(out, check);
  check.bareWord(request.propertyOptionSet, "the property option set");
  out << "PROPERTIES " << request.propertyOptionSet << kInputLineEnd;

  Array<long> ids;
  Array<std::string> names;
  // Filled through the driver by writeComponents, so these lists cannot be read any earlier.
  getZendrixComponentIDs(ids);
  getZendrixComponentNames(names);
  // The two lists are parallel; a driver that answers them unequal is read as far as both go.
  while (names.getCount() > ids.getCount()) names.removeAt(names.getCount() - 1);
  while (ids.getCount() > names.getCount()) ids.removeAt(ids.getCount() - 1);
  // These names come back from the driver's list, so they are checked in their own right and not
  // only when they are registered.
  for (const std::string& name : names) check.bareWord(name, "the component name");

  writeSwitchBlocks(out, ids, names, "THRSWT", 8, &PureComponentData::getTHRSWT);
  writeSwitchBlocks(out, ids, names, "TRNSWT", 5, &PureComponentData::getTRNSWT);
  // Starts empty and is filled by writePureConstants. Run before it, the correlation writers would
  // find no weight and convert with -1 for each component.
  MolecularWeightByComponent molecularWeights;
  writePureConstants(out, ids, names, molecularWeights);
  writeThermoCorrelationBlocks(ids, names, molecularWeights, out);
  writeTransportCorrelationBlocks(ids, names, molecularWeights, out);
  writeInorganicHeatCapacityBlocks(ids, names, molecularWeights, out);
  out << kInputLineEnd << "PROPERTY-REP PCES PROP-DATA" << kInputLineEnd;

  // Closed before the outcome is judged: closing writes out the last buffered bytes, and a failure
  // there, on a full disk for example, shows in the stream's state.
  out.close();
  // Refusals are judged only now that all parts have run. The return leaves the file unkept, so
  // `unfinished` removes it.
  if (check.refused()) {
    showMessage("The property input file " + result.path + " was not written: " + check.reason() +
                " cannot stand in it.");
    return result;
  }
  result.written = static_cast<bool>(out);
  if (!result.written) {
    showMessage("The property input file " + result.path + " could not be written.");
    return result;
  }
  unfinished.keep();
  return result;
}

}  // namespace bw
