#pragma once
// The unit list lives with the streams that hold it.
#include "foundation/EquipmentUnitList.h"
