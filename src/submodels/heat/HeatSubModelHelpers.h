#pragma once
// Helpers the heat sub-models share.

namespace bw {

class Contents;
class EquipmentUnit;
class IEquipmentUnit;
class Model;
class Utility;

// numerator / denominator; 0 where the denominator is 0 or the quotient is not finite.
double quotient(double numerator, double denominator);

// The vessel wall's heat capacity p M c / 100 (J/K): M its "Vessel Mass" (kg), p the percent
// of it that is heated, c its specific heat (J/(kg K)). 0 without a vessel or with a mass
// that is missing or below 1e-9 kg. A missing p takes `defaultPercent` with message 10000323
// on the model, a c that is missing or below 1e-9 takes `defaultHeatCapacity` with 10000324.
double vesselWallHeatCapacity(const EquipmentUnit* vessel, Model& model, double defaultPercent,
                              double defaultHeatCapacity);

// The liquid-service and condensing-service U (W/(m2 K)): one still 1e35 takes its default
// with message 10000089 or 10000088; each is reported as "Overall Heat Transfer Coefficient -
// Liquid Service" or "- Condensing Service", "Default" or "Defined", with an empty remark.
void settleServiceCoefficients(Model& model, double& liquidServiceU, double& condensingServiceU,
                               double defaultLiquidServiceU, double defaultCondensingServiceU);

// Joins an extra heat E (J; only when |E| > 1e-9) and the wall's heat capacity w (J/K) to a
// duty Q (J) and a molar heat capacity Cp (J/(kmol K)) of n kmol between t0 and tf (K):
//   Q += E + w (tf - t0),   Cp += E / (n (tf - t0)) (tf != t0) + w / n,   then Cp = |Cp|.
// Without moles the shares per mole are left out.
void addHeatShares(double extraHeat, double wallHeatCapacity, double moles, double t0, double tf, double& duty,
                   double& heatCapacity);

// Whether the specified utility's flow is to be worked out (option code 1). A condensing one
// that would return away from its supply temperature is set to return at it, with message
// 10000092 on the model.
bool prepareWorkedOutFlow(Utility* specified, Model& model);

// Records the use on the utility: the duty (J), the start (s), the end start + duration (the
// start itself over no time) and, unless null, the unit.
void recordUtilityUse(Utility& utility, double duty, double start, double duration, IEquipmentUnit* unit);

// Adds q (J) to the contents (Contents::addHeat). When no temperature takes it up they keep
// their temperature and the model gets error 10000945 naming their unit and q: its results
// are not sound, and the run counts it. False then.
bool takeUpHeat(Model& model, Contents& contents, double q);

// Gives every result row of the model a remark, empty where it has none, so that the five
// columns stay in step.
void padResultRemarks(Model& model);

}  // namespace bw
