// Videos written by the explorer, read back frame by frame through FFmpeg's
// own decoders: their number, order, size, rate and colours.
#include "explorer/video/FrameFiles.h"
#include "explorer/video/VideoWriter.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using explorer::VideoFormat;
using explorer::VideoFrame;
using explorer::VideoWriter;

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xffRRGGBB

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

constexpr std::uint32_t kRed = 0xffe02020, kGreen = 0xff20c040, kBlue = 0xff2040e0, kWhite = 0xfff0f0f0, kBlack = 0xff000000,
                        kYellow = 0xffe0e020;

// Four quadrants of colour, a black bar whose column tells the frame, and a
// yellow last row and column.
Picture pattern(int width, int height, int index)
{
    Picture p{ width, height, std::vector<std::uint32_t>(std::size_t(width) * height) };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, low = y >= height / 2;
            std::uint32_t c = low ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
            if (x >= 4 * index && x < 4 * index + 4 && y >= height / 2 - 4 && y < height / 2 + 4)
                c = kBlack;
            if (x == width - 1 || y == height - 1)
                c = kYellow;
            p.pixels[std::size_t(y) * width + x] = c;
        }
    return p;
}

struct Decoded {
    std::vector<Picture> frames;
    double framesPerSecond = 0;
    std::string codec;
};

Decoded decode(const fs::path& path)
{
    Decoded out;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return out;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) {
        avformat_close_input(&format);
        return out;
    }
    AVStream* stream = format->streams[index];
    out.codec = avcodec_get_name(stream->codecpar->codec_id);
    out.framesPerSecond = av_q2d(stream->avg_frame_rate);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    decoder->thread_count = 1;
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto take = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            Picture p{ frame->width, frame->height, std::vector<std::uint32_t>(std::size_t(frame->width) * frame->height) };
            SwsContext* back = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                              frame->height, AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr);
            const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
            sws_setColorspaceDetails(back, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
            // The scaler writes whole vectors: into FFmpeg's padded buffer,
            // then row by row into the picture.
            AVFrame* rgb = av_frame_alloc();
            rgb->format = AV_PIX_FMT_RGB32;
            rgb->width = frame->width;
            rgb->height = frame->height;
            av_frame_get_buffer(rgb, 0);
            sws_scale(back, frame->data, frame->linesize, 0, frame->height, rgb->data, rgb->linesize);
            for (int y = 0; y < p.height; ++y)
                std::memcpy(&p.pixels[std::size_t(y) * p.width], rgb->data[0] + std::ptrdiff_t(y) * rgb->linesize[0],
                            sizeof(std::uint32_t) * p.width);
            av_frame_free(&rgb);
            sws_freeContext(back);
            out.frames.push_back(std::move(p));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(decoder, packet) >= 0)
            take();
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return out;
}

int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift : { 0, 8, 16 })
        most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("hwf-video-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    bool write(const fs::path& path, VideoFormat format, int width, int height, int frames, int fps)
    {
        std::string reason;
        auto writer = VideoWriter::open(path, format, width, height, fps, &reason);
        EXPECT_TRUE(writer) << reason;
        if (!writer)
            return false;
        for (int k = 0; k < frames; ++k) {
            const Picture p = pattern(width, height, k);
            EXPECT_TRUE(writer->add({ p.pixels.data(), width, height, width }, &reason)) << reason;
        }
        EXPECT_EQ(writer->framesWritten(), frames);
        const bool done = writer->finish(&reason);
        EXPECT_TRUE(done) << reason;
        return done;
    }

    fs::path folder_;
};

struct Case {
    VideoFormat format;
    const char* name;
    const char* codec;
    int width, height; // odd sizes are padded to even ones
};

TEST_F(VideoTest, TheFramesComeBackInOrderWithTheirColoursSizeAndRate)
{
    const Case cases[] = {
        { VideoFormat::Mp4, "even.mp4", "h264", 64, 48 },
        { VideoFormat::Mp4, "odd.mp4", "h264", 61, 37 },
        { VideoFormat::WebM, "even.webm", "vp9", 64, 48 },
        { VideoFormat::WebM, "odd.webm", "vp9", 61, 37 },
    };
    constexpr int kFrames = 12, kRate = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / c.name;
        ASSERT_TRUE(write(path, c.format, c.width, c.height, kFrames, kRate));
        EXPECT_FALSE(fs::exists(fs::path(path) += ".part"));
        const Decoded video = decode(path);
        EXPECT_EQ(video.codec, c.codec);
        EXPECT_DOUBLE_EQ(video.framesPerSecond, kRate);
        ASSERT_EQ(int(video.frames.size()), kFrames);
        for (int k = 0; k < kFrames; ++k) {
            SCOPED_TRACE(k);
            const Picture& f = video.frames[std::size_t(k)];
            ASSERT_EQ(f.width, c.width + (c.width & 1));
            ASSERT_EQ(f.height, c.height + (c.height & 1));
            const int w = c.width, h = c.height;
            EXPECT_LE(channelDistance(f.at(w / 2 + 6, h / 4), kGreen), 12);
            EXPECT_LE(channelDistance(f.at(w / 4, h / 4), kRed), 12);
            EXPECT_LE(channelDistance(f.at(w / 4, 3 * h / 4), kBlue), 12);
            EXPECT_LE(channelDistance(f.at(3 * w / 4, 3 * h / 4), kWhite), 12);
            // The bar is where frame k put it, and the padding repeats the
            // picture's last column and row.
            EXPECT_LE(channelDistance(f.at(4 * k + 2, h / 2), kBlack), 40);
            if (w & 1) {
                EXPECT_LE(channelDistance(f.at(f.width - 1, 3 * h / 4), kYellow), 16);
            }
            if (h & 1) {
                EXPECT_LE(channelDistance(f.at(3 * w / 4, f.height - 1), kYellow), 16);
            }
        }
    }
}

