#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace explorer {

// The video files the explorer writes: what slides and players take as
// they are.
enum class VideoFormat {
    Mp4,  // H.264 in MP4
    WebM, // VP9 in WebM
};

// The format a file's name asks for by its ending (.mp4, .webm, in any
// case); none for any other.
std::optional<VideoFormat> videoFormatOf(std::string_view fileName);
// "mp4" or "webm".
std::string_view extensionOf(VideoFormat format);

constexpr int kMinFramesPerSecond = 1;
constexpr int kMaxFramesPerSecond = 120;
constexpr int kDefaultFramesPerSecond = 30;

// One picture: rows of 32-bit pixels 0xffRRGGBB (QImage's RGB32).
struct VideoFrame {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t pixelsPerLine = 0;
};

// Writes frames of one size into a video file, whole or not at all: the
// frames go to a file beside it, which takes the name only when finish()
// succeeds, and is removed when the writer goes without. An odd width or
// height is padded by the picture's last column or row, as the encoders
// take even sizes only.
class VideoWriter {
public:
    // Null, with the reason, when the file cannot be begun.
    static std::unique_ptr<VideoWriter> open(const std::string& path, VideoFormat format, int width, int height,
                                             int framesPerSecond, std::string* reason);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // The next frame, of the size given to open(); false, with the reason,
    // when it cannot be written.
    bool add(const VideoFrame& frame, std::string* reason);
    // Ends the video and gives it its name.
    bool finish(std::string* reason);

    int framesWritten() const;

private:
    struct Codec;
    explicit VideoWriter(std::unique_ptr<Codec> codec);
    std::unique_ptr<Codec> codec_;
};

} // namespace explorer
