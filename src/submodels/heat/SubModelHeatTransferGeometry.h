#pragma once
// The geometry of a batch vessel for heat transfer through its jacket or internal coil: the
// vessel's diameters, heights, volumes and wall data, its bottom head (VesselHead.h), its
// agitator, its heating device and, from the liquid it holds, the area wetted by the
// contents. Everything is read from the named properties of the vessel, agitator and device
// units; a missing value takes an operation default, announced by a "Default" result row
// and, for some owners, a message. Lengths m, areas m2, volumes m3, conductivities W/(m K),
// fouling coefficients W/(m2 K), speeds rad/s, angles rad; pi = kVesselPi.
//
// Vessel (D internal diameter, tw wall thickness, Do = D + 2 tw, Vh and Ah the head's volume
// and area, C the capacity, C = 5 Vh when the head alone exceeds it):
//   Vss = C - Vh;  Hss = Vss / (pi D^2 / 4);  Ass = pi D Hss;  H = Hss (+ D/2 unless flat)
// Device side (P percent straight side jacketed, Hj = Hss P/100, Amax = Ass P/100):
//   conventional  Dji = 2(tw + gap) + D, Dm = (Do + Dji)/2, L = sqrt(pi^2 Dm^2 + Hj^2),
//                 Vj = 2 pi Dm Hj gap, Af = Vj / L, De = (Dji^2 - Do^2) / Do
//   agitated      Dji = 2 gap + Do, Djo = Dji + 2 tjw, Vj = pi Hj (Dji^2 - Do^2)/4,
//                 Af = (pi (Djo^2 - Dji^2)/4 + pi ds^2 n/4) / 2, L = Vj/Af,
//                 De = Af / (2 (Af/gap + gap))
//   baffled       Dji as conventional, L = (Amax (+ Ah)) / (Np w), Af = w gap,
//                 De = 2 w gap / (w + gap), Vj = pi Dm Hj gap
//   dimple        Dji = 2 gap + Do, n = baffles + 1, L = n sqrt((pi Dm/2)^2 + (Hj/n)^2),
//                 Vj = ((Dji/Do)^2 - 1) Vss P/100, c = sqrt((d1 - d2)^2/4 + gap^2),
//                 o = 2p - d1 - d2, De = o / (2c + o), Af = Vj o / (2 p L)
//   half-pipe     Dji = dh, Af = k2 dh^2/8, Dm = Af/dh + Do, Vj = pi Dm Af Hj / p,
//                 L = Vj / (Np Af), De = 4 Af / (dh (1 + k1/2)); k1 = k2 = pi for a
//                 development angle of pi, else k1 = 2.33801409, k2 = 1.22836273
//   internal coil De = di, L = Nt pi Dc, Dm = Dc, Af = pi di^2/4, Vj = L Af Np
// With the jacket on the dish, the jackets' Vj add ((Dji/Do)^2 - 1) Vh (dimple: cubed).
// A derived value whose divisor is 0 stays 0.
// Wetted area for a liquid volume V (solids, liquids and cells):
//   V < Vh, jacket on dish: Ah g(V/Vh) (VesselHead.h); V >= Vh: min(Ass (V - Vh)/Vss, Amax),
//   plus Ah with the jacket on the dish; internal coil: pi do L Np times its fill fraction
//   V / (C - Vj). For the vessel package a half-pipe wets only its pipes: the side's area
//   and Amax times dh / p. An area that comes out 0 takes operation default 113.

#include <string>

#include "foundation/Contents.h"
#include "operations/framework/Model.h"

namespace bw {

class EquipmentUnit;

class SubModelHeatTransferGeometry : public Model {
 public:
  // A copy of the contents (none: empty contents); their holding unit is the vessel and its
  // first agitator the agitator.
  explicit SubModelHeatTransferGeometry(const Contents* contents);

  // Each ignores null.
  void setAgitatorUnit(EquipmentUnit* unit);
  void setHeatingDeviceUnit(EquipmentUnit* unit);
  // 33 and 36 (U-based heating) and 43 (vessel package) announce more defaults.
  void setOwnerCalculationCase(int ownerCase) { ownerCalculationCase_ = ownerCase; }
  // Resolves the speed at once (rad/s): a positive given value is "Defined"; otherwise the
  // agitator's "Speed" or default 110. -1e35 marks a speed given as a percentage of a
  // maximum the agitator lacks.
  void setAgitatorSpeed(double given);

