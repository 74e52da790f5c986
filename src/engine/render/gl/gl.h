// The one place that includes the OpenGL ES 3.0 declarations, plus the error type of drawing.
#pragma once

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace Velkar::Engine {

// Raised when drawing cannot go on: a context that will not start, a shader that will not
// compile, an image that cannot be read. The message names what failed.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when there is no display to open a window on; the message says how to run without one.
class DisplayUnavailable : public RenderError {
public:
    using RenderError::RenderError;
};

// Throws a RenderError naming `where` if the GL error flag is set. Meant for set-up paths
// (creating targets, uploading textures), never per draw.
void CheckGl(const char* where);

}  // namespace Velkar::Engine
