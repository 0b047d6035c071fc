#pragma once
#include "Harness.h"

namespace crash {

// Kills the game on the way into each step by which it writes its three record files
// (RecordKills.cpp); the harness's exit code.
int RunRecordKills(const Settings& s);

}  // namespace crash
