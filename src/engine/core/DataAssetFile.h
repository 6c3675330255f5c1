// Data assets: authored, read-only records (the balance tables) kept as JSON files under the
// assets folder. A file is one object of the record's fields by name, read with the same field
// rules as scene files; data assets hold plain values only, no references or bindings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/core/SceneFileError.h"

namespace rollworks {

class DataAssetFile {
public:
    // The folder that asset names are resolved against; "assets" in the working folder until
    // the app sets its own.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();
    // `name` ("data/tweakables.json") inside the folder; an absolute path stays as it is.
    static std::filesystem::path Resolve(const std::string& name);

    // Reads `file` into `record`. Fields the file leaves out keep the values `record` had. On
    // any error `record` is left untouched and `error` names the file, the line when the
    // parser knows it, and the field ("levelTweaks.LevelInGame[2].merge.startingPrice").
    template <class T>
    static bool Load(const std::filesystem::path& file, T& record, SceneFileError& error) {
        std::string text;
        if (!ReadFile(file, text, error)) return false;
        return LoadText(text, file.string(), record, error);
    }
    // The same from text; `fileName` names it in messages.
    template <class T>
    static bool LoadText(std::string_view text, const std::string& fileName, T& record, SceneFileError& error) {
        T staged = record;
        if (!ReadRecord(text, fileName, MakeFieldRef(staged), error)) return false;
        record = std::move(staged);
        return true;
    }

private:
    static bool ReadFile(const std::filesystem::path& file, std::string& text, SceneFileError& error);
    static bool ReadRecord(std::string_view text, const std::string& fileName, const FieldRef& record,
                           SceneFileError& error);
};

}  // namespace rollworks
