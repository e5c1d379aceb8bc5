#pragma once
// In-memory pure-component data for material tests: a data source the material library
// reads instead of the materials database, and published constants of a few components
// (Perry's Chemical Engineers' Handbook, 8th ed., section 2: DIPPR correlations in SI
// units, T in K).

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "platform/material/Materials.h"
#include "platform/material/MaterialsDatabaseSource.h"
#include "platform/material/PureComponentData.h"

namespace bw::test {

// Material ids of the in-memory components.
inline constexpr long kWaterID = 11450;
inline constexpr long kNitrogenID = 11488;
inline constexpr long kOxygenID = 11507;
inline constexpr long kBenzeneID = 11390;
inline constexpr long kTolueneID = 11530;
inline constexpr long kSodiumChlorideID = 11600;
inline constexpr long kAirID = 20001;
inline constexpr long kConstantCpLiquidID = 11701;

// A block in SI units with its validity limits in K.
CorrelationBlock siBlock(std::initializer_list<double> coefficients, double tLow, double tHigh);

PureComponentData waterData();
PureComponentData nitrogenData();
PureComponentData oxygenData();
PureComponentData benzeneData();
PureComponentData tolueneData();
PureComponentData sodiumChlorideData();
// A made-up liquid with round, temperature-independent data: molecular weight 100 kg/kmol,
// density 8 kmol/m3, heat capacity 150000 J/(kmol K) in every condensed phase; it does not
// evaporate. Not part of the standard set.
PureComponentData constantCpLiquidData();
// "Air": a VAPOR mixture of oxygen and nitrogen, 1 : 3.7619 by moles, stored in mass parts.
PureComponentData airData();

// The demo materials' SQL (db/demo/materials.sql), to build a materials database with.
std::string demoMaterialsSql();
// The demo's rows of one material (its MaterialCommon row and its property rows).
std::string demoMaterialSql(long materialID);

// Materials of the property facades' tests (facadeMaterialsSql, for the materials database).
inline constexpr long kBareMaterialID = 5001;       // type 1, no name, no property row
inline constexpr long kAliasMaterialID = 5002;      // "Brine" alias "Salt water": row 469 names the next
inline constexpr long kAliasTargetID = 5003;        // "Target water": constants in SI units
inline constexpr long kPlxantOnlyID = 5004;         // PLXANT1 and PLXANT2 (138, 139) alone
inline constexpr long kViscosityOnlyID = 5005;      // MuLDIP (176-182) in cP with its two units
inline constexpr long kSolid3OnlyID = 5006;         // Solid3 parameters (302-311) alone
inline constexpr long kFirstKindID = 5011;          // 5011..5016: types 1 to 5 and 7, no rows
inline constexpr long kDoubleQuoteNameID = 5021;    // 'Tank "A" blend'
inline constexpr long kSingleQuoteNameID = 5022;    // "O'Brien's salt"
inline constexpr long kEveryPropertyID = 5030;      // a row for every property number 1 to 468
inline constexpr int kFacadeMaterialCount = 15;
std::string facadeMaterialsSql();

// Installs a source reading the materials database at `path` for its lifetime.
class DatabaseComponents {
 public:
  explicit DatabaseComponents(const std::string& path);
  ~DatabaseComponents();
  DatabaseComponents(const DatabaseComponents&) = delete;
  DatabaseComponents& operator=(const DatabaseComponents&) = delete;
  // Queries the source has run on its connection.
  long queries() const;

 private:
  MaterialsDatabaseSource* source_;
  std::unique_ptr<PureComponentDataSource> previous_;
};

// A data source holding records by id; installed for its lifetime, then the previous
// source comes back and the cache is emptied.
class ComponentLibrary {
 public:
  // With `standardComponents`, the published components above (air included) are added.
  explicit ComponentLibrary(bool standardComponents = false);
  ~ComponentLibrary();
  ComponentLibrary(const ComponentLibrary&) = delete;
  ComponentLibrary& operator=(const ComponentLibrary&) = delete;

  // Adds or replaces a record (under its materialID) and empties the cache.
  void add(const PureComponentData& data);
  // The published components above, air included.
  void addStandardComponents();
  // How many times the library was asked for a record.
  int loads() const;

  struct Records;

 private:
  std::shared_ptr<Records> records_;
  std::unique_ptr<PureComponentDataSource> previous_;
};

}  // namespace bw::test
