#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Blocks of one size, cut from chunks of `ChunkBlocks` that are kept for the life of the process: a block freed by
/// one engine may be taken by the next. Only the main thread may use them.
template <std::size_t Size, std::size_t ChunkBlocks>
class BlockPool {
public:
    static_assert(Size >= sizeof(void*) && Size % alignof(void*) == 0);

    static BlockPool& Instance()
    {
        // Never destroyed, so that a block released while the process exits still finds it.
        static BlockPool& pool = *new BlockPool;
        return pool;
    }

    void* Take()
    {
        if (!_first)
            Grow();
        return std::exchange(_first, *static_cast<void**>(_first));
    }

    void Give(void* block) noexcept { *static_cast<void**>(block) = std::exchange(_first, block); }

private:
    void Grow()
    {
        std::byte* chunk = _chunks.emplace_back(std::make_unique<std::byte[]>(Size * ChunkBlocks)).get();
        for (std::size_t i = ChunkBlocks; i-- > 0;)
            Give(chunk + i * Size);
    }

    void* _first = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> _chunks;
};

/// Takes each allocation of exactly `Count` values from a block pool, and any other from the heap. For containers
/// that allocate a few sizes again and again: the nodes of a map, a shared record, a list given its room at once.
template <class T, std::size_t Count = 1, std::size_t ChunkBlocks = 32>
struct PoolAllocator {
    using value_type = T;

    template <class U>
    struct rebind {
        using other = PoolAllocator<U, Count, ChunkBlocks>;
    };

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, Count, ChunkBlocks>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (count != Count)
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(Pool().Take());
    }

    void deallocate(T* values, std::size_t count) noexcept
    {
        if (count != Count)
            std::allocator<T>().deallocate(values, count);
        else
            Pool().Give(values);
    }

    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }

private:
    static constexpr std::size_t Alignment = alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
    static constexpr std::size_t BlockSize = (sizeof(T) * Count + Alignment - 1) / Alignment * Alignment;

    static BlockPool<BlockSize, ChunkBlocks>& Pool() { return BlockPool<BlockSize, ChunkBlocks>::Instance(); }
};

}  // namespace engine
