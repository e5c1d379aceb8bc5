#pragma once
// The heat that a unit gains (or, entered negative, loses) over a duration at a rate given
// per reference area: Q = rate x duration x A / A_ref, with A the unit's "Surface Area".

namespace bw {

class EquipmentUnit;
class Model;

// 0 when the rate is not given; rate x duration when the reference area is not given or not
// above 0 (it cannot scale the rate). A unit without "Surface Area" (or no unit) adds
// `missingAreaMessage` to the model and takes the area equal to the reference area.
double computeHeatLoss(Model& model, double rate, double duration, double referenceArea, const EquipmentUnit* unit,
                       long missingAreaMessage);

}  // namespace bw
