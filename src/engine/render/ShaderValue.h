#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace km {

// A value of a shader property: material values, global values and declared
// defaults all take this form.
using ShaderValue = std::variant<std::monostate, float, int32_t, Color, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

// Reads a value as T, converting between the number kinds and between colour
// and vector; a value of another kind (or none) gives T{}.
template <typename T>
T ShaderValueAs(const ShaderValue& value)
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int32_t>)
    {
        if (auto* f = std::get_if<float>(&value))
            return static_cast<T>(*f);
        if (auto* i = std::get_if<int32_t>(&value))
            return static_cast<T>(*i);
        return T{};
    }
    else if constexpr (std::is_same_v<T, Color>)
    {
        if (auto* c = std::get_if<Color>(&value))
            return *c;
        if (auto* v = std::get_if<Vector4>(&value))
            return Color(v->x, v->y, v->z, v->w);
        return Color();
    }
    else if constexpr (std::is_same_v<T, Vector4>)
    {
        if (auto* v = std::get_if<Vector4>(&value))
            return *v;
        if (auto* c = std::get_if<Color>(&value))
            return Vector4(c->r, c->g, c->b, c->a);
        return Vector4();
    }
    else if constexpr (std::is_same_v<T, Matrix4x4>)
    {
        auto* m = std::get_if<Matrix4x4>(&value);
        return m ? *m : Matrix4x4::identity();
    }
    else if constexpr (std::is_same_v<T, Texture*>)
    {
        auto* t = std::get_if<std::shared_ptr<Texture>>(&value);
        return t ? t->get() : nullptr;
    }
    else
    {
        static_assert(std::is_same_v<T, std::shared_ptr<Texture>>, "not a shader value type");
        auto* t = std::get_if<std::shared_ptr<Texture>>(&value);
        return t ? *t : nullptr;
    }
}

} // namespace km
