/*
 * Loads a record from JSON in three steps: the text is read, parsed into a document, and its
 * values are written into the record's reflected fields by a FieldReader. The header's templates
 * hand in a staged copy of the record, so values written before an error do not reach the caller's
 * object.
 */
#include "engine/core/DataAssetFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneFileLinks.h"
#include "engine/core/SceneFileText.h"

namespace rollworks {
namespace {

// A data asset stands alone: nothing in it can point at a node or a behaviour.
class NoLinks final : public SceneFileLinks {
public:
    // Refusing with a message makes the reader fail at the field in question, so a reference in
    // the file is reported instead of being ignored.
    bool ResolveReference(const nlohmann::json&, const RefAccess&, Object*&, std::string& error) override {
        error = "data assets hold no references";
        return false;
    }
    bool BindSignal(const nlohmann::json&, const FieldRef&, const std::string&, std::string& error) override {
        error = "data assets hold no signal bindings";
        return false;
    }
};

// A function-local static is constructed on first use, so the folder can be asked for during
// static initialization too.
std::filesystem::path& FolderStorage() {
    static std::filesystem::path folder = "assets";
    return folder;
}

}  // namespace

void DataAssetFile::SetFolder(std::filesystem::path folder) {
    FolderStorage() = std::move(folder);
}

const std::filesystem::path& DataAssetFile::Folder() {
    return FolderStorage();
}

std::filesystem::path DataAssetFile::Resolve(const std::string& name) {
    const std::filesystem::path path(name);
    return path.is_absolute() ? path : Folder() / path;
}

bool DataAssetFile::ReadFile(const std::filesystem::path& file, std::string& text, SceneFileError& error) {
    return SceneFileText::Read(file, text, error);
}

bool DataAssetFile::ReadRecord(std::string_view text, const std::string& fileName, const FieldRef& record,
                               SceneFileError& error) {
    // The document is the record itself, so field paths start empty, without a leading name.
    nlohmann::json document;
    if (!SceneFileText::Parse(text, fileName, document, error)) return false;
    NoLinks links;
    FieldReader reader(links);
    if (reader.ReadFields(document, FieldList::OfRecord(record), "")) return true;
    // Cleared first so that details left from an earlier error do not mix with this one.
    error = {};
    error.file = fileName;
    error.field = reader.errorField();
    error.message = reader.error();
    return false;
}

}  // namespace rollworks
