// Bad scene and template files: every fault is reported with the file, line (for JSON syntax),
// node path and field, and the load fails cleanly: nothing is added and no hook runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.h"

namespace rollworks::testing {
namespace {

// A table of faulty scene texts drives one parameterised test, and two more tests load files from
// disk. The small builders wrap a fragment in valid JSON, so that the fragment alone carries the
// fault. Each row is loaded into a scene without nodes and its message is searched for the
// expected part. After that the scene, its loading flag and the hook log must show no trace of the
// attempt. The last test makes the same demand of a scene that is already running.
struct BadInput {
    // Also becomes the test's name, with punctuation and spaces replaced, so two rows must differ
    // in their letters or digits.
    const char* what;
    std::string text;
    std::string expected;  // a part of the message
};

// Boss comes first and holds a valid Manager that rows can reference or bind to, while the fault
// goes into node A. The argument is pasted unchecked between the brackets, so it has to be a
// comma-separated list of component objects.
std::string OneNode(const std::string& components) {
    return R"({"nodes": [{"name": "Boss", "components": [{"type": "Manager"}]},
                         {"name": "A", "components": [)" +
           components + "]}]}";
}

// The fragment goes between the braces of "fields" as it is: "speed": 1.5 gives a Worker on node A
// whose speed is a fraction.
std::string WorkerFields(const std::string& fields) {
    return OneNode(R"({"type": "Worker", "fields": {)" + fields + "}}");
}

// The first loop opens an object and its child list per level, and the second closes them in equal
// number, so the text stays well-formed and depth is its only fault. Nested(2) gives two nodes,
// the inner one with an empty child list; Nested(0) gives an empty node list.
std::string Nested(int depth) {
    std::string text = R"({"nodes": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

const std::vector<BadInput>& BadInputs() {
    static const std::vector<BadInput> inputs = {
        {"malformed JSON", "{\n  \"nodes\": [\n    {\"name\": \"A\",,}\n  ]\n}", "test.json:3: malformed JSON"},
        {"empty text", "", "test.json:1: malformed JSON"},
        {"number too large for a double", R"({"nodes": [{"name": "A", "position": [2e2242228, 0, 0]}]})",
         "test.json: malformed JSON: number overflow"},
        {"not an object", "[]", "expected an object with \"nodes\""},
        {"unknown top-level key", R"({"nodez": []})", "field 'nodez', unknown key"},
        {"node is not an object", R"({"nodes": [3]})", "expected a node object, got number"},
        {"unknown node key", R"({"nodes": [{"name": "A", "postion": [0, 0, 0]}]})",
         "node 'A', field 'postion', unknown key"},
        {"unknown component type", OneNode(R"({"type": "Nope"})"),
         "node 'A', field 'Nope', unknown component type 'Nope'"},
        {"unknown field", WorkerFields(R"("sped": 1)"), "node 'A', field 'Worker.sped', no such field"},
        {"wrong value type", WorkerFields(R"("speed": "fast")"),
         "field 'Worker.speed', expected an integer, got string"},
        {"fraction for an integer", WorkerFields(R"("speed": 1.5)"), "expected an integer, got number"},
        {"integer out of range", WorkerFields(R"("speed": 4294967296)"), "field 'Worker.speed', integer out of range"},
        {"path does not resolve", WorkerFields(R"("manager": "Nowhere/Manager")"),
         "field 'Worker.manager', node path 'Nowhere/Manager' does not resolve"},
        {"reference of the wrong type", WorkerFields(R"("manager": "A")"),
         "node 'A' has no component of the field's type"},
        {"reference is a number", WorkerFields(R"("part": 5)"), "expected a node path, a reference object or null"},
        {"binding to a method that is not reflected",
         WorkerFields(R"("onTap": [{"target": "Boss", "component": "Manager", "method": "NotBindable"}])"),
         "field 'Worker.onTap[0]', 'NotBindable' is not a bindable method of Manager"},
        {"binding to a missing component",
         WorkerFields(R"("onTap": [{"target": "Boss", "component": "Worker", "method": "BTN_Press"}])"),
         "node 'Boss' has no component 'Worker'"},
        {"binding without a method", WorkerFields(R"("onTap": [{"target": "Boss", "component": "Manager"}])"),
         "a binding needs \"method\" as a text"},
        {"argument of the wrong type",
         WorkerFields(
             R"("onTap": [{"target": "Boss", "component": "Manager", "method": "BE_Amount", "argument": "x"}])"),
         "method 'BE_Amount' takes a float, but the argument is a text"},
        {"method needs an argument the signal lacks",
         WorkerFields(R"("onTap": [{"target": "Boss", "component": "Manager", "method": "BE_Amount"}])"),
         "takes a float and the signal passes nothing; give an argument"},
        {"argument for a method without parameters",
         WorkerFields(R"("onTap": [{"target": "Boss", "component": "Manager", "method": "BTN_Press", "argument": 1}])"),
         "method 'BTN_Press' takes no argument"},
        {"enumeration name", OneNode(R"({"type": "Everything", "fields": {"level": "Lvl9"}})"),
         "field 'Everything.level', 'Lvl9' is not one of Lvl1, Lvl2, Lvl3"},
        {"fixed array length", OneNode(R"({"type": "Everything", "fields": {"fixed": [1, 2]}})"),
         "expected exactly 3 elements, got 2"},
        {"nested record field", OneNode(R"({"type": "Everything", "fields": {"tunings": [{"factr": 1}]}})"),
         "field 'Everything.tunings[0].factr', no such field"},
        {"zero quaternion", OneNode(R"({"type": "Everything", "fields": {"raw": [0, 0, 0, 0]}})"),
         "quaternion of zero length"},
        {"colour text", OneNode(R"({"type": "Everything", "fields": {"tint": "#12345g"}})"), "expected a colour"},
        {"float overflow", OneNode(R"({"type": "Everything", "fields": {"ratio": 1e300}})"), "expected a number"},
        {"disabling a plain component", OneNode(R"({"type": "Everything", "enabled": false})"),
         "field 'Everything.enabled', only a behaviour can be disabled"},
        {"unknown layer", R"({"nodes": [{"name": "A", "layer": "Nope"}]})",
         "node 'A', field 'layer', unknown layer 'Nope'"},
        {"bad rotation", R"({"nodes": [{"name": "A", "rotation": [1, 2]}]})",
         "field 'rotation', expected Euler degrees"},
        {"overrides without an instance", R"({"nodes": [{"name": "A", "overrides": {}}]})",
         "only a template instance has overrides"},
        {"override of a missing node", R"({"nodes": [{"instance": "Gate", "overrides": {"Nope": {}}}]})",
         "node 'Gate', field 'overrides', no node 'Nope' in the instance"},
        {"override of a missing component",
         R"({"nodes": [{"instance": "Gate", "overrides": {"Pad": {"Manager": {}}}}]})",
         "node 'Gate/Pad', field 'Manager', no component 'Manager' to override"},
        {"template cycle", R"({"nodes": [{"name": "Top", "instance": "CycleA"}]})",
         "template 'CycleA' instantiates itself: CycleA -> CycleB -> CycleA"},
        {"template instantiating itself", R"({"nodes": [{"instance": "Self"}]})",
         "template 'Self' instantiates itself: Self -> Self"},
        {"missing template", R"({"nodes": [{"name": "M", "instance": "Missing"}]})",
         "node 'M', field 'instance', template 'Missing': no such file"},
        {"template name leaving the folder", R"({"nodes": [{"instance": "../scenes/Buttons"}]})",
         "'../scenes/Buttons' is not a template name"},
        {"fault inside a template", R"({"nodes": [{"instance": "BadField"}]})",
         "BadField.json: node 'Bad/Deep', field 'Worker.sped', no such field"},
        {"reference to a failing template", WorkerFields(R"("part": {"template": "TwoRoots"})"),
         "template 'TwoRoots' does not load"},
        {"nodes nested too deep", Nested(300), "nested deeper than 200 levels"},
    };
    return inputs;
}

// Adds the table row to the scene fixture. Each row gets a newly built fixture, so neither its
// hook log nor its template library carries anything over from the row before.
class LoadErrorTest : public SceneFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(LoadErrorTest, FailsWithItsMessageAndBuildsNothing) {
    const BadInput& input = GetParam();
    // The fixture passes "test.json" as the source name, which is why some expected texts begin
    // with it.
    const SceneLoadResult result = LoadText(input.text);
    // Stops here if the load succeeded, since there would be no message to compare.
    ASSERT_FALSE(result.ok()) << input.what;
    const std::string message = result.error.ToString();
    // Looks for a part of the message only, so a row can leave out the file or node prefix when
    // another row already covers it.
    EXPECT_NE(message.find(input.expected), std::string::npos) << input.what << "\n  got: " << message;
    EXPECT_TRUE(result.roots.empty());
    EXPECT_TRUE(scene->roots().empty()) << input.what;
    // Hooks wait while a load is open, so a flag left set after a failure would also keep the log
    // below empty for the wrong reason.
    EXPECT_FALSE(scene->loading());
    // Start hooks run with a frame and not with the load, so one frame has to pass before an empty
    // log proves that no behaviour was left behind.
    Frames(1);
    EXPECT_TRUE(log.entries.empty()) << input.what;
}

INSTANTIATE_TEST_SUITE_P(BadInputs, LoadErrorTest, ::testing::ValuesIn(BadInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // a name: "not an object" becomes "not_an_object".
                             std::string name = info.param.what;
                             // Edits the copy in place. The cast in the test matters because
                             // isalnum is undefined for a negative char.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

using LoadFileErrorTest = SceneFixture;

// Unlike the text rows, these messages begin with the full path that was passed to the loader.
TEST_F(LoadFileErrorTest, FileErrorsNameTheFileAndLine) {
    const SceneLoadResult broken = LoadFile("scenes/Broken.json");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error.ToString().find(SceneData("scenes/Broken.json") + ":4: malformed JSON"), std::string::npos)
        << broken.error.ToString();
    const SceneLoadResult missing = LoadFile("scenes/Missing.json");
    // A file that is not there has no line to name, so the whole message can be compared exactly.
    EXPECT_EQ(missing.error.ToString(), SceneData("scenes/Missing.json") + ": no such file");
    EXPECT_TRUE(scene->roots().empty());
}

// The failing text is loaded on top of a good scene, so a clean-up that removed too much would
// show as missing roots.
TEST_F(LoadFileErrorTest, AFailedLoadLeavesTheRunningSceneAsItWas) {
    ASSERT_TRUE(LoadFile("scenes/Buttons.json").ok());
    // Lets the Start hooks of the good scene run before the log is cleared; otherwise they would
    // appear in the final check.
    Frames(1);
    log.Clear();
    EXPECT_FALSE(LoadText(OneNode(R"({"type": "Worker", "fields": {"sped": 1}})")).ok());
    // These are the two roots of Buttons.json; the Boss and A nodes of the failed text must not be
    // among them.
    EXPECT_EQ(scene->roots().size(), 2u);
    Frames(1);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace rollworks::testing
