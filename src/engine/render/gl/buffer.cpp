/*
 * Owns OpenGL buffer and vertex array names, creating them in constructors and deleting them in
 * destructors. Moves leave id 0 behind, which marks an object that owns nothing and has nothing to
 * delete. A GL context must be current whenever these objects are created, used or destroyed.
 */
#include "engine/render/gl/buffer.h"

#include "engine/render/gl/gl.h"

namespace Velkar::Engine {

Buffer::Buffer(BufferKind kind, BufferUsage usage)
    : target(kind == BufferKind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER),
      usage(usage == BufferUsage::Static    ? GL_STATIC_DRAW
            : usage == BufferUsage::Dynamic ? GL_DYNAMIC_DRAW
                                            : GL_STREAM_DRAW) {
    glGenBuffers(1, &id);
}

Buffer::~Buffer() {
    if (id) glDeleteBuffers(1, &id);
}

Buffer::Buffer(Buffer&& other) noexcept
    : id(std::exchange(other.id, 0)),
      target(other.target),
      usage(other.usage),
      capacity(std::exchange(other.capacity, 0)) {}

Buffer& Buffer::operator=(Buffer&& other) noexcept {
    if (this != &other) {
        // Frees the name held so far before taking the other one; the self-check above keeps a
        // self-move from deleting its own buffer.
        if (id) glDeleteBuffers(1, &id);
        id = std::exchange(other.id, 0);
        target = other.target;
        usage = other.usage;
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

void Buffer::Bind() const {
    glBindBuffer(target, id);
}

void Buffer::Upload(const void* data, std::size_t bytes) {
    // For an index buffer this also changes the element buffer recorded in whichever vertex array
    // is bound.
    Bind();
    if (bytes > capacity) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
        capacity = bytes;
    } else if (bytes > 0) {
        // Reuses the store: after 400 bytes, an upload of 100 keeps the capacity at 400 and leaves
        // bytes 100 to 399 as they were, so draws must stay within the new data.
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

VertexArray::VertexArray() {
    glGenVertexArrays(1, &id);
}

VertexArray::~VertexArray() {
    if (id) glDeleteVertexArrays(1, &id);
}

VertexArray::VertexArray(VertexArray&& other) noexcept : id(std::exchange(other.id, 0)) {}

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
    if (this != &other) {
        if (id) glDeleteVertexArrays(1, &id);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void VertexArray::Bind() const {
    glBindVertexArray(id);
}

void VertexArray::Unbind() {
    glBindVertexArray(0);
}

void VertexArray::Attribute(unsigned location, int components, AttributeType type,
                            std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    const bool isFloat = type == AttributeType::Float;
    // GL records the buffer bound to GL_ARRAY_BUFFER at this call, and the pointer argument
    // carries a byte offset into it. This vertex array must be bound beforehand, since nothing
    // here binds it.
    glVertexAttribPointer(location, components, isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE,
                          type == AttributeType::UnsignedByteNormalized ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

}  // namespace Velkar::Engine
