#include "engine/render3d/shaders.h"

namespace Velkar::Engine::Shaders3D {

// Every vertex picks its matrix from the palette by its bone index; a plain mesh has one entry.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_mask;
layout(location = 5) in float a_bone;

uniform mat4 u_viewProjection;
uniform mat4 u_bones[32];
uniform vec4 u_uvRect;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_mask;

void main() {
    mat4 model = u_bones[int(a_bone + 0.5)];
    vec4 world = model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = mat3(model) * a_normal;
    v_uv = mix(u_uvRect.xy, u_uvRect.zw, a_uv);
    v_color = a_color;
    v_mask = a_mask;
    gl_Position = u_viewProjection * world;
}
)";

// Lambert light with a sky-and-ground ambient, an optional rim, dye channels, fog. It is built
// once for each set of features, named by LIT_FEATURES (defined before it), so that a program
// holds only what its materials use: the branches fold away when it is compiled, where a software
// renderer would otherwise work through every one of them for every pixel.
const char* const kLitFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_mask;

uniform vec4 u_color;
uniform vec4 u_tint;
uniform vec4 u_blendColor;
uniform vec4 u_emissionColor;
uniform vec4 u_rimColor;
uniform float u_rimPower;
uniform vec4 u_maskRed;
uniform vec4 u_maskGreen;
uniform vec4 u_maskBlue;
uniform vec4 u_tattooColor;
uniform sampler2D u_mainTexture;
uniform sampler2D u_tattooTexture;

uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;

out vec4 o_color;

const int kEmission = 1;
const int kRim = 2;
const int kUnlit = 4;
const int kFade = 8;
const int kTexture = 16;
const int kRedFill = 32;
const int kGreenFill = 64;
const int kBlueFill = 128;
const int kTattooFill = 256;
const int kNoFog = 512;
const int kAdditive = 1024;

bool Has(int feature) { return (LIT_FEATURES & feature) != 0; }

void main() {
    vec4 albedo = v_color;
    if (Has(kRedFill)) albedo.rgb = mix(albedo.rgb, u_maskRed.rgb, v_mask.r);
    if (Has(kGreenFill)) albedo.rgb = mix(albedo.rgb, u_maskGreen.rgb, v_mask.g);
    if (Has(kBlueFill)) albedo.rgb = mix(albedo.rgb, u_maskBlue.rgb, v_mask.b);
    if (Has(kTexture)) albedo *= texture(u_mainTexture, v_uv);
    if (Has(kTattooFill)) {
        float ink = texture(u_tattooTexture, v_uv).a * v_mask.a * u_tattooColor.a;
        albedo.rgb = mix(albedo.rgb, u_tattooColor.rgb, ink);
    }
    albedo *= u_color * u_tint * u_blendColor;

    vec3 color = albedo.rgb;
    if (!Has(kUnlit)) {
        vec3 normal = normalize(v_normal);
        if (!gl_FrontFacing) normal = -normal;
        float diffuse = max(dot(normal, -u_lightDirection), 0.0);
        vec3 ambient = mix(u_ambientGround, u_ambientSky, normal.y * 0.5 + 0.5);
        color = albedo.rgb * (ambient + u_lightColor * diffuse);
        if (Has(kRim)) {
            vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
            float rim = pow(1.0 - max(dot(normal, toEye), 0.0), u_rimPower);
            color += u_rimColor.rgb * u_rimColor.a * rim;
        }
    }
    if (Has(kEmission)) color += u_emissionColor.rgb;

    float alpha = (Has(kFade) || Has(kAdditive)) ? albedo.a : 1.0;
    if (!Has(kNoFog) && u_fogRange.y > u_fogRange.x) {
        float distanceToEye = distance(u_cameraPosition, v_worldPosition);
        float fog = clamp((distanceToEye - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);
        // Glows fade out in the fog instead of turning its colour.
        if (Has(kAdditive)) alpha *= 1.0 - fog;
        else color = mix(color, u_fogColor, fog);
    }
    o_color = vec4(color, alpha);
}
)";

// A dome around its centre: the direction from the centre picks the colour. It is drawn at the
// far plane so everything else stands in front of it.
const char* const kSkyDomeVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 5) in float a_bone;

uniform mat4 u_viewProjection;
uniform mat4 u_bones[32];

out vec3 v_direction;

void main() {
    v_direction = a_position;
    vec4 clip = u_viewProjection * (u_bones[int(a_bone + 0.5)] * vec4(a_position, 1.0));
    gl_Position = clip.xyww;
}
)";

// One triangle over the whole screen; each pixel looks up its view direction.
const char* const kSkyScreenVertex = R"(
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;

out vec3 v_direction;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
    v_direction = far.xyz / far.w - u_cameraPosition;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 v_direction;

uniform vec4 u_skyTop;
uniform vec4 u_skyHorizon;
uniform vec4 u_skyBottom;
uniform vec4 u_blendColor;

out vec4 o_color;

void main() {
    float height = normalize(v_direction).y;
    vec3 color = height >= 0.0 ? mix(u_skyHorizon.rgb, u_skyTop.rgb, pow(height, 0.6))
                               : mix(u_skyHorizon.rgb, u_skyBottom.rgb, pow(-height, 0.4));
    o_color = vec4(color * u_blendColor.rgb, 1.0);
}
)";

}  // namespace Velkar::Engine::Shaders3D
