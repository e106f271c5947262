#pragma once
// The game's own mixing, free of any device: effect channels of sounds held in memory in
// the output format (Mixer::kSampleRate, stereo, 16-bit), and one music stream read from
// its WAV file a chunk at a time, summed with their volumes in 32 bits and brought to the
// 16-bit output by a peak limiter, so a pile of loud sounds is turned down, never clipped. The
// desktop backend calls Mix from SDL's audio callback under the device lock; tests call it
// on a plain buffer.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/Limiter.h"

namespace gt {

// Stereo frames ready to mix, and whatever keeps their memory alive.
struct Pcm {
    const int16_t* samples = nullptr;  // interleaved left, right
    int64_t frames = 0;
    std::shared_ptr<const void> keep;
};

// The samples of a WAV file as Pcm: the file's own bytes when they are already stereo
// 16-bit at `rate`, else converted once (8-, 16-, 24-bit PCM or 32-bit float, any rate,
// mono or more channels). Empty when the bytes are not such a WAV.
Pcm DecodeWav(std::shared_ptr<const std::vector<uint8_t>> file, int rate);

// A WAV file read as it plays. Only the output format streams (the sound generator
// writes music in it); Open refuses anything else.
class WavStream {
public:
    ~WavStream();
    static std::unique_ptr<WavStream> Open(const std::string& path, int rate, std::string* why);
    // Up to `frames` stereo frames; at the end of the data it starts over when `loop`.
    // Returns the frames written (fewer only at the end without loop).
    int Read(int16_t* out, int frames, bool loop);
    // Bytes taken from the file at a time: one read(2) for about a third of a second of
    // stereo music instead of one every audio callback.
    static constexpr size_t kChunkBytes = 64 * 1024;
    // Reads of the file so far (for tests).
    int64_t FileReads() const { return fileReads_; }

private:
    WavStream() = default;
    // Reads the next chunk of the data (from the start again when `loop` and the data has
    // ended); false when nothing is left.
    bool Refill(bool loop);

    std::FILE* file_ = nullptr;
    long dataStart_ = 0;
    int64_t frames_ = 0;
    int64_t filePosition_ = 0;  // frames of the data read from the file in this pass
    int channels_ = 2;
    std::vector<int16_t> chunk_;  // samples read and not yet handed out, from chunkAt_ on
    size_t chunkFrames_ = 0, chunkAt_ = 0;
    int64_t fileReads_ = 0;
};

class MixBus {
public:
    explicit MixBus(int channels);

    void Play(int channel, Pcm pcm, bool loop, float volume);
    void Stop(int channel);
    void SetVolume(int channel, float volume);
    void SetPaused(int channel, bool paused);
    // Still sounding or paused before its end.
    bool Playing(int channel) const;

    void PlayMusic(std::unique_ptr<WavStream> stream, bool loop, float volume);
    void StopMusic() { music_.reset(); }
    void SetMusicVolume(float volume) { musicGain_ = Gain(volume); }
    void SetMusicPaused(bool paused) { musicPaused_ = paused; }
    bool MusicPlaying() const { return music_ != nullptr; }

    // How much later a sample is heard than it is mixed: the limiter's look-ahead.
    static constexpr int kLatency = Limiter::kLatency;

    // Writes `frames` stereo frames (everything playing, summed and limited; silence
    // when nothing plays) and moves every voice on by as much.
    void Mix(int16_t* out, int frames);
    // Output samples so far that reached full scale: each one a clipped, distorted sample
    // (the limiter keeps this at 0).
    int64_t ClippedSamples() const { return clipped_; }
    // Output frames so far that the limiter turned down by more than 0.1 dB.
    int64_t LimitedFrames() const { return limiter_.LimitedFrames(); }

private:
    static int Gain(float volume);  // 0..256

    struct Channel {
        Pcm pcm;
        int64_t position = 0;
        bool loop = false, paused = false, playing = false;
        int gain = 256;
    };
    std::vector<Channel> channels_;
    std::unique_ptr<WavStream> music_;
    bool musicLoop_ = false, musicPaused_ = false;
    int musicGain_ = 256;
    Limiter limiter_;
    int64_t clipped_ = 0;
    std::vector<int32_t> sum_;
    std::vector<int16_t> musicBuffer_;
};

}  // namespace gt
