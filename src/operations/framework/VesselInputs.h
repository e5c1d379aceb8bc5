#pragma once
// What the vessel operations hand their models beside their own parameters.

#include "database/OperationComponentSpec.h"
#include "foundation/Contents.h"

namespace bw {

class EquipmentUnit;

// The contents the vessel enters the operation with: those the simulate frame handed over
// when the vessel holds them, else the vessel's own by getUnitContents's rule (a batch
// unit's current contents; for any other unit, or a batch unit holding nothing yet, empty
// contents held by it from `startTime`, s).
Contents vesselContentsAtStart(EquipmentUnit* vessel, const Contents* handed, double startTime);

// The operation's phase-change group: its components with their percentages (field 100047)
// when either list has an element, then its flat percentage (field 100049) of solids
// dissolved. Nothing without a group.
template <class PhaseChangingModel>
void applyComponentPercents(const OperationComponentSpec* spec, PhaseChangingModel& model) {
  if (!spec) return;
  if (spec->getComponentCount() > 0 || !spec->getValueList100047().isEmpty())
    model.setComponentPercents(spec->getComponents(), spec->getValueList100047());
  model.setPercentSolidsDissolved(spec->getValue100049());
}

}  // namespace bw
