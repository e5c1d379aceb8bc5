#pragma once
// The model of the continuous still: the feed F splits into a distillate D and bottoms B,
// by a component table (each listed component's percent to its named product, the others
// whole to the default product) or by naming an existing stream of the batch as one of the
// two products. With a total condenser at reflux ratio R and the heat of vaporization l of
// the distillate:
//   reboiler duty   Qr = (R + 1) D l + F cp (Tb - T_F)
//   condenser duty  Qc = -(R + 1) D l  (+ D's sensible heat from its bubble point T* down
//                                        to a given condenser temperature Tc)
// Tb is given or F's bubble point at the bottoms pressure, T* D's bubble point at the
// condenser pressure. A steam-like utility serves the reboiler, a cooling one the
// condenser, each chosen by its duty's sign. Both products carry their vapour and leave the
// residence time after the feed.
// The product that is the named stream names no receiver, and its receiver records nothing
// of it: the named stream itself reaches it.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "operations/continuous/ContinuousModel.h"
#include "submodels/heat/UtilitySelection.h"
#include "platform/material/PureComponent.h"

namespace bw {

class ContinuousDistillationModel : public ContinuousModel {
 public:
  explicit ContinuousDistillationModel(EquipmentUnit* sourceUnit);
  ~ContinuousDistillationModel() override;

  void setProcessUnit(EquipmentUnit* unit) { processUnit_ = unit; }
  // A percent of 1e35 counts 0; products missing at the end of the list are "Bottoms".
  void setComponentTable(const Array<PureComponent>& components, const Array<std::string>& products,
                         const Array<double>& percents);
  // "Bottoms" or "OverHead" (any case) as read; anything else is "Bottoms".
  void setDefaultProduct(const std::string& product);
  // `stream` is the batch's stream of that label (null when there is none); `product`
  // tells which product it is ("Overhead", any case, or else the bottoms). Not owned.
  void setNamedStream(const std::string& label, const std::string& product, const Stream* stream);
  void setBottomsOutlet(IEquipmentUnit* destination, const OutletStreamData& data);
  // K and Pa; taken only when above 0 and not 1e35.
  void setBottomsTemperature(double temperature);
  void setBottomsPressure(double pressure);
  void setReboilerUtility(const Utility* utility);  // copied; null for none
  void setDistillateOutlet(IEquipmentUnit* destination, const OutletStreamData& data);
  void setCondenserUnit(EquipmentUnit* unit) { condenserUnit_ = unit; }
  void setCondenserTemperature(double temperature);
  void setCondenserPressure(double pressure);
  void setCondenserUtility(const Utility* utility);  // copied; null for none
  // Taken as it comes; 1e35 is not given.
  void setRefluxRatio(double ratio) { refluxRatio_ = ratio; }

  const std::string& getDefaultProduct() const { return defaultProduct_; }
  const Array<std::string>& getComponentProducts() const { return componentProducts_; }
  const Array<double>& getComponentPercents() const { return componentPercents_; }
  double getBottomsPressure() const { return bottomsPressure_; }
  double getCondenserPressure() const { return condenserPressure_; }
  double getBottomsTemperature() const { return bottomsTemperature_; }
  double getCondenserTemperature() const { return condenserTemperature_; }
  double getRefluxRatio() const { return refluxRatio_; }
  double getReboilerDuty() const { return reboilerDuty_; }
  double getCondenserDuty() const { return condenserDuty_; }

  int run() override;

 private:
  struct Product {
    Contents contents;
    bool named = false;  // it is the named stream of the batch
  };

  void settlePressures();
  void settleBottomsTemperature(const Contents& feed);
  // D and B of the feed.
  void split(const Contents& feed, Product& distillate, Product& bottoms);
  void splitByNamedStream(const Contents& feed, Product& distillate, Product& bottoms);
  Contents distillateByTable(const Contents& feed);
  // The listed percent of component i within 0..100: above is 100 (10000429), below or not
  // finite is 0 and a counted error.
  double boundedStillPercent(int i);
  void settleRefluxRatio();
  void calculateReboiler(const Contents& feed, const Contents& distillate);
  void calculateCondenser(Contents& distillate);
  // The utility choice of the reboiler or condenser: heating or cooling by the duty's sign.
  UtilityRequest stillUtilityRequest(EquipmentUnit* unit, const Contents& process, double duty, double target) const;
  void addProduct(const Product& product, IEquipmentUnit* destination, const OutletStreamData& data, int kind,
                  double temperature);
  void ventUnits();
  void flashUnits();

  Array<PureComponent> components_;
  Array<double> componentPercents_;
  Array<std::string> componentProducts_;
  std::string defaultProduct_ = "Bottoms";
  std::string namedStreamLabel_;
  std::string namedStreamProduct_;
  const Stream* namedStream_ = nullptr;  // not owned
  double bottomsTemperature_ = 0;        // K; 0 not given
  double bottomsPressure_ = 0;           // Pa; 0 not given
  double condenserPressure_ = 0;         // Pa; 0 not given
  double condenserTemperature_ = 0;      // K; 0 not given
  EquipmentUnit* processUnit_ = nullptr;    // not owned
  EquipmentUnit* condenserUnit_ = nullptr;  // not owned
  double reboilerDuty_ = 0;                 // J
  double condenserDuty_ = 0;                // J
  std::unique_ptr<Utility> reboilerUtility_;
  std::unique_ptr<Utility> reboilerUtilityUsed_;
  std::unique_ptr<Utility> condenserUtility_;
  std::unique_ptr<Utility> condenserUtilityUsed_;
  IEquipmentUnit* distillateDestination_ = nullptr;  // not owned
  IEquipmentUnit* bottomsDestination_ = nullptr;     // not owned
  OutletStreamData distillateData_;
  OutletStreamData bottomsData_;
  double refluxRatio_ = 1e35;
};

}  // namespace bw
