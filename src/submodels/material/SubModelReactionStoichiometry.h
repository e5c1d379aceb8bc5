#pragma once
// Reactions by stoichiometry and conversion, applied one after the other to a vessel's
// material. For reaction v with coefficients nu_i (< 0 reactant, > 0 product) and the
// moles n_i of each component in its own phase (kmol):
//
//   limiting reactant I   the reactant of least n_r / |nu_r| (the first of equal ones; one
//                         with no moles limits at once)
//   limiting extent       z = n_I / |nu_I|
//   key extent            a = n_key / |nu_key| in the key's reactant phase (0 without one)
//   extent                e = c a / 100 when that is at most z, else z (message 10000135);
//                         e = c z / 100 when the key is no reactant; c = conversion, percent,
//                         and e never exceeds z, so no reactant is taken beyond what is there
//   change                dn_i = nu_i e in each coefficient's phase
//   heat of reaction      Q += dH |nu_key| e (dH in J/kmol of key component), or dH e per
//                         unit extent when the key is no reactant; the sign is dH's
//
// Later reactions see the products of earlier ones. The amounts that react take the
// temperature and pressure of the material given, without a flash, so that each component
// leaves and enters the phase its coefficient names. Products formed in the VAPOR phase of
// a held material are added to the unit's reaction components.
//
// Messages (texts by number): 10000431 a limiting reactant absent from its phase, or a
// reaction without reactants (skipped); 10000134 no key component; 10000228 the key
// component is no reactant; 10000135 the conversion asks for more than the limiting
// reactant gives; 10000432 the reactants are in stoichiometric ratio; 10000433 names the
// limiting reactant.

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"
#include "properties/Reaction.h"

namespace bw {

class SubModelReactionStoichiometry : public Model {
 public:
  SubModelReactionStoichiometry() = default;

  void setReactions(const Array<Reaction>& reactions) { reactions_ = reactions; }
  // The material to react, kept as given and as the working material.
  void setContents(const Contents& contents);

  // Applies the reactions in list order; the states are then (given, reacted). Returns 0.
  int runCalculation() override;
  // J, summed over the reactions applied.
  double getHeatOfReaction() const { return heatOfReaction_; }

 private:
  void applyReaction(const Reaction& reaction, int number);
  double molesOf(int coefficient) const;

  Array<Reaction> reactions_;
  Contents workingContents_;
  Contents initialContents_;
  Reaction workReaction_;  // its key phase follows the key's reactant phase
  double heatOfReaction_ = 0;
};

}  // namespace bw
