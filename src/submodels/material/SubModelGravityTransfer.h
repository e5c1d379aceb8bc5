#pragma once
// How long a vertical cylindrical vessel takes to drain by gravity through a pipe whose
// outlet lies H (m) below the vessel bottom. With the vessel area A = pi D^2 / 4 and the
// pipe area a = pi d^2 / 4 (D, d in m) the liquid height z above the bottom falls as
//   A dz/dt = -a v(H + z),   from z = h0 = 4 V / (pi D^2) to z = 0,
// V (m3) being the liquid and solid volume. The pipe velocity v (m/s) at a head h (m), for
// a pipe of length L (m) and liquid density rho (kg/m3) and viscosity mu (Pa s), g = 9.8066
// m/s2, is
//   laminar (Hagen-Poiseuille)  v_L = K h,        K = rho g d^2 / (32 mu L)
//   turbulent (Blasius friction) v_T = C h^(4/7),  C = 4.706 (g^4 rho (d/2)^5 / (L^4 mu))^(1/7)
// so that
//   laminar throughout  t = (D/d)^2 ln(h0/H + 1) / K
//   turbulent           t = (D/d)^2 (7/3) ((H + h0)^(3/7) - H^(3/7)) / C.
// The flow is turbulent while Re_T(h) = rho d v_T(h) / mu exceeds 2100 and laminar below:
// a drain that crosses over runs the turbulent form down to h_t = (2100 mu / (rho d C))^(7/4)
// and the laminar form from there. Reynolds numbers that do not fall with the head give no
// time (10000147). Missing inputs take operation defaults: elevation 119 (a zero elevation
// too, where the laminar time has no bound; 10000573), vessel diameter 83 (10000166), pipe
// diameter 118 (10000574) and length 120 (10000575), each with a result row in the user's
// length unit.

#include "foundation/Contents.h"
#include "operations/framework/Model.h"

namespace bw {

class EquipmentUnit;

class SubModelGravityTransfer : public Model {
 public:
  // Duration 0.
  SubModelGravityTransfer();

  // Its holding unit's "Internal Diameter" is the vessel diameter.
  void setContents(const Contents& contents) { contents_ = contents; }
  // m; kept when at least 0 and not 1e35.
  void setElevation(double elevation);
  // Not owned; its "Diameter" and "Length" describe the pipe.
  void setPipingUnit(EquipmentUnit* unit) { pipingUnit_ = unit; }

  // The drain time becomes the duration (s); it stays 0 when none is computed. Returns 0.
  int runCalculation() override;

 private:
  void computeTransferTime();
  // The value when it is above 0 and given; else the operation default, with its message
  // and row.
  // A length of a unit (the vessel's, the piping's): its own, else the default, told.
  double unitLengthOrDefault(const EquipmentUnit* unit, const char* property, long defaultID, long message,
                             const char* description);
  double valueOrDefault(double value, long defaultID, long message, const char* description,
                        const DefaultField& field);

  Contents contents_;
  double elevation_ = 1e35;
  EquipmentUnit* pipingUnit_ = nullptr;  // not owned
};

}  // namespace bw
