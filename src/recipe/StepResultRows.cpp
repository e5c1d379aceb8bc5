// The step's result rows: streams, utilities, air emissions, equipment services, equipment,
// cells and the step summary in the run's results database (with the design iteration's
// link rows), and the equipment it used and the contents it leaves behind in the project's
// own tables. Values go out in the run's display units unless a column says otherwise.
#include <cmath>
#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "database/CCellTypeSet.h"
#include "database/DatabaseLocator.h"
#include "database/RAirEmissionSummarySet.h"
#include "database/RCellTypeSet.h"
#include "database/RDesignAirEmissionSummarySet.h"
#include "database/RDesignStreamSummarySet.h"
#include "database/RDesignUtilitySummarySet.h"
#include "database/REquipmentServiceSummarySet.h"
#include "database/REquipmentSummarySet.h"
#include "database/RStepSummarySet.h"
#include "database/RStreamSummarySet.h"
#include "database/RUtilitySummarySet.h"
#include "database/ResultValueChecks.h"
#include "database/StepTableSets.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/PlacementProbe.h"
#include "foundation/RunMessages.h"
#include "foundation/Stream.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/Operation.h"
#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "properties/CMaterialCommonSet.h"
#include "recipe/RefusedResultValues.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// Turns what a run left in the step into database rows. A summary writer opens its record set,
// looks up display units through a cache that lives for the call, and fills rows through a shared
// helper that cancels a row that fails; it then answers false. Streams, utility supplies and air
// emissions also get their composition stored after the row. The design variants write link rows
// first and then call the plain writer. The step summary is followed by the final equipment
// contents and then by the messages about refused values. Rows in the step's and project's own
// tables are replaced inside a transaction.
constexpr double kScfmToScmh = 1.699;
// Agrees with the hourly factor above: 4.719474e-4 times 3600 is about 1.699.
constexpr double kCubicMetresPerSecondPerCfm = 4.719474e-4;  // one ft3/min in m3/s
constexpr double kAirMolecularWeight = 28.96;                // kg/kmol
constexpr double kEmissionReferenceTemperature = 298.0;      // K, of the "acfm" correction
constexpr long kRefusedResult = 10000937;
constexpr long kRefusedReportValue = 10000938;

// The display units of the run, each looked up once per writer call. A writer asks for a
// dozen types at most, so a short list searched in order beats a map.
class DisplayUnits {
 public:
  // The answer is a reference into the list and is good as long as this object lives. Writers rely
  // on that: they hold several units at once, such as time and mass, while later calls go on
  // adding entries.
  const std::string& operator()(std::string_view type) {
    for (const auto& [known, unit] : units_)
      if (known == type) return unit;
    // The type is copied into a string of its own, because a string_view owns no text and the
    // caller's may be gone by the next lookup.
    units_.emplace_back(std::string(type), CUOMDefaultsSet::Instance(-1)->getUnitString(std::string(type)));
    return units_.back().second;
  }

 private:
  std::deque<std::pair<std::string, std::string>> units_;  // a deque: answers stay where they are
};

// The last two arguments matter to units that cross between moles, mass and volume. Density,
// viscosity and heat capacity pass the stream's molecular weight, and the leak rate passes both;
// the other callers leave them at 1.0.
double toUser(const std::string& unit, double value, double molecularWeight = 1.0, double molarDensity = 1.0) {
  return convertInternalToUserUnits(unit, value, molecularWeight, molarDensity);
}

// Adds one row through `fill`; a failed row is shown once and cancelled.
template <class Set, class Fill>
bool addRow(Set& set, Fill&& fill) {
  // The fill runs under the same guard as the database calls, so an exception thrown while a value
  // is fetched or converted cancels the row just as a failed Update does.
  const bool stored = guardDao([&] {
    set.AddNew();
    fill();
    set.Update();
  });
  // The cancel has a guard of its own because it can throw as well. Its outcome is ignored: the
  // row is already known not to be stored, and that is what the caller hears.
  if (!stored) guardDao([&] { set.CancelUpdate(); });
  return stored;
}

// A number that is not given or not finite leaves the column empty.
template <class Set>
void setNumber(Set& set, double& member, double value) {
  // A value that is not finite is stored by the set's own check, which records it.
  if (value == kNotGiven)
    set.SetFieldNull(&member);
  else
    member = value;
}

// Only kMissingId empties the column; an id of 0 is stored as it is. A caller for whom 0 means
// "none" has to sort that out first, as isVesselId does for the output vessels.
template <class Set>
void setId(Set& set, long& member, long id) {
  if (id == kMissingId)
    set.SetFieldNull(&member);
  else
    member = id;
}

// A dynamic_cast of null gives null, so a missing unit and a unit of another class both come out
// as kMissingId, which setId then turns into an empty column.
long unitIdOf(const IEquipmentUnit* unit) {
  const auto* equipment = dynamic_cast<const EquipmentUnit*>(unit);
  return equipment ? equipment->getId() : kMissingId;
}

// How the run numbers the batches of its rows.
struct BatchRule {
  bool interleaved = false;
  bool resimulation = false;  // the re-simulation that the table's rule looks at

  // The stream's batch number, its interleaved one, or none (false).
  bool batchOf(const Stream& stream, long& batch) const {
    // With both flags off the stream's own number counts. Otherwise the interleaved number
    // decides: above 0 it is taken, at 0 the own number stands in, and below 0 the stream has no
    // batch. A stream with own number 3 and an interleaved number of 2, 0 or -1 gives 2, 3 or
    // none.
    if (!interleaved && !resimulation) {
      batch = stream.getBatchNumber();
      return true;
    }
    const int interleavedBatch = stream.getInterleavedBatchNumber();
    if (interleavedBatch < 0) return false;
    batch = interleavedBatch > 0 ? interleavedBatch : stream.getBatchNumber();
    return true;
  }
};

// For [StreamSummary] a requested re-simulation counts; for the other tables the pass
// under way.
BatchRule batchRule(const ISimulation* simulation, bool requestedCounts) {
  // Both flags start as false, so a step without a simulation numbers its rows with the streams'
  // own batch numbers.
  BatchRule rule;
  if (!simulation) return rule;
  rule.interleaved = simulation->getInterleaveOption();
  const auto* run = dynamic_cast<const Simulation*>(simulation);
  // The request can be asked only of the concrete Simulation class. When the cast finds another
  // implementation, or the table doesn't count requests, the pass under way decides.
  rule.resimulation = requestedCounts && run ? run->isResimulationRequested() : simulation->isResimulating();
  return rule;
}

template <class Set>
void setBatchNumber(Set& set, const BatchRule& rule, const Stream& stream) {
  long batch = 0;
  // A false answer leaves the local batch at 0, which must not reach the table as if it were a
  // batch number; the column is emptied instead.
  if (rule.batchOf(stream, batch))
    set.m_BatchNumber = batch;
  else
    set.SetFieldNull(&set.m_BatchNumber);
}

