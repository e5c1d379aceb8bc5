/*
 * Keeps the start and end of one use of a batch unit and prints what the unit held at its end as a
 * text block. Starting and ending a use both pass through setUse, so the operation, unit
 * procedure, step and batch given last are the ones that stand. The block is built from the
 * contents at end alone, so nothing is printed until those have been set.
 */
#include "equipment/ContentsHistoryEntry.h"

#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/TextDumpFields.h"

namespace bw {

namespace {

// A phase missing from this list still counts in the block's "Total Amount" but not in its liquid
// and solid total.
constexpr PHASE kLiquidAndSolidPhases[] = {LIQUID2, LIQUID1, CELL1, CELL2, SOLID};

}  // namespace

// Without an operation the interleaved number keeps its earlier value, while the other four fields
// are overwritten, by null too.
void ContentsHistoryEntry::setUse(IOperation* op, IUnitProcedure* up, IStep* step, int batch) {
  operation_ = op;
  unitProcedure_ = up;
  step_ = step;
  batchNumber_ = batch;
  if (op) interleavedBatchNumber_ = static_cast<int>(op->getElementBatchNumber());
}

void ContentsHistoryEntry::setStart(Contents* c, IOperation* op, IUnitProcedure* up, IStep* step, int batch) {
  startTime_ = c ? c->getTime() : 0.0;
  endTime_ = 0.0;
  contentsAtStart_ = c;
  setUse(op, up, step, batch);
}

void ContentsHistoryEntry::setEnd(Contents* c, IOperation* op, IUnitProcedure* up, IStep* step, int batch) {
  endTime_ = c ? c->getTime() : 0.0;
  contentsAtEnd_ = c;
  setUse(op, up, step, batch);
}

void ContentsHistoryEntry::writeToContentsFile() const {
  if (Utf16TextStream* out = contentsResultFile()) writeBlock(*out);
}

void ContentsHistoryEntry::writeBlock(Utf16TextStream& out) const {
  const Contents* c = contentsAtEnd_;
  if (!c) return;
  FlagsGuard guard(out);
  Fields line(out);
  const std::string time = getDisplayUnit("Time");
  line("\t")("Time  ")(10, reportNumber(out, "Time", endTime_, time))(17, time)(16, "Contents ID:")(
      4, std::to_string(c->getContentsID()))("\r\n");
  // Interleaved 2 with batch 3 prints 2, and interleaved 0 with batch 3 prints 3. A negative
  // interleaved number, or 0 for both, prints no line.
  if (interleavedBatchNumber_ > 0 || (interleavedBatchNumber_ == 0 && batchNumber_ != 0))
    line("\t\t")(29, "Batch Number:")(4, std::to_string(getShownBatchNumber()))("\r\n");
  if (step_) line("\t\t")(29, "Step/Version:")(step_->getName() + " (version: " + step_->getVersionName() + ")")("\r\n");
  if (unitProcedure_) line("\t\t")(29, "Unit Procedure:")(28, unitProcedure_->getName())("\r\n");
  if (operation_) line("\t\t")(29, "Operation:")(28, operation_->getName())("\r\n");
  const std::string temperature = getDisplayUnit("Temperature");
  const std::string pressure = getDisplayUnit("Pressure");
  line("\t\t")(13, "Temperature:")(8, reportNumber(out, "Temperature", c->getTemperature(), temperature))(
      8, temperature)(14, "Pressure:")(8, reportNumber(out, "Pressure", c->getPressure(), pressure))(
      4, pressure)("\r\n")("\r\n");

  c->printContentsComposition(out);

  const std::string mole = getDisplayUnit("Mole");
  const std::string mass = getDisplayUnit("Mass");
  const std::string volume = getDisplayUnit("Volume");
  // Amounts held: never negative.
  auto amounts = [&](const std::string& label, double moles, double kg, double m3) {
    line("\t\t")(29, label)(14, reportNumber(out, label + " (moles)", moles, mole, ReportValue::Held))(
        14, reportNumber(out, label + " (mass)", kg, mass, ReportValue::Held))(
        14, reportNumber(out, label + " (volume)", m3, volume, ReportValue::Held))("\r\n");
    // The units go on a line of their own with the same widths, 29 and three times 14, so that
    // each stands under its amount.
    line("\t\t")(29, " ")(14, mole)(14, mass)(14, volume)("\r\n");
  };
  amounts("Total Amount", c->getMoles(), c->getMass(), c->getVolume());
  double moles = 0.0, kg = 0.0, m3 = 0.0;
  for (PHASE p : kLiquidAndSolidPhases) {
    moles += c->getPhaseMoles(p);
    kg += c->getPhaseMass(p);
    m3 += c->getPhaseVolume(p);
  }
  amounts("Total Liquid + Solid Amount", moles, kg, m3);
}

}  // namespace bw
