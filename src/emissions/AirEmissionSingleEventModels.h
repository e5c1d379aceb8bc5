#pragma once
// Models of operations whose one emission event per vented unit differs from the unit's own
// history (AirEmissionModel::setUp takes the unit's contents at the start and end of its last
// use). Each `setUp` runs the base set-up and then corrects that event.
//
// A vessel that receives a charge (centrifuge, clean, filter): for the displacement methods
// (codes 1, 8, 16, 34) what the vessel received counts as if nothing had left it, so the end
// state is rebuilt as
//   X = initial contents + every inlet stream, at the initial pressure,
//   t_X = t_initial + the charge's length (displacement codes), else t_final.
// A dryer (types 18, 72): every method but a drying one sees the start's material at the
// end's time, temperature and pressure (the operation's getSpecificValue2, Pa, when given).
// A line blow: the receiving vessel is swept by the gas the blow moved. A purge: pressure
// cycles between the operation's high and low limits, repeated per cycle (AirEmissionPurge).

#include "emissions/AirEmissionModel.h"

namespace bw {

class AirEmissionModelCentrifuge : public AirEmissionModel {
 public:
  ~AirEmissionModelCentrifuge() override;
  // Rebuilds the end state of the centrifuge the slurry is fed into; the charge lasts the
  // slurry feed (BatchCentrifuge::getSlurryTransferTime).
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;

 private:
  Contents rebuiltFinalContents_;
};

class AirEmissionModelClean : public AirEmissionModel {
 public:
  ~AirEmissionModelClean() override;
  // Always rebuilds the end state; the charge lasts BatchClean::getChargeDuration.
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;
};

class AirEmissionModelFilter : public AirEmissionModel {
 public:
  ~AirEmissionModelFilter() override;
  // Rebuilds the end state of a unit whose equipment class name starts with "Filter" (case
  // counts); the charge lasts the slurry feed (BatchFilter::getSlurryTransferTime).
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;
};

class AirEmissionModelDry : public AirEmissionModel {
 public:
  ~AirEmissionModelDry() override;
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;
};

class AirEmissionModelLineBlow : public AirEmissionModel {
 public:
  // Starts with an empty sweep stream of its own.
  AirEmissionModelLineBlow();
  ~AirEmissionModelLineBlow() override;
  // The sweep is a copy of the blow's line stream, created by the operation, for the unit
  // the line runs into; any other unit gets no sweep.
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;
};

class AirEmissionModelPurge : public AirEmissionModel {
 public:
  ~AirEmissionModelPurge() override;
  // Sweep and purge methods sweep with a copy of the purge gas (message 10000338), so that
  // nothing done to the model reaches the operation's stream; every other method sees the
  // event from the high pressure limit down to the low one.
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;
  // Depressurization methods: the emission and the non-condensables times the cycles, then
  // the base cap. Evacuation methods: per component i and cycle the gas space V (m3, the
  // unit's total volume or capacity, plus the record's additional volume) holds at most
  //   L_i = P_i V / (8314.4 T) a   kmol   (P_i vapour pressure, Pa; T system K; a AT factor)
  // and the emission is min(cycles x n_i, L_i), 0 where L_i is 0; a capped component raises
  // 10000507 and 10000506. Then, as for every other method, the base cap at what a batch
  // unit held.
  void applyMassBalanceLimit() override;

  double getStartPressure() const { return startPressure_; }
  double getEndPressure() const { return endPressure_; }
  int getNumberOfCycles() const { return numberOfCycles_; }

 private:
  // The evacuation cap of one emission; messages only for the uncontrolled one.
  void capPerCycle(Contents& emission, const Array<double>& limits, bool uncontrolled);

  double startPressure_ = 0.0;  // Pa
  double endPressure_ = 0.0;    // Pa
  int numberOfCycles_ = 0;
};

}  // namespace bw
