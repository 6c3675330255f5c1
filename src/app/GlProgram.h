// A linked OpenGL shader program from vertex and fragment sources written in the language
// subset that OpenGL ES 3.0 also accepts; the version line is put in front here.
#pragma once

#include "app/GlApi.h"

#include <string>
#include <string_view>

namespace rollworks {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the compiler's log in `error`.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);
    void Use() const { glUseProgram(program_); }
    // The location of a uniform (-1 when the compiler removed it; setting -1 is ignored).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
};

}  // namespace rollworks
