/*
 * Turns WAV data into 16-bit stereo frames and sums them into one output buffer. Sounds held in
 * memory are decoded up front by DecodeWav, while music comes through WavStream, which refills a
 * chunk from its open file as Read drains it. Mix pulls both by the same number of frames, adds
 * them in 32 bits and passes the sum through the limiter, whose delay has to run empty before Mix
 * may write plain silence. Nothing here locks, so a caller that mixes on another thread must keep
 * changes and Mix apart.
 */
#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

namespace gt {
namespace {

int16_t ReadSample(const uint8_t* p, int bits) {
    switch (bits) {
        case 8:
            // Unsigned 8-bit is centred on 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
            // 32512.
            return static_cast<int16_t>((p[0] - 128) << 8);
        case 16:
            return static_cast<int16_t>(p[0] | (p[1] << 8));
        case 24:
            // Only the upper two of the three bytes are used; the lowest is dropped without
            // rounding.
            return static_cast<int16_t>(p[1] | (p[2] << 8));
        case 32: {
            uint32_t bitsValue = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                 (static_cast<uint32_t>(p[2]) << 16) |
                                 (static_cast<uint32_t>(p[3]) << 24);
            float f;
            // The bytes are assembled as little-endian and copied as bits, since a numeric cast
            // would convert the integer instead of reinterpreting it.
            std::memcpy(&f, &bitsValue, 4);
            return static_cast<int16_t>(std::lround(std::clamp(f, -1.f, 1.f) * 32767.f));
        }
        default:
            return 0;
    }
}

}  // namespace

Pcm DecodeWav(std::shared_ptr<const std::vector<uint8_t>> file, int rate) {
    if (!file) return {};
    const auto info = WavFile::ReadInfo(*file);
    if (!info || info->frames <= 0) return {};
    const int bits = info->bitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
    const uint8_t* data = file->data() + info->dataOffset;
    const int channels = info->channels;
    if (info->sampleRate == rate && channels == 2 && bits == 16 &&
        reinterpret_cast<uintptr_t>(data) % alignof(int16_t) == 0) {
        // Already the output format: played from the file's own bytes.
        const auto* samples = reinterpret_cast<const int16_t*>(data);
        // The sample pointer stays valid after the move, because it points into the vector's
        // storage and only the shared ownership of that vector changes hands. The Pcm then keeps
        // the whole file alive.
        return {samples, info->frames, std::move(file)};
    }
    // Left and right of every source frame (mono to both sides, further channels dropped),
    // then linearly resampled to `rate`.
    const int step = channels * (bits / 8);
    auto side = [&](int64_t frame, int c) {
        return ReadSample(data + frame * step + (channels == 1 ? 0 : c) * (bits / 8), bits);
    };
    const double ratio = static_cast<double>(info->sampleRate) / rate;
    // Rounded down, so that every output frame starts inside the source. At 22050 Hz in and 44100
    // Hz out the ratio is 0.5, and 100 source frames give 200. Output frame 3 lies at 1.5 and is
    // the average of source frames 1 and 2.
    const auto frames = static_cast<int64_t>(std::floor(static_cast<double>(info->frames) / ratio));
    auto out = std::make_shared<std::vector<int16_t>>(static_cast<size_t>(2 * frames));
    for (int64_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * ratio;
        const auto f0 = static_cast<int64_t>(at);
        // The last source frame has no successor, so it is blended with itself; in the same
        // example output frame 199 lies at 99.5 and reads frame 99 twice.
        const int64_t f1 = std::min(f0 + 1, info->frames - 1);
        const double t = at - static_cast<double>(f0);
        for (int c = 0; c < 2; ++c) {
            const double v = side(f0, c) * (1 - t) + side(f1, c) * t;
            (*out)[static_cast<size_t>(2 * i + c)] = static_cast<int16_t>(std::lround(v));
        }
    }
    const int16_t* samples = out->data();
    return {samples, frames, std::move(out)};
}

WavStream::~WavStream() {
    if (file_) std::fclose(file_);
}

// On each failure `why`, if given, gets the reason and null is returned; the stream's destructor
// closes a file that was already open. On success the file is left positioned at the first sample,
// where Refill expects it.
std::unique_ptr<WavStream> WavStream::Open(const std::string& path, int rate, std::string* why) {
    std::unique_ptr<WavStream> s(new WavStream());
    s->file_ = std::fopen(path.c_str(), "rb");
    if (!s->file_) {
        if (why) *why = "cannot open " + path;
        return nullptr;
    }
    std::fseek(s->file_, 0, SEEK_END);
    const long size = std::ftell(s->file_);
    std::fseek(s->file_, 0, SEEK_SET);
    std::vector<uint8_t> head(4096);
    head.resize(std::fread(head.data(), 1, head.size(), s->file_));
    // Only the first 4096 bytes are in memory, so the real file size is passed along with them.
    const auto info = WavFile::ReadHeader(head, size > 0 ? static_cast<size_t>(size) : 0);
    if (!info) {
        if (why) *why = "not a readable WAV file";
        return nullptr;
    }
    if (info->sampleRate != rate || info->bitsPerSample != 16 || info->channels > 2) {
        if (why) *why = "not 16-bit mono or stereo at the output rate";
        return nullptr;
    }
    s->channels_ = info->channels;
    s->frames_ = info->frames;
    s->dataStart_ = static_cast<long>(info->dataOffset);
    std::fseek(s->file_, s->dataStart_, SEEK_SET);
    return s;
}

// Called only once the chunk is used up, because it overwrites it. A read that returns nothing
// shortens frames_ to what was really there; the second attempt then either rewinds for a loop or
// gives up. Data with no frames at all returns false even when looping, which keeps Read from
// spinning forever.
bool WavStream::Refill(bool loop) {
    const auto frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
    // Twice at most: the data's end, then its start again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (filePosition_ >= frames_) {
            if (!loop || frames_ == 0) return false;
            filePosition_ = 0;
            std::fseek(file_, dataStart_, SEEK_SET);
        }
        // Counted in whole frames and capped at the data's end, so chunks that follow the samples
        // in the file are never played. A full stereo chunk is 65536 / 4 = 16384 frames.
        const auto want = static_cast<size_t>(std::min<int64_t>(
            static_cast<int64_t>(kChunkBytes / frameBytes), frames_ - filePosition_));
        chunk_.resize(want * static_cast<size_t>(channels_));
        const size_t got = std::fread(chunk_.data(), frameBytes, want, file_);
        ++fileReads_;
        if (got > 0) {
            chunkFrames_ = got;
            chunkAt_ = 0;
            filePosition_ += static_cast<int64_t>(got);
            return true;
        }
        frames_ = filePosition_;  // a file cut short ends where its bytes do
    }
    return false;
}

