#pragma once
// What a test watches of a run's reading of names: a reader that meets a name outside its
// domain (a unit of measure, an equipment class or property, a material property, a unit
// type) and goes on tells the observer; every message the run shows and every fault an
// operation notes is told too, so that a name the run never names in an error or a warning
// fails the test. Without observers nothing is told and nothing is judged.

#include <string>

namespace bw {

using NameOutsideDomainObserver = void (*)(const std::string& domain, const std::string& name);
using FaultTextObserver = void (*)(const std::string& text);

// Each answers the one it replaces.
NameOutsideDomainObserver setNameOutsideDomainObserver(NameOutsideDomainObserver observer);
FaultTextObserver setFaultTextObserver(FaultTextObserver observer);

// Whether an observer listens: readers judge the names they read only then.
bool nameDomainsWatched();
void notifyNameOutsideDomain(const std::string& domain, const std::string& name);
// A message shown or a fault noted, as the run words it.
void notifyFaultText(const std::string& text);

// A material whose property rows the library read: what a test sweeps of a run's figures.
using MaterialRowsObserver = void (*)(long materialID);
MaterialRowsObserver setMaterialRowsObserver(MaterialRowsObserver observer);
void notifyMaterialRowsRead(long materialID);

}  // namespace bw
