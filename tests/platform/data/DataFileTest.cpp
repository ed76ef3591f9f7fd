/*
 * Loads scenes, prefabs and assets from test folders and checks what is built from them and what
 * is reported when they are wrong. A fixture component with many kinds of field is registered with
 * the data layer by macro, so that data files can fill it in by name. Each test that reads files
 * first picks a folder with UseAssets, "assets" for files that load and "broken" for those that
 * don't. Scenes go through SceneManager, which needs a tick, or through NodeBuilder, which hands
 * back the errors directly.
 */
#include "TestComponents.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EventList.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace fixture
{
enum class FluidKind
{
    WATER = 0,
    LAVA = 1
};
// These names are what a data file writes, and an error for a bad value lists them with their
// numbers.
PLATFORM_ENUM(FluidKind, {{"WATER", FluidKind::WATER}, {"LAVA", FluidKind::LAVA}})

struct Settings
{
    float speed = 1.0f;
    std::vector<std::string> names;
};
// Makes the struct usable as a nested object in data. Errors inside it extend the path, as in
// m_settings.names[0].
PLATFORM_RECORD(Settings, FIELD(speed), FIELD(names))

class NumberTable final : public Asset
{
  public:
    std::vector<int> m_values;
};

// Holds a plain value, an enumeration, a record, references to a node and to a component, a
// template, an asset and an event list, so one component exercises the ways a field can be filled.
class DataProbe final : public Component
{
  public:
    int m_count = 0;
    std::string m_label;
    Weak<Node> m_target;
    Weak<Camera> m_camera;
    FluidKind m_kind = FluidKind::WATER;
    AnimationCurve m_curve;
    Color m_tint;
    Vector3 m_offset{};
    TemplateRef m_spawn;
    EventList m_onFire;
    Settings m_settings;
    std::shared_ptr<NumberTable> m_data;
    // Not registered as a field, so data files can't set it. It changes through Bump and Add,
    // which lets a test see that events were called.
    int bumps = 0;
    void Bump()
    {
        ++bumps;
    }
    void Add(int n)
    {
        bumps += n;
    }
    // Takes its argument by reference, so the string held by the event has to stay alive for the
    // whole call.
    void Rename(const std::string& label)
    {
        m_label = label;
    }
};

} // namespace fixture

// The names given here are the ones data files use, without the namespace. A field missing from
// the list would be reported as an unknown field, and an event finds its method by the quoted
// name.
PINFLOW_TEST_ASSET(fixture::NumberTable, FIELD(m_values))
PINFLOW_TEST_COMPONENT(fixture::DataProbe, FIELD(m_count), FIELD(m_label), FIELD(m_target), FIELD(m_camera),
                       FIELD(m_kind), FIELD(m_curve), FIELD(m_tint), FIELD(m_offset), FIELD(m_spawn), FIELD(m_onFire),
                       FIELD(m_settings), FIELD(m_data), method("Bump", &Self::Bump), method("Add", &Self::Add),
                       method("Rename", &Self::Rename))