// UnitProcedureID, UnitProcedureName, OperationID, OperationName of the operation.
template <class Set>
void setOperation(Set& set, const IOperation* operation) {
  // The two pairs are settled separately: an operation outside a unit procedure still gets its own
  // id and name while the procedure's columns stay empty. Without an operation all four are empty.
  const IUnitProcedure* unitProcedure = operation ? operation->getUnitProcedure() : nullptr;
  if (unitProcedure) {
    set.m_UnitProcedureID = unitProcedure->getId();
    set.m_UnitProcedureName = unitProcedure->getName();
  } else {
    set.SetFieldNull(&set.m_UnitProcedureID);
    set.SetFieldNull(&set.m_UnitProcedureName);
  }
  if (operation) {
    set.m_OperationID = operation->getId();
    set.m_OperationName = operation->getName();
  } else {
    set.SetFieldNull(&set.m_OperationID);
    set.SetFieldNull(&set.m_OperationName);
  }
}

template <class Set>
void setUnitId(Set& set, long& member, const IEquipmentUnit* unit) {
  setId(set, member, unit ? unitIdOf(unit) : kMissingId);
}

// The columns that streams, utility supplies and air emissions share.
template <class Set>
void setStreamIdentity(Set& set, const Stream& stream) {
  set.m_VNLabel = stream.getDiagramLabel();
  set.m_UserLabel = stream.getUserLabel();
  set.m_CompanyCode = stream.getCompanyCode();
  set.m_StreamCategoryID = stream.getStreamCategoryID();
  setOperation(set, stream.getOperation());
}

template <class Set>
void setTimes(Set& set, DisplayUnits& units, double start, double end) {
  // Start and end share one unit, looked up once, so the two columns can be subtracted from each
  // other as they stand.
  const std::string& time = units("Time");
  set.m_StartTime = toUser(time, start);
  set.m_StartTimeUOM = time;
  set.m_EndTime = toUser(time, end);
  set.m_EndTimeUOM = time;
}

// Temperature, pressure, the amounts over the duration, density and molecular weight.
template <class Set>
void setStreamState(Set& set, DisplayUnits& units, const Stream& stream) {
  // Streams carry rates while the row wants totals, so the flows below are multiplied by the time
  // the stream lasts. A mass flow of 0.5 per second over 60 seconds gives 30; a stream that ends
  // when it starts gives amounts of 0.
  const double duration = stream.getEndTime() - stream.getStartTime();
  const double weight = stream.getMolecularWeight();
  // The unit column is filled before its value here and in the pairs below, because the conversion
  // on the next line reads the unit back from the set. Swapping the two would convert with
  // whatever the member held before.
  set.m_TemperatureUOM = units("Temperature");
  set.m_Temperature = toUser(set.m_TemperatureUOM, stream.getTemperature());
  set.m_PressureUOM = units("Pressure");
  set.m_Pressure = toUser(set.m_PressureUOM, stream.getPressureOrAmbient());
  set.m_MolesUOM = units("Mole");
  setNumber(set, set.m_Moles, toUser(set.m_MolesUOM, stream.getMoleFlowRate() * duration));
  set.m_VolumeUOM = units("Volume");
  setNumber(set, set.m_Volume, toUser(set.m_VolumeUOM, stream.getVolumeFlowRate() * duration));
  set.m_MassUOM = units("Mass");
  setNumber(set, set.m_Mass, toUser(set.m_MassUOM, stream.getMassFlowRate() * duration));
  set.m_AverageDensityUOM = units("Density");
  setNumber(set, set.m_AverageDensity, toUser(set.m_AverageDensityUOM, stream.getDensity(), weight));
  setNumber(set, set.m_AverageMolecularWeight, weight);
}

// "Output" or "Intermediate" for a product stream by where it goes; other types as they are.
std::string streamTypeOf(const Stream& stream) {
  // An empty type is treated as "Product". Such a stream is "Output" when it goes to no unit or to
  // an inventory location, and "Intermediate" when it goes to other equipment. The null test has
  // to stay first, since the class name is read through the pointer. The stream summary picks its
  // cost rule by this answer.
  const std::string type = stream.getStreamType();
  if (!type.empty() && !equalsIgnoreCase(type, "Product")) return type;
  const IEquipmentUnit* to = stream.getToUnit();
  return !to || EquipmentUnit::isInventoryLocationClass(to->getClassName()) ? "Output" : "Intermediate";
}

void writeEnvironmentalFigures(CRStreamSummarySet& set, const Stream& stream) {
  constexpr char kPerKg[] = "kg/kg";
  // These figures go out in fixed units and not in the run's display units, so none of them is
  // converted. The unit columns are filled even where the figure itself is not given.
  const Material::WasteFigures waste = stream.getWasteFigures();
  setNumber(set, set.m_BOD, waste.bod);
  set.m_BODUOM = kPerKg;
  setNumber(set, set.m_COD, waste.cod);
  set.m_CODUOM = kPerKg;
  setNumber(set, set.m_ThOD, waste.thod);
  set.m_ThODUOM = kPerKg;
  setNumber(set, set.m_TOC, waste.toc);
  set.m_TOCUOM = kPerKg;
  setNumber(set, set.m_Nitrogen, waste.nitrogen);
  set.m_NitrogenUOM = kPerKg;
  setNumber(set, set.m_BTUContent, stream.getBTUContent());
  set.m_BTUContentUOM = "J/kmole";
}

