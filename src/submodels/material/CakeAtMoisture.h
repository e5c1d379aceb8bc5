#pragma once
// A wet material dried (or wetted) to a moisture: every solid and cell kept, the liquid cut
// to `moisturePercent` of the result's non-vapour mass (phase distribution case 1006). The
// sub-model's rows and messages go to `owner`.

#include "foundation/Contents.h"

namespace bw {

class Model;

Contents formCakeAtMoisture(Model& owner, const Contents& wet, double moisturePercent);

}  // namespace bw