namespace
{
class DataFiles : public testing::Test
{
  protected:
    void UseAssets(const char* folder)
    {
        // A failed ASSERT leaves this helper alone and not the test that called it, though the
        // test still counts as failed.
        ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/platform/" + folder));
    }
    void TearDown() override
    {
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
    Engine m_engine;
};
} // namespace

TEST_F(DataFiles, SceneBuildsFieldsReferencesTemplatesOverridesAndAssets)
{
    UseAssets("assets");
    SceneManager::LoadScene("Level");
    // The load is carried out by the time this tick returns, so the nodes are looked up after it.
    m_engine.Tick(0.02f);
    Node* root = Node::FindByName("Root");
    ASSERT_NE(root, nullptr);
    auto* probe = root->GetComponent<fixture::DataProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_count, 3);
    EXPECT_EQ(probe->m_kind, fixture::FluidKind::LAVA);
    EXPECT_NEAR(probe->m_curve.Evaluate(0.5f), 0.5f, 1e-5f);
    // The alpha comes from a colour with 8 bits per channel: 128 of 255 is about 0.502.
    EXPECT_NEAR(probe->m_tint.a, 128.0f / 255.0f, 1e-5f);
    EXPECT_EQ(probe->m_offset, Vector3(1, 2, 0));
    EXPECT_EQ(probe->m_settings.names, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(probe->m_data, nullptr);
    EXPECT_EQ(probe->m_data->m_values, (std::vector<int>{1, 2, 3}));
    // The field refers to a component, so it has to hold the Camera on the node and not the node
    // itself.
    EXPECT_EQ(probe->m_camera.Get(), Node::FindByName("Cam")->GetComponent<Camera>());

    Node* pin = root->Find("Pin");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->tag, "Key");
    EXPECT_EQ(pin->layer, 8);
    EXPECT_NEAR(pin->LocalPosition().y, 2.0f, 1e-6f);
    auto* pinProbe = pin->GetComponent<fixture::DataProbe>();
    EXPECT_EQ(pinProbe->m_count, 7);
    Node* handle = pin->Find("Handle");
    // The probe on Pin and the one on Root, outside the template, both have to resolve to this
    // same Handle object and not to a copy.
    EXPECT_EQ(pinProbe->m_target.Get(), handle);
    EXPECT_EQ(probe->m_target.Get(), handle);
    EXPECT_FALSE(handle->ActiveSelf());
    EXPECT_EQ(handle->GetComponent<fixture::DataProbe>()->m_label, "grip");

    // One Invoke runs the whole list: the count comes from Bump and Add, the label from Rename.
    probe->m_onFire.Invoke();
    EXPECT_EQ(probe->bumps, 6);
    EXPECT_EQ(probe->m_label, "fired") << "a string argument lives through a call that takes it by reference";
    Node* spawned = probe->m_spawn.Instantiate(root);
    ASSERT_NE(spawned, nullptr);
    // A template instantiated from code keeps its own name; the copy placed in the scene was found
    // as "Pin".
    EXPECT_EQ(spawned->name, "PinTemplate");
}

TEST_F(DataFiles, ErrorsNameFileNodeComponentAndFieldAndNothingLoads)
{
    UseAssets("broken");
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(NodeBuilder::BuildScene("Bad", roots, errors));
    EXPECT_TRUE(roots.empty());
    // Looks for a message that is equal in full, anywhere in the list, so the order of the errors
    // doesn't matter here.
    auto has = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e == text; });
    };
    EXPECT_TRUE(has("scenes/Bad.json: node 'Root/Pin', component 'DataProbe', field 'm_count': expected a whole "
                    "number, found a string"))
        << testing::PrintToString(errors);
    // The same component already gave an error for m_count. The builder goes on after an error, so
    // one attempt reports the problems of several fields and nodes.
    EXPECT_TRUE(has("scenes/Bad.json: node 'Root/Pin', component 'DataProbe', field 'm_nope': unknown field"));
    EXPECT_TRUE(has("scenes/Bad.json: node 'Other', component 'NoSuchThing': unknown component type"));
    EXPECT_TRUE(has("scenes/Bad.json: node 'Ref', component 'DataProbe', field 'm_target': no node at "
                    "\"Root/Missing\""));

    auto sink = std::make_shared<CaptureLogSink>();
    // The sink is added before the load so that it catches the message, and removed straight after
    // the tick.
    Log::AddSink(sink);
    auto op = SceneManager::LoadScene("Bad");
    m_engine.Tick(0.02f);
    Log::RemoveSink(sink);
    EXPECT_TRUE(op->failed);
    // Root's own child was at fault, and Root has to be absent too: a scene loads whole or not at
    // all.
    EXPECT_EQ(Node::FindByName("Root"), nullptr);
    EXPECT_TRUE(sink->Contains("Scene 'Bad' failed to load"));
}