// The event parameters of the operation's air-emission records for the stream's model and
// source unit; a later matching record overwrites an earlier one.
void writeEmissionEvent(CRAirEmissionSummarySet& set, DisplayUnits& units, const Stream& stream) {
  const auto* operation = dynamic_cast<const Operation*>(stream.getOperation());
  // What no record gives stays empty.
  for (double* value :
       {&set.m_InitialPressure, &set.m_FinalPressure, &set.m_InitialTemperature, &set.m_FinalTemperature,
        &set.m_SystemTemperature, &set.m_VolumeFreeSpace, &set.m_FillVolume, &set.m_SystemVolume, &set.m_LeakRate,
        &set.m_SweepRate, &set.m_WeightofSolidAfterDry, &set.m_AmountofGasEvolved, &set.m_LOD})
    set.SetFieldNull(value);
  // The unit texts are emptied along with the values, so that a figure no record supplies doesn't
  // show a unit beside an empty column.
  for (std::string* unit : {&set.m_InitialPressureUOM, &set.m_FinalPressureUOM, &set.m_InitialTemperatureUOM,
                            &set.m_FinalTemperatureUOM, &set.m_SystemTemperatureUOM, &set.m_VolumeFreeSpaceUOM,
                            &set.m_FillVolumeUOM, &set.m_SystemVolumeUOM, &set.m_LeakRateUOM, &set.m_SweepRateUOM,
                            &set.m_WeightofSolidAfterDryUOM, &set.m_AmountofGasEvolvedUOM, &set.m_LODUOM})
    set.SetFieldNull(unit);
  const IEquipmentUnit* from = stream.getFromUnit();
  // The return stands after the columns were emptied: a stream without an operation or a source
  // unit still gets its row, with the event columns empty.
  if (!operation || !from) return;
  const long fromId = unitIdOf(from);
  const std::string model = stream.getAirEmissionModelName();
  // Writes a figure only when the record gives it, so records merge value by value. If a first
  // matching record gives an initial pressure and a fill volume and a second one gives just an
  // initial pressure, the row ends up with the second's pressure and the first's fill volume.
  const auto put = [&](double& member, std::string& unitMember, double value, const char* type, double weight = 1.0,
                       double density = 1.0) {
    if (value == kNotGiven) return;
    // The column was marked null above; passing false takes that mark off again before the value
    // is assigned.
    set.SetFieldNull(&member, false);
    // Without a type there is no unit to look up: the number is stored unconverted and its unit
    // column stays null. Loss on drying takes this path.
    if (type) {
      set.SetFieldNull(&unitMember, false);
      unitMember = units(type);
    }
    setNumber(set, member, type ? toUser(unitMember, value, weight, density) : value);
  };
  const double temperature = stream.getTemperature();
  // Molar density of an ideal gas, P / (R T), at the stream's state. The test on the temperature
  // keeps the division away from zero; such a stream gets a density of 0.
  const double airDensity = temperature > 0.0 ? stream.getPressureOrAmbient() / (kGasConstant * temperature) : 0.0;
  for (const AirEmissionRecord& record : operation->getAirEmissions()) {
    // Both the model name and the source unit must match, because the operation's list can hold
    // records that belong to its other emission streams.
    if (record.modelName != model || record.chosenUnitId != fromId) continue;
    put(set.m_InitialPressure, set.m_InitialPressureUOM, record.initialPressure, "Pressure");
    put(set.m_FinalPressure, set.m_FinalPressureUOM, record.finalPressure, "Pressure");
    put(set.m_InitialTemperature, set.m_InitialTemperatureUOM, record.initialTemperature, "Temperature");
    put(set.m_FinalTemperature, set.m_FinalTemperatureUOM, record.finalTemperature, "Temperature");
    put(set.m_SystemTemperature, set.m_SystemTemperatureUOM, record.systemTemperature, "Temperature");
    put(set.m_VolumeFreeSpace, set.m_VolumeFreeSpaceUOM, record.volumeFreeSpace, "Volume");
    put(set.m_FillVolume, set.m_FillVolumeUOM, record.fillVolume, "Volume");
    put(set.m_SystemVolume, set.m_SystemVolumeUOM, record.systemVolume, "Volume");
    // The leak is converted as air, with the weight and density of air passed along, so that a
    // display unit counting mass or moles can be served too. The sweep rate below passes neither.
    put(set.m_LeakRate, set.m_LeakRateUOM, record.leakRate, "VolumeFlowRate", kAirMolecularWeight, airDensity);
    put(set.m_SweepRate, set.m_SweepRateUOM, record.sweepRate, "VolumeFlowRate");
    put(set.m_WeightofSolidAfterDry, set.m_WeightofSolidAfterDryUOM, record.weightOfSolidAfterDry, "Mass");
    put(set.m_AmountofGasEvolved, set.m_AmountofGasEvolvedUOM, record.amountOfGasEvolved, "MoleFlowRate");
    put(set.m_LOD, set.m_LODUOM, record.lossOnDrying, nullptr);
  }
}

// The recipe sequence number of the operation's first "Operation" line; 0 when none.
long recipeSequenceNumberOf(const Array<CDataExchangeTextRecipe>& recipe, long operationID) {
  for (const CDataExchangeTextRecipe& line : recipe)
    if (line.isOfType("Operation") && line.getID() == operationID) return line.getRecipeSequenceNumber();
  return 0;
}

template <class Set>
void setDesignLimits(Set& set, DisplayUnits& units, double maxPressure, double minPressure, double maxTemperature,
                     double minTemperature) {
  // One pressure unit and one temperature unit serve the maximum and the minimum alike, as the row
  // has a single unit column for each kind.
  const std::string& pressure = units("Pressure");
  const std::string& temperature = units("Temperature");
  const auto put = [&](double& member, double value, const std::string& unit) {
    // The marker is tested before the conversion. Once multiplied or shifted into another unit it
    // would no longer equal kNotGiven, and setNumber would take it for an ordinary limit.
    if (value == kNotGiven)
      set.SetFieldNull(&member);
    else
      setNumber(set, member, toUser(unit, value));
  };
  put(set.m_MaximumDesignPressure, maxPressure, pressure);
  put(set.m_MinimumDesignPressure, minPressure, pressure);
  put(set.m_MaximumDesignTemperature, maxTemperature, temperature);
  put(set.m_MinimumDesignTemperature, minTemperature, temperature);
  set.m_PressureUOM = pressure;
  set.m_TemperatureUOM = temperature;
}

// Works for whatever type offers these six getters; the usage record does so directly, an
// equipment unit through UnitIds. Area, factory and building may be missing and then leave their
// columns empty, while the other three ids are stored as they come.
template <class Set, class Unit>
void setPlantIds(Set& set, const Unit& unit) {
  set.m_EquipmentID = unit.getEquipmentId();
  set.m_EquipmentClassID = unit.getEquipmentClassId();
  set.m_PlantID = unit.getPlantId();
  setId(set, set.m_AreaID, unit.getAreaId());
  setId(set, set.m_FactoryID, unit.getFactoryId());
  setId(set, set.m_BuildingID, unit.getBuildingId());
}

// EquipmentUnit names its id getId; the usage record getEquipmentId.
struct UnitIds {
  // Holds a reference and no copy, so it must not outlive the unit. It is made as a temporary for
  // a single setPlantIds call.
  const EquipmentUnit& unit;
  long getEquipmentId() const { return unit.getId(); }
  long getEquipmentClassId() const { return unit.getEquipmentClassId(); }
  long getPlantId() const { return unit.getPlantId(); }
  long getAreaId() const { return unit.getAreaId(); }
  long getFactoryId() const { return unit.getFactoryId(); }
  long getBuildingId() const { return unit.getBuildingId(); }
};

// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
// 2024.
dao::DateTime dateOf(const std::tm& time) {
  return dao::DateTime::fromParts(time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min,
                                  time.tm_sec);
}

// A date that is not valid cannot be stored: the column stays empty.
template <class Set>
void setDate(Set& set, dao::DateTime& member, const std::tm* time) {
  // A null time becomes a default-made date, which then goes through the same validity test as a
  // given one.
  const dao::DateTime date = time ? dateOf(*time) : dao::DateTime();
  if (date.isValid())
    member = date;
  else
    set.SetFieldNull(&member);
}

// Runs `work` in a transaction of `database`: committed when it answers true (unless
// `tryOnly`, which only finds whether the database takes it), rolled back when it answers
// false or throws (shown).
template <class Work>
bool inTransaction(dao::Database* database, bool tryOnly, Work&& work) {
  // A null database is refused silently, a closed one with a message. In both cases the work is
  // not started.
  if (!database) return false;
  if (!database->IsOpen()) {
    showMessage(kNotOpenedYet);
    return false;
  }
  bool done = false;
  const bool ran = guardDao([&] {
    // Begins outside the inner try: if the transaction can't be opened there is nothing to roll
    // back, and the exception goes straight to guardDao.
    database->BeginTrans();
    try {
      done = work();
    } catch (...) {
      database->Rollback();
      // Thrown on after the rollback so that guardDao sees the failure and answers false;
      // swallowing it here would also lead into the second Rollback below.
      throw;
    }
    if (done && !tryOnly)
      database->CommitTrans();
    else
      database->Rollback();
  });
  // Both answers are needed. The work may have returned true and the commit may then have thrown,
  // which leaves done true and ran false. A trial run that went well answers true although its
  // changes were rolled back.
  return ran && done;
}

// The step's resets set the ids of the second and third output vessels to 0, so 0 means "no
// vessel" here as much as kMissingId does.
bool isVesselId(long id) { return id != 0 && id != kMissingId; }

