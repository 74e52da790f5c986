// What the game may know about the machine it runs on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Platform {

class Files;

// A stable identifier of this installation: made once at random, kept in the data folder, and
// made anew only when that file is missing or damaged.
std::string DeviceUniqueId(const Files& files);

// A readable name of the machine, such as "Linux x86_64 (ThinkPad X1)".
std::string DeviceModel();

// Installed memory in MiB; 0 when the system does not say.
int SystemMemoryMb();

// Dedicated video memory of the first graphics card in MiB, as the kernel driver reports it;
// 0 when it does not say (shared-memory and software renderers).
int GraphicsMemoryMb();

// The processor's top clock in MHz: the kernel's frequency table where it has one, else the
// "cpu MHz" line of its processor list; none where neither says (many phones and virtual
// machines), never a made-up 0.
std::optional<int> ProcessorMegahertz();

// The first positive "cpu MHz" figure of a processor list in the kernel's format, rounded.
std::optional<int> MegahertzFromCpuInfo(std::string_view cpuInfo);

}  // namespace Velkar::Platform