  // Vessel, agitator, device data, vessel geometry, device geometry, wetted area. Contents
  // without a holding unit compute nothing. Always 0.
  int runCalculation() override;

  double getHeatTransferArea() const { return wettedArea_; }
  double getVesselDiameter() const { return diameter_; }
  double getVesselOuterDiameter() const { return outerDiameter_; }
  double getWallThickness() const { return wallThickness_; }
  double getWallConductivity() const { return wallConductivity_; }
  double getLiningThickness() const { return liningThickness_; }
  double getLiningConductivity() const { return liningConductivity_; }
  double getVesselFoulingCoefficient() const { return vesselFoulingCoefficient_; }
  double getVesselBaffleWidth() const { return vesselBaffleWidth_; }
  double getVesselBaffleCount() const { return vesselBaffleCount_; }
  double getDrainagePerimeter() const { return drainagePerimeter_; }
  double getCapacity() const { return capacity_; }
  double getHeadArea() const { return headArea_; }
  double getHeadVolume() const { return headVolume_; }
  double getLiquidHeight() const { return liquidHeight_; }
  double getCrossSectionArea() const { return crossSectionArea_; }
  double getStraightSideHeight() const { return straightSideHeight_; }
  double getStraightSideVolume() const { return straightSideVolume_; }
  double getStraightSideWallArea() const { return straightSideWallArea_; }
  double getTotalWallArea() const { return headArea_ + straightSideWallArea_; }
  double getVesselHeight() const { return vesselHeight_; }

  std::string getAgitatorType() const { return agitatorType_; }
  double getAgitatorSpeed() const { return agitatorSpeed_; }
  double getAgitatorDiameter() const { return agitatorDiameter_; }
  double getAgitatorHeight() const { return agitatorHeight_; }
  double getAgitatorBladeAngle() const { return agitatorBladeAngle_; }
  double getAgitatorBladeWidth() const { return agitatorBladeWidth_; }
  double getAgitatorBladeCount() const { return agitatorBladeCount_; }
  double getAgitatorPitchRatio() const { return agitatorPitchRatio_; }
  double getAgitatorBottomClearance() const { return agitatorBottomClearance_; }
  double getAgitatorPropellerCount() const { return agitatorPropellerCount_; }
  double getAgitatorTurbineCount() const { return agitatorTurbineCount_; }

  std::string getHeatingDeviceType() const { return deviceType_; }
  std::string getJacketEntry() const { return jacketEntry_; }
  int getJacketOnDish() const { return jacketOnDish_; }
  double getJacketPercentStraightSide() const { return jacketPercentStraightSide_; }
  double getJacketGap() const { return jacketGap_; }
  double getJacketWallThickness() const { return jacketWallThickness_; }
  double getJacketFoulingCoefficient() const { return jacketFoulingCoefficient_; }
  double getJacketBaffleCount() const { return jacketBaffleCount_; }
  double getJacketBaffleWidth() const { return jacketBaffleWidth_; }
  double getParallelPasses() const { return parallelPasses_; }
  double getCoilDiameter() const { return coilDiameter_; }
  double getCoilInnerDiameter() const { return coilInnerDiameter_; }
  double getCoilOuterDiameter() const { return coilOuterDiameter_; }
  double getJacketedHeight() const { return jacketedHeight_; }
  double getJacketInnerDiameter() const { return jacketInnerDiameter_; }
  double getJacketVolume() const { return jacketVolume_; }
  double getMaximumJacketedArea() const { return maximumJacketedArea_; }
  double getMeanDiameter() const { return meanDiameter_; }
  double getEquivalentDiameter() const { return equivalentDiameter_; }
  double getFlowArea() const { return flowArea_; }
  double getFlowPathLength() const { return flowPathLength_; }

 private:
  // Which owners a default is announced to.
  enum class Owners { None, All, Package, PackageOrCoilHeating };
  // How a "Default" row shows its value.
  enum class RowUnit { Plain, Percent, Typed };
  struct DeviceValue {
    double SubModelHeatTransferGeometry::*field;
    const char* property;
    long defaultId;
    long message;
    Owners messageTo;
    const char* row;
    Owners rowTo;
    RowUnit rowUnit;
    const char* quantityType;
  };