// For each item its row through `fill`, then the composition of its stream; stops at the
// first failure.
template <class Set, class Items, class StreamOf, class Fill>
bool writeStreamRows(Set& set, const Items& items, const char* ownerKind, const std::string& sizeUnit,
                     StreamOf streamOf, Fill fill) {
  // Must stay alive until the method returns, so that it spans the composition written for each
  // item in the loop.
  const Material::NewOwnersScope owners(getResultsDB(), ownerKind);
  for (const auto& item : items) {
    // The item and its stream can differ: a stream stands for itself, whereas a utility is
    // represented by its supply stream, whose id and composition are the ones stored.
    const Stream& stream = streamOf(*item);
    if (!addRow(set, [&] { fill(*item, stream); })) return false;
    // The composition refers to its owner by stream id, so the row goes in first. When this step
    // fails the row is already stored, and nothing here takes it or the earlier rows back.
    if (!stream.writeCompositionToDB(getResultsDB(), ownerKind, stream.getStreamID(), sizeUnit)) return false;
  }
  return true;
}

// One link row (iteration, id) of a design iteration per item.
template <class Set, class Items, class IdOf>
bool writeDesignLinks(int designIteration, const Items& items, long Set::*idColumn, IdOf idOf) {
  Set set;
  if (!set.OpenSet()) return false;
  // Starts as true so that an empty list counts as success: the set is opened and closed and no
  // row is added.
  bool written = true;
  for (const auto& item : items) {
    written = addRow(set, [&] {
      set.m_DesignIteration = designIteration;
      // The id column is handed in as a pointer to a member, which lets one template serve link
      // tables whose id columns have different names.
      set.*idColumn = idOf(*item);
    });
    // Leaves the loop instead of the function, so that the set is closed on the way out after a
    // failure too.
    if (!written) break;
  }
  set.CloseSet();
  return written;
}

}  // namespace

bool Step::writeStreamSummary() {
  // Uses the set's shared instance and leaves it open on return, unlike the utility and air
  // emission writers, which close a set of their own. The design variant reaches this same code
  // through its last call.
  CRStreamSummarySet& set = *CRStreamSummarySet::Instance();
  if (!set.OpenSet()) return false;
  DisplayUnits units;
  const BatchRule rule = batchRule(simulation, true);
  const std::string& currency = units("Currency");
  const std::string& particleSize = units("ParticleSize");
  const auto self = [](const Stream& s) -> const Stream& { return s; };
  return writeStreamRows(set, streams, "stream", particleSize, self, [&](const Stream&, const Stream& stream) {
    set.m_StreamID = stream.getStreamID();
    set.m_StepID = StepID;
    setBatchNumber(set, rule, stream);
    setStreamIdentity(set, stream);
    set.m_MaterialName = stream.getName();
    // A stream without an icon location gets this default text, so the column is filled in either
    // case.
    set.m_IconLocation = stream.getIconLocation().empty() ? "2-Bottom" : stream.getIconLocation();
    const IOperation* to = stream.getToOperation();
    if (to) {
      set.m_ToOperationID = to->getId();
      set.m_ToOperationName = to->getName();
    } else {
      set.SetFieldNull(&set.m_ToOperationID);
      set.SetFieldNull(&set.m_ToOperationName);
    }
    setTimes(set, units, stream.getStartTime(), stream.getEndTime());
    // A stream that comes from or goes to nowhere has a null unit, and the matching id column
    // stays empty.
    setUnitId(set, set.m_FromEquipmentID, stream.getFromUnit());
    setUnitId(set, set.m_ToEquipmentID, stream.getToUnit());
    setStreamState(set, units, stream);
    const double weight = stream.getMolecularWeight();
    set.m_VolumetricFlowRateUOM = units("VolumeFlowRate");
    setNumber(set, set.m_VolumetricFlowRate, toUser(set.m_VolumetricFlowRateUOM, stream.getVolumeFlowRate()));
    set.m_AverageViscosityUOM = units("Viscosity");
    setNumber(set, set.m_AverageViscosity, toUser(set.m_AverageViscosityUOM, stream.getViscosity(), weight));
    set.m_AverageHeatCapacityUOM = units("MassHeatCapacity");
    setNumber(set, set.m_AverageHeatCapacity, toUser(set.m_AverageHeatCapacityUOM, stream.getHeatCapacity(), weight));
    set.m_Type = streamTypeOf(stream);
    // The type must be settled before this point because it picks the cost rule. An input costs
    // its price times its total moles, so 2 per mole unit and 50 of them give 100. An output asks
    // getOutputStreamCost. Intermediate and other types have no cost, and the column is emptied.
    if (set.m_Type == "Input")
      setNumber(set, set.m_Cost, stream.getCost() * stream.getTotalMoles());
    else if (set.m_Type == "Output")
      setNumber(set, set.m_Cost, getOutputStreamCost(&stream));
    else
      set.SetFieldNull(&set.m_Cost);
    set.m_CostUOM = currency;
    writeEnvironmentalFigures(set, stream);
  });
}

bool Step::writeUtilitySummary() {
  CRUtilitySummarySet set;
  if (!set.OpenSet()) return false;
  DisplayUnits units;
  const BatchRule rule = batchRule(simulation, false);
  const std::string& particleSize = units("ParticleSize");
  // The supply stream provides the row's id, batch, times, flows and inlet state; the return
  // stream adds just the outlet temperature and pressure. Both pointers are followed without a
  // test, so a utility must hold both streams before it enters the list.
  const auto supplyOf = [](const Utility& u) -> const Stream& { return *u.getSupplyStream(); };
  const auto fill = [&](const Utility& utility, const Stream& supply) {
    const Stream& back = *utility.getReturnStream();
    set.m_UtilityID = supply.getStreamID();
    set.m_StepID = StepID;
    setBatchNumber(set, rule, supply);
    setStreamIdentity(set, supply);
    set.m_UtilityName = utility.getName();
    setUnitId(set, set.m_EquipmentID, supply.getToUnit());
    setTimes(set, units, supply.getStartTime(), supply.getEndTime());
    const std::string& temperature = units("Temperature");
    set.m_InletTemperature = toUser(temperature, supply.getTemperature());
    set.m_InletTemperatureUOM = temperature;
    set.m_OutletTemperature = toUser(temperature, back.getTemperature());
    set.m_OutletTemperatureUOM = temperature;
    const std::string& pressure = units("Pressure");
    set.m_InletPressure = toUser(pressure, supply.getPressureOrAmbient());
    set.m_InletPressureUOM = pressure;
    set.m_OutletPressure = toUser(pressure, back.getPressureOrAmbient());
    set.m_OutletPressureUOM = pressure;
    const double duration = supply.getEndTime() - supply.getStartTime();
    // Moles and volume keep their internal amounts under fixed unit texts, while the mass below is
    // converted to the display unit. A change to one of these must keep the number and its unit
    // text in step.
    setNumber(set, set.m_Moles, supply.getMoleFlowRate() * duration);
    set.m_MolesUOM = "kmoles";
    setNumber(set, set.m_Volume, supply.getVolumeFlowRate() * duration);
    set.m_VolumeUOM = "Cubic m";
    set.m_MassUOM = units("Mass");
    setNumber(set, set.m_Mass, toUser(set.m_MassUOM, supply.getMassFlowRate() * duration));
    set.m_VolumetricFlowRateUOM = units("VolumeFlowRate");
    setNumber(set, set.m_VolumetricFlowRate, toUser(set.m_VolumetricFlowRateUOM, supply.getVolumeFlowRate()));
    set.m_HeatDutyUOM = units("Energy");
    setNumber(set, set.m_HeatDuty, toUser(set.m_HeatDutyUOM, utility.getHeatDuty()));
    // The price per unit of the cost basis in internal units (per kmol, m3 or J).
    const double unitCost = convertUserToInternalUnits(utility.getCostUnit(), utility.getCost(),
                                                       supply.getMolecularWeight(), supply.getDensity());
    // With the "Energy" basis the size of the heat duty is priced, and fabs keeps a negative duty
    // from giving a negative cost: a duty of -500 at 0.01 costs 5. With another basis the supplied
    // moles are priced: a flow of 0.2 at 3 over a duration of 10 costs 6.
    const double cost = utility.getCostBasis() == "Energy" ? std::fabs(utility.getHeatDuty()) * unitCost
                                                           : supply.getMoleFlowRate() * unitCost * duration;
    setNumber(set, set.m_Cost, cost);
    set.m_CostUOM = units("Currency");
  };
  const bool written = writeStreamRows(set, utilities, "utility", particleSize, supplyOf, fill);
  // Closed whether or not the rows were written, which is why the result is kept in a variable
  // first.
  set.CloseSet();
  return written;
}