// The failed node's reference to a node that did build is still queued when the node is thrown away; resolving it
// must not write into the discarded component (the sanitizer build catches that).
TEST_F(DataFiles, ReferenceFromAFailedNodeDoesNotOutliveIt)
{
    UseAssets("broken");
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(NodeBuilder::BuildScene("Dangling", roots, errors));
    EXPECT_TRUE(roots.empty());
    // Comparing the whole list shows that the discarded reference adds no error of its own.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "scenes/Dangling.json: node 'Holder', component 'DataProbe', field 'm_nope': unknown field"}));
}

TEST_F(DataFiles, WholeNumbersTheFieldCannotHoldAreErrorsNotWrappedValues)
{
    UseAssets("broken");
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(NodeBuilder::BuildScene("OutOfRange", roots, errors));
    const std::string where = "scenes/OutOfRange.json: node '";
    // The first two lie one step outside a 32-bit int, whose range is -2147483648 to 2147483647.
    // The third is the largest unsigned 64-bit number, which would wrap to -1 if it were simply
    // cast.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          where + "Above', component 'DataProbe', field 'm_count': the number 2147483648 is out of "
                                  "range for this field",
                          where + "Below', component 'DataProbe', field 'm_count': the number -2147483649 is out of "
                                  "range for this field",
                          where + "Huge', component 'DataProbe', field 'm_count': the number 18446744073709551615 "
                                  "is out of range for this field"}));
}

TEST_F(DataFiles, PathsOutsideTheAssetsFolderAreRefused)
{
    UseAssets("assets");
    std::string absolute;
    // An absolute path, a climb at the start, a climb in the middle, and one that leaves the
    // folder and comes back into it. The last is refused as well, although it would end inside.
    for (const char* path : {"/etc/passwd", "../broken/scenes/Bad.json", "Resources/../../broken/project.json",
                             "scenes/../../assets/project.json"})
    {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(Resources::ResolvePath(path, absolute, &error));
        EXPECT_NE(error.find(path), std::string::npos);
    }
    // A proper path has to pass, or a function that refused everything would pass this test. The
    // error argument can be left out.
    EXPECT_TRUE(Resources::ResolvePath("Resources/Prefabs/Pin.json", absolute));
    EXPECT_FALSE(Resources::TemplateExists("../scenes/Level"));
    EXPECT_EQ(Resources::Instantiate("../../broken/scenes/Bad"), nullptr);
}

TEST_F(DataFiles, CurvesEvaluateHermiteKeysAndClampOutside)
{
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    // A key is time, value and two slopes. With all slopes 0 the curve eases between keys, and
    // halfway it is 3 * 0.25 - 2 * 0.125 = 0.5 of the way.
    AnimationCurve custom({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    struct Case
    {
        const AnimationCurve* curve;
        float t;
        float expected;
    };
    // The line from (0, 0) to (2, 4) gives 2 at time 1. Times before the first key or after the
    // last, such as -1, 3 and 9, give the value of the nearest end key.
    for (const Case& c :
         {Case{&linear, -1.0f, 0.0f}, Case{&linear, 1.0f, 2.0f}, Case{&linear, 3.0f, 4.0f}, Case{&custom, 0.5f, 0.5f},
          Case{&custom, 1.0f, 1.0f}, Case{&custom, 1.5f, 0.5f}, Case{&custom, 9.0f, 0.0f}})
    {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f);
    }
    // A 0/0 progress reads as the curve's start instead of running off the key list.
    EXPECT_EQ(custom.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(linear.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(DataFiles, ValidationReportsEveryBrokenFile)
{
    UseAssets("broken");
    auto problems = NodeBuilder::ValidateAll();
    // A lower bound, so more broken files can be added to the folder without changing this test.
    EXPECT_GE(problems.size(), 4u);
    // ValidateAll works on the folder in force, so the root has to change before the second check.
    UseAssets("assets");
    EXPECT_TRUE(NodeBuilder::ValidateAll().empty()) << testing::PrintToString(NodeBuilder::ValidateAll());
}
