#pragma once
// The mass balance of one model run, unit by unit. For every unit the model gave states:
//
//   m(start) + sum m(streams into it) - sum m(streams out of it) = m(last state)
//
// where the start is what the unit held when the model started, or its first state.
//
// per component (kg = kmol x M) where no reaction ran in the unit, in total mass (kg) where
// one did. A batch unit (not an inventory location) that a stream reaches but that the model
// gave no states keeps nothing of it: what streams bring it they must take away (it may
// supply more, as a gas supply does). Streams between two places of which one keeps no
// account in this run (a supply, a charge from no unit, an inventory location, no
// destination, a continuous unit the model does not run in) cross the boundary of the other;
// a stream from a unit to itself cancels. A difference counts when it exceeds 1e-9 of the
// mass the balance carries (held at the start plus every stream in and out) and 1e-12 kg:
// rounding in the property sums stays far below that, a lost or invented amount does not. A
// component's difference must also exceed 1e-9 kmol for each amount in its balance, since
// the engine holds a component's trace of 1e-9 kmol or less as none.

#include <functional>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "foundation/neighbours.h"

namespace bw {

struct ConservationFault {
  const IEquipmentUnit* unit = nullptr;
  std::string unitTag;
  std::string component;  // "total mass" where the balance is on the total
  double difference = 0;  // kg: (first + in - out) - last; > 0 is mass that vanished
};

// What a unit held when the model started, where the caller knows it; null where it does
// not, and the unit's first state then stands for it.
using StartContents = std::function<const Contents*(const IEquipmentUnit* unit)>;

// The one tolerance of every mass balance of the engine, the emission side's too: a
// difference counts when it is not finite, or when it exceeds the traces the balance's
// amounts may have dropped (`traces`, in the balance's own measure: the engine holds 1e-9 kmol
// of a component or less as none), 1e-9 of what the balance carries and 1e-12.
constexpr double kNoneKmol = 1e-9;
bool exceedsBalanceTolerance(double difference, double carried, double traces);
// Appends the material's components that the list lacks, in the material's order.
void addComponentsOf(const Material& material, Array<PureComponent>& components);
// kg of `kmol` of the component; kmol for a component without a molecular weight.
double componentMass(const PureComponent& component, double kmol);
// kg the stream carries over its interval.
double streamMass(const Stream& stream);

// The units in `reacting` are balanced in total mass only. `statelessUnits` false leaves out
// the batch units without states: a sub-model's owner records their states.
std::vector<ConservationFault> findConservationFaults(const Array<Contents>& states, const Array<Stream>& streams,
                                                      const std::vector<const IEquipmentUnit*>& reacting,
                                                      const StartContents& start = {}, bool statelessUnits = true);

// For a model whose pairs are (whole, part taken from it): a part holding more of a
// component than its whole, beyond the traces the engine holds as none. `difference` is
// whole - part (< 0).
std::vector<ConservationFault> findPortionFaults(const Array<Contents>& states);

// Error 10000900 of a fault of the named operation; a difference that is not finite reads
// as an undefined amount, never as "nan".
constexpr long kConservationMessage = 10000900;
std::string conservationMessage(const std::string& operationName, const ConservationFault& fault);

// Every fault any operation reports goes to the observer too (the test suite fails a test
// on it); none is set in a host. Answers the observer it replaces.
using ConservationObserver = std::function<void(const std::string& operationName, const ConservationFault& fault)>;
ConservationObserver setConservationObserver(ConservationObserver observer);
void notifyConservationObserver(const std::string& operationName, const ConservationFault& fault);

}  // namespace bw
