/*
 * Keeps one process-wide pointer to the host's object, null until set; nothing here deletes the
 * object.
 */
#include "platform/host/VantrelApp.h"

#include <utility>

namespace bw {
namespace {

IVantrelApp*& installedApp() {
  static IVantrelApp* app = nullptr;
  return app;
}

}  // namespace

IVantrelApp* getVantrelApp() { return installedApp(); }

IVantrelApp* setVantrelApp(IVantrelApp* app) { return std::exchange(installedApp(), app); }

}  // namespace bw
