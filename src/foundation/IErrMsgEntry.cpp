/*
 * Keeps the one installed message library in a local static pointer, handed out by reference so
 * that installing can swap it.
 */
#include "foundation/IErrMsgEntry.h"

#include <utility>

namespace bw {
namespace {

const IErrMsgEntry*& installedLibrary() {
  static const IErrMsgEntry* library = nullptr;
  return library;
}

}  // namespace

const IErrMsgEntry* setErrorMessageLibrary(const IErrMsgEntry* library) {
  return std::exchange(installedLibrary(), library);
}

const IErrMsgEntry* getErrorMessageLibrary() { return installedLibrary(); }

}  // namespace bw
