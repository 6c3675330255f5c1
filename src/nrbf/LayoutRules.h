// The layout rules that every writer of the stream follows, written once. There are two writers,
// on purpose: nrbf::Write lays out any object graph (the tests and tools build files of every
// shape with it, broken ones included), and the game's save writer (game/core/SaveFileWriter.cpp)
// lays out the saved classes straight from memory without building a graph, so a save costs its
// bytes only. Both number objects with IdCounter and write the header and runs of nulls here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nrbf/ByteSink.h"
#include "nrbf/RecordType.h"

namespace rollworks::nrbf {

// The run time's object ids: one counter for objects, libraries and structs alike.
class IdCounter {
public:
    // An object met for the first time that nothing else refers to.
    std::int32_t Fresh() {
        previousId_ = counter_;
        return counter_++;
    }
    // An object that may be met again: its id lives in `id`, 0 until first met. Every meeting
    // moves the counter by one, a known object's too (leaving a gap), unless it is the very
    // object met last. True when the object is new.
    bool Meet(std::int32_t& id) {
        if (id != 0 && id == previousId_) return false;
        const bool isNew = id == 0;
        if (isNew) id = counter_;
        ++counter_;
        previousId_ = id;
        return isNew;
    }
    // A library record's id.
    std::int32_t Library() { return counter_++; }
    // A struct is written where it is used, under a negative id that nothing can reference.
    std::int32_t Struct() { return -counter_++; }

private:
    std::int32_t counter_ = 1;
    std::int32_t previousId_ = 0;
};

inline void WriteTag(ByteSink& out, RecordType type) {
    out.U8(static_cast<std::uint8_t>(type));
}

// The stream's first record, naming the root object.
inline void WriteHeader(ByteSink& out, std::int32_t rootId) {
    WriteTag(out, RecordType::SerializationHeader);
    out.I32(rootId);
    out.I32(-1);
    out.I32(1);
    out.I32(0);
}

// `count` null items of an array: one null alone, up to 255 in a short run, then a 32-bit count.
inline void WriteNullRun(ByteSink& out, std::size_t count) {
    if (count == 0) return;
    if (count == 1) return WriteTag(out, RecordType::ObjectNull);
    if (count < 256) {
        WriteTag(out, RecordType::ObjectNullMultiple256);
        out.U8(static_cast<std::uint8_t>(count));
        return;
    }
    WriteTag(out, RecordType::ObjectNullMultiple);
    out.I32(static_cast<std::int32_t>(count));
}

}  // namespace rollworks::nrbf
