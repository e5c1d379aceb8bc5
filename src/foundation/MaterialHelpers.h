#pragma once
// Stateless helpers that cut held material up by phase, turn contents into streams and
// back, build streams and contents from a charge, fold lists of (before, after) states,
// and describe streams. Amounts are kmol, times s. Components move through
// Contents::addComponentToPhase, so a component's change below 1e-9 kmol is not made.
//
// A state list holds (before, after) pairs: element 2k is a unit's state before an event,
// element 2k + 1 after it; the pair belongs to the unit that holds its before state.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "foundation/neighbours.h"

namespace bw {

// "LIQUID1", "LIQUID2", "VAPOR", "SOLID", "CELL1", "CELL2"; "" for any other value.
std::string getPhaseName(PHASE phase);
// Case ignored; "GAS" and "LIQUID" stand for VAPOR and LIQUID1. Any other name gives LIQUID1.
PHASE getPhaseFromName(const std::string& name);

// Adds the source's components of sourcePhase, with their moles there, to the target's
// targetPhase at the source's temperature (with the size distribution when the phases are
// the same).
void addPhaseToContents(const Contents& source, Contents& target, PHASE sourcePhase, PHASE targetPhase);
// Replaces what the target holds in targetPhase by the source's sourcePhase components;
// the target's temperature stays and its heat balance on add ends switched on. A source
// phase without components changes nothing.
void replacePhaseContents(const Contents& source, Contents& target, PHASE sourcePhase, PHASE targetPhase);
// A copy with every component of fromPhase moved to toPhase.
Contents movePhase(const Contents& source, PHASE fromPhase, PHASE toPhase);
// The source less the components of the phase.
Contents removePhase(Contents source, PHASE phase);
// A copy without its vapour; the measured properties of the source stay on it.
Contents removeVaporPhase(const Contents& source);
// A new contents holding every component of the source, with its moles, in one phase.
Contents gatherPhasesIntoOne(const Contents& source, PHASE target);
// A copy in which the components whose own phase is solid are moved out of the liquids
// into SOLID.
Contents moveSolidsToSolidPhase(const Contents& source);

// Streams of contents; rates and end time 0 unless stated, start time the contents' time.
Stream createStreamFromContents(const Contents& contents);
// The condensed phases with the solid size distribution, the name, the measured properties,
// temperature and pressure of the contents; from unnamed contents, the stream is named for
// the one component it carries (unnamed for a mixture).
Stream createStreamWithoutVapor(const Contents& contents);
// The same ending at time + duration; for a positive duration its mole flow carries the
// contents' condensed moles over the duration.
Stream createStreamWithoutVaporOverDuration(const Contents& contents, double duration);
// The vapour at the contents' temperature, named after the contents.
Stream createVaporStream(const Contents& contents);
// One phase alone; named after the component when the contents hold exactly one. Its state
// and times are those of a new stream.
Stream createPhaseStream(const Contents& contents, PHASE phase);
// The stream's material holding its total moles, at its start time.
Contents createContentsFromStream(const Stream& stream);
// The path's given values (its first, respectively second, value map: Henry's constants,
// liquid activity coefficients) become the material's LIQUID1 activity coefficients of the
// path's components; a value of 1e35 is not given and changes nothing.
void applyPathActivityCoefficients(Material& material, const IEmissionControlPath& path);
void applyPathActivityCoefficients2(Material& material, const IEmissionControlPath& path);

// s: the charge time when it lies between 1e-9 and 1e35; else amount / flow rate for a
// flow rate between 0 and 1e35; else 0.
double getChargeDuration(const IChargeSpec& charge);
// The charged material from 0 to the charge duration, from the charge's first unit.
Stream createChargeStream(const IChargeSpec& charge);
// The charged material holding the charge amount in the charge's first unit.
Contents createContentsFromCharge(const IChargeSpec& charge);
// The contents plus the charge, at the contents' time + the charge duration.
Contents addChargeToContents(const IChargeSpec& charge, const Contents& contents);

// Keeps one pair per unit, in the order the units first appear: the one whose after state
// is latest, the first of equal times.
void keepLatestPairPerUnit(Array<Contents>& states);

// "<kind text>[ from <tag>][ to <tag>]."; kinds 0 to 20, any other "Stream".
std::string getStreamDescription(const IEquipmentUnit* from, const IEquipmentUnit* to, int kind);
// "Air": oxygen (11507) and nitrogen (11488), 1 : 3.7619 by moles, all vapour.
Material createAir();
void setNormalizedPhaseSizeDistribution(Material& material, PHASE phase, const Array<SizeDistributionElement>& sizes);
// The size where the cumulative fraction reaches 0.5, linear within its class; 0 when the
// fractions never reach it.
double getMedianParticleSize(const Array<SizeDistributionElement>& sizes);

}  // namespace bw