// One call may span several chunks, and with `loop` the end and the start of the data, without a
// gap. Frames beyond the returned count are left unwritten, so the caller must not use them.
int WavStream::Read(int16_t* out, int frames, bool loop) {
    int done = 0;
    while (done < frames) {
        if (chunkAt_ >= chunkFrames_ && !Refill(loop)) break;
        const size_t take = std::min(static_cast<size_t>(frames - done), chunkFrames_ - chunkAt_);
        int16_t* to = out + 2 * done;
        if (channels_ == 2) {
            std::memcpy(to, chunk_.data() + 2 * chunkAt_, take * 2 * sizeof(int16_t));
        } else {
            const int16_t* from = chunk_.data() + chunkAt_;
            for (size_t i = 0; i < take; ++i) to[2 * i] = to[2 * i + 1] = from[i];
        }
        chunkAt_ += take;
        done += static_cast<int>(take);
    }
    return done;
}

MixBus::MixBus(int channels)
    : channels_(static_cast<size_t>(std::max(1, channels))), limiter_(Mixer::kSampleRate) {}

// Volume as a fixed-point factor in 256ths: 0.5 gives 128, and 1 gives 256, which Mix treats as
// unchanged. Values outside 0..1 are clamped.
int MixBus::Gain(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * 256));
}

