// Hostile or damaged data files: every one is an error naming file, node, component and field, and nothing of the
// file is built. (DataProbe is the fixture component of DataFileTest.cpp.)
#include "platform/data/JsonText.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace
{
// Just a label: no such file is read. The scene text is handed over directly, and the label shows
// up at the start of each message.
constexpr const char* FILE_NAME = "scenes/Case.json";

// Wraps inner in depth copies of open and close: Nested("[", "0", "]", 2) gives [[0]], and a depth
// of 0 gives inner alone.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// A node tree `depth` nodes deep, each the only child of the one before.
std::string DeepNodes(int depth)
{
    // The leaf is a level of its own, hence depth - 1 wrappers: DeepNodes(2) is one N holding the
    // Leaf. Each "]}" closes a children list and its node.
    return R"({"nodes": [)" + Nested(R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}", depth - 1) + "]}";
}

// What loading `text` as a scene reports: the parse error, or the build's errors.
std::vector<std::string> SceneErrors(const std::string& text)
{
    Json document;
    std::string why;
    // Text that doesn't parse never reaches the builder. Its reason gets the same "file: reason"
    // form as the builder's errors, so the cases can compare both kinds alike.
    if (!ParseJsonText(text, document, why))
        return {std::string(FILE_NAME) + ": " + why};
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::string> errors;
    const bool built = NodeBuilder::BuildSceneDocument(FILE_NAME, document, roots, errors);
    // Callers pass broken scenes exclusively, so a build that succeeds is itself a failure,
    // whatever the error list holds.
    EXPECT_FALSE(built);
    EXPECT_TRUE(roots.empty()) << "a file with an error builds nothing";
    return errors;
}

// Points Resources at the test assets, where a case that names a template such as "Prefabs/Pin"
// has it looked up, and puts the usual folder back afterwards.
class BadData : public testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no case runs against
        // the wrong folder.
        ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/platform/assets"));
    }
    void TearDown() override
    {
        // The root is set through a static call and would otherwise stay in force for the tests
        // that follow.
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
    // Lives from before SetUp until after TearDown, so an engine exists whenever nodes are built.
    // These tests never tick it.
    Engine m_engine;
};

// what labels the case in a failure, and scene is the whole document as text.
struct Case
{
    const char* what;
    std::string scene;
    std::string error; // one of the errors, in full
};
} // namespace

