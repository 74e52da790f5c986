// The memory of the device the game runs on, in megabytes, as the start-up logs it.
#pragma once

namespace Velkar::Engine {

// The system's memory.
int SystemMemorySizeMb();
// The graphics memory, where the current drawing context tells it; 0 otherwise (no context, or
// a driver that does not say).
int GraphicsMemorySizeMb();

// The rendering quality preset; 0 is the first (and here the only) one.
void SetQualityLevel(int level);
int QualityLevel();

}  // namespace Velkar::Engine
