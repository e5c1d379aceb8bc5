#pragma once
// The run's cache of pure-component data, kept per source path and material id, and the
// memory of which data messages this run has already shown. One per process; the engine
// empties it at the start of every run (CleanUpPureComponentArray).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/material/PureComponentData.h"
#include "platform/material/PureComponentDataSource.h"

namespace bw {

// What a once-per-run message of a component is about.
enum class DataTopic {
  Identity,
  VaporPressure,
  LiquidDensity,
  SolidDensity,
  LiquidHeatCapacity,
  SolidHeatCapacity,
  IdealGasHeatCapacity,
  HeatOfVaporization,
  LiquidViscosity,
  VaporViscosity,
  LiquidThermalConductivity,
  VaporThermalConductivity,
};

// A value a component's correlation gave where the engine evaluated it that its property
// cannot have (a heat capacity or density of 0 or less, a negative latent heat, a number that
// is not finite): the library answers an estimate in its place, and whoever asked is told.
struct CorrelationFault {
  long materialID = 0;
  std::string material;  // its name
  std::string property;  // "liquid heat capacity"
  std::string value;     // "-752 J/(kmol K) at 298.15 K"
};

// "the liquid heat capacity of toluene (material 105)"
std::string correlationFaultSubject(const CorrelationFault& fault);

// While one exists, the faults met are listed here too, each (material, property) once: an
// operation drops what its model did with them. Scopes nest: the innermost one collects.
class CorrelationFaultWatch {
 public:
  CorrelationFaultWatch();
  ~CorrelationFaultWatch();
  CorrelationFaultWatch(const CorrelationFaultWatch&) = delete;
  CorrelationFaultWatch& operator=(const CorrelationFaultWatch&) = delete;
  std::vector<CorrelationFault> take() { return std::exchange(faults_, {}); }

 private:
  friend class Materials;
  CorrelationFaultWatch* outer_;
  std::vector<CorrelationFault> faults_;
};

class Materials {
 public:
  static Materials* Instance();

  // The data of a material, loaded once per run; null when the source has no such material
  // (always for 0 and -1).
  std::shared_ptr<const PureComponentData> GetPureComponentData(long materialID);
  // The material's type (PureComponentData::materialTypeID) as GetPureComponentData would
  // give it; none where it would give null. Reads the master row alone where the data are not
  // loaded yet: a check asks it of materials a run may never load.
  std::optional<long> materialTypeOf(long materialID);

  // Forgets the cached data and the messages shown, so the next run reads afresh.
  void CleanUpPureComponentArray();
  // As CleanUpPureComponentArray, and the source lets go of its file.
  void releasePureComponentSource();
  // Forgets the cached data of one material, from whatever source it came.
  void forgetMaterial(long materialID);
  // Changes whenever cached data are forgotten: what others keep of materials is kept as long.
  std::uint64_t generation() const { return generation_; }

  // Installs where data come from and returns the source it replaces; the cache is emptied.
  // Without one, the project's materials database is read.
  std::unique_ptr<PureComponentDataSource> setDataSource(std::unique_ptr<PureComponentDataSource> source);

  // Shows `text` unless this run already showed a message on this topic for this material.
  // A figure the library lacks goes to the teller the engine installs, where one is.
  void reportOnce(long materialID, DataTopic topic, const std::string& text);

  // Where a figure the library lacks is told (the text names the material and what is taken
  // instead): the engine records it as a default of its run. Returns the teller it replaces;
  // without one the text is shown alone.
  using MissingFigureTeller = void (*)(const std::string& text);
  static MissingFigureTeller setMissingFigureTeller(MissingFigureTeller teller);

  // A correlation's value its property cannot have: listed in the innermost watch, and kept
  // for the run until a watch or takeUntoldCorrelationFaults tells it.
  void noteCorrelationFault(CorrelationFault fault);
  // The faults of this run that no watch met, each once; they count as told after.
  std::vector<CorrelationFault> takeUntoldCorrelationFaults();

 private:
  Materials() = default;
  PureComponentDataSource* source();

  std::unique_ptr<PureComponentDataSource> source_;
  std::map<std::pair<std::string, long>, std::shared_ptr<const PureComponentData>> cache_;
  std::set<std::pair<long, DataTopic>> reported_;
  std::set<std::pair<long, std::string>> faultsTold_;
  std::vector<CorrelationFault> faultsUntold_;
  std::uint64_t generation_ = 0;
};

}  // namespace bw
