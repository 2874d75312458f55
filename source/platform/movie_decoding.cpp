/*
 * Opens a movie file through FFmpeg and hands out its pictures as 32-bit pixels and its sound as
 * one block of 16-bit samples. openMovie probes the file, checks the picture size and passes the
 * open format and decoder to an FfmpegMovie. nextFrame then pulls from the decoder, feeds it
 * packets while it asks for more, and converts the result into one pixel buffer that the following
 * picture overwrites. decodeSound uses its own reader and decoder, so calling it between pictures
 * does not move the picture position. The FFmpeg objects sit in owning pointers, so early returns
 * release what was opened.
 */
#include "platform/movie_decoding.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace platform {

namespace {

// 4096 x 4096 gives 16,777,216 pixels. This bounds the area only: 8192 x 2048 has the same area,
// which is why openMovie checks each side as well.
constexpr std::int64_t kLargestMoviePixels = std::int64_t{kLargestMovieSide} * kLargestMovieSide;

std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's close and free calls that take a pointer's address also null it. Here they null the
// parameter copy, which does not matter because the unique_ptr is giving the object up anyway.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResampleCloser {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

// Returns an opened decoder for the stream, or null with the reason in error; error is left alone
// on success. The context does not own the stream, so the caller keeps the format open.
CodecPtr openDecoder(const AVStream* stream, std::string& error)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
        error = "no decoder for its ";
        error.append(avcodec_get_name(stream->codecpar->codec_id));
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (context == nullptr || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0) {
        error = "its stream parameters are broken";
        return nullptr;
    }
    // The limit has to be in place before the decoder is opened and sees its first packet, so that
    // larger pictures are refused instead of allocated.
    context->max_pixels = kLargestMoviePixels;
    if (const int r = avcodec_open2(context.get(), codec, nullptr); r < 0) {
        error = avError(r);
        return nullptr;
    }
    return context;
}

class FfmpegMovie final : public Movie {
public:
    // Members are initialised in the order they are declared, so video_ must stay declared before
    // pixels_, whose size is read from it. The buffer is sized once and is not resized later;
    // convertFrame relies on that.
    FfmpegMovie(std::string path, FormatPtr format, int videoStream, CodecPtr video)
        : path_(std::move(path)), format_(std::move(format)), videoStream_(videoStream), video_(std::move(video)),
          frame_(av_frame_alloc()), packet_(av_packet_alloc()),
          pixels_(static_cast<std::size_t>(video_->width) * static_cast<std::size_t>(video_->height))
    {
    }

    // The constructor cannot return an error, so openMovie calls this before handing the movie
    // out; the other methods use frame_ and packet_ without a check.
    bool ready() const { return frame_ != nullptr && packet_ != nullptr; }
    int width() const override { return video_->width; }
    int height() const override { return video_->height; }
    const std::uint32_t* framePixels() const override { return pixels_.data(); }
    std::int64_t frameTimeMs() const override { return timeMs_; }

    bool nextFrame() override
    {
        while (!ended_) {
            // Receiving comes before feeding because one packet may yield no picture or several. A
            // 0 is a picture, EAGAIN asks for another packet, and other codes, including the end
            // of a drained stream, end the movie for good through ended_.
            const int r = avcodec_receive_frame(video_.get(), frame_.get());
            if (r == 0)
                return convertFrame();
            if (r != AVERROR(EAGAIN)) {
                ended_ = true;
                break;
            }
            if (!feedVideo())
                avcodec_send_packet(video_.get(), nullptr);  // drain what the decoder holds
        }
        return false;
    }

