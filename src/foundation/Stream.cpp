/*
 * Carries a transfer between units from its creation to the printed result blocks. A rate setter
 * stores its own rate and derives the other two; component amounts and printed totals then
 * multiply the stored rates by the interval's length. Code that changes the times calls
 * reportTimes before storing them, because that call compares the new values with the held ones
 * before it queues the stream for the watching index. Both result blocks share the time and unit
 * lines and print numbers through reportNumber. The two IStep searches walk a step's streams in
 * order and return the first match.
 */
#include "foundation/Stream.h"

#include <iomanip>
#include <ios>

#include "foundation/OperationDefaultsTable.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"

namespace bw {

namespace {

constexpr const char* kIndent = kDumpIndent;
constexpr double kStandardTemperature = 298.0;  // K, of the standard gas volumes

// The whole operation text is matched, not a prefix; a text without an entry serves as its own
// stem.
struct LabelStem {
  const char* operationText;
  const char* stem;
};
constexpr LabelStem kLabelStems[] = {
    {"Filter-In-Place", "Filter"},
    {"Quench-In-Place", "Quench"},
    {"Transfer-To-Inventory", "Transfer"},
    {"Transfer-Through-Heat-Exchanger", "Transfer"},
    {"Heat-To-Reflux-And-Age", "Heat"},
};

// A missing unit prints as a blank, which the field pads to its full width, so the columns after
// it stay aligned.
std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(" "); }

}  // namespace

Stream::Stream() = default;

Stream::Stream(const Material& material) : Material(material) {}

Stream::Stream(const Stream& other) : Material(other) { copyFields(other); }

// The report comes before copyFields, which overwrites the times directly: afterwards old and new
// times would be equal and the index would miss the change. The stream keeps its own watch and
// position, whatever the other stream has.
Stream& Stream::operator=(const Stream& other) {
  if (this == &other) return *this;
  if (!watch_.expired()) reportTimes(other.startTime_, other.endTime_);
  Material::operator=(other);
  copyFields(other);
  return *this;
}

Stream::~Stream() = default;

// The index that already watches may call again to give a new position. The weak pointer does not
// keep the index's watch alive, so once that is gone another index can take the stream.
bool Stream::watchTimes(const std::shared_ptr<StreamTimesWatch>& watch, std::size_t position) {
  const std::shared_ptr<StreamTimesWatch> current = watch_.lock();
  if (current && current != watch) return false;
  watch_ = watch;
  watchedAt_ = position;
  return true;
}

// Call this while the old times are still held. Setting equal times queues nothing, but a NaN
// equals nothing, so it is reported each time. A stream changed twice is listed twice. With 65536
// entries in the list, the next change raises the flag instead of adding an entry.
void Stream::reportTimes(double start, double end) {
  if (start == startTime_ && end == endTime_) return;
  const std::shared_ptr<StreamTimesWatch> watch = watch_.lock();
  if (!watch) return;
  if (watch->changed.size() < StreamTimesWatch::kLimit)
    watch->changed.emplace_back(watchedAt_, this);
  else
    watch->overflowed = true;
}

// The walk any step can answer with; it lives with the streams it compares.
Stream* IStep::findStreamWithUnitsAndTimes(const IEquipmentUnit* from, const IEquipmentUnit* to, double start,
                                           double end) const {
  // Empty slots are skipped. Times are compared exactly, without a tolerance, so the caller must
  // pass the same doubles the stream was given, not recomputed ones.
  const int count = getStreamCount();
  for (int i = 0; i < count; ++i) {
    Stream* filed = getStream(i);
    if (filed && filed->runsBetween(from, to, start, end)) return filed;
  }
  return nullptr;
}

// When several streams share the batch and label, the lowest index wins. The batch compared is the
// plain one, not the interleaved number.
Stream* IStep::findStream(int batch, const std::string& label) const {
  const int count = getStreamCount();
  for (int i = 0; i < count; ++i) {
    Stream* filed = getStream(i);
    if (filed && filed->getBatchNumber() == batch && equalsIgnoreCase(filed->getUserLabel(), label)) return filed;
  }
  return nullptr;
}

