#pragma once

#include "operations/framework/Operation.h"

namespace bw {

// A unit procedure's START element, which has no data and runs no model: the base operation
// type (36), whatever its label says, or an operation labelled "START".
bool isStartElement(const Operation& operation);

}  // namespace bw
