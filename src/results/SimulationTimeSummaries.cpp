// The run's time reports: the calculation time summary closing SEQ (the timing table's
// readings and the operations' CPU times), the step time summary of a design (DES) and the
// process time summary (TIM).
//
// Batch sizes are kmol on the step's batch-size basis (kg = kmol x BatchSizeMW); times s.

#include <cmath>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "platform/material/PureComponent.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "results/ReportBanner.h"
#include "results/ResultsWriting.h"

namespace bw {

using results_writing::stepAt;

namespace {

// Dividing as a double keeps the fraction of a second: 1500 ms becomes 1.5, where whole-number
// division would give 1.
std::string seconds(long milliseconds) { return formatGeneral(static_cast<double>(milliseconds) / 1000.0); }

// value / divisor; 0 for a divisor that is not positive.
double ratio(double value, double divisor) { return divisor > 0 ? value / divisor : 0.0; }

// The value lines of the DES and TIM summaries: two tabs, the label in its field, the value
// in 12 (or `valueWidth`) and the unit in 4.
class SummaryLines {
 public:
  // The display units are read once here, so every line written through one object shows the same
  // time and mass units. The stream is held by reference and must outlive the object.
  SummaryLines(Utf16TextStream& out, int labelWidth)
      : out_(out), line_(out), labelWidth_(labelWidth), time_(getDisplayUnit("Time")), mass_(getDisplayUnit("Mass")) {}

  // Writes text that is already formatted and does no conversion, so the caller must pass the unit
  // that the text is expressed in.
  void value(const std::string& label, const std::string& text, const std::string& unit) {
    line_("\t\t").left(labelWidth_, label).left(12, text).left(4, unit)("\r\n");
  }
  // The value's text, its field blank for a value refused (TextDumpFields.h); the field is
  // named by its label.
  std::string number(const std::string& label, double value, const std::string& unit = "",
                     ReportValue kind = ReportValue::Signed) const {
    // Trailing colons and spaces are cut from the label to get the field's name: "Campaign Time: "
    // becomes "Campaign Time". A label made up of nothing else gives an empty name.
    const std::size_t end = label.find_last_not_of(": ");
    return reportNumber(out_, label.substr(0, end == std::string::npos ? 0 : end + 1), value, unit, kind);
  }
  // Takes seconds and gives the display unit to number() as well as to the line. A time already in
  // display units goes through value() instead, with a number() that is given no unit, as
  // writeStepTimeSummary() does for its horizon and campaign.
  void time(const std::string& label, double seconds) { value(label, number(label, seconds, time_), time_); }
  // A batch size: an amount, never negative.
  void mass(const std::string& label, double kg) { value(label, number(label, kg, mass_, ReportValue::Held), mass_); }
  // A name (or a count) with no unit after it.
  void name(const std::string& label, const std::string& text, int width = 12) {
    // A width of 0 puts no padding after the text, which suits a name that ends its line.
    line_("\t\t").left(labelWidth_, label).left(width, text)("\r\n");
  }
  // A rate: the value, then its unit with no field.
  void rate(const std::string& label, double value, const std::string& unit) {
    // The value must already be in the unit named, because number() is called without one. The
    // unit follows unpadded since a compound such as mass/time has no fixed length.
    line_("\t\t").left(labelWidth_, label).left(12, number(label, value))(unit + "\r\n");
  }
  // A percentage; "percent" overflows its field of 6.
  void percent(const std::string& label, double value) {
    // Expects a percentage, not a fraction: callers holding a fraction multiply by 100 first, so a
    // yield of 0.85 arrives as 85.
    line_("\t\t").left(labelWidth_, label).left(12, number(label, value)).left(6, "percent")("\r\n");
  }
  // The scale factor batch size / potential batch size (one unit) in percent; the file's
  // precision becomes 2.
  void scaleFactor(double batchSize, double potential) {
    // Both amounts must be on the same basis, either kmol or kg, because their quotient is what
    // counts. The precision is set on the stream rather than on this line, so it also stays in
    // force for later output.
    const double factor = Step::percentOfPotential(batchSize, potential);
    out_.formatState().precision(2);
    percent("Scale Factor:", factor);
    line_("\r\n");
  }
  void text(const std::string& text) { line_(text); }
  const std::string& timeUnit() const { return time_; }
  const std::string& massUnit() const { return mass_; }

