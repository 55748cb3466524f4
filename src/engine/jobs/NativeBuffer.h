#pragma once

#include "engine/jobs/NativeMemory.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace km {

// A fixed-length array of plain values outside the scene, for jobs: the main
// thread creates it, jobs read and write its elements (each job its own
// elements), and it is freed by its owner or by a release job
// (Jobs::ReleaseAfter) once the jobs that use it are done. Move-only; the
// contents start zeroed unless asked otherwise.
template <typename T>
class NativeBuffer
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "native buffers hold plain values");

public:
    static constexpr size_t Alignment = alignof(T) > 16 ? alignof(T) : 16;

    NativeBuffer() = default;
    NativeBuffer(int32_t length, Allocator allocator, bool clear = true) : allocator_(allocator)
    {
        if (length < 0)
            throw std::invalid_argument("A native buffer cannot have a negative length");
        data_ = static_cast<T*>(NativeMemory::Allocate(Bytes(length), Alignment, allocator, clear));
        length_ = length;
        created_ = true;
    }
    // A buffer holding a copy of `source`.
    static NativeBuffer CopyOf(std::span<const T> source, Allocator allocator)
    {
        NativeBuffer buffer(static_cast<int32_t>(source.size()), allocator, false);
        if (!source.empty())
            std::memcpy(buffer.data_, source.data(), source.size_bytes());
        return buffer;
    }

    NativeBuffer(NativeBuffer&& other) noexcept { *this = std::move(other); }
    NativeBuffer& operator=(NativeBuffer&& other) noexcept
    {
        if (this != &other)
        {
            Dispose();
            data_ = std::exchange(other.data_, nullptr);
            length_ = std::exchange(other.length_, 0);
            allocator_ = other.allocator_;
            created_ = std::exchange(other.created_, false);
        }
        return *this;
    }
    NativeBuffer(const NativeBuffer&) = delete;
    NativeBuffer& operator=(const NativeBuffer&) = delete;
    ~NativeBuffer() { Dispose(); }

    // Frees the memory now; the buffer is then empty and not created.
    void Dispose() noexcept
    {
        NativeMemory::Free(data_, Bytes(length_), Alignment, allocator_);
        data_ = nullptr;
        length_ = 0;
        created_ = false;
    }

    // Made with a length (even 0) and not disposed or moved from.
    bool IsCreated() const { return created_; }
    int32_t Length() const { return length_; }
    Allocator allocator() const { return allocator_; }

    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](int32_t index)
    {
        assert(index >= 0 && index < length_);
        return data_[index];
    }
    const T& operator[](int32_t index) const
    {
        assert(index >= 0 && index < length_);
        return data_[index];
    }
    std::span<T> span() { return {data_, static_cast<size_t>(length_)}; }
    std::span<const T> span() const { return {data_, static_cast<size_t>(length_)}; }
    T* begin() { return data_; }
    T* end() { return data_ + length_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + length_; }

private:
    static size_t Bytes(int32_t length) { return static_cast<size_t>(length) * sizeof(T); }

    T* data_ = nullptr;
    int32_t length_ = 0;
    Allocator allocator_ = Allocator::Persistent;
    bool created_ = false;
};

} // namespace km
