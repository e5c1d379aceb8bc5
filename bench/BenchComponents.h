#pragma once
// Component data for benchmarks, held in memory.

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/material/PureComponentData.h"
#include "platform/material/PureComponentDataSource.h"

namespace bw::bench {

// Made-up liquids with round correlation data, ids 1..count (ten unless asked).
class BenchComponents : public PureComponentDataSource {
 public:
  // `condensable`: with a heat of vaporization (A (1 - Tr)^B, 4e7 J/kmol and 0.38).
  explicit BenchComponents(long count = 10, bool condensable = false) : count_(count), condensable_(condensable) {}
  std::string getPath() const override { return "memory:bench"; }
  std::shared_ptr<const PureComponentData> load(long id) override {
    if (id < 1 || id > count_) return nullptr;
    auto d = std::make_shared<PureComponentData>();
    d->materialID = d->constantsMaterialID = id;
    d->name.assign(1, 'C').append(std::to_string(id));
    d->phase = "Liquid1";
    d->molecularWeight = 50.0 + 10.0 * static_cast<double>(id);
    d->criticalTemperature = 500.0 + 10.0 * static_cast<double>(id);
    d->criticalPressure = 4e6;
    d->criticalCompressibility = 0.27;
    d->liquidDensity = block({1.0, 0.27, d->criticalTemperature, 0.28});
    d->liquidHeatCapacity = block({1.2e5, 100.0});
    d->vaporPressure = block({80.0, -6500.0, 0, 0, -9.0, 7e-6, 2});
    d->idealGasHeatCapacity = block({4e4, 1e5, 1500.0, 8e4, 700.0});
    d->liquidViscosity = block({-20.0, 2000.0, 1.5});  // ln(mu / Pa s) = A + B/T + C ln T: 8e-3 Pa s at 300 K
    if (condensable_) d->heatOfVaporization = block({4e7, 0.38});
    return d;
  }

 private:
  static CorrelationBlock block(std::initializer_list<double> c) {
    CorrelationBlock b;
    b.given = true;
    std::size_t i = 0;
    for (double v : c) b.c[i++] = v;
    b.temperatureUnit.assign(1, 'K');
    return b;
  }

  long count_;
  bool condensable_;
};

}  // namespace bw::bench
