// How far the battle core sets teams apart as they march in: its waves, its spawning and its
// lobby go by the same distances.
#pragma once

namespace Velkar::CoreDistances {

inline constexpr float idleMarch = 60;      // units the idle battle advances per wave
inline constexpr float entranceOffset = 4;  // units mode-battle teams step in from

}  // namespace Velkar::CoreDistances
