/*
 * Checks that component fields survive the way from memory to JSON text and back, and that the
 * reader accepts or refuses JSON as intended. The round-trip tests fill a ContentProbe, turn it
 * into text with Written and read that into a fresh probe with ReadInto, both using the fixture's
 * library to convert references. Two parameterised suites drive the reader alone from tables:
 * READ_CASES pairs accepted JSON with a check of the resulting probe, and WRONG_VALUES pairs
 * refused JSON with the field path and the problem its error must name. Another accepted or
 * refused form needs just another row.
 */
#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using Engine::Color;
using Engine::ContentLocation;
using Engine::JsonFieldReader;
using Engine::JsonFieldWriter;
using Engine::Quaternion;
using Engine::Vector3;

namespace ContentTesting {

namespace {

// Turns floats into their bit patterns, because == is too weak and too strict here: NaN differs
// from itself, and -0.0f equals 0.0f although its pattern is 0x80000000 and not 0.
std::vector<std::uint32_t> Bits(std::initializer_list<float> values) {
    std::vector<std::uint32_t> bits;
    for (float v : values) bits.push_back(std::bit_cast<std::uint32_t>(v));
    return bits;
}

class FieldRoundTripTest : public ContentFixture {
protected:
    // Written and ReadInto must use the same project and library: layer names come from the
    // project, and reference texts resolve through the library. Without a library the reader
    // refuses a reference that is not null, as the row ReferenceWithoutAResolver shows.
    std::string Written(ContentProbe& probe) { return JsonFieldWriter::Write(probe, World().Project(), &library); }
    void ReadInto(ContentProbe& probe, const std::string& text) {
        JsonFieldReader::Read(probe, text, ContentLocation::InFile("text"), World().Project(), &library);
    }
};

TEST_F(FieldRoundTripTest, EveryFieldKindReadsBackBitForBit) {
    // The target carries both components because Buddy refers to its ContentProbe and the first
    // OnSignal call to its ContentKnob. It has to come from a file, since an object that no file
    // names cannot be written as a reference.
    Write("templates/Target.json",
          R"({"name": "Target", "components": [{"type": "ContentProbe"}, {"type": "ContentKnob"}]})");
    Write("assets/Palette.json", R"({"type": "ContentPalette"})");
    WritePng("textures/Dot.png", 1, 1, {{255, 0, 0, 255}});
    Engine::Ref<Engine::SceneObject> target = library.LoadTemplate("templates/Target.json");
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float INFINITE = std::numeric_limits<float>::infinity();

    ContentProbe source;
    source.Flag = true;
    source.Count = std::numeric_limits<int>::min();
    source.Ratio = 0.1f;
    source.Label = "quote \" and \xC3\xA9";
    // The sign of zero and the smallest subnormal are lost by a writer that drops the minus or
    // prints too few digits.
    source.Size = {-0.0f, std::numeric_limits<float>::denorm_min()};
    source.Offset = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::min(), 3.14159274f};
    // JSON numbers cannot express NaN or infinity, so these travel in another form; the
    // NonFiniteFloats row shows the strings the reader takes. One third checks that enough digits
    // are written to recover the exact float.
    source.Weights = {NOT_A_NUMBER, INFINITE, -INFINITE, 1.0f / 3.0f};
    // Three arbitrary angles, so that the quaternion has four uneven components. They are compared
    // bit for bit, which a conversion to degrees and back may not keep.
    source.Turn = Quaternion::Euler(12.3f, 45.6f, 78.9f);
    source.Tint = {0.2f, 0.4f, 0.6f, 0.8f};
    source.Shade = {0, 128, 255, 7};
    source.Area = Engine::Bounds({1.5f, -2, 3}, {0.1f, 4, 1e-3f});
    source.Frame = {0.25f, 0.5f, 100.75f, 3};
    source.Speed = Pace::Reckless;
    // Layers 14 and 8 have names, so the list in the text has to mix names and plain indexes. The
    // shifts are unsigned because bit 31 is the sign bit of the signed mask.
    source.Mask = static_cast<std::int32_t>((1u << 14) | (1u << 8) | (1u << 20) | (1u << 31));  // 20 and 31 unnamed
    source.Layer = 14;
    source.Partner = target;
    source.Buddy = target->GetComponent<ContentProbe>();
    source.Anchor = Engine::Ref<Engine::Transform>(&target->GetTransform());
    source.Palette = library.LoadAsset<ContentPalette>("assets/Palette.json");
    source.Picture = library.LoadTexture("textures/Dot.png");
    source.Icon = library.LoadSprite("textures/Dot.png");
    source.Numbers = {-1, std::numeric_limits<int>::max(), 0};
    source.Route = {{{1, 2, 3}, 5, "first"}, {{0.7f, 0, -1}, -2, ""}};
    // The empty inner list must keep its place: dropping it would give two rows instead of three.
    source.Grid = {{"a", "b"}, {}, {"c"}};
    source.Home = {{9, 8, 7}, 4, "home"};
    source.OnSignal.AddPersistentCall(Engine::Ref<Engine::Object>(target->GetComponent<ContentKnob>()), "Press");
    // A call without a target still counts as a call. It has to come back as the second entry with
    // its target unset, not vanish from the list.
    source.OnSignal.AddPersistentCall(Engine::Ref<Engine::Object>(), "Turn");

