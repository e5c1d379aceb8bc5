// The reactor's kinetics: a power-law sub-model for the "Power Law" and "Shortcut" reactions
// and an LHHW sub-model (Langmuir-Hinshelwood-Hougen-Watson) for the "LHHW" ones, each
// numbering its reactions from 1. Adsorption terms are numbered from 0; a reaction carries 0
// for the terms beyond its own count, up to the largest count of any reaction (at least 1).
#include <algorithm>
#include <string>

#include "external/dynamic/DravenorFlowsheetWriter.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

// The comparison ignores case. A reaction whose type is neither one of these two nor LHHW enters
// neither count and neither block, so it does not appear in the file.
bool isPowerLawReaction(const Reaction& reaction) {
  const std::string type = reaction.getReactionType();
  return equalsIgnoreCase(type, "Power Law") || equalsIgnoreCase(type, "Shortcut");
}

bool isLhhwReaction(const Reaction& reaction) { return equalsIgnoreCase(reaction.getReactionType(), "LHHW"); }

}  // namespace

// Goes over the reactions once to count, because the totals stand in the file before the blocks,
// and then once per sub-model to write. With the types Power Law, LHHW and Shortcut, NRPTOT is 2
// and NRLTOT is 1, and the third reaction is number 2 of the POW block. The counting and writing
// loops must use the same two type checks, or the totals no longer match the numbered entries.
void DravenorFlowsheetWriter::writeReactions() {
  int powerLaw = 0;
  int lhhw = 0;
  int termCount = 0;
  for (const Reaction& reaction : reactions_) {
    if (isPowerLawReaction(reaction)) ++powerLaw;
    if (isLhhwReaction(reaction)) ++lhhw;
    // Taken over the reactions of every type, not just the LHHW ones, so that all LHHW entries are
    // written over one common range of terms.
    termCount = std::max(termCount, reaction.getNumberOfAdsorptionTerms());
  }
  put("");
  put("// Reactions");
  put("  R1.ReactPhase : \"Condensed\";");
  put("  R1.NPRID  : 1;");
  put("  R1.NRPTOT : " + std::to_string(powerLaw) + ";");
  put("  R1.NLRID  : 1;");
  put("  R1.NRLTOT : " + std::to_string(lhhw) + ";");
  // A sub-model without reactions gets no block, while its total above is still written as 0.
  if (powerLaw > 0) {
    put("");
    put("  R1.POW(1,1).NR : " + std::to_string(powerLaw) + ";");
    int k = 0;
    for (const Reaction& reaction : reactions_)
      if (isPowerLawReaction(reaction)) writePowerLawReaction(reaction, ++k);
  }
  if (lhhw > 0) {
    put("");
    put("  R1.LHW(1,1).NR : " + std::to_string(lhhw) + ";");
    int k = 0;
    for (const Reaction& reaction : reactions_)
      if (isLhhwReaction(reaction)) writeLhhwReaction(reaction, ++k, termCount);
  }
}

// Shared by both sub-models: `block` is "POW" or "LHW", and `k` is the reaction's number within
// that block. The concentration basis is an outside text, so this call can set the writer's
// refusal.
void DravenorFlowsheetWriter::writeRateConstants(const char* block, const Reaction& reaction, int k) {
  const std::string index = "(" + std::to_string(k) + ") : ";
  const std::string prefix = std::string("  R1.") + block + "(1,1).";
  put(prefix + "PRE_EXP" + index + number(reaction.getPreExponentialConstant()) + ";");
  put(prefix + "TEMP_EXP" + index + number(reaction.getTemperatureExponent()) + ";");
  put(prefix + "ACT_ENERGY" + index + inUnit("GJ/kmole", reaction.getActivationEnergy()) + ";");
  put(prefix + "CBASIS" + index + quoted(reaction.getConcentrationBasis(), "the concentration basis") + ";");
  put(prefix + "Qh" + index + inUnit("GJ/kmole", reaction.getHeatOfReaction()) + ";");
  // Both lines are left out when there is no reference temperature. Writing them anyway would turn
  // the missing value into 0, which reads as a real temperature of 0 C.
  if (reaction.getReferenceTemperature() != kNotGiven) {
    put(prefix + "ToTerm" + index + "\"Yes\";");
    put(prefix + "To" + index + inUnit("C", reaction.getReferenceTemperature()) + ";");
  }
}

