// The cost of an emission-control path. Path A ([CD-1, a condenser at 278.15 K; SC-1, a
// scrubber removing 95 % of C1 and 90 % of category "hap"] to the stack V-1) run on one
// air-emission event of a 10-component liquid, from the empty working path to its streams
// and device blocks: under 200 us warm. Building a configured path from the plant's tables
// (path A, and path B of four scrubbers): at most three re-queries per device plus two.
// A statement trace put on every SQLite connection of the process counts the selects of the
// emission-control tables: "requeries_per_build" those run again on a set that was already
// open (bound "requery_bound" = 3 x devices + 2), "fresh_selects_per_build" those on a
// connection the build opened itself (a flash device's detail set reopens, and each device's
// multiple-use row is read by a set of its own), "connections_per_build" those openings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "BenchEmissionEvent.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/control/EmissionControlPath.h"

namespace {

using namespace bw;

constexpr long kVessel = bench::kEventVessel;

// The build under way; a connection remembers the one it was opened in.
std::uintptr_t build = 0;
long requeries = 0;
long freshSelects = 0;
long connections = 0;

// Every select of a path's or a device's table.
bool readsControlTables(const char* sql) {
  for (const char* table : {"FROM TblECD", "FROM ECPEquipmentSequence", "FROM EmissionControlPath"})
    if (std::strstr(sql, table)) return true;
  return false;
}

int countStatement(unsigned type, void* openedIn, void*, void* sql) {
  if (type != SQLITE_TRACE_STMT || !sql || !readsControlTables(static_cast<const char*>(sql))) return 0;
  if (reinterpret_cast<std::uintptr_t>(openedIn) == build)
    ++freshSelects;
  else
    ++requeries;
  return 0;
}

int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
  ++connections;
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, reinterpret_cast<void*>(build));
  return SQLITE_OK;
}

// Before any connection opens.
const bool traced = [] {
  return sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection)) == SQLITE_OK;
}();

constexpr char kPlantRows[] = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (3, 'Condenser', 'Batch'), (17, 'Scrubber', 'Batch'), (18, 'Vent Stack', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (11, 3, 1, 'CD-1', 0), (12, 17, 1, 'SC-1', 0), (13, 18, 1, 'V-1', 0), (14, 1, 1, 'DRUM-1', 0),
  (21, 17, 1, 'SC-21', 0), (22, 17, 1, 'SC-22', 0), (23, 17, 1, 'SC-23', 0), (24, 17, 1, 'SC-24', 0);
)sql";

constexpr char kProjectRows[] = R"sql(
INSERT INTO EmissionControlPath (EmissionControlPathID, PlantID, EmissionControlPathName,
    FinalDestinationEquipmentID, FinalVaporStreamName) VALUES (1, 1, 'Path A', 13, 'Stack 1'), (2, 1, 'Path B', 13, 'Stack 2');
INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES
  (1, 11, 1), (1, 12, 2), (2, 21, 1), (2, 22, 2), (2, 23, 3), (2, 24, 4);
INSERT INTO TblECDFlashDetail (EquipmentID, OutletTemperature, OutletTemperatureUOM, CondensateName,
    CondensateDestinationID, ProcessCondenser, UtilityContactID) VALUES (11, 278.15, 'K', 'Condensate', 14, 'No', 1);
INSERT INTO TblECDComponentEfficiency (EquipmentID, ComponentID, ControlEfficiency) VALUES
  (12, 1, 95), (21, 1, 95), (22, 2, 95), (23, 3, 95), (24, 4, 95);
INSERT INTO TblECDCategoryEfficiency (EquipmentID, CategoryName, ControlEfficiency) VALUES (12, 'hap', 90);
INSERT INTO TblECD (PlantID, EquipmentID, MultipleUse) VALUES (1, 11, 0), (1, 12, 1);
)sql";

// The vessel's liquid, 0.1 kmol of each of the components 1..10, heated from 300 to 340 K
// over 600 s: the vapour its heating drives out passes the path.
struct Event : bench::EmissionEvent {
  Event()
      : EmissionEvent(bench::heatedLiquid(10, 0.1, 300.0, 340.0, 600.0), kPlantRows, kProjectRows, true) {}
};

void BM_PathAOnTenComponentEvent(benchmark::State& state) {
  Event event;
  AirEmissionRecord record;
  record.chosenUnitId = kVessel;
  record.airEmissionModelID = 33;  // a heating estimate
  AirEmissionModel model;
  model.setUp(event.operation.get(), event.vessel, record, 1);
  model.calculate(event.operation.get());
  model.applyMassBalanceLimit();
  event.operation->addEmissionPath(std::make_unique<EmissionControlPath>(event.operation.get(), 1, 1, kVessel));
  const auto run = [&] {
    EmissionControlPath path;
    model.applyControlDevices(event.operation.get(), event.vessel, &path);
    return path.getControlledStreams().getCount();
  };
  {
    EmissionControlPath first;
    model.applyControlDevices(event.operation.get(), event.vessel, &first);
    if (first.getControlledStreams().getCount() != 2 || !(first.getControlledStreams()[0].getTotalMoles() > 0.0))
      state.SkipWithError("path A made no controlled streams");
  }
  for (auto _ : state) benchmark::DoNotOptimize(run());
}
BENCHMARK(BM_PathAOnTenComponentEvent)->Unit(benchmark::kMicrosecond);

void BM_BuildConfiguredPath(benchmark::State& state) {
  Event event;
  const long pathID = state.range(0);
  const auto make = [&] {
    ++build;
    return EmissionControlPath(event.operation.get(), 1, pathID, kVessel).getDeviceCount();
  };
  const int devices = make() - 1;  // the vent is no device of the tables
  const long requeriesBefore = requeries, freshBefore = freshSelects, connectionsBefore = connections;
  for (auto _ : state) benchmark::DoNotOptimize(make());
  const auto perBuild = [&](long now, long before) {
    return static_cast<double>(now - before) / static_cast<double>(state.iterations());
  };
  const double bound = 3.0 * devices + 2.0;
  state.counters["devices"] = devices;
  state.counters["requeries_per_build"] = perBuild(requeries, requeriesBefore);
  state.counters["requery_bound"] = bound;
  state.counters["fresh_selects_per_build"] = perBuild(freshSelects, freshBefore);
  state.counters["connections_per_build"] = perBuild(connections, connectionsBefore);
  if (!traced)
    state.SkipWithError("no statement trace");
  else if (perBuild(requeries, requeriesBefore) > bound)
    state.SkipWithError("more re-queries than three per device plus two");
}
BENCHMARK(BM_BuildConfiguredPath)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
