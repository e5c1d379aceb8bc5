/*
 * Holds the title, description and number format of the run's text reports in one table and writes
 * a banner from a row of it. The overload taking an enumerator finds the row and its run file,
 * then hands both to the overload that does the writing. That one changes the stream's format
 * state and does not restore it, so the order of its steps also decides how later output in the
 * file looks.
 */
#include "results/ReportBanner.h"

#include <ios>

#include "foundation/Utf16TextStream.h"

namespace bw {

namespace {

// Rows are found by their enumerator, not by position, so their order is free except that the
// first is the fallback of layoutOfBanner. Omitted description entries become null pointers, which
// the writer relies on.
const ReportBannerLayout kBanners[] = {
    {ReportBanner::AirEmissionDiagnostics, RunFile::ADG, true, 6, 51, "Vantrel Air Emission Diagnostic Report",
     {"This report provides air emission stream intermediate values ", "calculated in the Vantrel simulation."}, 2},
    {ReportBanner::AirEmissionStreams, RunFile::AIR, true, 6, 51, "Vantrel Air Emission Stream Results",
     {"This report provides air emission stream results calculated in the Vantrel ", "simulation."}, 2},
    {ReportBanner::ComponentProperties, RunFile::CMP, false, 5, 45, "Vantrel Component Properties",
     {"This report provides component properties for all components used",
      "in the Vantrel simulation.  Properties are reported at 25 C and 1 atm."},
     2},
    {ReportBanner::VesselContents, RunFile::CON, true, 6, 51, "Vantrel Vessel Contents Results",
     {"This report provides contents of all key equipment units in the", "Vantrel simulation."}, 2},
    {ReportBanner::Streams, RunFile::STR, true, 6, 45, "Vantrel Stream Results",
     {"This report provides stream results for all streams calculated", "in the Vantrel simulation."}, 2},
    {ReportBanner::UtilityStreams, RunFile::UTL, true, 6, 51, "Vantrel Utility Stream Results",
     {"This report provides utility stream results for utilities", "calculated in the Vantrel simulation."}, 2},
    {ReportBanner::RunHistory, RunFile::SEQ, true, 3, 45, "Vantrel Run History",
     {"This report is a log of the Vantrel calculation sequence,", "and messages returned by the models, if any."}, 2},
    {ReportBanner::Reactions, RunFile::RXN, true, 3, 55, "Vantrel Summary of Reactions",
     {"This report shows the reactions that occur in the Step."}, 2},
    {ReportBanner::EquipmentCapacity, RunFile::EQP, true, 6, 51, "Vantrel Equipment Capacity Summary", {}, 4},
    {ReportBanner::MaterialBalance, RunFile::MAT, true, 2, 45, "Vantrel Material Balance Summary", {}, 2},
    {ReportBanner::ProcessTimeSummary, RunFile::TIM, true, 3, 55, "Vantrel Summary of Process Time Results",
     {"This report provides cycle time, batch time and campaign time",
      "for each Step/Version in the Vantrel simulation."},
     2},
};

}  // namespace

const ReportBannerLayout& layoutOfBanner(ReportBanner banner) {
  for (const ReportBannerLayout& layout : kBanners)
    if (layout.banner == banner) return layout;
  return kBanners[0];  // every enumerator has a row
}

void writeReportBanner(Utf16TextStream& out, const ReportBannerLayout& layout) {
  std::ostringstream& format = out.formatState();
  format.setf(std::ios::left, std::ios::adjustfield);
  // When the flag is false the stream's current notation is kept, not reset. The precision counts
  // decimals in fixed notation but significant digits in the default one.
  if (layout.fixed) format.setf(std::ios::fixed, std::ios::floatfield);
  format.precision(layout.precision);
  out << "\n\n";
  // No adjustment flag: the title is padded on the left.
  format.unsetf(std::ios::left);
  // A stream's width applies to the next formatted output only, so it is set directly before the
  // title. A 22-character title in a field of 45 gets 23 leading spaces.
  format.width(layout.width);
  out << layout.title << "\n";
  for (int i = 0; i < layout.linesAfterTitle; ++i) out << "\n";
  // Only the first entry is tested, so a single description line must go there. A banner that ends
  // here leaves the stream with no adjustment flag set.
  if (!layout.description[0]) return;
  format.setf(std::ios::left, std::ios::adjustfield);
  for (const char* line : layout.description)
    if (line) out << line << "\n";
  out << "\n\n";
}

void writeReportBanner(ReportBanner banner) {
  const ReportBannerLayout& layout = layoutOfBanner(banner);
  if (Utf16TextStream* out = getRunFile(layout.file)) writeReportBanner(*out, layout);
}

}  // namespace bw