// A message leads from the outside in: file, node path, component, field. When a node's own name
// is the bad value, the path stops at its parent, and for a root node there is no path at all.
TEST_F(BadData, EveryBadValueIsAnErrorNamingWhereItIs)
{
    const std::string at = std::string(FILE_NAME) + ": ";
    // Left open after the comma: each case adds one field and then closes the component, its list,
    // the node, the node list and the document with "}]}]}".
    const std::string probe = R"({"nodes": [{"name": "Root", "components": [{"type": "DataProbe", )";
    // Out-of-range numbers come in two kinds. 1e308 or 1e39 doesn't fit a float, whose largest
    // value is about 3.4e38, and is refused as such; 1e30 fits but breaks the field's own bounds,
    // which the message then quotes. Depth has two limits as well. 10,000 nodes exceed the 128
    // levels of the text, while 40 nodes make about 81 levels, get past the parser and meet the
    // limit of 32 nodes; the path in that message has 31 times "N/" and a last "N", 32 names.
    const std::vector<Case> cases = {
        {"name that is not text", R"({"nodes": [{"name": 5}]})",
         at + "field 'name': expected a node name, found a number"},
        {"child name that is not text", R"({"nodes": [{"name": "Root", "children": [{"name": ["a"]}]}]})",
         at + "node 'Root', field 'name': expected a node name, found a list"},
        {"template node name that is not text", R"({"nodes": [{"template": "Prefabs/Pin", "name": true}]})",
         at + "field 'name': expected a node name, found a boolean"},
        {"tag that is not text", R"({"nodes": [{"name": "Root", "tag": {}}]})",
         at + "node 'Root', field 'tag': expected a tag name"},
        {"JSON nested 10,000 deep",
         R"({"nodes": [{"name": "Root", "position": )" + Nested("[", "0", "]", 10000) + "}]}",
         at + "nests deeper than 128 levels"},
        {"nodes nested 10,000 deep", DeepNodes(10000), at + "nests deeper than 128 levels"},
        {"nodes nested deeper than the node limit", DeepNodes(40),
         at + "node '" + Nested("N/", "N", "", 31) + "': nodes nest deeper than 32 levels"},
        {"position past the float range", R"({"nodes": [{"name": "Floor", "position": [0, 1e308, 0]}]})",
         at + "node 'Floor', field 'position': the number 1e+308 is out of range for this field"},
        {"position far outside any level", R"({"nodes": [{"name": "Floor", "position": [1e30, 0, 0]}]})",
         at + "node 'Floor', field 'position': x must be from -100000 to 100000, found 1e+30"},
        {"scale past the float range", R"({"nodes": [{"name": "Floor", "scale": [1, 1e308, 1]}]})",
         at + "node 'Floor', field 'scale': the number 1e+308 is out of range for this field"},
        {"huge scale", R"({"nodes": [{"name": "Floor", "scale": [1, 1, 50000]}]})",
         at + "node 'Floor', field 'scale': z must be from -10000 to 10000, found 50000"},
        {"rotation past the float range", R"({"nodes": [{"name": "Floor", "rotation": [0, 0, 1e308]}]})",
         at + "node 'Floor', field 'rotation': the number 1e+308 is out of range for this field"},
        {"rotation of a million degrees", R"({"nodes": [{"name": "Floor", "rotation": [0, 0, 1e6]}]})",
         at + "node 'Floor', field 'rotation': Euler angles must lie from -100000 to 100000 degrees, found "
              "[0,0,1000000.0]"},
        {"negative box size",
         R"({"nodes": [{"name": "Wall", "components": [{"type": "BoxCollider", "m_size": [1, -2, 1]}]}]})",
         at + "node 'Wall', component 'BoxCollider', field 'm_size': y must be from 0 to 100000, found -2"},
        {"infinite sphere radius",
         R"({"nodes": [{"name": "Ball", "components": [{"type": "SphereCollider", "m_radius": 1e39}]}]})",
         at + "node 'Ball', component 'SphereCollider', field 'm_radius': the number 1e+39 is out of range for this "
              "field"},
        {"negative capsule height",
         R"({"nodes": [{"name": "Limb", "components": [{"type": "CapsuleCollider", "m_height": -1}]}]})",
         at + "node 'Limb', component 'CapsuleCollider', field 'm_height': must be from 0 to 100000, found -1"},
        {"emitter that makes no particles",
         R"({"nodes": [{"name": "Pool", "components": [{"type": "FluidEmitter", "m_shape": "CIRCLE", "m_radius": 0}]}]})",
         at + "node 'Pool', component 'FluidEmitter', field 'm_radius': must be above 0 and at most 100000, found 0"},
        {"negative viscosity",
         R"({"nodes": [{"name": "Fluid", "components": [{"type": "FluidSolver", "m_materials": [{"viscosity": -1}]}]}]})",
         at + "node 'Fluid', component 'FluidSolver', field 'm_materials[0].viscosity': must be at least 0, found -1"},
        {"zero density",
         R"({"nodes": [{"name": "Fluid", "components": [{"type": "FluidSolver", "m_materials": [{"density": 0}]}]}]})",
         at + "node 'Fluid', component 'FluidSolver', field 'm_materials[0].density': must be above 0, found 0"},
        {"enumeration number that names no value", probe + R"("m_kind": 7}]}]})",
         at + "node 'Root', component 'DataProbe', field 'm_kind': the number 7 is not one of WATER (0), LAVA (1)"},
        {"event argument an int cannot hold",
         probe + R"("m_onFire": [{"node": "Root", "component": "DataProbe", "method": "Add", "argument": 1e300}]}]}]})",
         at + "node 'Root', component 'DataProbe', field 'm_onFire[0].argument': expected a whole number, found a "
              "number"},
        {"event argument of the wrong kind",
         probe + R"("m_onFire": [{"node": "Root", "component": "DataProbe", "method": "Rename", "argument": 3}]}]}]})",
         at + "node 'Root', component 'DataProbe', field 'm_onFire[0].argument': expected a string, found a number"},
        {"colour past the float range", probe + R"("m_tint": [1, 1, 1e300, 1]}]}]})",
         at + "node 'Root', component 'DataProbe', field 'm_tint': the number 1e+300 is out of range for this field"},
        {"curve key past the float range", probe + R"("m_curve": {"keys": [[0, 0], [1, -1e300]]}}]}]})",
         at + "node 'Root', component 'DataProbe', field 'm_curve': the number -1e+300 is out of range for this field"},
        {"figure look nobody registered",
         R"({"nodes": [{"name": "Head", "components": [{"type": "FigureRenderer", "m_look": "PRINCESS"}]}]})",
         at + "node 'Head', component 'FigureRenderer', field 'm_look': unknown figure look \"PRINCESS\" (known: "
              "PLAIN)"},
        {"record field of the wrong type", probe + R"("m_settings": {"names": [1]}}]}]})",
         at + "node 'Root', component 'DataProbe', field 'm_settings.names[0]': expected a string, found a number"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> errors = SceneErrors(c.scene);
        // The expected message has to match one entry in full, but the scene may report others
        // beside it; the whole list is printed when it is absent.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end()) << testing::PrintToString(errors);
    }
}

TEST_F(BadData, TemplateNameThatIsNotTextIsAnError)
{
    Json document;
    std::string why;
    // The text is sound JSON and has to parse, so that the refusal below comes from the builder
    // and not from the parser.
    ASSERT_TRUE(ParseJsonText(R"({"name": {"first": "Pin"}})", document, why));
    std::vector<std::string> errors;
    // A refused template gives a null pointer instead of an empty list of roots.
    EXPECT_EQ(NodeBuilder::BuildTemplateDocument("Resources/Prefabs/Case.json", document, errors), nullptr);
    // The whole list is compared, so a second error that followed from the first would fail the
    // test.
    EXPECT_EQ(errors, std::vector<std::string>{
                          "Resources/Prefabs/Case.json: field 'name': expected a node name, found an object"});
}

// Each text is written to a real file and loaded over the settings in force, which are shared by
// the whole process. A refused file has to leave them untouched.
TEST_F(BadData, ProjectSettingsOfTheWrongTypeAreRefusedAndTheDefaultsStay)
{
    ScopedTempDirectory dir;
    const std::string file = (dir.Path() / "project.json").string();
    // Pairs of a file's text and the reason expected. In a field's path a dot leads to a key and
    // brackets to a list index, so layer "8" is layers.8 and the second tag is tags[1]. A layer
    // index that is no number and one above 31 get the same message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"layers": {"8": 5}})", "field 'layers.8': expected a layer name, found a number"},
        {R"({"layers": {"x": "Pin"}})", "field 'layers.x': a layer index is a whole number from 0 to 31"},
        {R"({"layers": {"99": "Pin"}})", "field 'layers.99': a layer index is a whole number from 0 to 31"},
        {R"({"tags": ["Key", 3]})", "field 'tags[1]': expected a string, found a number"},
        {R"({"scenes": "MainScene"})", "field 'scenes': expected a list, found a string"},
        {R"({"time": {"fixedDeltaTime": "fast"}})", "field 'time.fixedDeltaTime': expected a number, found a string"},
        {R"({"time": {"fixedDeltaTime": 0}})",
         "field 'time.fixedDeltaTime': must be above zero and at most one second"},
        {R"({"time": {"maximumStepsPerFrame": 0}})", "field 'time.maximumStepsPerFrame': must be at least 1"},
        {R"({"time": {"maximumStepsPerFrame": 1.5}})",
         "field 'time.maximumStepsPerFrame': expected a whole number, found a number"},
        {R"({"physics": {"gravity": [0, 1e308]}})",
         "field 'physics.gravity': the number 1e+308 is out of range for this field"},
        {R"({"physics": {"ignoreCollisions": [["Default"]]}})",
         "field 'physics.ignoreCollisions[0]': expected a pair of layer names"},
        {R"({"physics": {"ignoreCollisions": [["Default", "Nowhere"]]}})",
         "field 'physics.ignoreCollisions[0]': unknown layer \"Nowhere\""},
        {R"({"physics": 1})", "field 'physics': expected an object, found a number"},
        {Nested("[", "", "]", 5000), "nests deeper than 128 levels"},
    };
    for (const auto& [text, error] : cases)
    {
        // Cut to 80 characters because the last text consists of 10,000 brackets.
        SCOPED_TRACE(text.substr(0, 80));
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it. trunc drops the text of the case before.
        std::ofstream(file, std::ios::trunc) << text;
        std::string why;
        EXPECT_FALSE(ProjectSettings::Load(file, why));
        // The message starts with the path just as it was passed to Load.
        EXPECT_EQ(why, file + ": " + error);
        // The value has to hold after every case, including the two that try to set it to 0 and
        // 1.5.
        EXPECT_EQ(ProjectSettings::Get().maximumStepsPerFrame, 8) << "nothing of a refused file is taken";
        // One of the refused files lists "Key" ahead of a bad tag, and others have no tags at all;
        // the tag has to be known after each of them.
        EXPECT_TRUE(ProjectSettings::Get().HasTag("Key"));
    }
}
