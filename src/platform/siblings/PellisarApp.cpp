/*
 * Supplies the app object, either from an installed maker or as the plain base class, whose steps
 * do nothing and answer 0.
 */
#include "platform/siblings/PellisarApp.h"

namespace bw {
namespace {

PellisarAppMaker& installedPellisarMaker() {
  static PellisarAppMaker maker;
  return maker;
}

}  // namespace

int CPellisarApp::StartupApp(const std::string&) { return 0; }
int CPellisarApp::RunPellisar() { return 0; }
int CPellisarApp::GeneratePDF() { return 0; }
int CPellisarApp::SaveBkp() { return 0; }
int CPellisarApp::ShutdownApp() { return 0; }

PellisarAppMaker setPellisarAppMaker(PellisarAppMaker maker) {
  // The old maker is moved out before the slot is overwritten, so a caller can put it back later.
  PellisarAppMaker previous = std::move(installedPellisarMaker());
  installedPellisarMaker() = std::move(maker);
  return previous;
}

std::unique_ptr<CPellisarApp> makePellisarApp() {
  const PellisarAppMaker& maker = installedPellisarMaker();
  std::unique_ptr<CPellisarApp> app = maker ? maker() : nullptr;
  // A maker that returns null falls back to the base class too, so callers always get an object.
  return app ? std::move(app) : std::make_unique<CPellisarApp>();
}

}  // namespace bw
