/*
 * Logs graphics and system memory in megabytes as the component wakes, then applies one fixed
 * quality level that does not depend on those readings.
 */
#include "boot/startup/config_device.h"

#include "engine/log/log.h"
#include "engine/render/gl/device_memory.h"

namespace Velkar {

void ConfigDevice::OnAwake() {
    Engine::LogInfo(Engine::LogChannel::General, "graphicsMemorySize {}",
                    Engine::GraphicsMemorySizeMb());
    Engine::LogInfo(Engine::LogChannel::General, "systemMemorySize {}",
                    Engine::SystemMemorySizeMb());
    Engine::SetQualityLevel(kQualityLevel);
}

}  // namespace Velkar