TEST_F(VideoTest, TheSameFramesGiveTheSameBytes)
{
    const fs::path a = folder_ / "a.mp4", b = folder_ / "b.mp4";
    ASSERT_TRUE(write(a, VideoFormat::Mp4, 48, 48, 6, 30));
    ASSERT_TRUE(write(b, VideoFormat::Mp4, 48, 48, 6, 30));
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    const std::string bytesA{ std::istreambuf_iterator<char>(fa), {} }, bytesB{ std::istreambuf_iterator<char>(fb), {} };
    EXPECT_FALSE(bytesA.empty());
    EXPECT_TRUE(bytesA == bytesB);
}

TEST_F(VideoTest, AVideoLeftUnfinishedOrUnwritableLeavesNoFile)
{
    std::string reason;
    const fs::path path = folder_ / "unfinished.mp4";
    {
        auto writer = VideoWriter::open(path, VideoFormat::Mp4, 32, 32, 30, &reason);
        ASSERT_TRUE(writer) << reason;
        const Picture p = pattern(32, 32, 0);
        ASSERT_TRUE(writer->add({ p.pixels.data(), 32, 32, 32 }, &reason));
        const Picture wrong = pattern(30, 32, 0);
        EXPECT_FALSE(writer->add({ wrong.pixels.data(), 30, 32, 30 }, &reason));
        EXPECT_NE(reason.find("size"), std::string::npos) << reason;
    }
    EXPECT_TRUE(fs::is_empty(folder_));

    reason.clear();
    EXPECT_FALSE(VideoWriter::open(folder_ / "missing" / "v.webm", VideoFormat::WebM, 32, 32, 30, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(VideoWriter::open(folder_ / "v.mp4", VideoFormat::Mp4, 32, 32, explorer::kMaxFramesPerSecond + 1, &reason));
    EXPECT_TRUE(fs::is_empty(folder_));
}

QImage imageOf(const Picture& p)
{
    return QImage(reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height, p.width * 4, QImage::Format_RGB32).copy();
}

TEST_F(VideoTest, FrameFilesKeepThePicturesAndTheVideoWholeOrNotAtAll)
{
    const QString folder = QString::fromStdString(folder_.string());
    {
        explorer::FrameFiles files({ folder, true, QStringLiteral("beat.webm"), 10 });
        QString path, reason;
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(files.keep(imageOf(pattern(40, 30, k)), "f-" + std::to_string(k) + ".png", &path, &reason))
                << reason.toStdString();
        ASSERT_TRUE(files.finish(&path, &reason)) << reason.toStdString();
        EXPECT_EQ(files.written().size(), 4);
        EXPECT_EQ(files.written().last(), folder + QStringLiteral("/beat.webm"));
    }
    EXPECT_EQ(decode(folder_ / "beat.webm").frames.size(), 3u);
    EXPECT_TRUE(fs::exists(folder_ / "f-2.png"));
    fs::remove_all(folder_);
    fs::create_directories(folder_);

    // A frame of another size fails the video: the frames before it go too.
    {
        explorer::FrameFiles files({ folder, true, QStringLiteral("beat.mp4"), 10 });
        QString path, reason;
        ASSERT_TRUE(files.keep(imageOf(pattern(40, 30, 0)), "f-0.png", &path, &reason));
        EXPECT_FALSE(files.keep(imageOf(pattern(40, 32, 1)), "f-1.png", &path, &reason));
        EXPECT_EQ(path, folder + QStringLiteral("/beat.mp4"));
    }
    EXPECT_TRUE(fs::is_empty(folder_));
    // Frames that never finish are taken back.
    {
        explorer::FrameFiles files({ folder, true, QString(), 10 });
        QString path, reason;
        ASSERT_TRUE(files.keep(imageOf(pattern(40, 30, 0)), "f-0.png", &path, &reason));
        EXPECT_TRUE(fs::exists(folder_ / "f-0.png"));
    }
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST(VideoFormat, ComesFromTheFileNamesEnding)
{
    EXPECT_EQ(explorer::videoFormatOf("beat.mp4"), VideoFormat::Mp4);
    EXPECT_EQ(explorer::videoFormatOf("dir/Beat.MP4"), VideoFormat::Mp4);
    EXPECT_EQ(explorer::videoFormatOf("turn.webm"), VideoFormat::WebM);
    EXPECT_EQ(explorer::videoFormatOf("turn.png"), std::nullopt);
    EXPECT_EQ(explorer::videoFormatOf("mp4"), std::nullopt);
    EXPECT_EQ(explorer::extensionOf(VideoFormat::WebM), "webm");
}

} // namespace