void DravenorFlowsheetWriter::writePowerLawReaction(const Reaction& reaction, int k) {
  const std::string index = std::to_string(k);
  put("  R1.POW(1,1).RPHASE(" + index + ") : \"L\";");
  writeRateConstants("POW", reaction, k);
  for (int i = 0; i < reaction.getComponentCount(); ++i) {
    // A component with a coefficient of exactly 0 gets neither line, so its exponent is not read
    // either.
    if (reaction.getCoefficient(i) == 0.0) continue;
    const std::string name = quotedName(reaction.getComponent(i));
    put("  R1.POW(1,1).COEF(" + name + "," + index + ") : " + number(reaction.getCoefficient(i)) + ";");
    put("  R1.POW(1,1).EXPONENT(" + name + "," + index + ")  : " + number(reaction.getKineticExponent(i)) + ";");
  }
}

// The loops below run over the common term range, not the reaction's own. If the largest count is
// 3 and this reaction has 1 term, term 0 carries its values and terms 1 and 2 carry zeros.
void DravenorFlowsheetWriter::writeLhhwReaction(const Reaction& reaction, int k, int termCount) {
  const std::string index = std::to_string(k);
  const int terms = std::max(termCount, 1);
  const int ownTerms = reaction.getNumberOfAdsorptionTerms();
  put("  R1.LHW(1,1).RPHASE(" + index + ") : \"L\";");
  put("  R1.LHW(1,1).NTERM : " + std::to_string(termCount) + ";");
  put("  R1.LHW(1,1).ADS_POW(" + index + ") : " + number(reaction.getAdsorptionPower()) + ";");
  writeRateConstants("LHW", reaction, k);
  for (int i = 0; i < reaction.getComponentCount(); ++i) {
    if (reaction.getCoefficient(i) == 0.0) continue;
    const std::string name = quotedName(reaction.getComponent(i));
    // The bracket stays open so that AD_EXP can append the term as a third index, while the
    // two-index lines close it themselves.
    const std::string at = "(" + name + "," + index;
    put("  R1.LHW(1,1).COEF" + at + ") : " + number(reaction.getCoefficient(i)) + ";");
    put("  R1.LHW(1,1).DR_EXP1" + at + ") : " + number(reaction.getDrivingForceExponentTerm1(i)) + ";");
    put("  R1.LHW(1,1).DR_EXP2" + at + ") : " + number(reaction.getDrivingForceExponentTerm2(i)) + ";");
    for (int t = 0; t < terms; ++t) {
      // The getter is asked only for terms the reaction has; a larger `t` takes 0 without a call.
      const double exponent = t < ownTerms ? reaction.getConcentrationExponent(i, t) : 0.0;
      put("  R1.LHW(1,1).AD_EXP" + at + "," + std::to_string(t) + ") : " + number(exponent) + ";");
    }
  }
  // The array order A, B, C, D fixes the last index of KDR1 as 1 to 4; KDR2 and KAD follow the
  // same order.
  const double term1[4] = {reaction.getDrivingForceCoeffATerm1(), reaction.getDrivingForceCoeffBTerm1(),
                           reaction.getDrivingForceCoeffCTerm1(), reaction.getDrivingForceCoeffDTerm1()};
  const double term2[4] = {reaction.getDrivingForceCoeffATerm2(), reaction.getDrivingForceCoeffBTerm2(),
                           reaction.getDrivingForceCoeffCTerm2(), reaction.getDrivingForceCoeffDTerm2()};
  for (int j = 0; j < 4; ++j)
    put("  R1.LHW(1,1).KDR1(" + index + "," + std::to_string(j + 1) + ") : " + number(term1[j]) + ";");
  for (int j = 0; j < 4; ++j)
    put("  R1.LHW(1,1).KDR2(" + index + "," + std::to_string(j + 1) + ") : " + number(term2[j]) + ";");
  // The indices of KAD are the reaction from 1, the term from 0 and the constant from 1, so
  // constant B of the second term of reaction 1 is KAD(1,1,2).
  for (int t = 0; t < terms; ++t) {
    const bool own = t < ownTerms;
    const double constants[4] = {own ? reaction.getAdsorptionCoefficientA(t) : 0.0,
                                 own ? reaction.getAdsorptionCoefficientB(t) : 0.0,
                                 own ? reaction.getAdsorptionCoefficientC(t) : 0.0,
                                 own ? reaction.getAdsorptionCoefficientD(t) : 0.0};
    for (int j = 0; j < 4; ++j)
      put("  R1.LHW(1,1).KAD(" + index + "," + std::to_string(t) + "," + std::to_string(j + 1) + ") : " +
          number(constants[j]) + ";");
  }
}

}  // namespace bw