    const std::string text = Written(source);
    // The copy starts from the probe's defaults, such as Count 3 and Label "default", so a field
    // missing from the text shows up as a difference from the source.
    ContentProbe copy;
    ReadInto(copy, text);

    EXPECT_EQ(copy.Flag, true);
    EXPECT_EQ(copy.Count, source.Count);
    EXPECT_EQ(Bits({copy.Ratio}), Bits({source.Ratio}));
    EXPECT_EQ(copy.Label, source.Label);
    EXPECT_EQ(Bits({copy.Size.x, copy.Size.y}), Bits({source.Size.x, source.Size.y}));
    EXPECT_EQ(Bits({copy.Offset.x, copy.Offset.y, copy.Offset.z}),
              Bits({source.Offset.x, source.Offset.y, source.Offset.z}));
    EXPECT_EQ(Bits({copy.Weights.x, copy.Weights.y, copy.Weights.z, copy.Weights.w}),
              Bits({source.Weights.x, source.Weights.y, source.Weights.z, source.Weights.w}));
    EXPECT_EQ(Bits({copy.Turn.x, copy.Turn.y, copy.Turn.z, copy.Turn.w}),
              Bits({source.Turn.x, source.Turn.y, source.Turn.z, source.Turn.w}));
    EXPECT_EQ(Bits({copy.Tint.r, copy.Tint.g, copy.Tint.b, copy.Tint.a}),
              Bits({source.Tint.r, source.Tint.g, source.Tint.b, source.Tint.a}));
    EXPECT_EQ(copy.Shade, source.Shade);
    EXPECT_EQ(copy.Area, source.Area);
    EXPECT_EQ(copy.Frame, source.Frame);
    EXPECT_EQ(copy.Speed, Pace::Reckless);
    EXPECT_EQ(copy.Mask, source.Mask);
    EXPECT_EQ(copy.Layer, 14);
    // Equality means that the text resolved through the library to the very object the source
    // refers to, not to a second one loaded from the same file.
    EXPECT_TRUE(copy.Partner == source.Partner);
    EXPECT_TRUE(copy.Buddy == source.Buddy);
    EXPECT_TRUE(copy.Anchor == source.Anchor);
    EXPECT_TRUE(copy.Palette == source.Palette);
    EXPECT_TRUE(copy.Picture == source.Picture);
    EXPECT_TRUE(copy.Icon == source.Icon);
    EXPECT_EQ(copy.Numbers, source.Numbers);
    // ASSERT and not EXPECT, because the lines below index the list and would read past its end if
    // it came back short.
    ASSERT_EQ(copy.Route.size(), 2u);
    EXPECT_EQ(copy.Route[1].Position, source.Route[1].Position);
    EXPECT_EQ(copy.Route[1].Weight, -2);
    EXPECT_EQ(copy.Route[0].Label, "first");
    EXPECT_EQ(copy.Grid, source.Grid);
    EXPECT_EQ(copy.Home.Label, "home");
    EXPECT_EQ(copy.Home.Position, source.Home.Position);
    ASSERT_EQ(copy.OnSignal.PersistentCalls().size(), 2u);
    EXPECT_TRUE(copy.OnSignal.PersistentCalls()[0].Target == source.OnSignal.PersistentCalls()[0].Target);
    EXPECT_EQ(copy.OnSignal.PersistentCalls()[0].Method, "Press");
    EXPECT_FALSE(copy.OnSignal.PersistentCalls()[1].Target.IsSet());
    // The second writing also covers values that no line above compares, such as
    // Route[0].Position, Home.Weight and the method name of the second call.
    EXPECT_EQ(Written(copy), text) << "writing what was read gives the same text";
}

TEST_F(FieldRoundTripTest, WritesReadableValues) {
    ContentProbe probe;
    // The nearest float to 0.1 prints as 0.10000000149011612 when widened to double. The comma in
    // the expected text below rules out such a tail of digits.
    probe.Ratio = 0.1f;
    probe.Speed = Pace::Fast;
    probe.Mask = 1 << 14;
    probe.Layer = 8;
    probe.Turn = Quaternion::Identity();
    const std::string text = Written(probe);
    // Shade and Partner are not set above, so their expected texts come from the probe's defaults.
    for (const char* expected : {R"("Ratio":0.1,)", R"("Speed":"Fast")", R"("Mask":["Bot"])", R"("Layer":"HitZone")",
                                 R"("Shade":[1,2,3,4])", R"("Partner":null)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    const std::size_t turn = text.find(R"("Turn":[)");
    ASSERT_NE(turn, std::string::npos);
    // Cuts from the field name up to the closing bracket. Two commas mean three angles, where a
    // quaternion's four numbers would have three commas.
    const std::string angles = text.substr(turn, text.find(']', turn) - turn);
    EXPECT_EQ(std::count(angles.begin(), angles.end(), ','), 2)
        << "a rotation that Euler angles give back exactly is written as them: " << angles;
}

TEST_F(FieldRoundTripTest, AnEnumValueWithoutANameIsWrittenAsItsNumber) {
    ContentProbe probe;
    // No enumerator of Pace has this value, so there is no name to write, and the reader must
    // accept the number in its place.
    probe.Speed = static_cast<Pace>(42);
    ContentProbe copy;
    ReadInto(copy, Written(probe));
    EXPECT_EQ(static_cast<int>(copy.Speed), 42);
}

TEST_F(FieldRoundTripTest, AReferenceThatNoFileNamesCannotBeWritten) {
    // Made directly in the world and not by the library, so no path leads to this object.
    Engine::Ref<Engine::SceneObject> loose = World().CreateObject("Loose");
    ContentProbe probe;
    probe.Partner = loose;
    try {
        Written(probe);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "a loose object has no reference text";
    } catch (const Engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("field \"Partner\""), std::string::npos) << error.what();
    }
}

struct ReadCase {
    const char* Name;
    const char* Json;
    std::function<void(const ContentProbe&)> Check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.Name; }

const ReadCase READ_CASES[] = {
    {"AbsentFieldsKeepTheirDefaults", "{}",
     [](const ContentProbe& p) {
         EXPECT_EQ(p.Count, 3);
         EXPECT_EQ(p.Label, "default");
         EXPECT_EQ(p.Numbers, std::vector<int>{9});
         EXPECT_EQ(p.Area.Size(), Vector3(2, 2, 2));
     }},
    {"HexColours", R"({"Tint": "#FF800040", "Shade": "#0A0B0C"})",
     [](const ContentProbe& p) {
         // The digits are red, green, blue and alpha in pairs: FF, 80, 00, 40 give 255, 128, 0,
         // 64. With six digits the alpha is 255.
         EXPECT_EQ(p.Tint, Color(Engine::Color32(255, 128, 0, 64)));
         EXPECT_EQ(p.Shade, Engine::Color32(10, 11, 12, 255));
     }},
    {"ThreeChannelsMeanOpaque", R"({"Tint": [0.5, 0.25, 1], "Shade": [1, 2, 3]})",
     [](const ContentProbe& p) {
         EXPECT_EQ(p.Tint, Color(0.5f, 0.25f, 1, 1));
         EXPECT_EQ(p.Shade, Engine::Color32(1, 2, 3, 255));
     }},
    {"EulerDegrees", R"({"Turn": [0, 90, 0]})",
     [](const ContentProbe& p) { EXPECT_LT(Quaternion::Angle(p.Turn, Quaternion::Euler(0, 90, 0)), 1e-3f); }},
    {"PartialBoundsKeepTheRest", R"({"Area": {"center": [1, 2, 3]}})",
     [](const ContentProbe& p) {
         EXPECT_EQ(p.Area.center, Vector3(1, 2, 3));
         EXPECT_EQ(p.Area.Size(), Vector3(2, 2, 2));
     }},
    {"LayersByIndex", R"({"Mask": [0, "HitZone", 31], "Layer": 3})",
     [](const ContentProbe& p) {
         // The name HitZone stands for bit 8 among the plain indexes. The mask is cast to unsigned
         // because bit 31 makes it negative.
         EXPECT_EQ(static_cast<std::uint32_t>(p.Mask), (1u << 0) | (1u << 8) | (1u << 31));
         EXPECT_EQ(p.Layer, 3);
     }},
    {"AListReplacesTheDefaultOne", R"({"Numbers": [], "Route": [{"Label": "only"}]})",
     [](const ContentProbe& p) {
         // The default list holds 9, so an empty result shows that reading replaces a list and
         // does not append to it.
         EXPECT_TRUE(p.Numbers.empty());
         ASSERT_EQ(p.Route.size(), 1u);
         EXPECT_EQ(p.Route[0].Weight, 1) << "a new element starts from its defaults";
     }},
    {"NonFiniteFloats", R"({"Ratio": "-Infinity", "Weights": ["NaN", 1, 2, "Infinity"]})",
     [](const ContentProbe& p) {
         EXPECT_EQ(p.Ratio, -std::numeric_limits<float>::infinity());
         EXPECT_TRUE(std::isnan(p.Weights.x));
         EXPECT_EQ(p.Weights.w, std::numeric_limits<float>::infinity());
     }},
    {"IntegersAreFloatsToo", R"({"Ratio": 2})", [](const ContentProbe& p) { EXPECT_EQ(p.Ratio, 2.0f); }},
    {"NullClearsAReference", R"({"Partner": null})", [](const ContentProbe& p) { EXPECT_FALSE(p.Partner.IsSet()); }},
};

class FieldReadingTest : public ContentFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(FieldReadingTest, ReadsTheAcceptedForms) {
    ContentProbe probe;
    // No library is passed here, so a row in READ_CASES can use null for a reference but not a
    // path.
    JsonFieldReader::Read(probe, GetParam().Json, ContentLocation::InFile("text"), World().Project());
    GetParam().Check(probe);
}

INSTANTIATE_TEST_SUITE_P(Content, FieldReadingTest, ::testing::ValuesIn(READ_CASES),
                         [](const ::testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.Name); });

// Field is the full path as the error prints it, with dots for members and brackets for list
// indexes. Problem needs to be only a part of the message.
struct WrongValueCase {
    const char* Name;
    const char* Json;
    const char* Field;
    const char* Problem;
};

void PrintTo(const WrongValueCase& c, std::ostream* out) { *out << c.Name; }

// The numbers out of range are ones that a plain narrowing would hide: 4294967296 is 2^32 and
// becomes 0 in 32 bits, and 256 becomes 0 in a byte. 1e300 is a valid double but far above the
// largest float, about 3.4e38.
const WrongValueCase WRONG_VALUES[] = {
    {"IntFromAString", R"({"Count": "3"})", "Count", "expected an integer, found a string"},
    {"IntOutOfRange", R"({"Count": 4294967296})", "Count", "expected an integer, found 4294967296"},
    {"FloatOutOfRange", R"({"Ratio": 1e300})", "Ratio", "out of range for a float"},
    {"StringFromANumber", R"({"Label": 3})", "Label", "expected a string, found an integer"},
    {"VectorOfTheWrongLength", R"({"Offset": [1, 2]})", "Offset", "expected a list of 3 numbers, found a list of 2"},
    {"VectorElement", R"({"Offset": [1, "2", 3]})", "Offset[1]", "expected a number, found a string"},
    {"RotationOfFiveNumbers", R"({"Turn": [1, 2, 3, 4, 5]})", "Turn", "3 or 4 numbers"},
    {"ByteOutOfRange", R"({"Shade": [0, 0, 256, 0]})", "Shade[2]", "a byte 0..255"},
    {"BadHexColour", R"({"Tint": "#12345G"})", "Tint", "not a hexadecimal colour"},
    {"UnknownBoundsKey", R"({"Area": {"extents": [1, 1, 1]}})", "Area.extents", "unknown field"},
    {"RectFromAnObject", R"({"Frame": {"x": 1}})", "Frame", "expected a list of 4 numbers, found an object"},
    {"RecordFromAList", R"({"Home": [1, 2]})", "Home", "expected an object, found a list"},
    {"UnknownRecordField", R"({"Route": [{"Wieght": 2}]})", "Route[0].Wieght", "unknown field"},
    {"ListFromAnObject", R"({"Numbers": {"a": 1}})", "Numbers", "expected a list, found an object"},
    {"LayerOutOfRange", R"({"Layer": 32})", "Layer", "a layer 0..31"},
    {"ReferenceFromANumber", R"({"Partner": 7})", "Partner", "expected a reference text or null"},
    {"ReferenceWithoutAResolver", R"({"Partner": "Door"})", "Partner", "cannot be read here"},
    {"CallWithoutAMethod", R"({"OnSignal": [{"target": null}]})", "OnSignal[0]", "needs a \"method\""},
    {"CallWithAnExtraKey", R"({"OnSignal": [{"target": null, "method": "Press", "args": 1}]})", "OnSignal[0].args",
     "unknown field"},
};

class WrongValueTest : public ContentFixture, public ::testing::WithParamInterface<WrongValueCase> {};

TEST_P(WrongValueTest, NamesTheFieldAndTheProblem) {
    ContentProbe probe;
    const std::string error = ErrorOf(
        [&] { JsonFieldReader::Read(probe, GetParam().Json, ContentLocation::InFile("text"), World().Project()); });
    // The quotes and the colon pin the whole path, so an error on "Offset" does not pass for one
    // expected on "Offset[1]".
    EXPECT_NE(error.find(std::string("field \"") + GetParam().Field + "\": "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().Problem), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Content, WrongValueTest, ::testing::ValuesIn(WRONG_VALUES),
                         [](const ::testing::TestParamInfo<WrongValueCase>& test) {
                             return std::string(test.param.Name);
                         });

}  // namespace

}  // namespace ContentTesting
