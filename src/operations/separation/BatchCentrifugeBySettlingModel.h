#pragma once
// One batch of a settling centrifuge: a portion H of the feed vessel's condensed contents
// U is charged into the centrifuge and, with what the centrifuge already holds (vapour set
// aside), splits into a light fraction L (the centrate) and a heavy fraction M - L (the
// concentrate) by rows of percent per component and phase and per cell phase (phase
// distribution case 1009).
//
// Charge: H = n(U) P / 100 kmol, P the percent given, else 100 a / n(U) for an amount a
// (kmol; nothing over a feed without moles), else the default; above 100 it is 100.
// Time T (s) and flow R (kmol/s): T alone gives R = H / T, R alone T = H / R; both or
// neither take the default time. No charge is quicker than the minimum transfer time;
// the duration is T and R = H / T (0 over no time, when nothing moves).
//
// Split: a row sends its percent to the light fraction ("Light Fraction") or keeps it
// ("Heavy Fraction"). A concentration factor c > 1 adds a row of 100/c % to the default
// fraction for every pair of the feed without one; c = 1 with "Light Fraction" sends the
// components without rows whole to the light fraction, otherwise they stay heavy. The light
// fraction always leaves; the heavy fraction leaves only to a heavy destination unit and
// otherwise stays in the centrifuge with its former vapour.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/separation/PortionSplit.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchCentrifugeBySettlingModel : public BatchModel {
 public:
  // Duration 0; default fractions "Heavy Fraction" for the cells, "" for the components.
  BatchCentrifugeBySettlingModel();

  void setFeedContents(const Contents& contents) { feedContents_ = contents; }
  void setCentrifugeContents(const Contents& contents) { centrifugeContents_ = contents; }
  void setLightDestinationContents(const Contents& contents) { lightDestinationContents_ = contents; }
  void setHeavyDestinationContents(const Contents& contents) { heavyDestinationContents_ = contents; }
  // Each taken when above 0 and not 1e35: kmol, percent of the feed, s, kmol/s.
  void setChargeAmount(double kmol);
  void setChargePercent(double percent);
  void setChargeTime(double seconds);
  void setChargeFlowRate(double kmolPerSecond);
  // A category of -999999999 becomes 0.
  void setFeedStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  void setLightStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  void setHeavyStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  // Components and percents replace the lists; phases become "LIQUID2", "SOLID" or
  // "LIQUID1", fractions "Light Fraction" for "Centrate (Light)", else "Heavy Fraction"
  // (texts compared ignoring case).
  void setComponentSplit(const Array<double>& percents, const Array<PureComponent>& components,
                         const Array<std::string>& phases, const Array<std::string>& fractions);
  void setDefaultFraction(const std::string& text);
  // Taken when not 1e35 and at least 1; within 1e-9 of 1 it is exactly 1.
  void setConcentrationFactor(double factor);
  // Cell phases become "CELL2" or "CELL1"; fractions as for the components.
  void setCellSplit(const Array<double>& percents, const Array<std::string>& cellPhases,
                    const Array<std::string>& fractions);
  void setCellDefaultFraction(const std::string& text);

  // calculate, then the vents of the states. Returns 0.
  int runCalculation() override;
  void calculate();
  // For a concentration factor other than 1: a row of 100/c % to the default fraction for
  // each (component, phase) pair of the feed's LIQUID1, LIQUID2 and SOLID without a row.
  void addDefaultRows();

  // The working values of the last run.
  const Contents& getChargedPortion() const { return charged_; }
  const Contents& getLightFraction() const { return light_; }
  const Contents& getHeavyFraction() const { return heavy_; }
  double getChargeFlowRate() const { return flowRate_; }
  const Array<PureComponent>& getComponents() const { return components_; }
  const Array<std::string>& getPhases() const { return phases_; }
  const Array<double>& getPercents() const { return percents_; }
  const Array<std::string>& getFractions() const { return fractions_; }

 private:
  // The charged portion of the feed (its percent worked out and reported).
  Contents chargePortion();
  void timeCharge(double moles);
  void addStates(const Contents& vapour, bool heavyLeaves);
  void addStreams(bool heavyLeaves);

  Contents feedContents_;
  Contents centrifugeContents_;
  Contents lightDestinationContents_;
  Contents heavyDestinationContents_;
  double chargeAmount_ = 0.0;
  double chargePercent_ = 0.0;
  double chargeTime_ = 0.0;
  double chargeFlowRate_ = 0.0;
  StreamLabels feedFields_;
  StreamLabels lightFields_;
  StreamLabels heavyFields_;
  Array<std::string> cellPhases_;
  Array<double> cellPercents_;
  Array<std::string> cellFractions_;
  std::string cellDefaultFraction_ = "Heavy Fraction";
  Array<PureComponent> components_;
  Array<std::string> phases_;
  Array<double> percents_;
  Array<std::string> fractions_;
  std::string defaultFraction_;
  double concentrationFactor_ = 1e35;

  Contents charged_;
  Contents light_;
  Contents heavy_;
  double flowRate_ = 0.0;
};

}  // namespace bw