bool Step::writeAirEmissionSummary() {
  // Having nothing to write is a success, and the table isn't even opened.
  if (airEmissionStreams.empty()) return true;
  CRAirEmissionSummarySet set;
  if (!set.OpenSet()) return false;
  DisplayUnits units;
  const BatchRule rule = batchRule(simulation, false);
  const std::string& particleSize = units("ParticleSize");
  const auto self = [](const Stream& s) -> const Stream& { return s; };
  const auto fill = [&](const Stream&, const Stream& stream) {
    set.m_AirEmissionID = stream.getStreamID();
    set.m_StepID = StepID;
    setBatchNumber(set, rule, stream);
    setStreamIdentity(set, stream);
    set.m_AirEmissionModelName = stream.getAirEmissionModelName();
    set.m_AirEmissionControl = stream.getAirEmissionControl();
    setTimes(set, units, stream.getStartTime(), stream.getEndTime());
    setUnitId(set, set.m_FromEquipmentID, stream.getFromUnit());
    setUnitId(set, set.m_ToEquipmentID, stream.getToUnit());
    setStreamState(set, units, stream);
    // Standard and actual flow units count moles; "acfm" at the stream's temperature.
    const std::string& flowUnit = units("AirEmissionFlowRate");
    double flow = 0.0;
    // The three names are compared without regard to case. They take the mole flow, since a
    // standard volume is a count of moles; the remaining units take the stream's volume flow.
    if (equalsIgnoreCase(flowUnit, "scfm") || equalsIgnoreCase(flowUnit, "scmh") ||
        equalsIgnoreCase(flowUnit, "acfm")) {
      flow = toUser(flowUnit, stream.getMoleFlowRate());
      // Scales the standard flow to the stream's temperature. At 327.8 K the factor is 327.8 / 298
      // = 1.1, so a flow of 10 becomes 11. The pressure plays no part in this.
      if (equalsIgnoreCase(flowUnit, "acfm")) flow *= stream.getTemperature() / kEmissionReferenceTemperature;
    } else {
      flow = toUser(flowUnit, stream.getVolumeFlowRate());
    }
    setNumber(set, set.m_VolumetricFlowRate, flow);
    set.m_VolumetricFlowRateUOM = flowUnit;
    // Comes after the shared stream columns and fills only the event columns, which it empties
    // first.
    writeEmissionEvent(set, units, stream);
  };
  const bool written = writeStreamRows(set, airEmissionStreams, "Air-Emission", particleSize, self, fill);
  set.CloseSet();
  return written;
}

bool Step::writeEquipmentServiceSummary() {
  if (equipmentServices.empty()) return true;
  CREquipmentServiceSummarySet set;
  if (!set.OpenSet()) return false;
  DisplayUnits units;
  Array<CDataExchangeTextRecipe> recipe;
  // The recipe is read once before the loop, as the lookup for each service searches these same
  // lines.
  CSharedTextRecipeFunctions::readTextRecipeData(StepID, 0, "all", recipe);
  const std::string& flowUnit = units("StandardVolumetricFlowRate");
  const std::string& volumeUnit = units("Volume");
  bool written = true;
  for (const std::shared_ptr<EquipmentServiceSpec>& held : equipmentServices) {
    EquipmentServiceSpec& service = *held;
    // Changes the service itself, not just the row, and has to come first because the row reads
    // the description back for its label. An operation named Charge gives "Charge." when the
    // service has a unit; without a unit the text is a lone full stop.
    service.setDescription(service.getEquipmentUnit() ? service.getOperationName() + "." : std::string("."));
    const bool stored = addRow(set, [&] {
      const long sequenceNumber = recipeSequenceNumberOf(recipe, service.getOperationId());
      // 0 is the lookup's answer for an operation with no recipe line, so the column is left empty
      // and doesn't point to a line that isn't there.
      if (sequenceNumber != 0)
        set.m_EquipmentServiceID = sequenceNumber;
      else
        set.SetFieldNull(&set.m_EquipmentServiceID);
      set.m_MaterialID = service.getMaterialId();
      if (!service.getServiceText().empty())
        set.m_ServiceOption = service.getServiceText();
      else
        set.SetFieldNull(&set.m_ServiceOption);
      set.m_StepID = StepID;
      set.m_BatchNumber = service.getBatchNumber();
      set.m_UnitProcedureID = service.getUnitProcedureId();
      set.m_UnitProcedureName = service.getUnitProcedureName();
      set.m_OperationID = service.getOperationId();
      set.m_OperationName = service.getOperationName();
      // The id is asked for only when the service has a unit; otherwise kMissingId empties the
      // column.
      setId(set, set.m_EquipmentID, service.getEquipmentUnit() ? service.getEquipmentUnitId() : kMissingId);
      set.SetFieldNull(&set.m_UserLabel);
      set.m_VNLabel = service.getDescription();
      setTimes(set, units, service.getStartTime(), service.getEndTime());
      set.m_PressureUOM = units("Pressure");
      set.m_Pressure = toUser(set.m_PressureUOM, service.getPressure());
      // The flow in m3/h at standard conditions, then in the run's standard flow unit.
      const double flow = service.getFlowRate();
      // A flow of 100 SCFM becomes 169.9 m3/h, while a flow held in SCMH is used as it stands.
      const double scmh = service.getFlowRateUnit() == "SCFM" ? flow * kScfmToScmh : flow;
      // With no display unit, or SCMH itself, the number is ready. Another unit needs two steps,
      // because toUser starts from internal units: first from SCMH to internal, then from internal
      // to the display unit.
      const double shown = flowUnit.empty() || equalsIgnoreCase(flowUnit, "SCMH")
                               ? scmh
                               : toUser(flowUnit, convertUserToInternalUnits("SCMH", scmh, 1.0, 1.0));
      setNumber(set, set.m_VolumetricFlowRate, shown);
      set.m_VolumetricFlowRateUOM = flowUnit;
      // The volume is a rate per second times the duration, so the flow is first brought to m3/s.
      // A flow of 360 SCMH is 0.1 m3/s, and over 100 seconds it makes 10 m3, which is then
      // converted for display.
      const double perSecond = service.getFlowRateUnit() == "SCMH" ? flow / 3600.0 : flow * kCubicMetresPerSecondPerCfm;
      setNumber(set, set.m_Volume, toUser(volumeUnit, perSecond * (service.getEndTime() - service.getStartTime())));
      set.m_VolumeUOM = volumeUnit;
    });
    if (!stored) {
      // The loop is left with a break so that CloseSet below still runs; services after the failed
      // one get no row.
      written = false;
      break;
    }
  }
  set.CloseSet();
  return written;
}

