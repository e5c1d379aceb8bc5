/*
 * Keeps three independent observer slots, for names outside a domain, fault texts and material
 * rows read, and forwards each notification to the observer in its slot. Slots start null, and a
 * notification with no observer does nothing, so callers need no check of their own.
 */
#include "platform/host/NameWatch.h"

#include <utility>

namespace bw {
namespace {

NameOutsideDomainObserver& nameObserver() {
  static NameOutsideDomainObserver observer = nullptr;
  return observer;
}

FaultTextObserver& textObserver() {
  static FaultTextObserver observer = nullptr;
  return observer;
}

MaterialRowsObserver& rowsObserver() {
  static MaterialRowsObserver observer = nullptr;
  return observer;
}

}  // namespace

NameOutsideDomainObserver setNameOutsideDomainObserver(NameOutsideDomainObserver observer) {
  return std::exchange(nameObserver(), observer);
}

FaultTextObserver setFaultTextObserver(FaultTextObserver observer) { return std::exchange(textObserver(), observer); }

// True when notifyNameOutsideDomain would reach an observer, so a caller can skip work done only
// to report a name.
bool nameDomainsWatched() { return nameObserver() != nullptr; }

void notifyNameOutsideDomain(const std::string& domain, const std::string& name) {
  if (nameObserver()) nameObserver()(domain, name);
}

void notifyFaultText(const std::string& text) {
  if (textObserver()) textObserver()(text);
}

MaterialRowsObserver setMaterialRowsObserver(MaterialRowsObserver observer) {
  return std::exchange(rowsObserver(), observer);
}

void notifyMaterialRowsRead(long materialID) {
  if (rowsObserver()) rowsObserver()(materialID);
}

}  // namespace bw