    // Reads the file from start to end in one call and returns the samples gathered. Failures
    // during set-up return an empty vector, while reaching the size limit returns what was decoded
    // up to there.
    std::vector<std::int16_t> decodeSound(int rate, int channels) override
    {
        std::vector<std::int16_t> out;
        if (rate <= 0 || channels <= 0 || channels > 8)
            return out;
        // A second reader of the same file, so the pictures keep their own position.
        AVFormatContext* raw = nullptr;
        if (avformat_open_input(&raw, path_.c_str(), nullptr, nullptr) < 0)
            return out;
        FormatPtr format(raw);
        if (avformat_find_stream_info(format.get(), nullptr) < 0)
            return out;
        const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (index < 0)
            return out;
        std::string error;
        CodecPtr audio = openDecoder(format->streams[index], error);
        if (audio == nullptr)
            return out;
        AVChannelLayout layout;
        av_channel_layout_default(&layout, channels);
        SwrContext* rawSwr = nullptr;
        const int made = swr_alloc_set_opts2(&rawSwr, &layout, AV_SAMPLE_FMT_S16, rate, &audio->ch_layout,
                                             audio->sample_fmt, audio->sample_rate, 0, nullptr);
        // The resampler took its own copy of the layout as an option, so this one can be released
        // before the result is checked.
        av_channel_layout_uninit(&layout);
        std::unique_ptr<SwrContext, ResampleCloser> swr(rawSwr);
        if (made < 0 || swr == nullptr || swr_init(swr.get()) < 0)
            return out;
        FramePtr frame(av_frame_alloc());
        PacketPtr packet(av_packet_alloc());
        if (frame == nullptr || packet == nullptr)
            return out;
        // The limit counts samples, not bytes: 64 MiB / 2 = 33,554,432 samples over all channels.
        const std::size_t limit = kLargestMovieSound / sizeof(std::int16_t);
        const auto takeFrames = [&]() {
            while (avcodec_receive_frame(audio.get(), frame.get()) == 0) {
                // An upper bound on the output for this frame, counting samples the resampler
                // still holds from earlier ones. The buffer grows to that bound first and is cut
                // back once the real count is known.
                const int room = swr_get_out_samples(swr.get(), frame->nb_samples);
                if (room <= 0)
                    continue;
                const std::size_t at = out.size();
                // The bound is tested before growing, so the vector stays within the limit; false
                // tells the read loop to stop.
                if (at + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels) > limit)
                    return false;
                out.resize(at + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
                auto* target = reinterpret_cast<std::uint8_t*>(out.data() + at);
                const int got = swr_convert(swr.get(), &target, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                            frame->nb_samples);
                // For stereo with room 1056 and got 1024, the vector grows by 2112 samples and
                // shrinks back to 2048 added. A negative got is an error and counts as no samples.
                out.resize(at + static_cast<std::size_t>(std::max(got, 0)) * static_cast<std::size_t>(channels));
            }
            return true;
        };
        while (av_read_frame(format.get(), packet.get()) >= 0) {
            const bool ours = packet->stream_index == index;
            const bool sent = ours && avcodec_send_packet(audio.get(), packet.get()) >= 0;
            // The packet is reused for each read, so its data is released whether or not it
            // belonged to the sound stream.
            av_packet_unref(packet.get());
            if (sent && !takeFrames())
                return out;
        }
        // A null packet tells the decoder that no more input follows, so it releases the frames it
        // still holds.
        avcodec_send_packet(audio.get(), nullptr);
        takeFrames();
        return out;
    }

private:
    // Sends the next packet of the picture stream to the decoder; false at the end of the file.
    bool feedVideo()
    {
        while (av_read_frame(format_.get(), packet_.get()) >= 0) {
            const bool ours = packet_->stream_index == videoStream_;
            // Packets of other streams are dropped, and one the decoder rejects is skipped in
            // favour of the next, so a damaged packet does not by itself end the movie.
            const int r = ours ? avcodec_send_packet(video_.get(), packet_.get()) : 0;
            av_packet_unref(packet_.get());
            if (ours && r >= 0)
                return true;
        }
        return false;
    }