namespace {

// The unit's row of the equipment summary.
bool addEquipmentSummaryRow(CREquipmentSummarySet& set, DisplayUnits& units, long stepID, EquipmentUnit& unitRef,
                            int batchNumber, const std::string& runKind) {
  EquipmentUnit* unit = &unitRef;
  // Decides between the two halves of the row: volumes and fill factor are given for batch units
  // and emptied for other types.
  const bool batchUnit = unit->getUnitType() == "Batch";
  return addRow(set, [&] {
    set.m_StepID = stepID;
    set.m_BatchNumber = batchNumber;
    setPlantIds(set, UnitIds{*unit});
    set.m_Category = unit->getClassName();
    // A design run shows the unit's design name, except for inventory locations, which keep their
    // tag. In other runs the tag is used throughout.
    set.m_VNTag =
        equalsIgnoreCase(runKind, "DESIGN") && !unit->isInventoryLocation() ? unit->getDesignName() : unit->getTag();
    set.m_EquipmentType = unit->getUnitType();
    if (batchUnit) {
      // Lives to the end of this branch, so the reads of volumes and fill factor below happen
      // while it exists. Keep those reads inside the block.
      const EquipmentUnit::ReportReads reported(*unit);
      const std::string& capacityUnit = units(unit->getCapacityBasis());
      double volume = toUser(capacityUnit, unit->getMaximumVolume(nullptr));
      // A volume within 1e-9 of zero in the display unit is stored as plain 0, so a rounding
      // remainder such as -3e-12 doesn't show up as a negative volume.
      if (std::fabs(volume) < 1e-9) volume = 0.0;
      setNumber(set, set.m_OperationVolume, volume);
      set.m_OperationVolumeUOM = capacityUnit;
      setNumber(set, set.m_Capacity, toUser(capacityUnit, unit->getWholeVolume()));
      set.m_CapacityUOM = capacityUnit;
      setNumber(set, set.m_MaxFillFactor, unit->getMaximumFillFactor());
      set.m_MinimumStirredVolumeUOM = units("Volume");
      setNumber(set, set.m_MinimumStirredVolume,
                toUser(set.m_MinimumStirredVolumeUOM, unit->getMinimumStirredVolume()));
    } else {
      // The set's members are emptied by address, values and unit texts in turn, so a unit of
      // another type shows neither a volume nor a unit for one.
      for (double* member :
           {&set.m_OperationVolume, &set.m_Capacity, &set.m_MaxFillFactor, &set.m_MinimumStirredVolume})
        set.SetFieldNull(member);
      for (std::string* member : {&set.m_OperationVolumeUOM, &set.m_CapacityUOM, &set.m_MinimumStirredVolumeUOM})
        set.SetFieldNull(member);
    }
    set.m_OccupancyTimeUOM = units("Time");
    setNumber(set, set.m_OccupancyTime, toUser(set.m_OccupancyTimeUOM, unit->getOccupiedTime()));
    setNumber(set, set.m_CapitalCost, unit->getPurchaseCost());
    set.m_CapitalCostUOM = units("Currency");
    setNumber(set, set.m_OperatingCost, unit->getOperatingCost());
    set.m_OperatingCostUOM = units("Currency");
    setDesignLimits(set, units, unit->getMaximumDesignPressure(), unit->getMinimumDesignPressure(),
                    unit->getMaximumDesignTemperature(), unit->getMinimumDesignTemperature());
  });
}

}  // namespace

bool Step::writeEquipmentSummary(int batchNumber, const std::string& runKind) {
  CREquipmentSummarySet set;
  if (!set.OpenSet()) return false;
  // The units that have a row for the batch number, read once from the rows the set holds
  // and kept up with the rows added here: a search of the set for each unit walks all of it.
  std::unordered_set<long> present;
  DisplayUnits units;
  // The outcome of this first read also steers what follows: both loops test written, so if the
  // existing rows can't be read no row is added that might double one of them.
  bool written = guardDao([&] {
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
      if (!set.IsFieldNull(&set.m_EquipmentID) && !set.IsFieldNull(&set.m_BatchNumber) &&
          set.m_BatchNumber == batchNumber)
        present.insert(set.m_EquipmentID);
  });
  // The array may be longer than the number of units in use, or shorter than the count says, so
  // both bounds are tested before an element is read.
  for (int i = 0; written && i < equipmentUnitCount && i < equipmentUnits.getCount(); ++i) {
    EquipmentUnit* unit = equipmentUnits[i];
    // insert answers false for an id that is already in the set, which covers units stored earlier
    // and units repeated in the array. With unit 9 already stored, the list 7, 9, 7 adds one row,
    // for 7.
    if (!unit || !present.insert(unit->getId()).second) continue;
    written = addEquipmentSummaryRow(set, units, StepID, *unit, batchNumber, runKind);
  }
  for (int i = 0; written && i < equipmentUsageRecords.getCount(); ++i) {
    // Usage records are not compared with the ids gathered above, so each one gets a row. They
    // show their tag whatever kind of run it is, and they have their volume columns filled without
    // a test of the equipment type.
    const EquipmentUsageRecord& record = *equipmentUsageRecords[i];
    written = addRow(set, [&] {
      set.m_StepID = StepID;
      set.m_BatchNumber = batchNumber;
      setPlantIds(set, record);
      set.m_Category = record.getClassName();
      set.m_VNTag = record.getTag();
      set.m_EquipmentType = record.getEquipmentType();
      const std::string& capacityUnit = units(record.getCapacityBasis());
      setNumber(set, set.m_OperationVolume, toUser(capacityUnit, record.getMaximumVolume(nullptr)));
      set.m_OperationVolumeUOM = capacityUnit;
      setNumber(set, set.m_Capacity, toUser(capacityUnit, record.getCapacity()));
      set.m_CapacityUOM = capacityUnit;
      set.m_OccupancyTimeUOM = units("Time");
      setNumber(set, set.m_OccupancyTime, toUser(set.m_OccupancyTimeUOM, record.getOccupiedTime()));
      setNumber(set, set.m_MaxFillFactor, record.getMaximumFillFactor());
      set.m_MinimumStirredVolumeUOM = units("Volume");
      setNumber(set, set.m_MinimumStirredVolume,
                toUser(set.m_MinimumStirredVolumeUOM, record.getMinimumStirredVolume()));
      setNumber(set, set.m_CapitalCost, record.getPurchaseCost());
      set.m_CapitalCostUOM = units("Currency");
      setNumber(set, set.m_OperatingCost, record.getOperatingCost());
      set.m_OperatingCostUOM = units("Currency");
      setDesignLimits(set, units, record.getMaximumDesignPressure(), record.getMinimumDesignPressure(),
                      record.getMaximumDesignTemperature(), record.getMinimumDesignTemperature());
    });
  }
  set.CloseSet();
  return written;
}

