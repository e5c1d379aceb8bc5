#pragma once
// A heating or cooling medium as an operation uses it: its material entering the
// equipment (the supply stream) and leaving it (the return stream), the way it serves
// (0 heats by sensible heat, 1 cools, 2 heats by condensing vapour), its latent heat
// (J/kmol), the duty it carried (J), its cost and its services-table name and id. A value
// type: every utility owns its two streams, and copies own copies.
//
// Heat rate (W), with F the molar flow (kmol/s):
//   condensing (supply more than 90 % vapour)  Q = F * dHv, dHv the latent heat (the
//     supply's heat of condensation while none is stored);
//   sensible  Q = F * (T_return - T_supply) * cp, cp the supply's molar heat capacity
//     averaged between the two temperatures (negative for a medium that cools down).
// Return temperature for a heat rate q (J/s): the supply temperature for a medium more
// than 95 % vapour; otherwise the temperature one kmol of the return material reaches from
// its present temperature on taking up q / F joules.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "foundation/neighbours.h"

namespace bw {

class CServiceSet;

class Utility {
 public:
  static constexpr double kNotGiven = 1e35;
  static constexpr long kMissingId = -999999999;

  // A placeholder: two empty streams, numbers 0, texts empty, material id 0.
  Utility();
  // From the current row of an open services set (normalised here), the material made
  // from the row's [MaterialID] at its available temperature and pressure. More than half
  // vapour: type 2 and the mass flow of default 151 on both streams; otherwise type 0 and
  // the volume flow of default 65.
  explicit Utility(CServiceSet& row);
  // The services row of a material id; a condensing medium gets option code 1. Both
  // streams take the default flow of their type (also when the row is not found).
  explicit Utility(long materialID);
  // From an operation's utility parameter group: material 100090 at temperature 100065 and
  // pressure 100051 (1e35: the row's), option code 100181, supply and return temperatures
  // 100131 and 100046, flow rate 100018 or the defaults of the type.
  Utility(long stepID, long groupID);
  // From explicit values; 1e35 leaves a value to the services row or the defaults.
  Utility(long materialID, int optionCode, double flowRate, const std::string& flowRateUnit, double supplyTemperature,
          double returnTemperature, double temperature, double pressure);
  // The coolant of an emission-control condenser: option code 1 unless a flow rate is
  // given; without one the streams carry no flow.
  Utility(long materialID, double flowRate, const std::string& flowRateUnit, double returnTemperature,
          double temperature);
  // Copies own copies of the other's streams.
  Utility(const Utility& other) = default;
  Utility& operator=(const Utility& other) = default;
  ~Utility();

  // The materials database has a services row for the material: it is a utility.
  static bool isService(long materialID);

  // Queries.
  Stream* getSupplyStream() const { return supply_.get(); }
  Stream* getReturnStream() const { return return_.get(); }
  double getSupplyTemperature() const { return supply_->getTemperature(); }
  double getReturnTemperature() const { return return_->getTemperature(); }
  double getMolarFlowRate() const { return supply_->getMoleFlowRate(); }
  double getStartTime() const { return supply_->getStartTime(); }
  double getEndTime() const { return supply_->getEndTime(); }
  // Pa; the ambient pressure when the stream has none.
  double getSupplyPressure() const { return supply_->getPressureOrAmbient(); }
  double getReturnPressure() const { return return_->getPressureOrAmbient(); }
  int getServiceType() const { return serviceType_; }
  // J/kmol; worked out once while none is stored: the supply's heat of vaporization, or of
  // condensation when the supply is all vapour.
  double getLatentHeat() const;
  double getHeatDuty() const { return heatDuty_; }
  double getCost() const { return cost_; }
  std::string getCostUnit() const { return costUnit_; }
  // "Mass", "Volume", "Mole" or "Energy", by the part of the cost unit after its first "/".
  std::string getCostBasis() const;
  std::string getName() const { return name_; }
  long getMaterialId() const { return materialId_; }
  int getOptionCode() const { return optionCode_; }
  // Case counts.
  bool hasSameName(const Utility& other) const { return name_ == other.name_; }

