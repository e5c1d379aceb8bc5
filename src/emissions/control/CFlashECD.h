#pragma once
// A vent condenser or flash drum of an emission-control path: it cools the vented gas to its
// outlet temperature T at its outlet pressure P and keeps in the gas what the
// non-condensable gas (n kmol) carries saturated; the rest condenses. Condenser equation
// (each condensable component k, Raoult's law with activity coefficients, as 40 CFR
// 63.1257(d)(3) credits a condenser's exhaust saturated at its outlet temperature):
//
//   p_k = Ps_k(T) m_k / D g_k,   S = sum p_k,   v_k = n p_k / (P - S)   (kmol in the outlet)
//
// m_k the mole fraction in the equilibrium phase (the inlet vapour, or the vessel's final
// liquid), D = 1 - the non-condensable fraction there, g_k the activity coefficient (the
// Henry's constant for a Henry's-law component); v_k never exceeds the inlet, and P - S < 0
// passes the inlet. The non-condensable gas components, vapour the event does not list, and
// all of an event without a liquid composition pass whole: the condensate is the rest. Duty Q = sum dHv_k(Tm) (v_k - n_in,k), Tm the mean of the inlet and
// outlet temperatures (J, negative when vapour condenses). A coolant of option code 1 flows
// F = Q / t / (cp (T_supply - T_return)) kmol/s over the event's t s.
// Units: K, Pa, kmol, J, s.

#include <memory>

#include "emissions/control/EmissionControlDevice.h"
#include "equipment/Utility.h"

namespace bw {

class Operation;

class CFlashECD : public EmissionControlDevice {
 public:
  // From the device's flash-detail rows. A row marked as the operation's process condenser
  // sets the operation's control-device temperature of the vented unit and `processCondenser`
  // (the path then drops the device). A set that cannot be read leaves the base values.
  CFlashECD(Operation* operation, long stepID, long deviceEquipmentID, bool& processCondenser,
            long ventedEquipmentID);
  CFlashECD(const CFlashECD& other);
  ~CFlashECD() override;

  void calculateOutletStreams(EmissionControlPath& path) override;
  // The device keeps its own outlet temperature.
  void setOutletTemperature(double) override {}
  // Only while the table gave none.
  void setOutletPressure(double pressure) override;
  bool isDirectContact() const override { return directContact_; }

  double getCondensationDuty() const { return condensationDuty_; }
  const Utility* getSelectedUtility() const { return selectedUtility_.get(); }

  void setHenrysConstants(EmissionControlPath& path);
  void setAC(EmissionControlPath& path);
  void calculateCondensationDuty(EmissionControlPath& path);
  void selectCoolingUtility(EmissionControlPath& path);

 private:
  PHASE equilibriumPhase() const;
  void prepareEquilibriumContents(EmissionControlPath& path);
  void takeUtility(EmissionControlPath& path, const Utility& chosen, double duration);
  void condenserEquation(EmissionControlPath& path);
  void depressurizationOutlet(EmissionControlPath& path, const Array<double>& condensed);
  // Adds to the outlet, whole, the inlet's vapour that does not condense: the gas
  // components, anything the event does not list, and everything when the event gave no
  // liquid composition (`composed` false).
  void passUncondensed(const EmissionControlPath& path, bool composed, Contents& outlet) const;

  double condensationDuty_ = 1e35;
  std::unique_ptr<Utility> specifiedUtility_;
  std::unique_ptr<Utility> selectedUtility_;
  Contents equilibriumContents_;
  bool directContact_ = false;
};

}  // namespace bw
