#pragma once
// Carries out the charges of a charge to a level: the feed's charges, with these rules of
// its own.
//
// Draw through an in-line filter. The filter keeps the cake C of what is drawn (case 1006
// with the charge's cake percentages, defaults 52 and 12), so to deliver u (the amount in
// its user unit) the source S must give
//   need = u / f,  f = (S_u - C_u) / S_u
// with S_u and C_u the source's and its cake's quantities in that unit; a draw "As Much As
// Needed" takes need, and no draw exceeds it (10000543). Once a draw covers what its charge
// needs, no charge of the run is made up from inventory.
//
// Make-up. The shortfall is reckoned in the amount's user unit: the specified amount less
// what all the run's draws deliver past their filters (in kmol of the key component for a
// pure component on a "Key Component" basis). Through a filter a solid-bearing make-up m
// becomes m^2 / F, F being the filtrate of m, so that m itself passes the filter.
//
// A transfer of vessel contents takes at most what the source holds, with no margin, and
// warns in plain text (message code 0).

#include <string>

#include "submodels/material/SubModelFeed.h"

namespace bw {

class SubModelCharge : public SubModelFeed {
 public:
  SubModelCharge() = default;

 protected:
  void resolveDrawAmount(ChargeSpec& charge) override;
  void computeInventoryMakeUp(ChargeSpec& charge, const Contents& drawn) override;
  double limitVesselTransfer(double amount, double available, const IEquipmentUnit* source,
                             const ChargeSpec& charge) override;
  void reportAbsentDeliveredComponent(const std::string& component, PHASE phase,
                                      const std::string& deliveryName) override;

  bool recordsVaporComponents() const override { return false; }
  bool timesSourceByEveryStream() const override { return true; }
  std::string describeFiltrate(const IEquipmentUnit* from, const IEquipmentUnit* to) const override;

 private:
  // The cake the charge's filter keeps of the material; empty without a filter or when the
  // material holds no solid.
  Contents cakeOf(const ChargeSpec& charge, const Contents& material) const;
  // A text warning beside the numbered messages, with code 0.
  void addWarningText(const std::string& text);

  bool makeUpAllowed_ = true;
};

}  // namespace bw
