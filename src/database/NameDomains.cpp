/*
 * Decides whether a name belongs to one of the engine's closed sets of names and reports names
 * that do not. engineNameDomain finds a domain by searching kDomains, and watchNameRead joins that
 * lookup with the domain's own test before it tells the observer. Unit types are compared here,
 * after case folding, while algorithm options leave the comparison to their TextOptions. A new
 * domain can be found by name once it is added to kDomains.
 */
#include "database/NameDomains.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "database/TextOptions.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Value.h"
#include "platform/host/NameWatch.h"

namespace bw {

namespace {

// Names compared as texts: exactly, or ignoring case where the readers do.
class TextDomain : public NameDomain {
 public:
  TextDomain(const char* name, const char* noun, bool ignoreCase, std::initializer_list<std::string_view> members)
      : name_(name), noun_(noun), ignoreCase_(ignoreCase) {
    // Each member is kept twice: folded in members_ for the lookup, and as written in listed_, so
    // that a message shows the original spelling and order.
    for (std::string_view member : members) {
      members_.insert(key(member));
      listed_.emplace_back(member);
    }
  }
  const char* name() const override { return name_; }
  std::string shownMembers() const override {
    constexpr std::size_t kMostListed = 4;
    // Up to four members are spelled out, as in "A", "B" or "C"; a longer list is described by its
    // noun instead.
    if (listed_.size() > kMostListed) return std::string("one of the ") + noun_ + " the engine knows";
    std::string list;
    for (std::size_t i = 0; i < listed_.size(); ++i)
      list += (i == 0 ? "" : i + 1 == listed_.size() ? " or " : ", ") + ("\"" + listed_[i] + "\"");
    return list;
  }
  bool holds(const dao::Value& value) const override {
    // The value goes through the same key as the members did, so both sides are folded alike. A
    // null or a number is not held, whatever its text would look like.
    return value.type() == dao::Value::Type::Text && members_.count(key(value.text())) > 0;
  }

 private:
  std::string key(std::string_view text) const { return ignoreCase_ ? toUpperAscii(text) : std::string(text); }

  const char* name_;
  const char* noun_;
  bool ignoreCase_;
  std::set<std::string> members_;
  std::vector<std::string> listed_;
};

// The unit types a unit set gives its units for: the types the engine asks the set for.
const TextDomain kUnitTypes{
    "UOMType",
    "unit types",
    true,
    {"Time", "Temperature", "Length", "Energy", "Pressure", "VolumeFlowRate", "HeatTransferCoefficient", "Mass",
     "Volume", "Area", "Density", "HeatCapacity", "Mole", "MassFlowRate", "MassHeatCapacity", "ColumnRate",
     "MoleFlowRate", "Viscosity", "AirEmissionFlowRate", "ParticleSize", "ThermalConductivity", "MassFluxRate",
     "Enthalpy", "Currency", "RateOfRotation", "EnergyRate", "VolumeFluxRate", "InverseLength", "Frequency",
     "FlowResistance", "Flow Rate", "Amount", "MassEnthalpy", "Concentration", "Angle",
     "StandardVolumetricFlowRate"}};

// A text its readers tell apart by the options of its set (TextOptions.h), compared as they do.
class OptionDomain : public NameDomain {
 public:
  OptionDomain(const char* name, const TextOptions& options) : name_(name), options_(options) {}
  const char* name() const override { return name_; }
  std::string shownMembers() const override { return std::string("one of the ") + options_.noun() + " the engine takes: " + options_.shown(); }
  bool holds(const dao::Value& value) const override {
    return value.type() == dao::Value::Type::Text && options_.holds(value.text());
  }

 private:
  const char* name_;
  // Held by reference, so the options must outlive the domain.
  const TextOptions& options_;
};

const OptionDomain kAlgorithmOptions{"AlgorithmOption", textoptions::algorithmOptions()};

const NameDomain* const kDomains[] = {&kUnitTypes, &kAlgorithmOptions};

constexpr NameKeyedColumn kKeyedColumns[] = {
    {"project", "TblUOMSetDetail", "UOMType", "UOMType"},
    {"project", "UnitsLibrary", "Quantity", "UnitsQuantity"},
    {"project", "TblECDCategoryEfficiency", "CategoryName", "RegulatoryCategory"},
    {"project", "PREFER-ComponentCategory", "ComponentCategory", "RegulatoryCategoryExact"},
};

}  // namespace

// Wraps the name as a text value, so that both overloads give the same answer.
bool NameDomain::holds(const std::string& name) const { return holds(dao::Value(name)); }

const NameDomain* engineNameDomain(const std::string& name) {
  for (const NameDomain* domain : kDomains)
    if (name == domain->name()) return domain;
  return nullptr;
}

std::span<const NameKeyedColumn> nameKeyedColumns() { return kKeyedColumns; }

void watchNameRead(const char* domain, const std::string& name) {
  // Leaves before the domain is looked up, which keeps the call cheap in a run without an
  // observer.
  if (!nameDomainsWatched()) return;
  const NameDomain* held = engineNameDomain(domain);
  // A domain name that engineNameDomain does not know is passed over without a notice.
  if (held && !held->holds(name)) notifyNameOutsideDomain(domain, name);
}

}  // namespace bw
