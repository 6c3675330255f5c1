// Decoded sound: 16-bit PCM samples, mono or stereo, interleaved. Loaded from WAV files; a load
// error names the file and what is wrong with it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rollworks {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

    // Reads a RIFF WAVE file of 16-bit PCM, mono or stereo. On failure returns nullptr and sets
    // `error` to a message that names the file.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string& error);
    // The same from bytes already in memory; `name` stands for the file in messages.
    static std::shared_ptr<const AudioClip> ParseWav(std::span<const std::uint8_t> bytes, const std::string& name,
                                                     std::string& error);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace rollworks
