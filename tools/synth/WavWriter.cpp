/*
 * Builds a WAV file in memory, a 44-byte header followed by the samples, then writes it to disk in
 * one go. EncodeWav appends the fields in file order through Put and PutTag, so the order of its
 * calls is the file layout.
 */
#include "WavWriter.h"

#include <fstream>

namespace rollworks::synth {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Lowest byte first, as RIFF requires: 44100 in 4 bytes becomes 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Copies exactly four characters, so the tag needs its trailing space in "fmt ".
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8, plus the data.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);  // size of the format chunk
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, static_cast<std::uint32_t>(sampleRate), 4);
    Put(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes per second
    Put(out, 2, 2);                                           // bytes per frame
    Put(out, 16, 2);                                          // bits per sample
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (std::int16_t sample : samples) Put(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late failure such as a full disk still shows in the check
    // below.
    if (file) file.close();
    if (!file) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace rollworks::synth
