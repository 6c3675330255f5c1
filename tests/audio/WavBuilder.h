// Builds WAV files byte by byte, correct or broken in one chosen way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rollworks::testing {

// Assembles a small WAV file in memory from plain fields that tests set before calling Bytes. The
// fmt and data chunks are built in buffers of their own, then joined behind the file header in
// either order. Field values are written unchecked, which lets a test describe a file that
// contradicts itself. Samples are stored as 16 bits whatever `bits` says.
struct WavBuilder {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bits = 16;
    std::vector<std::int16_t> samples;
    bool dataBeforeFormat = false;
    std::uint32_t dataSizeOverride = 0;  // 0: the real size

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> fmt, data, out;
        Put32(fmt, 0x20746d66);
        Put32(fmt, 16);
        Put16(fmt, formatTag);
        Put16(fmt, channels);
        Put32(fmt, sampleRate);
        Put32(fmt, sampleRate * channels * bits / 8);
        Put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
        Put16(fmt, bits);
        Put32(data, 0x61746164);
        Put32(data, dataSizeOverride ? dataSizeOverride : static_cast<std::uint32_t>(samples.size() * 2));
        for (std::int16_t s : samples) Put16(data, static_cast<std::uint16_t>(s));
        Put32(out, 0x46464952);
        // Counts the word written next (4) plus both chunks as built: 4 + 24 + 16 = 44 for four
        // samples. dataSizeOverride does not change it.
        Put32(out, static_cast<std::uint32_t>(4 + fmt.size() + data.size()));
        Put32(out, 0x45564157);
        const auto& first = dataBeforeFormat ? data : fmt;
        const auto& second = dataBeforeFormat ? fmt : data;
        out.insert(out.end(), first.begin(), first.end());
        out.insert(out.end(), second.begin(), second.end());
        return out;
    }

    static void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
        // Low byte first, as WAV needs: 1000 (0x03E8) becomes E8 03.
        b.push_back(v & 0xff);
        b.push_back(v >> 8);
    }
    static void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
    }
};

}  // namespace rollworks::testing
