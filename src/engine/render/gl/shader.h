// A linked GLSL ES 3.00 program with cached uniform locations.
#pragma once

#include <glm/fwd.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace Velkar::Engine {

class Shader {
public:
    // Compiles and links; a failure throws RenderError naming `name`, the stage and the log.
    // Sources omit the `#version` line: "#version 300 es" and default precision are prepended.
    Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Shader();
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    unsigned Id() const { return program; }
    const std::string& Name() const { return name; }

    // -1 when the program has no such active uniform (setting it is then a no-op).
    int Location(const std::string& uniform) const;
    void Set(const std::string& uniform, int value) const;
    void Set(const std::string& uniform, float value) const;
    void Set(const std::string& uniform, const glm::vec2& value) const;
    void Set(const std::string& uniform, const glm::vec3& value) const;
    void Set(const std::string& uniform, const glm::vec4& value) const;
    void Set(const std::string& uniform, const glm::mat3& value) const;
    void Set(const std::string& uniform, const glm::mat4& value) const;

private:
    std::string name;
    unsigned program = 0;
    mutable std::unordered_map<std::string, int> locations;
};

}  // namespace Velkar::Engine
