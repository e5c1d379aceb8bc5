#pragma once
// Steps that the solids models take alike: the time their material takes to pass when no
// time is given, and the heat effect on their contents.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class Model;
class PureComponent;

// The time (s) of a model whose duration was not given: the vessel's non-vapour moles over
// `rate` (in its unit, converted with the vessel's transfer molecular weight and density)
// when a rate is given (not 1e35); else `defaultTime` with message 10000398 naming `what`
// and a `row` with basis "Default". A time that is not finite or not above 0 is 0.
double timeFromRateOrDefault(Model& model, const Contents& vessel, double rate, const std::string& rateUnit,
                             double defaultTime, const std::string& what, const std::string& row);

// J: the heat-effect sub-model on `contents` (unchanged) with `feeds` as its feed streams;
// its rows and messages join the model's.
double runSolidsHeatEffect(Model& model, const Contents& contents, const Array<Stream>& feeds,
                           const std::string& basis, double specificHeatEffect, const PureComponent* keyComponent);

}  // namespace bw
