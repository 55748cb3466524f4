/*
 * Plays a local movie file through FFmpeg: pictures go to a texture as they come due, while the
 * sound track is decoded whole beforehand and handed to an audio source. Prepare opens the file
 * and decodes the first picture, Play starts the sound and lets the clock run, and Update feeds
 * frame time to Advance, which shows what is due. One picture is decoded ahead, so its time is
 * known before it is shown. Close drops the decoder and resets the playback state, after which
 * Play prepares the movie afresh.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace km {

namespace {

std::string AvError(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof(buffer));
    return buffer;
}

// Opens a local file with only FFmpeg's file protocol allowed.
int OpenInput(AVFormatContext*& context, const std::string& path)
{
    // FFmpeg's own notes go to the console; only its errors matter here,
    // and the player logs those itself.
    static const bool quiet = [] {
        // The level is global to the process; the static's initialiser sets it on the first open
        // only.
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)quiet;
    AVDictionary* options = nullptr;
    // A movie file can itself name further inputs, as playlists do, and the whitelist covers those
    // too.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int result = avformat_open_input(&context, path.c_str(), nullptr, &options);
    // FFmpeg leaves options it did not use in the dictionary, so it is freed whether or not the
    // open succeeded. After a failed open there is no context left to close.
    av_dict_free(&options);
    return result;
}

// FFmpeg's free functions take the address of a pointer in order to null it. Here that is the
// parameter, a local copy, while unique_ptr looks after its own.
struct FormatCloser
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameCloser
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

// Returns null when FFmpeg has no decoder for the stream or cannot open it; a context already
// allocated is freed by its CodecPtr.
CodecPtr OpenCodec(AVFormatContext& format, int streamIndex)
{
    const AVStream* stream = format.streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return context;
}

// The whole sound track as interleaved floats (mono or stereo).
AudioClipPtr DecodeSound(const std::string& path)
{
    AVFormatContext* raw = nullptr;
    if (OpenInput(raw, path) < 0)
        return nullptr;
    // Owned from here on, so that each early return below closes the file.
    FormatPtr format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return nullptr;
    CodecPtr codec = OpenCodec(*format, index);
    if (!codec)
        return nullptr;

    // Tracks with more than two channels are mixed down to stereo: 6 channels give 2. The sample
    // rate is the same on both sides, so only the sample format and channel layout change.
    const int channels = std::clamp(codec->ch_layout.nb_channels, 1, 2);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    // A plain pointer, so both the failure branch and the normal end have to free it.
    SwrContext* swr = nullptr;
    if (swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, codec->sample_rate, &codec->ch_layout,
                            codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(swr) < 0)
    {
        swr_free(&swr);
        return nullptr;
    }

    std::vector<float> samples;
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    const auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) >= 0)
        {
            // This is an upper bound: the vector grows by it, then shrinks to what was really
            // converted. A stereo frame of 1024 samples that converts whole leaves 2048 more
            // floats; a failed conversion leaves none.
            const int capacity = swr_get_out_samples(swr, frame->nb_samples);
            const size_t start = samples.size();
            samples.resize(start + static_cast<size_t>(capacity) * static_cast<size_t>(channels));
            auto* out = reinterpret_cast<uint8_t*>(samples.data() + start);
            const int converted = swr_convert(swr, &out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                              frame->nb_samples);
            samples.resize(start + static_cast<size_t>(std::max(converted, 0)) * static_cast<size_t>(channels));
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0)
    {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            drain();
        av_packet_unref(packet.get());
    }
    // A null packet marks the end of input, upon which the decoder hands out the frames it still
    // holds back. Without it the end of the sound could be lost.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    swr_free(&swr);
    if (samples.empty())
        return nullptr;
    return AudioClip::Create(path, samples, channels, codec->sample_rate);
}

} // namespace

// Holds what belongs to one open movie, so that resetting decoder_ releases it together. Members
// are destroyed in reverse order, which frees the codec before the file.
struct VideoPlayer::Decoder
{
    FormatPtr format;
    CodecPtr codec;
    FramePtr frame;
    PacketPtr packet;
    SwsContext* scaler = nullptr;
    int stream = -1;
    // Seconds per unit of the stream's timestamps: at 1/1000, a timestamp of 500 means 0.5 s.
    double timeBase = 0.0;
    double nextPictureTime = 0.0;
    // True while `pending` holds a picture that has not been shown; nextPictureTime is then its
    // time.
    bool pictureWaiting = false;
    bool ended = false;
    // The decoded picture waiting for its time, and the one on show.
    std::vector<Color32> pending;
    std::vector<Color32> shown;

    ~Decoder()
    {
        if (scaler)
            sws_freeContext(scaler);
    }
};

// The constructor and destructor are defined here, where Decoder is a complete type, because
// unique_ptr must be able to delete it.
VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::IsLocalPath(std::string_view path)
{
    if (path.empty())
        return false;
    // A scheme is letters, digits, "+", "-" or "." before a colon; a single
    // letter before it is a drive.
    const size_t colon = path.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return true;
    const std::string_view scheme = path.substr(0, colon);
    const bool isScheme = std::isalpha(static_cast<unsigned char>(scheme[0])) != 0 &&
                          std::all_of(scheme.begin(), scheme.end(), [](char c) {
                              // The cast matters because isalnum is undefined for negative values,
                              // which a plain char can hold in non-ASCII names.
                              return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' ||
                                     c == '.';
                          });
    return !isScheme;
}

void VideoPlayer::SetUrl(std::string value)
{
    // Setting the same path again leaves a prepared or playing movie as it is.
    if (value != url_)
        Close();
    url_ = std::move(value);
}

int32_t VideoPlayer::width() const { return decoder_ ? decoder_->codec->width : 0; }

int32_t VideoPlayer::height() const { return decoder_ ? decoder_->codec->height : 0; }

// Closes before raising the event, so that a handler finds the player reset and may set another
// path or prepare again.
void VideoPlayer::Fail(const std::string& message)
{
    Log::Error(fmt::format("VideoPlayer: {0}", message));
    Close();
    errorReceived_.Raise(this, message);
}

// Keeps url_, texture_ and clip_: the last picture stays in the texture, and the same movie can be
// prepared again.
void VideoPlayer::Close()
{
    decoder_.reset();
    prepared_ = false;
    preparePending_ = false;
    playing_ = false;
    clock_ = 0.0;
}

bool VideoPlayer::Prepare()
{
    Close();
    if (!IsLocalPath(url_))
    {
        Fail(fmt::format("'{0}' is not a local movie file; only files are played.", url_));
        return false;
    }
    // Built in a local and moved to decoder_ only once the checks have passed, so a failure on the
    // way frees the half-opened movie and leaves the player closed.
    auto decoder = std::make_unique<Decoder>();
    AVFormatContext* raw = nullptr;
    if (const int result = OpenInput(raw, url_); result < 0)
    {
        Fail(fmt::format("cannot open the movie {0}: {1}", url_, AvError(result)));
        return false;
    }
    decoder->format.reset(raw);
    if (avformat_find_stream_info(decoder->format.get(), nullptr) < 0)
    {
        Fail(fmt::format("the movie {0} has no readable streams.", url_));
        return false;
    }
    decoder->stream = av_find_best_stream(decoder->format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The codec is opened inside the condition, and only when a picture stream was found.
    if (decoder->stream < 0 || !(decoder->codec = OpenCodec(*decoder->format, decoder->stream)))
    {
        Fail(fmt::format("the movie {0} has no picture that can be decoded.", url_));
        return false;
    }
    const AVCodecContext& codec = *decoder->codec;
    if (codec.width <= 0 || codec.height <= 0)
    {
        Fail(fmt::format("the movie {0} has no picture size.", url_));
        return false;
    }
    decoder->timeBase = av_q2d(decoder->format->streams[decoder->stream]->time_base);
    decoder->frame.reset(av_frame_alloc());
    decoder->packet.reset(av_packet_alloc());
    decoder->pending.resize(static_cast<size_t>(codec.width) * static_cast<size_t>(codec.height));
    decoder->shown.resize(decoder->pending.size());
    // `codec` refers to the heap object that the decoder owns, so it stays valid after this move.
    decoder_ = std::move(decoder);
    // Opens the file a second time, so reading the sound does not move the picture reader's
    // position. Null is no error here: the movie then plays silently. The whole track is decoded
    // before Prepare returns, so the wait and the memory grow with its length.
    clip_ = DecodeSound(url_);
    texture_ = std::make_shared<Texture2D>(codec.width, codec.height);
    prepared_ = true;
    // Completion is raised by the next Advance, so a handler added just after Prepare returns
    // still hears it.
    preparePending_ = true;
    // The first picture is ready before playback starts.
    DecodeNextPicture();
    return true;
}

// Fills `pending` with the next picture and returns true, or returns false at the end of the movie
// or without a scaler. It asks the decoder first and reads from the file only when no picture
// comes out, because one packet need not yield exactly one picture.
bool VideoPlayer::DecodeNextPicture()
{
    Decoder& d = *decoder_;
    while (!d.ended)
    {
        const int received = avcodec_receive_frame(d.codec.get(), d.frame.get());
        if (received >= 0)
        {
            const int w = d.codec->width;
            const int h = d.codec->height;
            // Returns the same scaler while the sizes and format stay the same and replaces it
            // otherwise, so the result must be stored back.
            d.scaler = sws_getCachedContext(d.scaler, d.frame->width, d.frame->height,
                                            static_cast<AVPixelFormat>(d.frame->format), w, h, AV_PIX_FMT_RGBA,
                                            SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!d.scaler)
                return false;
            // Textures keep their bottom row first: the last row is written first.
            uint8_t* rows[1] = {reinterpret_cast<uint8_t*>(d.pending.data() + static_cast<size_t>(w) * (h - 1))};
            // A negative stride walks up through the buffer. At 640 by 480, writing starts at
            // pixel 640 * 479 and each row begins 2560 bytes before the last.
            const int strides[1] = {-w * 4};
            sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.frame->height, rows, strides);
            const int64_t pts = d.frame->best_effort_timestamp;
            // A picture without a timestamp keeps the previous one's time and so comes due
            // together with it.
            d.nextPictureTime = pts == AV_NOPTS_VALUE ? d.nextPictureTime : static_cast<double>(pts) * d.timeBase;
            d.pictureWaiting = true;
            return true;
        }
        if (received == AVERROR_EOF)
        {
            d.ended = true;
            return false;
        }
        // The decoder wants more data.
        bool sent = false;
        while (!sent)
        {
            const int read = av_read_frame(d.format.get(), d.packet.get());
            if (read < 0)
            {
                // At the end of the file the decoder is told to drain. The outer loop then
                // collects the pictures it still holds until it reports AVERROR_EOF.
                avcodec_send_packet(d.codec.get(), nullptr);
                break;
            }
            if (d.packet->stream_index == d.stream)
            {
                avcodec_send_packet(d.codec.get(), d.packet.get());
                sent = true;
            }
            // Packets of other streams are released too, as each read fills the packet anew.
            av_packet_unref(d.packet.get());
        }
    }
    return false;
}

void VideoPlayer::Play()
{
    // A failed Prepare has already logged and raised its error, so nothing more is reported here.
    if (!prepared_ && !Prepare())
        return;
    if (playing_)
        return;
    playing_ = true;
    if (audioSource_ && clip_)
    {
        audioSource_->SetClip(clip_);
        audioSource_->Play();
    }
}

void VideoPlayer::Stop()
{
    const bool was = playing_;
    playing_ = false;
    // The source is stopped only if it still holds this movie's clip; a clip that other code has
    // set since goes on playing.
    if (was && audioSource_ && clip_ && audioSource_->clip() == clip_)
        audioSource_->Stop();
    Close();
}

void VideoPlayer::Advance(double seconds)
{
    if (preparePending_)
    {
        // Cleared before the event, so that a handler calling Prepare again gets an event of its
        // own. A handler may also call Play, and this same call then moves the clock, or Stop,
        // which is why the decoder is checked only afterwards.
        preparePending_ = false;
        prepareCompleted_.Raise(this);
    }
    if (!playing_ || !decoder_)
        return;
    clock_ += seconds;
    Decoder& d = *decoder_;
    bool shown = false;
    // With pictures at 0, 0.04, 0.08 and 0.12 s and the clock at 0.1, the loop passes three and
    // ends with 0.08 in `shown` and 0.12 waiting. Swapping exchanges the buffers without copying
    // pixels, and the next decode overwrites the old ones.
    while (d.pictureWaiting && d.nextPictureTime <= clock_)
    {
        // Only the last picture due is shown; earlier ones are skipped.
        std::swap(d.shown, d.pending);
        d.pictureWaiting = false;
        shown = true;
        DecodeNextPicture();
    }
    // The texture is filled once per call, however many pictures were passed.
    if (shown)
        texture_->SetPixels32(d.shown);
    if (!d.pictureWaiting && d.ended)
    {
        // The movie ends as soon as its last picture is shown. The flag is cleared first so that
        // handlers see a player at rest, and `d` is not used after the event because a handler may
        // close the decoder.
        playing_ = false;
        loopPointReached_.Raise(this);
    }
}

// Unscaled time keeps the movie running while the time scale is 0.
void VideoPlayer::Update() { Advance(Time::unscaledDeltaTime()); }

void VideoPlayer::OnDestroy() { Close(); }

} // namespace km
