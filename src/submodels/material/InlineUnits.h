#pragma once
// What the in-line units on a charge's or a transfer's way do to the material: a filter
// keeps a cake, an exchanger brings a stream to its outlet temperature.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class EquipmentUnit;
class IEquipmentUnit;
class Model;

// The cake a filter keeps of the material (phase distribution case 1006): the given
// percentage of its solids with liquid making up the moisture percentage of the wet cake.
// The distribution's result rows and messages go to `report` when one is given.
Contents takeFilterCake(const Contents& material, double solidsPercent, double moisturePercent, Model* report);
// The filter's cake percentages: each not given (1e35) takes its default (operation
// defaults 52, the percent of the solids kept, and 12, the percent moisture) with its
// "Default" row in `model`.
void completeCakePercents(Model& model, double defaultSolids, double defaultMoisture, double& solidsPercent,
                          double& moisturePercent);

// An in-line heat exchanger run on one stream: its outlet (the inlet at the outlet
// temperature with the inlet's mass flow, leaving the exchanger) and the utility it chose,
// null when none. Only the exchanger's messages go to `report`, not its rows.
struct InlineExchange {
  Stream outlet;
  std::unique_ptr<Utility> utility;
};
InlineExchange exchangeHeatInline(const Stream& inlet, const Utility* utility, double outletTemperature,
                                  IEquipmentUnit* exchanger, const std::string& flowArrangement, Model& report);

}  // namespace bw
