/*
 * Tests what a world tells its systems about components (attached, live, not live, freeing) and
 * how those calls interleave with the components' own hooks. A recording system writes the
 * lifecycle calls it gets into a journal, and probe and shape components add their hooks to the
 * same journal, so one list of strings shows the order. A typical case builds objects, clears the
 * journal, acts and compares the whole list. The recorder also tracks what it holds; calls out of
 * order and components left unfreed are checked after the world has ended. Later tests cover late
 * additions, system lookup, system destruction and a throwing system.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WorldSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Engine::Component;
using Engine::Ref;
using Engine::SceneObject;

namespace {

// What a recording system saw; it outlives the world so that teardown can be checked too.
struct Record {
    // One component the system holds. The pointer is plain and owns nothing, so the entry must go
    // before the component's memory does.
    struct Held {
        const Component* Target;
        bool Live;
    };
    std::vector<std::string> Journal;
    std::vector<std::string> Faults;  // lifecycle calls out of their order
    std::vector<Held> Components;     // attached and not yet freed
    // Sum of the values read by TouchAll. No test compares it; the reads themselves are the point.
    long Touched = 0;
};

class RecordingSystem;

// Notes its hooks in the journal of the world's recording system.
class LifecycleProbe : public Engine::Behaviour {
public:
    // TouchAll reads this from each held probe, so the walk really accesses the component's own
    // memory.
    int Value = 7;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook);
};

class LifecycleShape : public Engine::Component {
public:
    int Value = 3;
    void Awake() override { Note("Awake"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook);
};

// The recorder manages only the base type; this one shows that subtypes are heard as well.
class DerivedProbe : public LifecycleProbe {};
// No system here manages this type, so adding one must leave no line in the journal.
class Unmanaged : public Engine::Behaviour {};

ENGINE_REGISTER_TYPE(LifecycleProbe);
ENGINE_REGISTER_TYPE(LifecycleShape);

// Manages probes and shapes, checks that their lifecycle calls come in order, and reads
// every component it holds at each of its frame hooks and lifecycle calls, as a renderer
// walking its list would: under the address sanitizer a freed component read here fails.
class RecordingSystem : public Engine::WorldSystem {
public:
    // The record is held by reference and written to until the world ends, so it must outlive the
    // world. Managing just these two types limits what the hooks below receive, and the cast in
    // TouchAll depends on that.
    explicit RecordingSystem(Record& sharedRecord) : record(sharedRecord) {
        Manage<LifecycleProbe>();
        Manage<LifecycleShape>();
    }

    // A component starts as not live; the live call comes separately, and never comes for an
    // object that stays inactive. The entry is pushed before Note, so the new component is already
    // among those read.
    void OnComponentAttached(Component& c) override {
        if (Find(c)) Fault("attached twice", c);
        record.Components.push_back({&c, false});
        Note("attached", c);
    }
    // Checks the state before changing it. A fault is stored and not asserted, so the run goes on
    // and TearDown reports it.
    void OnComponentLive(Component& c) override {
        Record::Held* held = Find(c);
        if (!held || held->Live) Fault("live without being attached and not live", c);
        if (held) held->Live = true;
        Note("live", c);
    }
    void OnComponentNotLive(Component& c) override {
        Record::Held* held = Find(c);
        if (!held || !held->Live) Fault("not live without being live", c);
        if (held) held->Live = false;
        Note("not-live", c);
    }
    // Note runs before the entry is dropped because it reads every held component, this one
    // included: the memory must still be valid inside this hook. After the hook returns no entry
    // may point at it. A component that was live must have gone not live first.
    void OnComponentFreeing(Component& c) override {
        Record::Held* held = Find(c);
        if (!held || held->Live) Fault("freed while live or unknown", c);
        Note("freed", c);
        std::erase_if(record.Components, [&](const Record::Held& h) { return h.Target == &c; });
    }

    void FixedStep(Engine::World&) override { TouchAll(); }
    void AfterUpdate(Engine::World&) override { TouchAll(); }
    void Render(Engine::World& world) override {
        TouchAll();
        // An empty std::function throws when called, so the walk happens only while a test has set
        // one.
        if (OnRender) Visit(world, OnRender);
    }
    void EndOfFrame(Engine::World&) override {
        TouchAll();
        // This marker lets the expected journals show whether something happened before or after
        // the end of the frame.
        record.Journal.push_back("frame end");
    }

    // Walks the probes it holds and calls out to each, as a contact dispatch does.
    void Visit(Engine::World& world, const std::function<void(LifecycleProbe&)>& call) {
        // While this scope is open the world holds back its calls to the systems and the freeing
        // of components, so the held list neither grows nor shrinks under the loop. Component
        // hooks still run at once.
        Engine::World::DispatchScope dispatching(world);
        // Taken before the loop: the walk covers what was held at its start, including components
        // that an earlier callback has destroyed.
        const std::size_t count = record.Components.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto* probe = dynamic_cast<const LifecycleProbe*>(record.Components[i].Target);
            if (!probe) continue;
            record.Journal.push_back("visit " + probe->GetName());
            // The record stores const pointers, but the components arrived as non-const
            // references, so casting the const away is well defined.
            call(const_cast<LifecycleProbe&>(*probe));
            // Reads everything again after each callback, because components it has just destroyed
            // must stay readable until the walk is over.
            TouchAll();
        }
    }

    // Hook lines read "A.Awake" and system lines "attached A", so the two sources can be told
    // apart in one journal.
    void NoteHook(const Component& c, const char* hook) { record.Journal.push_back(c.GetName() + "." + hook); }
    void Mark(const std::string& text) { record.Journal.push_back("-- " + text); }

    std::function<void(LifecycleProbe&)> OnRender;

private:
    // Returns null for a component that is not held. Otherwise the pointer leads into the vector
    // and is good only until an entry is added or removed, so callers finish with it before doing
    // either.
    Record::Held* Find(const Component& c) {
        auto it = std::find_if(record.Components.begin(), record.Components.end(),
                               [&](const Record::Held& h) { return h.Target == &c; });
        return it == record.Components.end() ? nullptr : &*it;
    }
    void Note(const char* event, const Component& c) {
        TouchAll();
        record.Journal.push_back(std::string(event) + " " + c.GetName());
    }
    void Fault(const char* what, const Component& c) {
        record.Faults.push_back(std::string(what) + ": " + c.GetName());
    }
    // A held component that is not a probe is taken to be a shape without a check, so managing a
    // third type would need a branch of its own here.
    void TouchAll() {
        for (const Record::Held& held : record.Components) {
            if (auto* probe = dynamic_cast<const LifecycleProbe*>(held.Target))
                record.Touched += probe->Value;
            else
                record.Touched += static_cast<const LifecycleShape*>(held.Target)->Value;
        }
    }

    Record& record;
};

// Defined down here because the lookup and the call need the complete RecordingSystem. GetSystem
// gives the first match, so with two recorders in a world the hooks go to the one added first;
// without a recorder nothing is noted.
void LifecycleProbe::Note(const char* hook) {
    if (auto* system = GetWorld().GetSystem<RecordingSystem>()) system->NoteHook(*this, hook);
}
void LifecycleShape::Note(const char* hook) {
    if (auto* system = GetWorld().GetSystem<RecordingSystem>()) system->NoteHook(*this, hook);
}

// Unloads a scene from its per-frame hook, once.
class SceneUnloader : public Engine::Behaviour {
public:
    Engine::Scene* Target = nullptr;
    void Update() override {
        // The pointer is cleared before the unload, so later frames do nothing and no pointer to
        // the unloaded scene is kept.
        if (Target) GetWorld().UnloadScene(*std::exchange(Target, nullptr));
    }
};

// Joins a record, a test world and a recorder living in that world. The helpers are public because
// the cases reach them from plain lambdas, which could not use protected members.
class SystemFixture : public ::testing::Test {
public:
    SystemFixture() {
        World().Time().SetFixedDeltaTime(1000);  // no fixed steps unless a test asks
        auto system = std::make_unique<RecordingSystem>(record);
        // Taken before ownership moves to the world; the pointer is good only until the world
        // ends.
        recorder = system.get();
        World().AddSystem(std::move(system));
    }
    // One more frame lets the system read all it holds; then every component it heard of has
    // been freed, in order, by the end of the world.
    void TearDown() override {
        // A test may have ended the world itself, and then there is no frame left to run.
        if (test) test->Frames(1);
        test.reset();
        // Calling front() on an empty list would be invalid, but the streamed message is evaluated
        // only when the expectation fails.
        EXPECT_TRUE(record.Faults.empty()) << record.Faults.front();
        EXPECT_TRUE(record.Components.empty()) << record.Components.size() << " never freed";
    }

    Engine::World& World() { return test->World(); }
    RecordingSystem& Recorder() { return *recorder; }
    void Frames(int count) { test->Frames(count); }
    // Ends the world early, for tests whose systems write to local variables or whose journal must
    // include the teardown. World(), Recorder() and Frames() must not be used afterwards.
    void EndWorld() { test.reset(); }

    Ref<SceneObject> Make(const std::string& name, SceneObject* parent = nullptr) {
        return World().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    Ref<SceneObject> Probe(const std::string& name, SceneObject* parent = nullptr) {
        Ref<SceneObject> object = Make(name, parent);
        object->AddComponent<LifecycleProbe>();
        return object;
    }
    Ref<SceneObject> Shape(const std::string& name, SceneObject* parent = nullptr) {
        Ref<SceneObject> object = Make(name, parent);
        object->AddComponent<LifecycleShape>();
        return object;
    }
    // New objects land in the active scene, so the new scene is made active while its probes are
    // created and the previous one is then restored. What a test makes later stays out of this
    // scene and survives its unloading.
    Engine::Scene& SceneWithProbes(const std::string& name, std::initializer_list<const char*> probes) {
        Engine::Scene& previous = World().ActiveScene();
        Engine::Scene& scene = World().CreateScene(name);
        World().SetActiveScene(scene);
        for (const char* probe : probes) Probe(probe);
        World().SetActiveScene(previous);
        return scene;
    }
    // The journal from here on.
    void Begin() { record.Journal.clear(); }
    void Mark(const std::string& text) { recorder->Mark(text); }

    // Declared before the world and so destroyed after it, since members go in reverse order and
    // the recorder still writes here while the world ends.
    Record record;
    std::optional<Testing::TestWorld> test{std::in_place, Testing::TestWorld::Systems::None};

private:
    RecordingSystem* recorder = nullptr;
};

// One path through the lifecycle: Act performs it and Expected is the whole journal afterwards.
// Name becomes part of the test's name, so it must be unique and without spaces or punctuation.
struct Case {
    const char* Name;
    std::function<void(SystemFixture&)> Act;
    std::vector<std::string> Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

class LifecycleOrderTest : public SystemFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LifecycleOrderTest, SystemsHearAttachLiveNotLiveAndFreeInOrder) {
    // Scopes opened inside Act close as it returns, so what they held back is in the journal
    // before the comparison. What TearDown causes comes later and is not compared.
    GetParam().Act(*this);
    EXPECT_EQ(record.Journal, GetParam().Expected);
}

const Case CASES[] = {
    {"LoadScope",
     [](SystemFixture& f) {
         f.Begin();
         // Inside the scope objects are attached but do not wake. Closing it wakes all of them,
         // then enables them, then reports them live. The mark is written just before that, as the
         // scope closes at the end of the lambda.
         Engine::World::LoadScope load(f.World());
         f.Probe("A");
         f.Shape("B");
         f.Mark("scope closes");
     },
     {"attached A", "attached B", "-- scope closes", "A.Awake", "B.Awake", "A.OnEnable", "live A", "live B"}},
    {"Instantiate",
     [](SystemFixture& f) {
         Ref<SceneObject> arrow = f.World().CreateTemplate("Arrow");
         arrow->AddComponent<LifecycleProbe>();
         f.World().CreateObject("Tip", &arrow->GetTransform())->AddComponent<LifecycleShape>();
         f.Begin();
         // A copied hierarchy follows the order of a load: both parts are attached and awake
         // before the first is enabled.
         f.World().Instantiate(*arrow.Get());
     },
     {"attached Arrow", "attached Tip", "Arrow.Awake", "Tip.Awake", "Arrow.OnEnable", "live Arrow", "live Tip"}},
    {"SetActiveOnAnAncestor",
     [](SystemFixture& f) {
         Ref<SceneObject> parent = f.Make("P");
         f.Probe("C", parent.Get());
         f.Shape("D", parent.Get());
         f.Begin();
         // Descendants are handled one component at a time: the systems hear first, then OnDisable
         // runs. The way back is mirrored, with OnEnable before live. The shape has no enable
         // hooks, so D shows only system lines.
         parent->SetActive(false);
         f.Mark("inactive");
         parent->SetActive(true);
     },
     {"not-live C", "C.OnDisable", "not-live D", "-- inactive", "C.OnEnable", "live C", "live D"}},
    {"SetEnabled",
     [](SystemFixture& f) {
         Ref<SceneObject> a = f.Probe("A");
         f.Begin();
         a->GetComponent<LifecycleProbe>()->SetEnabled(false);
         f.Mark("disabled");
         a->GetComponent<LifecycleProbe>()->SetEnabled(true);
     },
     {"not-live A", "A.OnDisable", "-- disabled", "A.OnEnable", "live A"}},
    {"ReparentedUnderAnInactiveParentAndBack",
     [](SystemFixture& f) {
         Ref<SceneObject> hidden = f.Make("Hidden");
         hidden->SetActive(false);
         Ref<SceneObject> a = f.Probe("A");
         f.Begin();
         // Moving under an inactive parent works like deactivation, though nothing calls SetActive
         // on A itself.
         a->GetTransform().SetParent(&hidden->GetTransform());
         f.Mark("hidden");
         a->GetTransform().SetParent(nullptr);
     },
     {"not-live A", "A.OnDisable", "-- hidden", "A.OnEnable", "live A"}},
    {"AddedToAnInactiveObjectWakesOnActivation",
     [](SystemFixture& f) {
         Ref<SceneObject> o = f.Make("O");
         o->SetActive(false);
         f.Begin();
         // The systems hear of the attachment at once, but Awake waits for the first activation.
         o->AddComponent<LifecycleProbe>();
         f.Mark("activating");
         o->SetActive(true);
     },
     {"attached O", "-- activating", "O.Awake", "O.OnEnable", "live O"}},
    {"DestroyedAtTheEndOfTheFrame",
     [](SystemFixture& f) {
         Ref<SceneObject> parent = f.Probe("P");
         f.Shape("C", parent.Get());
         f.Frames(1);
         f.Begin();
         // The request alone leaves no line. At the end of the frame the whole hierarchy goes not
         // live before the first OnDestroy runs, and memory is freed only after the systems'
         // end-of-frame hook.
         f.World().Destroy(parent);
         f.Mark("requested");
         f.Frames(1);
     },
     {"-- requested", "not-live P", "P.OnDisable", "not-live C", "P.OnDestroy", "C.OnDestroy", "frame end", "freed P",
      "freed C"}},
    {"ComponentDestroyedAlone",
     [](SystemFixture& f) {
         Ref<SceneObject> a = f.Probe("A");
         a->AddComponent<LifecycleShape>();
         f.Begin();
         // Journal lines carry the object's name, so "freed A" means the probe here; the shape on
         // the same object stays held until teardown.
         f.World().Destroy(*a->GetComponent<LifecycleProbe>().Get());
         f.Frames(1);
         f.Mark(a->GetComponent<LifecycleShape>() ? "shape kept" : "shape lost");
     },
     {"not-live A", "A.OnDisable", "A.OnDestroy", "frame end", "freed A", "-- shape kept"}},
    {"DelayedDestruction",
     [](SystemFixture& f) {
         Ref<SceneObject> a = f.Probe("A");
         f.Begin();
         f.World().Destroy(a, 0.04f);  // due in the third frame of 1/60 s
         // Two frames add up to 0.033 s, short of 0.04 s, and the third reaches 0.05 s, so two
         // frame ends pass before the first line about A.
         f.Frames(3);
     },
     {"frame end", "frame end", "not-live A", "A.OnDisable", "A.OnDestroy", "frame end", "freed A"}},
    {"UnloadSceneFromAHook",
     [](SystemFixture& f) {
         Engine::Scene& level = f.SceneWithProbes("Level", {"A"});
         // The unloader sits in the previously active scene and so outlives the level. The unload
         // happens inside a frame, which is why freeing waits for the frame's end.
         f.Make("Unloader")->AddComponent<SceneUnloader>()->Target = &level;
         f.Begin();
         f.Frames(1);
     },
     {"not-live A", "A.OnDisable", "A.OnDestroy", "frame end", "freed A"}},
    {"UnloadSceneDirectly",
     [](SystemFixture& f) {
         Engine::Scene& level = f.SceneWithProbes("Level", {"A", "B"});
         f.Begin();
         // Outside a frame the memory is freed before UnloadScene returns, as the mark shows. The
         // two root objects are taken down one after the other, A reaching OnDestroy before B goes
         // not live, unlike a parent and its child.
         f.World().UnloadScene(level);
         f.Mark("unloaded");
     },
     {"not-live A", "A.OnDisable", "A.OnDestroy", "not-live B", "B.OnDisable", "B.OnDestroy", "freed A", "freed B",
      "-- unloaded"}},
    {"FailedLoadDiscarded",
     [](SystemFixture& f) {
         f.Begin();
         Engine::World::LoadScope load(f.World());
         Ref<SceneObject> a = f.Probe("A");
         f.Shape("B", a.Get());
         // The objects never woke, so discarding them runs no hooks and reports nothing as not
         // live; the systems hear only of the freeing.
         f.World().Discard(*a.Get());
         f.Mark("discarded");
     },
     {"attached A", "attached B", "freed A", "freed B", "-- discarded"}},
    {"FailedSceneLoadUnloaded",
     [](SystemFixture& f) {
         Engine::Scene& level = f.World().CreateScene("Level");
         f.Begin();
         Engine::World::LoadScope load(f.World());
         f.World().SetActiveScene(level);
         f.Probe("A");
         // The load scope is still open here. When it closes, nothing is left to wake, so A never
         // gets an Awake.
         f.World().UnloadScene(level);
     },
     {"attached A", "freed A"}},
    {"TemplatesAreData",
     [](SystemFixture& f) {
         f.Begin();
         Ref<SceneObject> t = f.World().CreateTemplate("T");
         t->AddComponent<LifecycleProbe>();
         f.World().CreateObject("Part", &t->GetTransform())->AddComponent<LifecycleShape>();
         // Switching a template off and on, running a frame and discarding it must all go unheard,
         // since its components are neither attached nor awake.
         t->SetActive(false);
         t->SetActive(true);
         f.Frames(1);
         f.World().Discard(*t.Get());
     },
     {"frame end"}},
    {"TemplateMovedIntoAScene",
     [](SystemFixture& f) {
         Ref<SceneObject> t = f.World().CreateTemplate("T");
         t->AddComponent<LifecycleProbe>();
         Ref<SceneObject> holder = f.Make("Holder");
         f.Begin();
         // Joining a scene makes the template's object an ordinary one, and the lifecycle it had
         // skipped runs in full, starting with attachment.
         t->GetTransform().SetParent(&holder->GetTransform());
     },
     {"attached T", "T.Awake", "T.OnEnable", "live T"}},
    {"SubtypesAreHeardOtherTypesAreNot",
     [](SystemFixture& f) {
         Ref<SceneObject> x = f.Make("X");
         f.Begin();
         x->AddComponent<Unmanaged>();
         x->AddComponent<DerivedProbe>();
     },
     {"attached X", "X.Awake", "X.OnEnable", "live X"}},
    {"WorldTeardown",
     [](SystemFixture& f) {
         f.Probe("A");
         f.Probe("B")->SetActive(false);  // woke, then went inactive
         Ref<SceneObject> never = f.Make("C");
         never->SetActive(false);
         never->AddComponent<LifecycleProbe>();
         f.World().CreateTemplate("T")->AddComponent<LifecycleProbe>();
         f.Begin();
         // Each object is torn down according to how far it got: A is live and gets every call, B
         // is already disabled and gets only OnDestroy, C never woke and is only freed, and the
         // template's probe goes unheard. The hooks all finish before the first component is
         // freed.
         f.EndWorld();
     },
     {"not-live A", "A.OnDisable", "A.OnDestroy", "B.OnDestroy", "freed A", "freed B", "freed C"}},
};

INSTANTIATE_TEST_SUITE_P(Paths, LifecycleOrderTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.Name); });

// A dispatch that unloads the scene of what it walks and makes a new object: the hooks run at
// once, the walk still reads every component it started with, and the systems hear of the
// changes after the walk, before anything is freed.
struct DispatchCase {
    const char* Name;
    // Chooses between a walk started by the Render hook inside a frame and one started by the test
    // outside any frame. Only the moment of freeing differs.
    bool FromRender;
    std::vector<std::string> Expected;
};

void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.Name; }

class DispatchTest : public SystemFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, ChangesWaitForTheWalkAndMemoryOutlivesIt) {
    Engine::Scene& level = SceneWithProbes("Level", {"A", "B"});
    Ref<SceneObject> spark = World().CreateTemplate("Spark");
    spark->AddComponent<LifecycleProbe>();
    auto unloadAndSpawn = [&](LifecycleProbe& visited) {
        // Reacts to A alone, so the unload and the spawn happen once; B is then visited after its
        // own OnDestroy has run.
        if (visited.GetName() != "A") return;
        World().UnloadScene(level);
        World().Instantiate(*spark.Get());
    };
    Begin();
    if (GetParam().FromRender) {
        Recorder().OnRender = unloadAndSpawn;
        Frames(1);
        // The callback refers to locals of this test, and TearDown runs one more frame that
        // renders, so it must be cleared here.
        Recorder().OnRender = nullptr;
    } else {
        Recorder().Visit(World(), unloadAndSpawn);
    }
    EXPECT_EQ(record.Journal, GetParam().Expected);
}

// Hooks run during the walk; the systems hear of the changes once it is over.
const std::vector<std::string> DISPATCH_WALK = {"visit A",     "A.OnDisable", "A.OnDestroy",    "B.OnDisable",
                                                "B.OnDestroy", "Spark.Awake", "Spark.OnEnable", "visit B",
                                                "not-live A",  "not-live B",  "attached Spark", "live Spark"};

// Takes the first list by value, so both cases can extend the shared walk without changing it.
std::vector<std::string> Then(std::vector<std::string> first, std::initializer_list<const char*> rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, DispatchTest,
    ::testing::Values(DispatchCase{"Direct", false, Then(DISPATCH_WALK, {"freed A", "freed B"})},
                      DispatchCase{"FromRender", true, Then(DISPATCH_WALK, {"frame end", "freed A", "freed B"})}),
    [](const ::testing::TestParamInfo<DispatchCase>& test) { return std::string(test.param.Name); });

TEST_F(SystemFixture, AddingASystemWhileSystemsDispatchIsRefused) {
    Probe("A");
    bool refused = false;
    Recorder().Visit(World(), [&](LifecycleProbe&) {
        // Caught inside the callback, so the exception does not unwind through the walk and its
        // dispatch scope.
        try {
            World().AddSystem(std::make_unique<Engine::WorldSystem>());
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    EXPECT_TRUE(refused);
}

// Unloads a scene from its per-frame hook, then adds a system while the unloaded objects await freeing.
class LateInstaller : public Engine::Behaviour {
public:
    Engine::Scene* Level = nullptr;
    Record* Late = nullptr;
    void Update() override {
        if (!Level) return;
        // The order matters: the unload leaves objects destroyed but not yet freed, and the system
        // added next must learn of them before it hears of their freeing.
        GetWorld().UnloadScene(*std::exchange(Level, nullptr));
        GetWorld().AddSystem(std::make_unique<RecordingSystem>(*Late));
    }
};

TEST_F(SystemFixture, ASystemAddedLateHearsOfWhatIsAlreadyThere) {
    Probe("A");
    Probe("B")->SetActive(false);
    World().CreateTemplate("T")->AddComponent<LifecycleProbe>();
    Engine::Scene& level = SceneWithProbes("Level", {"Doomed"});
    Record late;
    Ref<LateInstaller> installer = Make("Installer")->AddComponent<LateInstaller>();
    installer->Level = &level;
    installer->Late = &late;
    Frames(1);
    // The late system writes to a local record that would be gone by the time of TearDown, so the
    // world has to end here.
    EndWorld();
    // Existing components are replayed to the newcomer. A is attached and live; B is inactive and
    // Doomed already destroyed, so both are attached only; the template stays out. Hook lines are
    // absent because the probes report to the first recorder.
    EXPECT_EQ(late.Journal,
              (std::vector<std::string>{"attached A", "live A", "attached B", "attached Doomed", "frame end",
                                        "freed Doomed", "not-live A", "freed A", "freed B"}));
    EXPECT_TRUE(late.Faults.empty());
    EXPECT_TRUE(late.Components.empty());
}

class Unrelated : public Engine::WorldSystem {};
// Asking for this type must not return a plain recorder, while asking for the recorder type may
// return either.
class Refined : public RecordingSystem {
public:
    using RecordingSystem::RecordingSystem;
};

TEST_F(SystemFixture, GetSystemFindsTheFirstOfATypeOrItsSubtypesAndSeesLaterAdditions) {
    EXPECT_EQ(World().GetSystem<RecordingSystem>(), &Recorder());
    EXPECT_EQ(World().GetSystem<Engine::WorldSystem>(), &Recorder());
    // These two lookups are made before the systems exist and repeated after they are added, so an
    // earlier null answer must not stick.
    EXPECT_EQ(World().GetSystem<Unrelated>(), nullptr);
    EXPECT_EQ(World().GetSystem<Refined>(), nullptr);

    Record second;
    auto refined = std::make_unique<Refined>(second);
    Refined* added = refined.get();
    World().AddSystem(std::move(refined));
    World().AddSystem(std::make_unique<Unrelated>());
    EXPECT_EQ(World().GetSystem<Refined>(), added);
    EXPECT_EQ(World().GetSystem<RecordingSystem>(), &Recorder()) << "the first match stays the answer";
    EXPECT_NE(World().GetSystem<Unrelated>(), nullptr);
    EndWorld();  // while the second record still exists
}

// Says, as it goes with its world, which of the world's systems it could still reach.
template <int N>
class DepartingSystem : public Engine::WorldSystem {
public:
    DepartingSystem(Engine::World& ownerWorld, std::vector<std::string>& sharedJournal)
        : world(ownerWorld), journal(sharedJournal) {}
    // Writes one digit per system type, 1 where the lookup finds it. The template parameter makes
    // each number a type of its own, which GetSystem needs to tell them apart.
    ~DepartingSystem() override {
        journal.push_back(std::to_string(N) + " sees " +
                          std::to_string(world.GetSystem<DepartingSystem<0>>() != nullptr) +
                          std::to_string(world.GetSystem<DepartingSystem<1>>() != nullptr) +
                          std::to_string(world.GetSystem<DepartingSystem<2>>() != nullptr));
    }

private:
    Engine::World& world;
    // Written to from the destructor, so the list must outlive the world.
    std::vector<std::string>& journal;
};

TEST_F(SystemFixture, SystemsGoLastAddedFirstAndEachStillReachesThoseAddedBeforeIt) {
    std::vector<std::string> journal;
    World().AddSystem(std::make_unique<DepartingSystem<0>>(World(), journal));
    World().AddSystem(std::make_unique<DepartingSystem<1>>(World(), journal));
    World().AddSystem(std::make_unique<DepartingSystem<2>>(World(), journal));
    EXPECT_NE(World().GetSystem<DepartingSystem<2>>(), nullptr);  // a lookup the world remembers
    EndWorld();
    // System 2 goes first and finds 0 and 1 but no longer itself, hence 110. System 1 then finds
    // only 0, and system 0 finds none. The earlier lookup of 2 must not keep answering once 2 is
    // going.
    EXPECT_EQ(journal, (std::vector<std::string>{"2 sees 110", "1 sees 100", "0 sees 000"}));
}

class FailingSystem : public Engine::WorldSystem {
public:
    FailingSystem() { Manage<LifecycleProbe>(); }
    void OnComponentAttached(Component&) override { throw std::runtime_error("no room"); }
};

TEST_F(SystemFixture, AFailingLifecycleCallIsLoggedAndTheOtherSystemsStillHear) {
    // Added after the recorder and before the probe, so the attachment reaches both systems and
    // one of them throws.
    World().AddSystem(std::make_unique<FailingSystem>());
    Begin();
    Probe("A");
    EXPECT_TRUE(
        test->LogLines().Contains(Engine::LogLevel::Error, "FailingSystem failed on A (LifecycleProbe): no room"));
    // The exception neither stops the probe from waking nor keeps the recorder from its later
    // calls.
    EXPECT_EQ(record.Journal, (std::vector<std::string>{"attached A", "A.Awake", "A.OnEnable", "live A"}));
}

}  // namespace