 private:
  // Not owned; number() formats against this same stream, so the precision set in scaleFactor()
  // belongs to it.
  Utf16TextStream& out_;
  Fields line_;
  int labelWidth_;
  std::string time_;
  std::string mass_;
};

// Each row holds a title and up to five lines of text. A shorter row ends with a null pointer; a
// row that uses all six places has no terminator, so a reader must also stop at six.
const char* const kDefinitions[][6] = {
    {"Average Batch Time (B):", "The Batch Time is the total residence time required",
     "for one batch to move through all operations in the Step", "recipe.  The Average Batch Time is the average value for",
     "all batches of one Step/Version simulated in the Plan.", nullptr},
    {"Campaign Time (T):", "The Campaign Time is the total time required to produce",
     "all batches of one Step/Version in the Plan, from the", "start of the first batch to the completion of the Nth",
     "batch of the Step/Version in the Plan.", nullptr},
    {"Average Cycle Time (C):", "The Cycle Time is the time between completed batches",
     "of one Step/Version.  It is equal to the processing", "time on the time-limiting equipment unit.  The Average",
     "Cycle Time is the average value of all batches of one", "Step/Version simulated in the Plan."},
    {"Step Product Yield:", "The Step Product Yield is defined as the ratio of",
     "the Batch Size of the Output Intermediate of the Step ",
     "to the theoretical maximum amount that can be produced by the ",
     "Step if there is 100% conversion to the Output Intermediate ", "and there are no losses in the Step."},
};

}  // namespace

// Writes two independent parts: the timing table, taken from the recorded ticks, and the CPU times
// of the operations in the first step. Without a sequence result file nothing is written.
void Simulation::writeCalculationTimeSummary() {
  Utf16TextStream* out = sequenceResultFile();
  if (!out) return;
  Fields line(*out);
  // The tab and 35 blanks take the place of the label column below, which keeps the headings above
  // their figures.
  const std::string indent = "\t" + std::string(35, ' ');
  line("\r\n\r\nCalculation Time Summary:\r\n");
  line(indent)(15, "Time (sec)")(15, "Clock Time")("\r\n");
  line(indent)(15, "----------")(15, "----------")("\r\n");
  // The first tick has no predecessor to subtract, so its interval column stays blank and just the
  // clock time is shown.
  if (timingTicks_.getCount() > 0) line(indent + std::string(15, ' '))(15, seconds(timingTicks_[0]))("\r\n");
  for (int i = 1; i < timingTicks_.getCount(); ++i) {
    line("\t").left(35, getTimingLabelOfTick(i));
    // The ticks are cumulative, so an interval is the difference between neighbours. Ticks of 200
    // and 1700 ms give 1.5 s for the interval and 1.7 s on the clock.
    line(15, seconds(timingTicks_[i] - timingTicks_[i - 1]))(15, seconds(timingTicks_[i]))("\r\n");
  }
  line("\r\n\r\n");
  // The adjustment belongs to the stream and is not put back in this method, so it outlasts this
  // line.
  out->formatState().setf(std::ios::left, std::ios::adjustfield);
  line("\r\n\r\n");

  line(45, "Vantrel Operation CPU Times")("\r\n\r\n\r\n");
  line.left(0, "The report below shows the simulation CPU times for the operations and models in your step/production "
               "plan.\r\n");
  line("First, the simulation CPU time is shown for each operation/model in the simulation.  Then, for each model,\r\n");
  line("the number of times it was executed, and its average and maximum CPU times are reported.\r\n\r\n\r\n");

  line.left(40, "Operation").left(40, "Model").left(15, "Cpu Time (s)")("\r\n\r\n");
  // The step may be null. The loop below then collects nothing, and both tables consist of their
  // headings alone.
  Step* step = stepAt(*this, 0);
  std::vector<const Operation*> modelled;
  for (int i = 0; step && i < step->getOperationCount(); ++i) {
    const Operation* operation = step->getOperation(i);
    // An operation without a model name is left out here, and the model table is built from the
    // same list, so the two tables cover the same operations.
    if (!operation || operation->getModelName().empty()) continue;
    modelled.push_back(operation);
    line.left(40, operation->getName()).left(40, operation->getModelName());
    line.left(15, formatGeneral(operation->getLastSimulateSeconds()))("\r\n");
  }
  line("\r\n\r\n");

  line.left(40, "Model").left(20, "# Times Called").left(20, "Average Cpu Time").left(20, "Maximum Cpu Time")("\r\n");
  line.left(40, " ").left(20, " ")("\t").left(19, "   (s)")("\t").left(19, "   (s)")("\r\n\r\n");
  // Model names compare exactly: two spellings are two models.
  std::vector<std::string> models;
  // Collects the distinct names in order of first appearance: the models A, B, A give the rows A,
  // B.
  for (const Operation* operation : modelled) {
    const std::string model = operation->getModelName();
    bool listed = false;
    for (const std::string& name : models) listed = listed || name == model;
    if (!listed) models.push_back(model);
  }
  // Each name was taken from an operation in the list, so the count is at least 1 and the average
  // cannot divide by zero. The count is the number of operations using the model, each adding its
  // last simulation time: 2 s and 4 s give a count of 2, an average of 3 and a maximum of 4.
  for (const std::string& model : models) {
    int count = 0;
    double sum = 0;
    double largest = 0;
    for (const Operation* operation : modelled) {
      if (operation->getModelName() != model) continue;
      const double cpu = operation->getLastSimulateSeconds();
      ++count;
      sum += cpu;
      if (cpu > largest) largest = cpu;
    }
    line.left(40, model).left(20, std::to_string(count)).left(20, formatGeneral(sum / count));
    line.left(20, formatGeneral(largest))("\r\n");
  }
}

// Reports on the first step alone. The target comes in kmol and the horizon in seconds; masses are
// obtained by multiplying by the step's molecular weight, and batch counting stays in kmol.
void Simulation::writeStepTimeSummary(double targetQuantity, double timeHorizon) {
  Utf16TextStream* out = getRunFile(RunFile::DES);
  Step* step = stepAt(*this, 0);
  if (!out || !step) return;
  SummaryLines lines(*out, 35);
  if (const EquipmentUnit* limiting = step->getCycleTimeLimitingUnit()) {
    lines.name("Time-Limiting Equipment Unit:", limiting->getTag(), 0);
    lines.text("\r\n");
  }
  const double batchSize = step->getBatchSize();
  const double mw = step->getBatchSizeMolecularWeight();
  lines.time("Average Batch Time:", step->getAverageBatchTime());
  lines.time("Average Cycle Time:", step->getAverageCycleTime());
  lines.mass("Batch Size of Input Intermediate:", step->getKeyInputBatchMass());
  lines.mass("Batch Size of Output Intermediate:", batchSize * mw);
  lines.mass("Potential Batch Size:", step->getPotentialBatchSize() * mw);
  // Both amounts are in kmol here. The molecular weight would cancel out of the ratio, so it is
  // not applied.
  lines.scaleFactor(batchSize, step->getPotentialBatchSize());
  // Batches needed for the target; none can be counted without a batch size.
  long batches = 0;
  // Part of a batch counts as a whole one: a target of 250 at 100 per batch is 2.5, hence 3
  // batches. The upper bound keeps the cast within a 32-bit long, and a NaN or infinite quotient
  // fails the comparisons and leaves 0.
  if (batchSize > 0) {
    const double needed = std::ceil(targetQuantity / batchSize);
    batches = needed > 0 && needed < 2e9 ? static_cast<long>(needed) : 0;
  }
  const std::string rateUnit = lines.massUnit() + "/" + lines.timeUnit();
  // Target and horizon are converted before they are divided, so the rate comes out directly in
  // the display units of rateUnit. For the same reason number() gets no unit for them below.
  const double quantity = toDisplayUnits(lines.massUnit(), targetQuantity * mw);
  const double horizon = toDisplayUnits(lines.timeUnit(), timeHorizon);
  lines.value("Target Production Quantity:",
              lines.number("Target Production Quantity", quantity, "", ReportValue::Held), lines.massUnit());
  lines.value("Target Time Horizon:", lines.number("Target Time Horizon", horizon), lines.timeUnit());
  // A horizon that is zero or negative gives a rate of 0 through ratio() instead of a division by
  // zero.
  lines.rate("Target Production Rate:", ratio(quantity, horizon), rateUnit);
  // Counts whole batches, so it can exceed the target: 3 batches of 100 make 300 against a target
  // of 250.
  const double produced = toDisplayUnits(lines.massUnit(), static_cast<double>(batches) * batchSize * mw);
  // The first batch takes the full batch time and each later one adds a cycle time. With 3
  // batches, a batch time of 10 and a cycle time of 4, the campaign takes 10 + 2 x 4 = 18. Without
  // batches it is 0, and the production rate then becomes 0 as well.
  const double campaign =
      batches > 0 ? toDisplayUnits(lines.timeUnit(), step->getAverageBatchTime() +
                                                         static_cast<double>(batches - 1) * step->getAverageCycleTime())
                  : 0.0;
  lines.value("Calculated Production Quantity:",
              lines.number("Calculated Production Quantity", produced, "", ReportValue::Held), lines.massUnit());
  lines.value("Campaign Time:", lines.number("Campaign Time", campaign), lines.timeUnit());
  lines.rate("Current Production Rate:", ratio(produced, campaign), rateUnit);
  lines.name("Required Number of Batches:", std::to_string(batches));
}

// Writes one block per step, then the parts that concern the whole run: the scale-up remarks, the
// total plan time and the definitions. The loop gathers the latest batch end on its way for that
// total.
void Simulation::writeProcessTimeSummary() {
  Utf16TextStream* out = getRunFile(RunFile::TIM);
  if (!out) return;
  writeReportBanner(*out, layoutOfBanner(ReportBanner::ProcessTimeSummary));
  SummaryLines lines(*out, 55);
  // Holds for kPlanRun alone. It decides whether batch sizes are shown as averages over the
  // simulated batches or as the step's single batch size.
  const bool planOrProcess = getRunType() == kPlanRun;
  double lastEnd = 0;
  for (int i = 0; i < getStepCount(); ++i) {
    Step* step = stepAt(*this, i);
    if (!step) continue;
    lines.text("Step:   " + getElementStepName(getStepElement(i)) + " (version: " + step->getVersionName() +
               ")\r\n\r\n");
    // Keeps the latest end over the steps, whatever their order: ends of 5000, 8000 and 7000 s
    // leave 8000.
    if (step->getLastBatchEndTime() > lastEnd) lastEnd = step->getLastBatchEndTime();
    const int batches = step->getSimulatedBatchCount();
    lines.name("Number of Batches Simulated:", std::to_string(batches), 0);
    if (const EquipmentUnit* limiting = step->getCycleTimeLimitingUnit()) {
      lines.name("Time-Limiting Equipment Unit:", limiting->getTag(), 0);
      lines.text("\r\n");
    }
    lines.time("Average Batch Time:", step->getAverageBatchTime());
    lines.time("Average Cycle Time:", step->getAverageCycleTime());
    lines.time("Campaign Time:", step->getCampaignTime());
    const double mw = step->getBatchSizeMolecularWeight();
    // Guards the divisions by the batch count. A plan step with no simulated batch gets neither
    // average line, and its scale factor falls back to the step's own batch size.
    const bool averaged = planOrProcess && batches != 0;
    if (!planOrProcess) {
      lines.mass("Batch Size of Input Intermediate:", step->getKeyInputBatchMass());
      lines.mass("Batch Size of Output Intermediate:", step->getBatchSize() * mw);
    } else if (averaged) {
      // Without a key input intermediate there is no input to average, so 0 is shown.
      lines.mass("Average Batch Size of Input Intermediate:",
                 step->getKeyInputIntermediate() ? step->getTotalKeyInputMass() / batches : 0.0);
      lines.mass("Average Batch Size of Output Intermediate:", step->getTotalKeyOutputMass() / batches);
    }
    lines.mass("Potential Batch Size of Output Intermediate:", step->getPotentialBatchSize() * mw);
    lines.mass("Minimum Batch Size of Output Intermediate:", step->getMinimumBatchSize() * mw);
    // A plan's batches are measured by their average, as in the lines above (kg).
    if (averaged)
      lines.scaleFactor(step->getTotalKeyOutputMass() / batches, step->getPotentialBatchSize() * mw);
    else
      lines.scaleFactor(step->getBatchSize(), step->getPotentialBatchSize());
    lines.percent("Step Product Yield:", step->getAverageStepYield() * 100.0);
    lines.text("\r\n");
    // The stream takes precedence: the vessel is named just when there is no key stream, and with
    // neither the line is left out.
    if (const Stream* keyStream = step->getKeyStream()) {
      lines.name("Key Output Intermediate-Containing Stream: ", keyStream->getDiagramLabel());
    } else if (const EquipmentUnit* keyVessel = step->getKeyVessel()) {
      lines.name("Key Output Intermediate-Containing Equipment Unit: ", keyVessel->getTag());
    }
    if (const Operation* keyOperation = step->getKeyOperation())
      lines.name("Key Output Intermediate-Containing operation: ", keyOperation->getOperationName());
    lines.text("\r\n");
    if (!step->getMaxSizeLimitingEquipmentName().empty())
      lines.name("Maximum Size Utilized Equipment Unit: ", step->getMaxSizeLimitingEquipmentName());
    // A utilization of zero is not printed, so a missing line here means zero.
    if (step->getMaxSizeUtilized() * 100.0 != 0.0)
      lines.percent("Maximum Utilization: ", step->getMaxSizeUtilized() * 100.0);
    if (!step->getMaxSizeUtilizedOperationName().empty())
      lines.name("Maximum Size Utilized Operation: ", step->getMaxSizeUtilizedOperationName());
    if (!step->getPotBatchSizeLimitingEquipmentName().empty()) {
      lines.text("\r\n");
      lines.name("Potential Batch Size-Limiting Equipment Unit:", step->getPotBatchSizeLimitingEquipmentName(), 10);
    }
    if (!step->getMinBatchSizeLimitingEquipmentName().empty())
      lines.name("Minimum Batch Size-Limiting Equipment Unit:", step->getMinBatchSizeLimitingEquipmentName(), 10);
  }
  lines.text("\r\n\r\n");
  if (getRunType() == kScaleUpRun) {
    writeNonScaledOperations();
    if (!scaleUpWarning_.empty()) lines.text("\r\n\t\t" + scaleUpWarning_);
    lines.text("\r\n\r\n");
  }
  // lastEnd is a time on the simulation's clock, so the total runs from time 0 and not from the
  // start of the first batch. It is shown for a run that has a plan id.
  if (planId_ != 0) lines.time("Total Plan Time:", lastEnd);
  lines.text("\r\n\r\nDefinitions:\r\n\r\n");
  const int count = static_cast<int>(std::size(kDefinitions));
  for (int d = 0; d < count; ++d) {
    lines.text(std::string("\t") + kDefinitions[d][0] + "\r\n");
    // The index is tested before the pointer because a full row has no null to stop at.
    for (int k = 1; k < 6 && kDefinitions[d][k]; ++k) lines.text(std::string("\t") + kDefinitions[d][k] + "\r\n");
    if (d + 1 < count) lines.text("\r\n");
  }
}

}  // namespace bw