// Both the copy constructor and the assignment rely on this list: a new field must be added here,
// or copies silently lack it. The watch and its position are left out on purpose, since they
// belong to one stream object in one index.
void Stream::copyFields(const Stream& o) {
  streamType_ = o.streamType_;
  description_ = o.description_;
  diagramLabel_ = o.diagramLabel_;
  iconLocation_ = o.iconLocation_;
  airEmissionModelName_ = o.airEmissionModelName_;
  airEmissionControl_ = o.airEmissionControl_;
  massFlowRate_ = o.massFlowRate_;
  moleFlowRate_ = o.moleFlowRate_;
  volumeFlowRate_ = o.volumeFlowRate_;
  startTime_ = o.startTime_;
  endTime_ = o.endTime_;
  batchNumber_ = o.batchNumber_;
  interleavedBatchNumber_ = o.interleavedBatchNumber_;
  operation_ = o.operation_;
  toOperation_ = o.toOperation_;
  toUnits_ = o.toUnits_;
  fromUnits_ = o.fromUnits_;
  specifiedUnits_ = o.specifiedUnits_;
  extraUnits_ = o.extraUnits_;
  userLabel_ = o.userLabel_;
  companyCode_ = o.companyCode_;
  streamCategoryID_ = o.streamCategoryID_;
  excludedFromEmissions_ = o.excludedFromEmissions_;
  unscaledVolume_ = o.unscaledVolume_;
}

// The times are stored directly here, not through the setters, so the watch must be told first.
// The unscaled volume is cleared too, as it belongs to the previous interval's amount.
void Stream::initInterval(double start, double end) {
  if (!watch_.expired()) reportTimes(start, end);
  batchNumber_ = interleavedBatchNumber_ = 0;
  massFlowRate_ = moleFlowRate_ = volumeFlowRate_ = 0.0;
  excludedFromEmissions_ = false;
  unscaledVolume_ = 0.0;
  startTime_ = start;
  endTime_ = end;
  operation_ = toOperation_ = nullptr;
  toUnits_.removeAll();
  fromUnits_.removeAll();
  specifiedUnits_.removeAll();
  extraUnits_.removeAll();
}

void Stream::setMassFlowRate(double massFlow) {
  massFlowRate_ = massFlow;
  const double mw = getMolecularWeight();
  moleFlowRate_ = mw > 0.0 ? massFlow / mw : 0.0;
  const double density = getDensity();
  volumeFlowRate_ = density > 0.0 ? moleFlowRate_ / density : 0.0;
}

// Mass needs no guard, being a product; only the volume divides.
void Stream::setMoleFlowRate(double moleFlow) {
  moleFlowRate_ = moleFlow;
  massFlowRate_ = getMolecularWeight() * moleFlow;
  const double density = getDensity();
  volumeFlowRate_ = density > 0.0 ? moleFlow / density : 0.0;
}

// The mole rate must come first, as the mass rate is built on it. A density of 0 leaves both at 0
// beside a nonzero volume rate.
void Stream::setVolumeFlowRate(double volumeFlow) {
  volumeFlowRate_ = volumeFlow;
  moleFlowRate_ = getDensity() * volumeFlow;
  massFlowRate_ = getMolecularWeight() * moleFlowRate_;
}

double Stream::getComponentMoleFlowRate(const PureComponent& component) const {
  return getMoleFraction(component) * moleFlowRate_;
}

// A mole fraction of 0.25 in 2 kmol/s is 0.5 kmol/s; over 100 s that makes 50 kmol.
double Stream::getComponentMoles(const PureComponent& component) const {
  return getComponentMoleFlowRate(component) * (endTime_ - startTime_);
}

// Exactly 0 means no pressure was set. The stored pressure is left alone, so a changed default
// shows at the next call.
double Stream::getPressureOrAmbient() const {
  const double pressure = getPressure();
  return pressure == 0.0 ? getOperationDefault(OperationDefaultsTable::kAmbientPressureId) : pressure;
}

