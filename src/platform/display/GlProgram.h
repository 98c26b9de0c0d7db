#pragma once

namespace zubrix {

// Compiles and links a GLES2 program whose attributes aPosition, aTexCoord and aColor are at 0, 1 and 2.
// Throws std::runtime_error with the compiler's words.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace zubrix