    // Turns frame_ into pixels_ and updates timeMs_. A false return also sets ended_, so nextFrame
    // does not try again.
    bool convertFrame()
    {
        // A stream may change its size midway: such pictures are not ours to show.
        if (frame_->width != video_->width || frame_->height != video_->height) {
            ended_ = true;
            return false;
        }
        // sws_getCachedContext either reuses the context it is given or frees it and makes
        // another. Releasing it first hands over that ownership; otherwise reset would free it a
        // second time.
        scale_.reset(sws_getCachedContext(scale_.release(), frame_->width, frame_->height,
                                          static_cast<AVPixelFormat>(frame_->format), video_->width, video_->height,
                                          AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (scale_ == nullptr) {
            ended_ = true;
            return false;
        }
        std::uint8_t* target[1] = {reinterpret_cast<std::uint8_t*>(pixels_.data())};
        const int stride[1] = {video_->width * 4};
        sws_scale(scale_.get(), frame_->data, frame_->linesize, 0, frame_->height, target, stride);
        // Forces the alpha byte to 255, so pixels come out opaque even when the movie's format
        // carries transparency.
        for (std::uint32_t& p : pixels_)
            p |= 0xFF000000u;
        const AVStream* stream = format_->streams[videoStream_];
        const std::int64_t pts = frame_->best_effort_timestamp;
        // Times count from the stream's own start. With a time base of 1/90000, a start of 9000
        // and a pts of 99000, the result is 90000 / 90 = 1000 ms. A picture without a timestamp
        // keeps the previous picture's time.
        if (pts != AV_NOPTS_VALUE) {
            const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
            timeMs_ = av_rescale_q(pts - start, stream->time_base, AVRational{1, 1000});
        }
        return true;
    }

    std::string path_;
    FormatPtr format_;
    int videoStream_;
    CodecPtr video_;
    FramePtr frame_;
    PacketPtr packet_;
    std::unique_ptr<SwsContext, ScaleCloser> scale_;
    std::vector<std::uint32_t> pixels_;
    std::int64_t timeMs_ = 0;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<Movie> openMovie(const std::string& utf8Path, std::string& error)
{
    // The library's own messages would go to the terminal; we report what matters ourselves.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* raw = nullptr;
    if (const int r = avformat_open_input(&raw, utf8Path.c_str(), nullptr, nullptr); r < 0) {
        error = avError(r);
        return nullptr;
    }
    // Ownership is taken only after success, because avformat_open_input frees the context itself
    // when it fails.
    FormatPtr format(raw);
    // Probing decodes a picture of each stream: no picture larger than we would show is made.
    std::vector<AVDictionary*> probeOptions(format->nb_streams, nullptr);
    for (AVDictionary*& options : probeOptions)
        av_dict_set_int(&options, "max_pixels", kLargestMoviePixels, 0);
    const int probed = avformat_find_stream_info(format.get(), probeOptions.empty() ? nullptr : probeOptions.data());
    // Probing leaves unused entries in the dictionaries, so they are freed before its result is
    // looked at, on failure too.
    for (AVDictionary*& options : probeOptions)
        av_dict_free(&options);
    if (probed < 0) {
        error = avError(probed);
        return nullptr;
    }
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = "it has no pictures";
        return nullptr;
    }
    const AVCodecParameters* parameters = format->streams[index]->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kLargestMovieSide ||
        parameters->height > kLargestMovieSide) {
        error = "its pictures are " + std::to_string(parameters->width) + " x " + std::to_string(parameters->height);
        return nullptr;
    }
    CodecPtr video = openDecoder(format->streams[index], error);
    if (video == nullptr)
        return nullptr;
    // The limits above were checked on the stream's parameters, but the pixel buffer is sized from
    // the decoder. Both must agree for that check to cover the buffer.
    if (video->width != parameters->width || video->height != parameters->height) {
        error = "its picture size is unclear";
        return nullptr;
    }
    auto movie = std::make_unique<FfmpegMovie>(utf8Path, std::move(format), index, std::move(video));
    if (!movie->ready()) {
        error = "out of memory";
        return nullptr;
    }
    return movie;
}

}  // namespace platform