// Without an operation, or with its element flag off, the interleaved number keeps its earlier
// value. Since setOperation takes the same number, the two setters may be called in either order.
void Stream::setBatchNumber(int batch) {
  batchNumber_ = batch;
  if (operation_ && operation_->getElementFlag())
    interleavedBatchNumber_ = static_cast<int>(operation_->getElementBatchNumber());
}

void Stream::setOperation(IOperation* operation) {
  operation_ = operation;
  if (operation_ && operation_->getElementFlag())
    interleavedBatchNumber_ = static_cast<int>(operation_->getElementBatchNumber());
}

// With stream ID 12, "Heat-To-Reflux-And-Age" becomes "Heat-12", while an unlisted "Age" becomes
// "Age-12". The label is stored text: an ID assigned later does not change it.
void Stream::setDiagramLabel(const std::string& operationText) {
  std::string stem = operationText;
  for (const LabelStem& s : kLabelStems)
    if (equalsIgnoreCase(operationText, s.operationText)) {
      stem = s.stem;
      break;
    }
  diagramLabel_ = stem + "-" + std::to_string(getStreamID());
}

void Stream::printStream() const {
  if (Utf16TextStream* out = streamsResultFile()) writeStreamBlock(*out);
}

void Stream::printAirEmissionStream() const {
  if (Utf16TextStream* out = airEmissionsResultFile()) writeAirEmissionBlock(*out);
}

void Stream::writeTimeLine(Utf16TextStream& out) const {
  const std::string time = getDisplayUnit("Time");
  Fields line(out);
  line(kIndent)(kIndent)(13, "Start Time:")(8, reportNumber(out, "Start Time", startTime_, time))(8, time)(
      14, "End Time:")(8, reportNumber(out, "End Time", endTime_, time))(4, time)("\n");
}

void Stream::writeUnitsLine(Utf16TextStream& out) const {
  Fields line(out);
  line(kIndent)(kIndent)(13, "From:")(16, tagOf(getFromUnit()))(14, "To:")(14, tagOf(getToUnit()))("\n");
}

void Stream::writeStreamBlock(Utf16TextStream& out) const {
  // Declared first so that the file's flags and precision are restored on leaving, after the last
  // field is written.
  FlagsGuard guard(out);
  Fields line(out);
  line(kIndent)("Stream ID: ")(std::to_string(getStreamID()))("\n");
  if (!description_.empty()) line(kIndent)(kIndent)(29, "Description:")(30, description_)("\n");
  if (!diagramLabel_.empty()) line(kIndent)(kIndent)(29, "Equipment Diagram Label:")(30, diagramLabel_)("\n");
  writeTimeLine(out);
  const std::string time = getDisplayUnit("Time");
  // Both ends are converted before subtracting, so the difference is already in display units and
  // reportNumber gets no unit, which would convert it again. With hours shown, 3600 s to 7200 s
  // prints 2 - 1 = 1.
  const double totalTime = toDisplayUnits(time, endTime_) - toDisplayUnits(time, startTime_);
  line(kIndent)(kIndent)(13, "Total Time:")(8, reportNumber(out, "Total Time", totalTime))(8, time)("\n");
  writeUnitsLine(out);
  const std::string temperature = getDisplayUnit("Temperature");
  line(kIndent)(kIndent)(13, "Temperature:")(8, reportNumber(out, "Temperature", getTemperature(), temperature))(
      8, temperature)("\n");
  line("\n");

  // Meant for the composition table, which writes to the file itself; the numbers from
  // reportNumber arrive as finished text and do not depend on it.
  out.formatState().precision(6);
  printStreamComposition(out);

  const std::string massFlow = getDisplayUnit("MassFlowRate");
  const std::string volumeFlow = getDisplayUnit("VolumeFlowRate");
  const std::string moleFlow = getDisplayUnit("MoleFlowRate");
  line(kIndent)(kIndent)(29, "Total Flow")(14, reportNumber(out, "Total Mass Flow", massFlowRate_, massFlow))(
      14, reportNumber(out, "Total Volume Flow", volumeFlowRate_, volumeFlow))(
      14, reportNumber(out, "Total Mole Flow", moleFlowRate_, moleFlow))("\n");
  line(kIndent)(kIndent)(29, " ")(14, massFlow)(14, volumeFlow)(14, moleFlow)("\n");
  // Seconds times rates per second give kg, m3 and kmol, converted with the amount units. If the
  // end precedes the start by 10 s, 2 kg/s gives -20 kg, which Held refuses: the field stays blank
  // and the value is listed.
  const double duration = endTime_ - startTime_;
  const std::string mass = getDisplayUnit("Mass");
  const std::string volume = getDisplayUnit("Volume");
  const std::string mole = getDisplayUnit("Mole");
  line(kIndent)(kIndent)(29, "Total Amount")(
      14, reportNumber(out, "Total Mass", duration * massFlowRate_, mass, ReportValue::Held))(
      14, reportNumber(out, "Total Volume", duration * volumeFlowRate_, volume, ReportValue::Held))(
      14, reportNumber(out, "Total Moles", duration * moleFlowRate_, mole, ReportValue::Held))("\n");
  line(kIndent)(kIndent)(29, " ")(14, mass)(14, volume)(14, mole)("\n");
  line("\n");
}

