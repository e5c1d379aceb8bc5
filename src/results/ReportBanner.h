#pragma once
// The banner that opens every plain-text report of a run: two empty lines, the title
// right-aligned in a fixed field (written whole when longer), two empty lines, the
// description lines and two more empty lines. It leaves its file's stream left-aligned,
// in fixed notation (all but the component properties) and at its precision, and the
// writers that follow in the same file inherit that state.

#include <array>

#include "foundation/RunFiles.h"

namespace bw {

class Utf16TextStream;

enum class ReportBanner {
  AirEmissionDiagnostics,  // ADG
  AirEmissionStreams,      // AIR
  ComponentProperties,     // CMP
  VesselContents,          // CON
  Streams,                 // STR
  UtilityStreams,          // UTL
  RunHistory,              // SEQ
  Reactions,               // RXN
  EquipmentCapacity,       // EQP: no description; four empty lines follow the title
  MaterialBalance,         // MAT: no description; two empty lines follow the title
  ProcessTimeSummary,      // TIM
};

struct ReportBannerLayout {
  ReportBanner banner;
  RunFile file;
  bool fixed;     // fixed notation
  int precision;
  int width;      // of the title's field
  const char* title;
  std::array<const char*, 2> description;  // null for none; without any, the banner ends after
  int linesAfterTitle;                     // the title's empty lines
};

// The banner's row of the table.
const ReportBannerLayout& layoutOfBanner(ReportBanner banner);
// Writes a banner into `out`.
void writeReportBanner(Utf16TextStream& out, const ReportBannerLayout& layout);
// Writes the banner into its run file; nothing while that file is not open.
void writeReportBanner(ReportBanner banner);

}  // namespace bw
