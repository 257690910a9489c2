#pragma once

#include <QImage>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace lumivex::platform::formats {

// Pixel buffers of decoded pictures, kept when their picture is released and
// handed to the next picture of the same size. Buffers beyond the limits
// below go back to the system.
class PixelPool {
public:
    static PixelPool &shared()
    {
        // Never destroyed: pictures may outlive every other object.
        static PixelPool *pool = new PixelPool;
        return *pool;
    }

    // An uninitialised picture of this size and format, null when there is
    // not enough memory.
    QImage image(int width, int height, QImage::Format format)
    {
        if (width <= 0 || height <= 0)
            return {};
        const qsizetype stride = ((qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) >> 5) << 2;
        const size_t bytes = size_t(stride) * size_t(height);
        if (bytes < smallestKept)
            return QImage(width, height, format);
        Block *block = take(bytes);
        if (!block) {
            void *data = std::malloc(bytes);
            if (!data)
                return {};
            block = new Block{static_cast<uchar *>(data), bytes};
        }
        QImage image(block->data, width, height, stride, format, &PixelPool::released, block);
        if (image.isNull())
            released(block);
        return image;
    }

private:
    struct Block {
        uchar *data;
        size_t capacity;
    };

    // Free buffers kept at most, and the sizes worth keeping: a few camera
    // pictures' worth; a giant picture's buffer is not kept.
    static constexpr size_t keptBytesLimit = size_t(192) << 20;
    static constexpr size_t largestKept = size_t(128) << 20;
    static constexpr size_t smallestKept = size_t(256) << 10;

    static void released(void *info) { shared().giveBack(static_cast<Block *>(info)); }

    // The smallest free buffer that fits without wasting more than an eighth.
    Block *take(size_t bytes)
    {
        const std::lock_guard lock(mutex_);
        auto best = free_.end();
        for (auto it = free_.begin(); it != free_.end(); ++it) {
            if ((*it)->capacity >= bytes && (*it)->capacity - bytes <= bytes / 8
                && (best == free_.end() || (*it)->capacity < (*best)->capacity))
                best = it;
        }
        if (best == free_.end())
            return nullptr;
        Block *block = *best;
        free_.erase(best);
        freeBytes_ -= block->capacity;
        return block;
    }

    void giveBack(Block *block)
    {
        std::vector<Block *> dropped;
        {
            const std::lock_guard lock(mutex_);
            if (block->capacity > largestKept) {
                dropped.push_back(block);
            } else {
                free_.push_back(block);
                freeBytes_ += block->capacity;
                while (freeBytes_ > keptBytesLimit) { // the longest kept go first
                    freeBytes_ -= free_.front()->capacity;
                    dropped.push_back(free_.front());
                    free_.erase(free_.begin());
                }
            }
        }
        for (Block *old : dropped) {
            std::free(old->data);
            delete old;
        }
    }

    std::mutex mutex_;
    std::vector<Block *> free_; // oldest first
    size_t freeBytes_ = 0;
};

} // namespace lumivex::platform::formats