  // Updates; 1e35 and out-of-range values leave the field unchanged.
  void setStartTime(double t);                // >= 0, both streams
  void setEndTime(double t);                  // after the supply's start, both streams
  void setMolarFlowRate(double flow);         // >= 0 kmol/s, both streams
  void setSupplyTemperature(double t);        // > 0 K, supply only
  void setReturnTemperature(double t);        // > 0 K
  void setHeatDuty(double duty);              // J, any sign
  void setOptionCode(int code);               // any but -999999999
  // The unit becomes the supply's destination and the return's source.
  void setEquipmentUnit(IEquipmentUnit* unit);
  // Against the process temperature (K): a hotter supply heats (type 2 when more than 95 %
  // vapour, else 0); an equal or colder one cools (type 1).
  void updateServiceType(double processTemperature);
  void setLatentHeat(double latentHeat);
  void setName(const std::string& name) { name_ = name; }
  void setServiceType(int type) { serviceType_ = type; }
  // Both streams become copies of the stream; with a positive molar flow both take the
  // volume flow of default 65.
  void setStreams(const Stream& stream);

  // Calculations.
  double getHeatRate() const;
  // K: the medium heated from its supply state by heatRate / flow per kmol, whatever return
  // the utility last held (a utility handed on from batch to batch would otherwise drift);
  // 1e35 (which setReturnTemperature ignores) without a molar flow, or when no temperature
  // of the medium takes up the heat.
  double getReturnTemperatureForDuty(double heatRate) const;
  // The return stream becomes the supply material with `percent` of its vapour condensed
  // (0 < percent <= 100), at the supply's temperature and pressure, times and flow.
  void condenseReturnStream(double percent);
  // For type 2 and d > 0: |T_supply - c| * a * b / d; else 0.
  double getCondensingRate(double a, double b, double c, double d) const;
  // c + (T_supply - c) exp(-a b / (F cp)), cp averaged between T_supply and c; c when the
  // supply is within 1e-9 K of c or F cp is not positive, T_supply for type 2.
  double getOutletTemperatureForExchange(double a, double b, double c) const;
  // Appends the utility's entry to the run's utility file in the run's display units;
  // nothing while the file is closed.
  void writeUtilityReport() const;

 private:
  // Material from `componentID`, set to `temperature` and `pressure` (re-splitting its phases).
  static Material makeMedium(long componentID, double temperature, double pressure);
  // Reads the services row of `materialID` (material from its [IntegerValue]) at these
  // conditions: kNotGiven takes the row's value, a negative one keeps the material's own.
  // False, with the utility unchanged, when the row is not found.
  bool readServiceRow(long materialID, double temperature, double pressure);
  // Takes the medium: both streams made from it, its latent heat; type 2 when more than
  // half vapour, else 0.
  void takeMedium(const Material& medium);
  // The cost of the row when given; 0 and no unit otherwise.
  void takeCost(bool costIsNull, double cost, const std::string& costUnit);
  // The flow of a given rate in its unit (converted at the supply's molecular weight and
  // density) with option code 0; without one, the default flow of the service type.
  void takeFlowOrDefaults(double flowRate, const std::string& flowRateUnit);
  void setDefaultFlow();
  double vaporFraction() const { return supply_->getPhaseFraction(VAPOR); }

  // A stream the utility owns; a copy owns a copy of it.
  class OwnedStream {
   public:
    OwnedStream() : stream_(std::make_unique<Stream>()) {}
    explicit OwnedStream(const Material& material) : stream_(std::make_unique<Stream>(material)) {}
    OwnedStream(const OwnedStream& other) : stream_(std::make_unique<Stream>(*other.stream_)) {}
    OwnedStream& operator=(const OwnedStream& other) {
      if (this != &other) stream_ = std::make_unique<Stream>(*other.stream_);
      return *this;
    }
    Stream* get() const { return stream_.get(); }
    Stream* operator->() const { return stream_.get(); }
    Stream& operator*() const { return *stream_; }

   private:
    std::unique_ptr<Stream> stream_;
  };

  OwnedStream supply_;
  OwnedStream return_;
  std::int32_t serviceType_ = 0;
  mutable double latentHeat_ = 0.0;
  double heatDuty_ = 0.0;
  double cost_ = 0.0;
  std::string costUnit_;
  std::string name_;
  std::string text1_;
  std::string text2_;
  std::string text3_;
  std::int32_t optionCode_ = 0;
  std::int32_t spare_ = 0;
  long materialId_ = 0;
};

}  // namespace bw
