// GPU buffers and vertex arrays: RAII owners of GL names.
#pragma once

#include <cstddef>
#include <span>

namespace Velkar::Engine {

enum class BufferKind { Vertex, Index };
enum class BufferUsage { Static, Dynamic, Stream };

// A vertex or index buffer that remembers its size in bytes.
class Buffer {
public:
    Buffer(BufferKind kind, BufferUsage usage);
    ~Buffer();
    Buffer(Buffer&& other) noexcept;
    Buffer& operator=(Buffer&& other) noexcept;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void Bind() const;
    // Replaces the whole contents; grows the store only when `bytes` is larger than it.
    void Upload(const void* data, std::size_t bytes);
    template <typename T>
    void Upload(std::span<const T> items) {
        Upload(items.data(), items.size_bytes());
    }
    std::size_t Capacity() const { return capacity; }
    unsigned Id() const { return id; }

private:
    unsigned id = 0;
    unsigned target = 0;
    unsigned usage = 0;
    std::size_t capacity = 0;
};

// UnsignedByte reaches the shader as float 0..255, UnsignedByteNormalized as 0..1.
enum class AttributeType { Float, UnsignedByte, UnsignedByteNormalized };

// Records which buffers feed which attributes. Bind it, then bind buffers and describe.
class VertexArray {
public:
    VertexArray();
    ~VertexArray();
    VertexArray(VertexArray&& other) noexcept;
    VertexArray& operator=(VertexArray&& other) noexcept;
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    void Bind() const;
    static void Unbind();
    // Describes attribute `location` from the currently bound vertex buffer.
    void Attribute(unsigned location, int components, AttributeType type, std::size_t stride,
                   std::size_t offset);
    unsigned Id() const { return id; }

private:
    unsigned id = 0;
};

}  // namespace Velkar::Engine
