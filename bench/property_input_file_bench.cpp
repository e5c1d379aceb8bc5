// The kinetic reactor's property input file on warm materials files: every material of the
// database (20 or 40) with its constants, formula, switches and each correlation set, read
// from the material library, or half of them through the property facades. Bound: under 10 ms
// for 20 components, and 40 at most 2.2 times that.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchMaterialsProject.h"
#include "external/dynamic/PropertyInputFile.h"
#include "platform/siblings/SimulatorApps.h"

namespace {

using namespace bw;

// Keeps the components it is given under their own names.
class ComponentDriver : public CZendrixApp {
 public:
  void ClearComponents() override {
    ids_.clear();
    names_.clear();
  }
  std::string AddComponent(long id, std::string& name) override {
    ids_.add(id);
    names_.add(name);
    return name;
  }
  void GetAllComponentIDs(Array<long>& ids) override { ids = ids_; }
  void GetAllComponentNames(Array<std::string>& names) override { names = names_; }

 private:
  Array<long> ids_;
  Array<std::string> names_;
};

// Materials 1..n; the library's data stand for every one (`library`) or for the even ones. Each has a row for every
// property number from 1 to 492 but the redirect (469): a number, with a unit where the
// correlations read one.
std::string materialRows(int n, bool library) {
  const std::string count = std::to_string(n);
  return "WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < " + count +
         ")\n"
         "INSERT INTO MaterialCommon (MaterialID, MaterialName, Alias, MaterialTypeID, DataSource, RuntimeParamLookup)\n"
         "SELECT i, 'Material' || i, 'M' || i, 1, 'Source' || (i % 3), CASE WHEN i % 2 = 0 OR " + std::string(library ? "1" : "0") + " THEN 'Yes' END FROM m;\n"
         "WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < " + count +
         "),\n"
         "     p(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < 492)\n"
         "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM)\n"
         "SELECT i, n, CASE WHEN n BETWEEN 38 AND 47 THEN n - 37 ELSE 1 + n * 0.5 + i END,\n"
         "       CASE WHEN n IN (31, 35, 36) THEN 'K' WHEN n = 32 THEN 'Pa'\n"
         "            WHEN n IN (126, 427) THEN 'g/cc' WHEN n IN (101, 436, 79, 92, 111) THEN 'J/kg-K'\n"
         "            WHEN n IN (157, 164, 215) THEN 'kcal/kmole' WHEN n IN (127, 428, 102, 437, 80, 158) THEN 'K'\n"
         "       END FROM m, p WHERE n <> 469;\n";
}

void BM_PropertyInputFile(benchmark::State& state) {
  ComponentDriver driver;
  bench::MaterialsProject files(materialRows(static_cast<int>(state.range(0)), state.range(1) != 0), &driver);
  PropertyInputRequest request;
  request.directory = files.directory();
  request.runFileSuffix = "_1-1-1";
  request.propertyOptionSet = "NRTL";
  request.databanks = getPropertyDatabanks();
  if (!writePropertyInputFile(request).written) {  // also warms the files and the library's cache
    state.SkipWithError("the file was not written");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(writePropertyInputFile(request).written);
}
// Second argument 1: the library's data stand for every material (no correlation facade opens).
BENCHMARK(BM_PropertyInputFile)->Args({20, 0})->Args({40, 0})->Args({20, 1})->Args({40, 1})->Unit(benchmark::kMillisecond);

}  // namespace