bool Step::writeEquipmentSummaryRow(CREquipmentSummarySet& set, EquipmentUnit* unit, int batchNumber,
                                    const std::string& runKind) {
  // No unit means no row to write, which counts as success.
  if (!unit) return true;
  bool present = false;
  // A unit that several steps of a plan share gets one row per batch number.
  if (!guardDao([&] {
        // Searches the caller's set for one unit and one batch number, and leaves the set open for
        // the caller. writeEquipmentSummary gathers the ids beforehand instead, as it has many
        // units to check.
        present = set.FindFirst({{"[EquipmentID]", dao::Compare::Equal, dao::Value(unit->getId())},
                                 {"[BatchNumber]", dao::Compare::Equal, dao::Value(static_cast<long>(batchNumber))}});
      }))
    return false;
  // An existing row is kept as it is; its figures are not updated with those of this step.
  if (present) return true;
  DisplayUnits units;
  return addEquipmentSummaryRow(set, units, StepID, *unit, batchNumber, runKind);
}

bool Step::writeCellPhases() {
  CRCellTypeSet set;
  if (!set.OpenSet()) return false;
  CCellTypeSet cells;
  bool written = true;
  // If the step's cell types can't be opened, no row is written and the method still answers true.
  // Only a failure of the results set or of a row makes it false.
  if (cells.OpenSet(StepID, -1)) {
    CMaterialCommonSet* materials = CMaterialCommonSet::Instance();
    // Takes at most the first two cell types of the step; further ones are not read.
    for (int row = 0; written && row < 2 && !cells.IsEOF(); ++row) {
      const long cellID = cells.m_CellTypeID;
      const std::string phase = cells.getPhase();
      std::string name;
      // The name stays empty when the material isn't found, and the row is written all the same.
      if (materials->OpenSet(cellID, "", "") && !materials->IsEOF()) name = materials->getMaterialName();
      written = addRow(set, [&] {
        set.m_ID = cellID;
        set.m_StepID = StepID;
        set.m_CellID = cellID;
        set.m_CellPhase = phase;
        set.m_CellName = name;
      });
      // Moves on only after the row was stored. A failed move ends the loop through written, so
      // the same cell isn't added twice.
      written = written && guardDao([&] { cells.MoveNext(); });
    }
    cells.CloseSet();
  }
  set.CloseSet();
  return written;
}

bool Step::writeStepSummary(const std::tm* runStart, const std::tm* stepStart, bool withFinalContents) {
  // Its counts of messages hold every fault the results' figures met.
  tellUntoldCorrelationFaults();
  CRStepSummarySet set;
  if (!set.OpenSet()) return false;
  DisplayUnits units;
  // The test for more than 0 batches protects the division by simulatedBatchCount further down; a
  // plan run without batches falls back to the step's own batch size.
  const bool planAverages = simulation && simulation->getRunType() == Simulation::kPlanRun && simulatedBatchCount > 0;
  const bool written = addRow(set, [&] {
    set.m_StepID = StepID;
    set.m_StepName = StepName;
    set.m_StepVersionName = StepVersionName;
    setId(set, set.m_PlantID, facility ? facility->getId() : kMissingId);
    // A step may lack some of these components; a null pointer leaves the id column empty.
    const auto component = [&](long& member, const std::unique_ptr<PureComponent>& held) {
      setId(set, member, held ? held->getComponentID() : kMissingId);
    };
    component(set.m_KeyInputIntermediateID, keyInputIntermediate);
    component(set.m_KeyOutputIntermediateID, keyOutputIntermediate);
    component(set.m_InputIntermediate2ID, inputIntermediate2);
    component(set.m_InputIntermediate3ID, inputIntermediate3);
    component(set.m_OutputIntermediate2ID, outputIntermediate2);
    component(set.m_OutputIntermediate3ID, outputIntermediate3);
    set.m_NumberOfBatches = simulatedBatchCount;
    // The limiting unit is null after a reset and until one is found, and the column is then
    // empty.
    setId(set, set.m_TimeLimitingEquipmentID, cycleTimeLimitingUnit ? cycleTimeLimitingUnit->getId() : kMissingId);
    const std::string& time = units("Time");
    setNumber(set, set.m_AverageBatchTime, toUser(time, getAverageBatchTime()));
    set.m_AverageBatchTimeUOM = time;
    setNumber(set, set.m_AverageCycleTime, toUser(time, getAverageCycleTime()));
    set.m_AverageCycleTimeUOM = time;
    setNumber(set, set.m_CampaignTime, toUser(time, getCampaignTime()));
    set.m_CampaignTimeUOM = time;
    const std::string& mass = units("Mass");
    const double planAverage = planAverages ? totalKeyOutputMass / simulatedBatchCount : 0.0;  // kg
    // In a plan run the mean is the total key output over the batches: 1200 kg in 4 batches gives
    // 300 kg. Otherwise the molar batch size times its molecular weight gives the mass: 2 kmol at
    // 150 kg/kmol is also 300 kg.
    setNumber(set, set.m_AverageBatchSize, toUser(mass, planAverages ? planAverage : BatchSize * BatchSizeMW));
    // This column holds the plan's mean in kg without conversion, while the column above holds the
    // same mean in the display unit.
    if (planAverages)
      setNumber(set, set.m_AverageBatchSizeForPlan, planAverage);
    else
      set.SetFieldNull(&set.m_AverageBatchSizeForPlan);
    set.m_AverageBatchSizeUOM = mass;
    // The potential and the minimum batch size are molar too and go through the same molecular
    // weight before they are converted as masses.
    setNumber(set, set.m_PotentialBatchSize, toUser(mass, PotentialBatchSize * BatchSizeMW));
    set.m_PotentialBatchSizeUOM = mass;
    setNumber(set, set.m_MinimumBatchSize, toUser(mass, MinimumBatchSize * BatchSizeMW));
    set.m_MinimumBatchSizeUOM = mass;
    setNumber(set, set.m_AverageStepYield, getAverageStepYield());
    set.m_ReactionText = ReactionText;
    setDate(set, set.m_SimulationDateTime, runStart);
    setDate(set, set.m_StartDateTime, stepStart);
    setId(set, set.m_KeyStreamID, keyStream ? keyStream->getStreamID() : kMissingId);
  });
  set.CloseSet();
  // Doesn't depend on whether the summary row was stored: the final contents are attempted even
  // after a failed row, and the two outcomes are joined at the return. Putting the row's result
  // first in this condition would skip them.
  const bool leftBehind = !withFinalContents || writeFinalEquipmentContents();
  // Stands last so that values refused in the summary row and in the final contents are among
  // those told.
  recordRefusedResultValues(this);
  return leftBehind && written;
}

// Tells the values that were turned away, as errors of the step. Those meant for a table get their
// reason worked out from the field and the value; those meant for a report bring their reason
// along. They use separate message numbers.
void recordRefusedResultValues(Step* step) {
  auto record = [step](const std::string& text) { tellRunMessage(step, StepMessageCounter::Error, text); };
  for (const RefusedResultValue& refused : takeRefusedResultValues())
    record(formatErrorMessage(kRefusedResult, refused.table, refused.field, formatGeneral(refused.value),
                              refusedResultReason(refused.field, refused.value)));
  for (const RefusedReportValue& refused : takeRefusedReportValues())
    record(formatErrorMessage(kRefusedReportValue, refused.report, refused.field, formatGeneral(refused.value),
                              refused.reason));
}

