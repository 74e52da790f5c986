#pragma once

// GLSL ES 3.00 sources of the 3D shaders, without their version line.
namespace Velkar::Engine::Shaders3D {

// The largest bone palette a skinned mesh may use in one draw.
inline constexpr int kMaxBones = 32;

extern const char* const kLitVertex;
// Needs "#define LIT_FEATURES n" before it: the MaterialUniforms::features bits it draws with.
extern const char* const kLitFragment;
extern const char* const kSkyDomeVertex;
extern const char* const kSkyScreenVertex;
extern const char* const kSkyFragment;

}  // namespace Velkar::Engine::Shaders3D
