#pragma once

#include "engine/render/gl/GLProgram.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace km {

class Shader;

// Compiled variants of shaders, one per shader and keyword set, compiled on
// first use. The source gets the version preamble of the context's API
// (`#version 330 core`, or `#version 300 es` with precision), the stage and
// keyword defines, the fixed vertex inputs and outputs and the built-in
// uniforms; `#line 1` keeps error messages on the file's own lines.
class GLPrograms
{
public:
    explicit GLPrograms(bool gles) : gles_(gles) {}
    ~GLPrograms();
    GLPrograms(const GLPrograms&) = delete;
    GLPrograms& operator=(const GLPrograms&) = delete;

    // The variant; one that does not compile or link is logged once and
    // comes back with `failed` set.
    GLProgram& Get(const Shader& shader, uint64_t keywordMask);
    // Compiles and links, throwing std::runtime_error with the driver's log.
    static uint32_t Build(const Shader& shader, uint64_t keywordMask, bool gles);
    // The text given to the driver for one stage.
    static std::string StageSource(const Shader& shader, uint64_t keywordMask, bool vertex, bool gles);
    size_t size() const { return programs_.size(); }
    // Forgets which values each program last had (after resources went away).
    void InvalidateValues();

private:
    struct Key
    {
        uint64_t shader;
        uint64_t mask;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.shader * 0x9E3779B97F4A7C15ull ^ k.mask); }
    };

    bool gles_;
    std::unordered_map<Key, std::unique_ptr<GLProgram>, KeyHash> programs_;
};

} // namespace km
