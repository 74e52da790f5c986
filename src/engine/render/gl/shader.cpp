/*
 * Builds a GL program from two sources and sets its uniforms by name. The constructor compiles
 * each stage, links them and throws RenderError with the driver's log on failure. Each setter goes
 * through Location, which asks GL once per name and then answers from a map. That map belongs to
 * one program, so moves carry the two together.
 */
#include "engine/render/gl/shader.h"

#include "engine/render/gl/gl.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace Velkar::Engine {
namespace {

// GLSL ES takes a `#version` line only at the very start of a shader, so this text has to come
// before the source.
constexpr std::string_view versionHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Shaders and programs have separate GL queries, and isProgram picks the pair that fits the
// object. The buffer has at least one byte; a reported length of 0 gives a single NUL, which the
// trimming below removes, so the result is an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns a shader the caller must delete; on failure it is deleted here before the throw.
GLuint Compile(const std::string& name, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {versionHeader.data(), source.data()};
    // Explicit lengths let GL read the string views, which need not end in a NUL.
    const GLint lengths[] = {static_cast<GLint>(versionHeader.size()),
                             static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log must be fetched before the shader is deleted, as it goes with the object.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw RenderError(fmt::format("shader '{}' ({}) does not compile: {}", name,
                                      stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

}  // namespace

Shader::Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name(std::move(name)) {
    // The parameter `name` was moved from in the initialiser list, so the body has to read the
    // member through `this->name`.
    const GLuint vertex = Compile(this->name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(this->name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the finished vertex shader is
        // released by hand.
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so both live on until the program is deleted
    // and need no further tracking.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        program = 0;
        throw RenderError(fmt::format("shader '{}' does not link: {}", this->name, log));
    }
}

Shader::~Shader() {
    if (program) glDeleteProgram(program);
}

Shader::Shader(Shader&& other) noexcept
    : name(std::move(other.name)),
      program(std::exchange(other.program, 0)),
      locations(std::move(other.locations)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        if (program) glDeleteProgram(program);
        name = std::move(other.name);
        program = std::exchange(other.program, 0);
        locations = std::move(other.locations);
    }
    return *this;
}

void Shader::Use() const {
    glUseProgram(program);
}

// A missing uniform's -1 is cached as well, so repeated sets of an unused name cost one GL query
// in total. The map is mutable because a lookup from a const method may add to it.
int Shader::Location(const std::string& uniform) const {
    const auto found = locations.find(uniform);
    if (found != locations.end()) return found->second;
    const int location = glGetUniformLocation(program, uniform.c_str());
    locations.emplace(uniform, location);
    return location;
}

// Setters expect the program to be in use (Use()), as GL ES 3.0 has no direct uniform calls.
void Shader::Set(const std::string& uniform, int value) const {
    glUniform1i(Location(uniform), value);
}
void Shader::Set(const std::string& uniform, float value) const {
    glUniform1f(Location(uniform), value);
}
void Shader::Set(const std::string& uniform, const glm::vec2& value) const {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const std::string& uniform, const glm::vec3& value) const {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void Shader::Set(const std::string& uniform, const glm::vec4& value) const {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
// GL_FALSE means no transposing: glm stores matrices column by column, as GL expects them.
void Shader::Set(const std::string& uniform, const glm::mat3& value) const {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void Shader::Set(const std::string& uniform, const glm::mat4& value) const {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Velkar::Engine
