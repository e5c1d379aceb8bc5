#pragma once
// Models of operations that vent in phases, each phase an event of its own with the state
// the operation kept at the end of that phase: one model per phase, made by the driver's
// factory with its phase number. A phase whose states are missing has no event
// (hasEmission false) and the driver drops its model. Unless a step says otherwise a state
// taken as the initial one gets the final state's pressure and one taken as the final state
// the initial one's, so that both keep the pressure the unit's history ended at; the inlet
// streams are then cut to those running inside the phase.
//
// Phase numbers: clean in place 1, 3, 4, 5, 6 (washes 1 to 5); filter-dryer 0 filtration,
// 2 cake wash, 7 drying, 8 heating, 9 discharge; multi-drop centrifuge and filter 0 slurry
// charge, 1, 3, 4 first to third wash, 9 spin, 10 final charge; pressure transfer 11
// pressure adjustment, 12 transfer, 13 after the transfer.

#include "emissions/AirEmissionModel.h"

namespace bw {

class AirEmissionModelCleanInPlace : public AirEmissionModel {
 public:
  ~AirEmissionModelCleanInPlace() override;
  void setPhase(int phase) { phase_ = phase; }
  int getPhase() const { return phase_; }
  // The wash of the phase, seen from the vessel it was charged into or the destination its
  // spent wash went to: the state after it, from the start of its stream, displacing the
  // stream's volume. A wash that did not happen, or left only vapour, has no event.
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;

 private:
  int phase_ = 0;
};

// The states of one phase, fixed when the model is set up: what the methods later do to the
// model's states does not change what getInitialContents and getFinalContents answer.
class AirEmissionPhaseModel : public AirEmissionModel {
 public:
  ~AirEmissionPhaseModel() override;
  void setPhase(int phase) { phase_ = phase; }
  int getPhase() const { return phase_; }
  Contents getInitialContents() const override { return phaseInitialContents_; }
  Contents getFinalContents() const override { return phaseFinalContents_; }

 protected:
  // On the operation's own unit of the phases the phase step corrects the event; any other
  // unit keeps the base event in phase 0 and has none in the others. Then the phase copies.
  void setUpOnUnit(Operation* operation, EquipmentUnit* unit, bool isPhaseUnit);
  virtual void setUpPhase(Operation* operation);
  void storePhaseCopies();

  EquipmentUnit* phaseUnit_ = nullptr;
  int phase_ = 0;
  Contents heldContents_;
  Contents phaseInitialContents_;
  Contents phaseFinalContents_;
};

class AirEmissionModelFilterDry : public AirEmissionPhaseModel {
 public:
  ~AirEmissionModelFilterDry() override;
  // For the filter-dryer: its state after filtration, wash, drying and heating bound the
  // phases. Another unit keeps the base event in phase 0 and has none in the others.
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;

 private:
  void setUpPhase(Operation* operation) override;
};

// The multi-drop centrifuge's and filter's models: the same phases from the states their
// operations keep of the first drop. The driver spreads each phase's emission over the drops.
class AirEmissionModelMultiDrop : public AirEmissionPhaseModel {
 public:
  ~AirEmissionModelMultiDrop() override;
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;
  int getNumberOfDrops() const { return numberOfDrops_; }
  // Over every drop: what the unit held when the operation's use began, all its inlets of the
  // use and the phase's gas evolved in each event, or what it held at the use's end.
  Array<double> getHeldAmountsOverUse(const Array<PureComponent>& components, int events) const override;

 private:
  void setUpPhase(Operation* operation) override;

  int numberOfDrops_ = 0;
  // The unit's whole use by the operation, as the base set it up before the phase's event.
  Contents useStart_;
  Contents useEnd_;
  Array<Stream> useInlets_;
};

class AirEmissionModelMultiDropCentrifuge final : public AirEmissionModelMultiDrop {};
class AirEmissionModelMultiDropFilter final : public AirEmissionModelMultiDrop {};

class AirEmissionModelPressureTransfer : public AirEmissionPhaseModel {
 public:
  ~AirEmissionModelPressureTransfer() override;
  // The source's or the destination's states at the pressure adjustment and after the
  // transfer; a unit the operation kept none for keeps the base event in every phase. The
  // source venting through the destination sweeps it after the transfer (a copy of the
  // operation's stream).
  void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch) override;
};

}  // namespace bw
