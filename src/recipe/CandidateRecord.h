#pragma once
// One pairing of a step's unit with a facility unit that could take its place in a design,
// held by value in the candidate list the design search builds for one equipment class.

namespace bw {

class EquipmentUnit;

struct CandidateRecord {
  EquipmentUnit* unit = nullptr;  // the step's unit (not owned)
  double requiredVolume = 0;      // m3: desired batch size x the unit's volume per batch size
  double candidateCapacity = 0;   // m3: the facility unit's capacity x its maximum fill factor
  long candidateId = 0;           // the facility unit's ActualEquipmentID
  double difference = 0;          // m3: candidateCapacity - requiredVolume
  bool used = false;              // the unit is decided or the candidate taken
};

}  // namespace bw
