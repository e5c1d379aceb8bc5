#pragma once
// Flushing a transfer line with wash liquid: the liquid is fed into the line at its start
// unit A, flows to its end unit B and leaves as spent wash for a receiver R.
//
// Amount n (kmol): the wash charge's amount; "percent" (any case) takes that share of the
// source vessel's condensed material. Time d (s) and flow F (kmol/s): F given, d = n / F;
// else a charge time d, F = n / d; else the default volumetric flow 36 (m3/s) at the wash's
// molar density (10000005 and a "Default" row), d = n / F. A batch source that holds less
// than n gives what it holds: d = its condensed moles / F (10000314).
//
// A wash charge that names no material takes the source vessel's material (as the operation
// hands it over). Without a wash charge nothing flows (10000109, duration 0).
//
// States: the receiver (before, after: plus the wash) when there is one, the source (before,
// after: less the wash) when it holds material, B and A (unchanged), each after state d
// later. Streams: feed (source to A), line (A to B) and spent wash (B to R) unless R is B,
// then the vent streams. run answers 0.

#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"

namespace bw {

class BatchLineFlushModel : public BatchModel {
 public:
  // Duration 0; the four contents empty.
  BatchLineFlushModel();

  // Copies.
  void setLineStartContents(const Contents& contents) { lineStart_ = contents; }
  void setLineEndContents(const Contents& contents) { lineEnd_ = contents; }
  void setSourceContents(const Contents& contents) { source_ = contents; }
  void setSpentWashDestinationContents(const Contents& contents) { receiver_ = contents; }
  // Replaces the wash charge by a copy.
  void setChargeSpec(const ChargeSpec& charge) { washCharge_ = std::make_unique<ChargeSpec>(charge); }
  // A category of -999999999 is kept as 0.
  void setStreamFields(long categoryID, const std::string& label, const std::string& companyCode);

  int runCalculation() override;

  // After run: the wash charge as the run resolved it (its amount in kmol); null without one.
  const ChargeSpec* getChargeSpec() const { return washCharge_.get(); }

 private:
  Contents source_;
  Contents receiver_;
  Contents lineStart_;
  Contents lineEnd_;
  std::unique_ptr<ChargeSpec> washCharge_;
  long streamCategoryID_ = 0;
  std::string streamLabel_;
  std::string companyCode_;
};

}  // namespace bw
