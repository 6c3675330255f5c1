#include "game/core/SaveTypeNames.h"

#include "nrbf/TypeName.h"

namespace rollworks {

namespace {

constexpr const char* kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char* kGeneric = "System.Collections.Generic.";

std::string Arg(const std::string& type, const std::string& library) {
    return "[" + type + ", " + library + "]";
}
std::string Core(const std::string& type) {
    return Arg(type, kCoreLibrary);
}

std::string List(const std::string& arg) {
    return kGeneric + std::string("List`1[") + arg + "]";
}
std::string Map(const std::string& key, const std::string& value) {
    return kGeneric + std::string("Dictionary`2[") + key + "," + value + "]";
}
std::string Pair(const std::string& key, const std::string& value) {
    return kGeneric + std::string("KeyValuePair`2[") + key + "," + value + "]";
}

}  // namespace

SaveTypeNames SaveTypeNames::For(const std::string& library) {
    const std::string text = Core("System.String");
    const std::string int32 = Core("System.Int32");
    const std::string ballType = Arg("BallType", library);
    SaveTypeNames n;
    n.saveData = "SaveData";
    n.playerData = "PlayerData";
    n.ballsInSet = "BallsInSet";
    n.ballsInBuild = "BallsInBuild";
    n.ballType = "BallType";
    n.savedGames = Map(text, Arg("PlayerData", library));
    n.savedGamesPair = Pair(text, Arg("PlayerData", library));
    n.uniqueIds = Map(text, int32);
    n.uniqueIdsPair = Pair(text, int32);
    n.ballCounts = Map(ballType, int32);
    n.ballCountsPair = Pair(ballType, int32);
    n.stringComparer = kGeneric + std::string("GenericEqualityComparer`1[") + text + "]";
    n.ballTypeComparer = kGeneric + std::string("EnumEqualityComparer`1[") + ballType + "]";
    n.intList = List(int32);
    n.intListList = List(Core(n.intList));
    n.ballsInSetList = List(Arg("BallsInSet", library));
    n.ballsInBuildList = List(Arg("BallsInBuild", library));
    n.floatList = List(Core("System.Single"));
    return n;
}

const SaveTypeNames& SaveTypeNames::Unqualified() {
    static const SaveTypeNames names = [] {
        SaveTypeNames n = For(kSaveLibraryName);
        for (std::string* s : {&n.savedGames, &n.savedGamesPair, &n.uniqueIds, &n.uniqueIdsPair, &n.ballCounts,
                               &n.ballCountsPair, &n.stringComparer, &n.ballTypeComparer, &n.intList, &n.intListList,
                               &n.ballsInSetList, &n.ballsInBuildList, &n.floatList}) {
            *s = nrbf::StripLibraryNames(*s).value_or(*s);
        }
        return n;
    }();
    return names;
}

}  // namespace rollworks