  void readVessel();
  void readAgitator();
  void readAgitatorValues();
  void readDevice();
  void computeVesselGeometry();
  void computeDeviceGeometry();
  void computeWettedArea();

  // The unit's property when it has one (1e35: none), else default `defaultId`; a default
  // taken is announced by `message` (0: none) when `withMessage` and by a row when `withRow`.
  double readValue(const EquipmentUnit* unit, const char* property, long defaultId, long message, bool withMessage,
                   const char* row, bool withRow, RowUnit rowUnit, const char* quantityType);
  void readDeviceValues(const DeviceValue* first, const DeviceValue* last);
  // Jacket on dish and jacket entry from the device unit ("top" when not given).
  void readJacketTexts();
  void addDefaultRow(const char* description, double value, RowUnit rowUnit, const char* quantityType);
  // A row that only names something: without unit, value 1e35.
  void addNameRow(const std::string& description, const std::string& basis);
  bool announces(Owners owners) const;
  bool isDevice(const char* className) const;
  bool isAgitator(const char* className) const;
  // ((Dji / Do)^power - 1) Vh with the jacket on the dish, else 0.
  double dishJacketVolume(int power) const;

  EquipmentUnit* agitatorUnit_ = nullptr;
  double agitatorDiameter_ = 0.0;
  double agitatorHeight_ = 0.0;
  double agitatorBladeAngle_ = 0.0;
  double agitatorBladeWidth_ = 0.0;
  double agitatorBottomClearance_ = 0.0;
  double agitatorPitchRatio_ = 0.0;
  double agitatorBladeCount_ = 0.0;
  double agitatorPropellerCount_ = 0.0;
  double agitatorTurbineCount_ = 0.0;
  double agitatorSpeed_ = 1e35;
  std::string agitatorType_;
  double jacketPercentStraightSide_ = 0.0;
  double jacketGap_ = 0.0;
  double jacketWallThickness_ = 0.0;
  double jacketFoulingCoefficient_ = 0.0;
  double nozzleCount_ = 0.0;
  double nozzleSize_ = 0.0;
  double nozzleDiameterRatio_ = 0.0;
  double parallelPasses_ = 0.0;
  double jacketBaffleWidth_ = 0.0;
  double jacketBaffleCount_ = 0.0;
  double jacketBaffleLeakage_ = 0.0;
  double passageWidth_ = 0.0;
  double dimpleDiameter1_ = 0.0;
  double dimpleDiameter2_ = 0.0;
  double pitch_ = 0.0;
  double halfPipeDiameter_ = 0.0;
  double developmentAngle_ = 0.0;
  double coilInnerDiameter_ = 0.0;
  double coilOuterDiameter_ = 0.0;
  double coilDiameter_ = 0.0;
  double coilTurnsPerPass_ = 0.0;
  double jacketedHeight_ = 0.0;
  double jacketInnerDiameter_ = 0.0;
  double jacketOuterDiameter_ = 0.0;
  double jacketVolume_ = 0.0;
  double maximumJacketedArea_ = 0.0;
  double drainagePerimeter_ = 0.0;
  double crossSectionArea_ = 0.0;
  double headArea_ = 0.0;
  std::string bottomHeadType_;
  double headVolume_ = 0.0;
  double meanDiameter_ = 0.0;
  double equivalentDiameter_ = 0.0;
  double flowArea_ = 0.0;
  double flowPathLength_ = 0.0;
  double wettedArea_ = 0.0;
  std::string deviceType_;
  EquipmentUnit* heatingDeviceUnit_ = nullptr;
  std::string jacketEntry_;
  int jacketOnDish_ = 0;
  double liningConductivity_ = 1e35;
  double liningThickness_ = 1e35;
  double liquidHeight_ = 0.0;
  int ownerCalculationCase_ = 0;
  EquipmentUnit* vesselUnit_ = nullptr;
  double straightSideHeight_ = 0.0;
  double straightSideVolume_ = 0.0;
  double vesselBaffleWidth_ = 0.0;
  Contents contents_;
  double diameter_ = 0.0;
  double vesselFoulingCoefficient_ = 0.0;
  double vesselHeight_ = 0.0;
  double outerDiameter_ = 0.0;
  double vesselBaffleCount_ = 0.0;
  double straightSideWallArea_ = 0.0;
  double capacity_ = 0.0;
  double wallThickness_ = 0.0;
  double wallConductivity_ = 0.0;
};

}  // namespace bw
