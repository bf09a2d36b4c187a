#pragma once
// Everything the windows may call of the calculation engine.

#include "engine/core/Counts.h"
#include "engine/core/Species.h"
#include "engine/core/State.h"
