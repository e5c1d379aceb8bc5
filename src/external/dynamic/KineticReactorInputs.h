#pragma once
// What the dynamic simulator's kinetic reactor (the react operation's ModelTypeID 89) runs
// on: read by the react operation, handed to its model, completed by the model's run and
// read by the flowsheet writer and the results reader. Not given is 1e35 (kNotGiven).
// Internal units: K, Pa, s, kg, kmol, W/(m2 K).

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class Stream;

// The temperature controller of the reactor; each setting takes its operation default when
// not given, and the flowsheet writer stores the default back.
struct ReactorControllerSettings {
  double bias = kNotGiven;                // 200119 / 100284
  double gain = kNotGiven;                // 100285
  double integralTime = kNotGiven;        // 100286, s
  double derivativeTime = kNotGiven;      // 100287, s
  double sensorMinimum = kNotGiven;       // 100037, K
  double sensorMaximum = kNotGiven;       // 100028, K
  double maximumCoolantFlow = kNotGiven;  // 100288, kg/s
  double maximumHeatingFlow = kNotGiven;  // 100289, kg/s
};

// What ends the dynamic run: each target not given or a value; the stop component and the
// direction text serve the two composition targets.
struct ReactorStopTargets {
  double massHoldup = kNotGiven;     // kg in the reactor
  double moleHoldup = kNotGiven;     // kmol in the reactor
  double massFraction = kNotGiven;   // of the stop component
  double moleFraction = kNotGiven;   // of the stop component
  double ventMass = kNotGiven;       // kg vented in total
  double ventMoles = kNotGiven;      // kmol vented in total
  long componentID = kMissingId;
  std::string direction;             // "above" (any case) or anything else for below
};

struct KineticReactorInputs {
  EquipmentUnitList heatingDevices;  // 200014 / 100024, SubGroupIndex 1
  EquipmentUnitList coolingDevices;  // the other rows of 100024
  std::string propertyMethod = "IDEAL";      // 100294, the property option set
  std::string validPhases = "Liquid-Only";   // 100283
  // The phase mode: 1 "Liquid-Only", 2 "Vapor-Liquid", 3 "Vapor-Liquid-Liquid".
  int validPhaseCount = 1;
  // 200011 with GroupIndex 300036, 300037, 300015; null when missing.
  std::shared_ptr<const Utility> heatingUtility;
  std::shared_ptr<const Utility> coolingUtility;
  std::shared_ptr<const Utility> condenserUtility;
  // 200014 / 100076 (heating) and 100074 (cooling); 0 when not given.
  double heatingU = 0.0;
  double coolingU = 0.0;
  EquipmentUnitList condenserUnits;  // 200031 / 100012
  double condenserU = 0.0;           // 200031 / 100074
  // 200009 with GroupIndex 300038, 300020, 300052; null when missing. The destination
  // contents and stream identities of each, in the same order.
  std::shared_ptr<const TransferSpec> transfers[3];
  Contents destinationContents[3];
  long streamCategoryIds[3] = {0, 0, 0};
  std::string streamLabels[3];
  std::string companyCodes[3];
  // Reactions by kinetic type, and the most adsorption terms of any reaction.
  int shortcutReactions = 0;
  int powerLawReactions = 0;
  int lhhwReactions = 0;
  int maxAdsorptionTerms = 0;
  // Every component of the reactions once, in first-seen order, and the stop component;
  // the flowsheet writer adds those of the feeds and the contents.
  Array<PureComponent> components;

  // Group 200120: the reactor temperature profile, s and K, in SubGroupIndex order.
  Array<double> temperatureProfileTimes;
  Array<double> temperatureProfileTemperatures;
  // Group 200121 (phase modes 2 and 3): the reflux profile, s and the split fractions of
  // the two reflux streams.
  Array<double> refluxProfileTimes;
  Array<double> refluxFractions1;
  Array<double> refluxFractions2;
  // Group 200091; the four amounts (hold-ups and vent totals) scale with the batch.
  ReactorStopTargets stopTargets;
  double maximumOperationTime = kNotGiven;  // s
  // Group 200031: the vent temperature (phase mode 1) and pressure (modes 2, 3), K and Pa.
  double ventTemperature = kNotGiven;
  double ventPressure = kNotGiven;
  ReactorControllerSettings controller;

  // The files of the property generator and of the dynamic simulator; the run id names the
  // generator's run ("Vnrd" and the run file suffix). The body of the input file starts
  // at headerEndPosition, the byte where its header ends.
  std::string runId;
  std::string propertyInputFile;
  std::string inputFile;
  std::string logFile;
  long long headerEndPosition = 0;
  // The property definition file was generated since the last read of the parameters.
  bool propertyDefinitionGenerated = false;

  // Set by the model's run before the flowsheet is written: the feed step's streams into the
  // reactor in stream order (not owned; they live in the run's feed lists) and the feed
  // step's duration, s.
  Array<Stream*> feedStreams;
  double feedCompletionTime = 0.0;
  // The tasks the flowsheet writer made active, in order.
  Array<std::string> activeTaskNames;
};

}  // namespace bw