void Stream::writeAirEmissionBlock(Utf16TextStream& out) const {
  FlagsGuard guard(out);
  Fields line(out);
  line(kIndent)("Stream ID: ")(std::to_string(getStreamID()))("\n");
  line(kIndent)(kIndent)(29, "Created by Operation:")(28, operation_ ? operation_->getName() : std::string())("\n");
  line(kIndent)(kIndent)(29, "Calculated by Model:")(airEmissionModelName_ + " " + airEmissionControl_)("\n");
  if (!description_.empty()) line(kIndent)(kIndent)(29, "Stream Label:")(30, description_)("\n");
  if (!diagramLabel_.empty()) line(kIndent)(kIndent)(29, "Equipment Diagram Label:")(30, diagramLabel_)("\n");
  writeTimeLine(out);
  writeUnitsLine(out);
  const std::string temperature = getDisplayUnit("Temperature");
  const std::string pressure = getDisplayUnit("Pressure");
  line(kIndent)(kIndent)(13, "Temperature:")(8, reportNumber(out, "Temperature", getTemperature(), temperature))(
      8, temperature)(14, "Pressure:")(8, reportNumber(out, "Pressure", getPressureOrAmbient(), pressure))(
      4, pressure)("\n");
  line("\n");

  out.formatState().precision(6);
  printAirEmissionStreamComposition(out);

  const std::string massFlow = getDisplayUnit("MassFlowRate");
  const std::string airFlow = getDisplayUnit("AirEmissionFlowRate");
  const std::string moleFlow = getDisplayUnit("MoleFlowRate");
  // Standard and actual gas volumes are amounts of gas: they convert the mole flow, and an
  // actual volume grows with the temperature.
  double airFlowValue = toDisplayUnits(airFlow, volumeFlowRate_);
  const bool actual = equalsIgnoreCase(airFlow, "acfm");
  // In any other unit the converted volume rate stands.
  if (actual || equalsIgnoreCase(airFlow, "scfm") || equalsIgnoreCase(airFlow, "scmh")) {
    airFlowValue = toDisplayUnits(airFlow, moleFlowRate_);
    // The temperature is in K: at 372.5 K the factor is 372.5 / 298 = 1.25, at 298 K it is 1.
    if (actual) airFlowValue *= getTemperature() / kStandardTemperature;
  }
  // The air flow goes without a unit, having been converted above.
  line(kIndent)(kIndent)(29, "Total Flow")(14, reportNumber(out, "Total Mass Flow", massFlowRate_, massFlow))(
      14, reportNumber(out, "Total Air Flow", airFlowValue))(
      14, reportNumber(out, "Total Mole Flow", moleFlowRate_, moleFlow))("\n");
  line(kIndent)(kIndent)(29, " ")(14, massFlow)(14, airFlow)(14, moleFlow)("\n");
  line("\n");
}

}  // namespace bw
