#pragma once

#include <mutex>
#include <vector>

namespace explorer {

// A buffer given back when its picture is done, to be taken again by the
// next: its memory is in place already, which spares the page faults of
// fresh memory. One is kept.
template <class T>
class SpareBuffers {
public:
    std::vector<T> take()
    {
        const std::lock_guard lock(mutex_);
        std::vector<T> buffer = std::move(spare_);
        spare_ = {};
        return buffer;
    }
    void give(std::vector<T>&& buffer)
    {
        const std::lock_guard lock(mutex_);
        if (spare_.capacity() == 0)
            spare_ = std::move(buffer);
    }

private:
    std::mutex mutex_;
    std::vector<T> spare_;
};

} // namespace explorer