void MixBus::Play(int channel, Pcm pcm, bool loop, float volume) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    Channel& c = channels_[static_cast<size_t>(channel)];
    c.pcm = std::move(pcm);
    c.position = 0;
    c.loop = loop;
    c.paused = false;
    // An empty Pcm never counts as playing. Mix relies on this: a looping channel without frames
    // would never advance.
    c.playing = c.pcm.frames > 0;
    c.gain = Gain(volume);
}

void MixBus::Stop(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    // Resetting the whole channel also releases its hold on the sample memory.
    channels_[static_cast<size_t>(channel)] = Channel{};
}

void MixBus::SetVolume(int channel, float volume) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    channels_[static_cast<size_t>(channel)].gain = Gain(volume);
}

void MixBus::SetPaused(int channel, bool paused) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    channels_[static_cast<size_t>(channel)].paused = paused;
}

bool MixBus::Playing(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    return channels_[static_cast<size_t>(channel)].playing;
}

void MixBus::PlayMusic(std::unique_ptr<WavStream> stream, bool loop, float volume) {
    music_ = std::move(stream);
    musicLoop_ = loop;
    musicPaused_ = false;
    musicGain_ = Gain(volume);
}

// Paused voices are skipped and so keep their position. A voice that ends or loops partway is
// handled inside the same call, so a loop has no gap at the buffer's edge.
void MixBus::Mix(int16_t* out, int frames) {
    const auto n = static_cast<size_t>(2 * frames);
    sum_.assign(n, 0);
    bool any = false;
    for (Channel& c : channels_) {
        if (!c.playing || c.paused) continue;
        any = true;
        size_t at = 0;
        while (at < n) {
            // Checked before mixing, so a sound that ends exactly with the buffer is still
            // reported as playing until the next call.
            if (c.position >= c.pcm.frames) {
                if (!c.loop) {
                    c = Channel{};  // ended: the sound's memory goes with it
                    break;
                }
                c.position = 0;
            }
            // `at` counts samples while positions count frames, hence the division by 2.
            const auto take =
                std::min<size_t>((n - at) / 2, static_cast<size_t>(c.pcm.frames - c.position));
            const int16_t* s = c.pcm.samples + 2 * c.position;
            if (c.gain == 256) {
                for (size_t i = 0; i < 2 * take; ++i) sum_[at + i] += s[i];
            } else {
                for (size_t i = 0; i < 2 * take; ++i) sum_[at + i] += (s[i] * c.gain) >> 8;
            }
            at += 2 * take;
            c.position += static_cast<int64_t>(take);
        }
    }
    if (music_ && !musicPaused_) {
        any = true;
        musicBuffer_.resize(n);
        // Only the frames actually read are added; the rest of the buffer may hold samples from an
        // earlier call.
        const int got = music_->Read(musicBuffer_.data(), frames, musicLoop_);
        for (size_t i = 0; i < static_cast<size_t>(2 * got); ++i)
            sum_[i] += (musicBuffer_[i] * musicGain_) >> 8;
        if (got < frames) music_.reset();  // played to its end
    }
    // After the last voice stops, the limiter still holds delayed samples and perhaps a lowered
    // gain, so zeros are run through it until it is idle. Cutting over sooner would chop off the
    // end of the sound.
    if (!any && limiter_.Idle()) {
        std::memset(out, 0, n * sizeof(int16_t));
        return;
    }
    limiter_.Process(sum_.data(), out, frames);
    for (size_t i = 0; i < n; ++i) clipped_ += out[i] == 32767 || out[i] == -32768;
}

}  // namespace gt
