/*
 * Turns a save file into indented JSON in three steps: read it within the size limit, decode it,
 * print it. A failed read or decode writes its reason to `err` and returns 1 with `out` untouched.
 */
#include "game/core/SaveDump.h"

#include "engine/storage/FileStore.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SaveJson.h"

namespace rollworks {

int RunSaveDump(const std::string& file, std::ostream& out, std::ostream& err) {
    const FileRead read = ReadWholeFile(file, kMaxSaveFileBytes);
    if (read.status != FileRead::Status::Read) {
        err << "rollworks: " << file << ": " << read.error << "\n";
        return 1;
    }
    auto decoded = DecodeSave(read.bytes);
    if (!decoded) {
        err << "rollworks: " << file << ": not a readable save: " << decoded.error() << "\n";
        return 1;
    }
    out << SaveToJson(decoded.value()).dump(2) << "\n";
    return 0;
}

}  // namespace rollworks
