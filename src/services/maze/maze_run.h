// The arcane maze run copy the game holds: loaded at start-up, at the daily refresh and on entry
// when it is missing; the maze screens and the battle patch it in place.
#pragma once

#include "engine/json/record.h"
#include "engine/task/task.h"

namespace Velkar {

struct AcanmazeData;

namespace MazeRun {

// The run, or none when no run is loaded.
Engine::Ref<AcanmazeData>& Data();
AcanmazeData* Get();
// Fetches the run; a failure leaves none and only writes a developer log line.
Engine::Task<> Load();
// Makes the server service's maze load fetch the run.
void Bind();

}  // namespace MazeRun

}  // namespace Velkar
