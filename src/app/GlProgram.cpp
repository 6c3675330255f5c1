/*
 * Turns a pair of GLSL sources into one linked program, putting the version line before each.
 * Build compiles the vertex stage, then the fragment stage, then links, and stops at the first
 * failure with the program's name, the stage and the driver's log. Every call needs a current GL
 * context, the destructor's delete included.
 */
#include "app/GlProgram.h"

#include <vector>

namespace rollworks {
namespace {

// Desktop OpenGL 3.3 core reads the same sources as OpenGL ES 3.0 once the version differs.
std::string Header() {
    // The version must come before any other code, so sources carry none; ES fragment shaders also
    // have no default float precision.
    return GlIsDesktop() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(GLenum stage, std::string_view source, std::string& log) {
    const std::string text = Header() + std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so a log length of 0 still reads as an empty string.
        std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, buffer.data());
        log = buffer.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vertex) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragment) {
        // The vertex stage has already compiled and no program owns it yet.
        glDeleteShader(vertex);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, buffer.data());
        error = std::string(name) + " link: " + buffer.data();
        glDeleteProgram(program_);
        // Back to 0, so the destructor does not delete it again.
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace rollworks