bool Step::writeDesignStreamSummary(int designIteration) {
  // The operands run from left to right: when the link rows fail the stream rows are not
  // attempted, and when the stream rows fail the link rows written before them stay.
  return writeDesignLinks<CRDesignStreamSummarySet>(designIteration, streams, &CRDesignStreamSummarySet::m_StreamID,
                                                    [](const Stream& s) { return s.getStreamID(); }) &&
         writeStreamSummary();
}

bool Step::writeDesignUtilitySummary(int designIteration) {
  // The link stores the id of the supply stream because that is what the utility's own row uses as
  // its UtilityID.
  return writeDesignLinks<CRDesignUtilitySummarySet>(
             designIteration, utilities, &CRDesignUtilitySummarySet::m_UtilityID,
             [](const Utility& u) { return u.getSupplyStream()->getStreamID(); }) &&
         writeUtilitySummary();
}

bool Step::writeDesignAirEmissionSummary(int designIteration) {
  // With no air emissions the link table is still opened and closed, and the plain writer then
  // returns at once with true.
  return writeDesignLinks<CRDesignAirEmissionSummarySet>(designIteration, airEmissionStreams,
                                                         &CRDesignAirEmissionSummarySet::m_AirEmissionID,
                                                         [](const Stream& s) { return s.getStreamID(); }) &&
         writeAirEmissionSummary();
}

bool Step::writeStepEquipment() {
  dao::Database* database = getStepDB(static_cast<unsigned long>(StepID));
  return inTransaction(database, false, [&] {
    // The old rows go and the new ones come in one transaction, so a failure on the way brings the
    // former list back instead of leaving the step with part of one.
    database->Execute("DELETE FROM StepEquipment WHERE StepID = ?", {dao::Value(StepID)});
    CStepEquipmentSet set;
    if (!set.OpenSet(static_cast<unsigned long>(StepID))) return false;
    for (int i = 0; i < equipmentUnitCount && i < equipmentUnits.getCount(); ++i) {
      const EquipmentUnit* unit = equipmentUnits[i];
      if (!unit) continue;
      const bool batchUnit = unit->getUnitType() == "Batch";
      // The set is used directly and not through addRow, which would catch a failure and let the
      // loop go on. Here the exception has to reach inTransaction, so that the deletion is undone
      // as well.
      set.AddNew();
      set.m_StepID = StepID;
      set.m_EquipmentID = unit->getId();
      set.m_EquipmentClassID = unit->getEquipmentClassId();
      set.m_ClassName = unit->getClassName();
      set.m_VNTag = unit->getTag();
      set.m_EquipmentType = unit->getUnitType();
      const EquipmentUnit::ReportReads reported(*unit);
      setNumber(set, set.m_MaxFillFactor, unit->getMaximumFillFactor());
      // The capacities in this table stay in internal cubic metres, as the fixed unit text says;
      // display units have no part in it.
      setNumber(set, set.m_Capacity, unit->getWholeVolume());
      set.m_CapacityUOM = "Cubic m";
      setNumber(set, set.m_MinimumStirredVolume, unit->getMinimumStirredVolume());
      if (batchUnit) {
        setNumber(set, set.m_SizeFactor, unit->getVolumePerBatchSize());
        setNumber(set, set.m_UnscaledVolume, unit->getUnscaledVolume());
        setNumber(set, set.m_MinimumSizeFactor, unit->getMinimumVolumePerBatchSize());
        // The start is that of the first contents entry with an operation. Entries that are null
        // or have no operation are skipped: with one at 0 without an operation and others at 120
        // and 300 with one, the start is 120. Without such an entry it stays 0.
        double start = 0.0;
        if (const auto* batch = dynamic_cast<const BatchEquipmentUnit*>(unit)) {
          for (int j = 0; j < batch->getContentsTableCount(); ++j) {
            const ContentsHistoryEntry* entry = batch->getContentsTableEntry(j);
            if (entry && entry->getOperation()) {
              start = entry->getStartTime();
              break;
            }
          }
        }
        set.m_StartTime = start;
      } else {
        set.SetFieldNull(&set.m_SizeFactor);
        set.SetFieldNull(&set.m_UnscaledVolume);
        set.SetFieldNull(&set.m_MinimumSizeFactor);
        set.SetFieldNull(&set.m_StartTime);
      }
      set.Update();
    }
    set.CloseSet();
    return true;
  });
}

bool Step::writeFinalEquipmentContents(bool withRows) {
  const auto* run = dynamic_cast<const Simulation*>(simulation);
  // Only the step's own runs find its outputs and where they are held. A plan or process
  // keeps the rows they left: later runs of a process start from them.
  if (run && run->getRunType() == Simulation::kPlanRun) return true;
  const bool written = replaceFinalEquipmentContents(withRows, false);
  // Noted only after the rows were committed, so a rolled-back write leaves no note.
  if (written) notePlacement(getDBPath());
  return written;
}

bool Step::replaceFinalEquipmentContents(bool withRows, bool tryOnly) {
  dao::Database* database = getProjectDB();
  const auto* run = dynamic_cast<const Simulation*>(simulation);
  // The vessel's mixture replaces the pure output material only in a batch run with option 1, and
  // only for the key vessel; the second and third vessels get their own output material either
  // way.
  const bool mixture = run && run->getRunType() == Simulation::kBatchRun && run->getStepFinalContentsOption() == 1;
  return inTransaction(database, tryOnly, [&] {
    database->Execute("DELETE FROM StepFinalEquipmentContents WHERE StepID = ?", {dao::Value(StepID)});
    // Returning true here commits the deletion alone, which is how the step's rows are cleared
    // without new ones.
    if (!withRows) return true;
    CStepFinalEquipmentContentsSet set;
    if (!set.OpenSet()) return false;
    const auto add = [&](long vesselID, const Material* material, double moles) {
      // A vessel without a material gets no row, and this doesn't count as a failure: the other
      // vessels are still written.
      if (!material) return;
      set.AddNew();
      set.m_StepID = StepID;
      set.m_EquipmentID = vesselID;
      set.m_MaterialID = material->getMaterialID();
      setNumber(set, set.m_Amount, moles);
      set.Update();
    };
    const long keyID = keyVessel ? keyVessel->getId() : kMissingId;
    if (keyVessel) add(keyID, mixture ? vesselOutputMixture.get() : outputMaterial.get(), keyOutputMoles);
    // A vessel gets one row at most, and the key vessel comes first. With key vessel 5, second
    // vessel 5 and third vessel 8, rows are written for 5 and 8, and the amount of the second
    // output is not stored.
    const bool second = isVesselId(output2VesselId) && output2VesselId != keyID;
    if (second) add(output2VesselId, output2Material.get(), output2Moles);
    // Compared with both earlier vessels, so a third output that shares a vessel with either of
    // them adds no second row for it.
    if (isVesselId(output3VesselId) && output3VesselId != keyID && output3VesselId != output2VesselId)
      add(output3VesselId, output3Material.get(), output3Moles);
    set.CloseSet();
    return true;
  });
}

}  // namespace bw
