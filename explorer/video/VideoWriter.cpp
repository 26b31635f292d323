#include "explorer/video/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace explorer {

namespace {

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool fail(std::string* reason, const std::string& text)
{
    if (reason)
        *reason = text;
    return false;
}

bool endsWith(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), name.end() - ending.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The encoders by preference: the well-known libraries first, then any the
// libraries offer for the format's codec.
const AVCodec* encoderFor(VideoFormat format)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(format == VideoFormat::Mp4 ? "libx264" : "libvpx-vp9");
    return codec ? codec : avcodec_find_encoder(format == VideoFormat::Mp4 ? AV_CODEC_ID_H264 : AV_CODEC_ID_VP9);
}

struct FormatDeleter {
    void operator()(AVFormatContext* context) const
    {
        if (context && context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerDeleter {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

} // namespace

std::optional<VideoFormat> videoFormatOf(std::string_view fileName)
{
    if (endsWith(fileName, ".mp4"))
        return VideoFormat::Mp4;
    if (endsWith(fileName, ".webm"))
        return VideoFormat::WebM;
    return std::nullopt;
}

std::string_view extensionOf(VideoFormat format)
{
    return format == VideoFormat::Mp4 ? "mp4" : "webm";
}

struct VideoWriter::Codec {
    std::filesystem::path path;
    std::filesystem::path partPath;
    int width = 0;  // the pictures'
    int height = 0;
    std::unique_ptr<AVFormatContext, FormatDeleter> format;
    std::unique_ptr<AVCodecContext, CodecDeleter> encoder;
    AVStream* stream = nullptr;
    std::unique_ptr<AVFrame, FrameDeleter> rgb;   // the picture, as the scaler takes it
    std::unique_ptr<AVFrame, FrameDeleter> frame; // the encoder's
    std::unique_ptr<AVPacket, PacketDeleter> packet;
    std::unique_ptr<SwsContext, ScalerDeleter> scaler;
    int written = 0;
    bool finished = false;

    ~Codec()
    {
        if (finished)
            return;
        format.reset();
        std::error_code ignored;
        std::filesystem::remove(partPath, ignored);
    }

    // Hands what the encoder has ready to the file.
    bool drain(std::string* reason)
    {
        for (;;) {
            const int got = avcodec_receive_packet(encoder.get(), packet.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0)
                return fail(reason, "cannot encode the video: " + errorText(got));
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int put = av_interleaved_write_frame(format.get(), packet.get());
            if (put < 0)
                return fail(reason, "cannot write the video: " + errorText(put));
        }
    }
};

std::unique_ptr<VideoWriter> VideoWriter::open(const std::string& path, VideoFormat format, int width, int height,
                                               int framesPerSecond, std::string* reason)
{
    av_log_set_level(AV_LOG_ERROR); // the encoders' statistics are not the user's business
    if (width < 1 || height < 1 || framesPerSecond < kMinFramesPerSecond || framesPerSecond > kMaxFramesPerSecond) {
        fail(reason, "the video's size or frame rate is out of range");
        return nullptr;
    }
    auto c = std::make_unique<Codec>();
    c->path = path;
    c->partPath = c->path;
    c->partPath += ".part";
    c->width = width;
    c->height = height;

    const AVCodec* codec = encoderFor(format);
    if (!codec) {
        fail(reason, "FFmpeg's libraries offer no encoder for this format");
        return nullptr;
    }
    AVFormatContext* formatContext = nullptr;
    int status = avformat_alloc_output_context2(&formatContext, nullptr, format == VideoFormat::Mp4 ? "mp4" : "webm",
                                                c->partPath.c_str());
    if (status < 0 || !formatContext) {
        fail(reason, "cannot begin the video: " + errorText(status));
        return nullptr;
    }
    c->format.reset(formatContext);
    c->encoder.reset(avcodec_alloc_context3(codec));
    c->frame.reset(av_frame_alloc());
    c->rgb.reset(av_frame_alloc());
    c->packet.reset(av_packet_alloc());
    c->stream = avformat_new_stream(formatContext, nullptr);
    if (!c->encoder || !c->frame || !c->rgb || !c->packet || !c->stream) {
        fail(reason, "out of memory for the video");
        return nullptr;
    }

    AVCodecContext* e = c->encoder.get();
    e->width = width + (width & 1);
    e->height = height + (height & 1);
    e->time_base = AVRational{ 1, framesPerSecond };
    e->framerate = AVRational{ framesPerSecond, 1 };
    e->pix_fmt = AV_PIX_FMT_YUV420P;
    e->gop_size = framesPerSecond; // a key frame a second, so that players can seek
    e->max_b_frames = 2;
    // The pictures are sRGB; the video says it carries them the HD way, as
    // players expect.
    e->colorspace = AVCOL_SPC_BT709;
    e->color_primaries = AVCOL_PRI_BT709;
    e->color_trc = AVCOL_TRC_BT709;
    e->color_range = AVCOL_RANGE_MPEG;
    // One thread: the same bytes for the same frames, and nothing running
    // outside the program's own workers.
    e->thread_count = 1;
    if (formatContext->oformat->flags & AVFMT_GLOBALHEADER)
        e->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (format == VideoFormat::Mp4) {
        av_dict_set(&options, "preset", "medium", 0);
        av_dict_set(&options, "crf", "18", 0);
    } else {
        av_dict_set(&options, "crf", "20", 0);
        av_dict_set(&options, "b", "0", 0);
        av_dict_set(&options, "deadline", "good", 0);
        av_dict_set(&options, "cpu-used", "4", 0);
    }
    status = avcodec_open2(e, codec, &options);
    av_dict_free(&options);
    if (status < 0) {
        fail(reason, "cannot open the video encoder: " + errorText(status));
        return nullptr;
    }
    status = avcodec_parameters_from_context(c->stream->codecpar, e);
    if (status < 0) {
        fail(reason, "cannot begin the video: " + errorText(status));
        return nullptr;
    }
    c->stream->time_base = e->time_base;
    c->stream->avg_frame_rate = e->framerate;

    c->frame->format = e->pix_fmt;
    c->frame->width = e->width;
    c->frame->height = e->height;
    c->rgb->format = AV_PIX_FMT_RGB32;
    c->rgb->width = e->width;
    c->rgb->height = e->height;
    status = av_frame_get_buffer(c->frame.get(), 0);
    if (status >= 0)
        status = av_frame_get_buffer(c->rgb.get(), 0);
    if (status < 0) {
        fail(reason, "out of memory for the video");
        return nullptr;
    }
    c->scaler.reset(sws_getContext(e->width, e->height, AV_PIX_FMT_RGB32, e->width, e->height, AV_PIX_FMT_YUV420P,
                                   SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!c->scaler) {
        fail(reason, "cannot convert the pictures for the video");
        return nullptr;
    }
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(c->scaler.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);

    status = avio_open(&formatContext->pb, c->partPath.c_str(), AVIO_FLAG_WRITE);
    if (status < 0) {
        fail(reason, errorText(status));
        return nullptr;
    }
    AVDictionary* muxing = nullptr;
    if (format == VideoFormat::Mp4)
        av_dict_set(&muxing, "movflags", "+faststart", 0); // playable while it loads, in a browser or a slide
    status = avformat_write_header(formatContext, &muxing);
    av_dict_free(&muxing);
    if (status < 0) {
        fail(reason, "cannot write the video: " + errorText(status));
        return nullptr;
    }
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(c)));
}

VideoWriter::VideoWriter(std::unique_ptr<Codec> codec)
    : codec_(std::move(codec))
{
}

VideoWriter::~VideoWriter() = default;

int VideoWriter::framesWritten() const
{
    return codec_->written;
}

bool VideoWriter::add(const VideoFrame& picture, std::string* reason)
{
    Codec& c = *codec_;
    if (c.finished)
        return fail(reason, "the video is already finished");
    if (picture.width != c.width || picture.height != c.height || !picture.pixels)
        return fail(reason, "a frame differs in size from the video's first");
    // The scaler reads whole vectors, past the end of a row: the picture
    // goes first into FFmpeg's padded buffer, made even by its last column
    // and row.
    int status = av_frame_make_writable(c.rgb.get());
    if (status >= 0)
        status = av_frame_make_writable(c.frame.get());
    if (status < 0)
        return fail(reason, "out of memory for the video");
    const int width = c.encoder->width;
    const int height = c.encoder->height;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = picture.pixels + std::min(y, c.height - 1) * picture.pixelsPerLine;
        auto* to = reinterpret_cast<std::uint32_t*>(c.rgb->data[0] + std::ptrdiff_t(y) * c.rgb->linesize[0]);
        std::memcpy(to, from, sizeof(std::uint32_t) * c.width);
        if (width != c.width)
            to[width - 1] = from[c.width - 1];
    }
    sws_scale(c.scaler.get(), c.rgb->data, c.rgb->linesize, 0, height, c.frame->data, c.frame->linesize);
    c.frame->pts = c.written;
    status = avcodec_send_frame(c.encoder.get(), c.frame.get());
    if (status < 0)
        return fail(reason, "cannot encode the video: " + errorText(status));
    ++c.written;
    return c.drain(reason);
}

bool VideoWriter::finish(std::string* reason)
{
    Codec& c = *codec_;
    if (c.finished)
        return true;
    int status = avcodec_send_frame(c.encoder.get(), nullptr);
    if (status < 0)
        return fail(reason, "cannot encode the video: " + errorText(status));
    if (!c.drain(reason))
        return false;
    status = av_write_trailer(c.format.get());
    if (status < 0)
        return fail(reason, "cannot write the video: " + errorText(status));
    status = avio_closep(&c.format->pb);
    if (status < 0)
        return fail(reason, "cannot write the video: " + errorText(status));
    std::error_code error;
    std::filesystem::rename(c.partPath, c.path, error);
    if (error)
        return fail(reason, "cannot name the video " + c.path.string() + ": " + error.message());
    c.finished = true;
    return true;
}

} // namespace explorer
