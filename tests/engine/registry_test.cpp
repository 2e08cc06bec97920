// The registry's rules: one name, one thing; required fields; empty references that say which
// field they are; controls of a removed component.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace registry_test {
// A component class nobody registers.
class Stray : public eng::Component {};
}  // namespace registry_test

namespace {

// A component with one required reference, one optional and a numbered pair, so a test can
// dereference a filled, an emptied or a never-set one. Its methods are registered as operations
// below and are reached from scenes and from World::run by those names.
class Needy : public eng::Component {
public:
    eng::Ref<eng::Object> target;
    eng::Ref<eng::Object> spare;
    std::array<eng::Ref<eng::Object>, 2> Slot;
    int uses = 0;
    void use() {
        ++uses;
        target->setActive(false);
    }
    // Index 1 answers to the field name Slot2, since the numbered names count from 1.
    void useSlot() { Slot[1]->setActive(false); }
    // Removes the component while its own operation is still running, which the last test uses to
    // see what the next control in the same list does.
    void leave() { world().destroy(*this); }
};

// Required fields of the other two kinds: a numbered family and a field with its own reading rule.
class Strict : public eng::Component {
public:
    std::array<eng::Ref<eng::Object>, 2> Part;
    int code = 0;
};

// Shared by direct calls on a bare Registry and by TestWorld, which takes it as its set-up
// function. Only target is Required, so a scene may leave out spare and both Slots.
void registerNeedy(eng::Registry& r) {
    r.add<Needy>("Needy")
        .field("target", &Needy::target, eng::Required)
        .field("spare", &Needy::spare)
        .numberedFields("Slot", &Needy::Slot)
        .op("Use", &Needy::use)
        .op("UseSlot", &Needy::useSlot)
        .op("Leave", &Needy::leave);
}

void registerNeedyAndStrict(eng::Registry& r) {
    registerNeedy(r);
    r.add<Strict>("Strict")
        .numberedFields("Part", &Strict::Part, eng::Required)
        .field("code", std::function<void(Strict&, const eng::Json&, eng::FieldContext&)>([](Strict& s, const eng::Json& j, eng::FieldContext&) { s.code = j.get<int>(); }),
               eng::Required);
}

// Gives the message as a string copied out before the exception dies. Only eng::Error is caught;
// another kind escapes and fails the test. The fallback text equals no expected message, so a
// missing throw shows up as a plain mismatch.
std::string thrownBy(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const eng::Error& e) {
        return e.what();
    }
    return "nothing thrown";
}

TEST(Registry, ANameRegisteredTwiceFailsStartUp) {
    struct Case {
        std::function<void(eng::TypeBuilder<Needy>&)> again;
        const char* expected;
    };
    // The name decides, not the member or method behind it: each row pairs a taken name with a
    // different target. Slot2 clashes because numberedFields over an array of two already claimed
    // Slot1 and Slot2.
    const Case cases[] = {
        {[](auto& t) { t.op("Use", &Needy::leave); }, "Needy: operation 'Use' registered twice"},
        {[](auto& t) { t.field("spare", &Needy::target); }, "Needy: field 'spare' registered twice"},
        {[](auto& t) { t.field("Slot2", &Needy::target); }, "Needy: field 'Slot2' registered twice"},
    };
    for (const Case& c : cases) {
        // A fresh registry per row keeps one refused registration from affecting the next. The
        // type is reopened with extend, as a second add would fail on the type name before
        // reaching the field or operation.
        eng::Registry r;
        registerNeedy(r);
        auto type = r.extend<Needy>();
        EXPECT_EQ(thrownBy([&] { c.again(type); }), c.expected);
    }
    eng::Registry r;
    registerNeedy(r);
    EXPECT_EQ(thrownBy([&] { registerNeedy(r); }), "component type registered twice: Needy");
}

// find says "not registered" with null, by name and by class alike; what counts on a class being
// registered names the class as the code spells it.
TEST(Registry, FindReturnsNullForWhatIsNotRegisteredAndTheTypedLookupNamesTheClass) {
    TestWorld t{registerNeedy};
    EXPECT_EQ(t.registry.find("Stray"), nullptr);
    EXPECT_EQ(t.registry.find(std::type_index(typeid(registry_test::Stray))), nullptr);
    EXPECT_EQ(t.registry.find(std::type_index(typeid(Needy))), t.registry.find("Needy"));
    EXPECT_EQ(&t.registry.typeOf<Needy>(), t.registry.find("Needy"));

    const char* expected = "component class registry_test::Stray is not registered";
    EXPECT_EQ(thrownBy([&] { t.registry.typeOf<registry_test::Stray>(); }), expected);
    EXPECT_EQ(thrownBy([&] { t.world.addComponent<registry_test::Stray>(t.world.createObject("A")); }), expected);
    // With nothing added, extend fails just as the typed lookup does: it needs an earlier add of
    // the class.
    eng::Registry r;
    EXPECT_EQ(thrownBy([&] { r.extend<registry_test::Stray>(); }), expected);
}

TEST(Registry, ASceneThatLeavesARequiredFieldUnsetDoesNotLoad) {
    testing_support::TempFolder dir{"kh-required"};
    TestWorld t{registerNeedyAndStrict};
    t.world.setContentDir(dir.str());
    const std::pair<const char*, const char*> cases[] = {
        {"{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Needy\"}]}]}", "scenes/bad.json:2:18: object 'A', Needy: the required field 'target' is not set"},
        {"{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Needy\", \"target\": null}]}]}", "the required field 'target' is not set"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Strict", "Part1": "A", "code": 7}]}]})", "Strict: the required field 'Part2' is not set"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Strict", "Part1": "A", "Part2": "A"}]}]})", "Strict: the required field 'code' is not set"},
    };
    for (auto& [text, expected] : cases) {
        t.log.clear();
        dir.writeScene("bad", text);
        EXPECT_FALSE(t.world.loadSceneNow("bad"));
        ASSERT_EQ(t.log.lines().size(), 1u);
        EXPECT_NE(t.log.lines()[0].find(expected), std::string::npos) << t.log.lines()[0];
    }
    // The same two types load once each required field is given, so the refusals above come from
    // the missing fields. The optional ones stay unset here.
    dir.writeScene("good", R"({"objects": [{"name": "A", "components": [{"type": "Needy", "target": "A"},
                                                                    {"type": "Strict", "Part1": "A", "Part2": "A", "code": 7}]}]})");
    EXPECT_TRUE(t.world.loadSceneNow("good"));
}

TEST(Registry, AnEmptyReferenceNamesItsFieldInTheErrorLine) {
    TestWorld t{registerNeedy};
    // The target is required, so it must name a real object for the load to succeed; destroying
    // that object afterwards is what empties it.
    t.load(R"({"objects":[{"name":"Gone"},{"name":"A","components":[{"type":"Needy","target":"Gone"}]}]})");
    auto& needy = *t.obj("A").get<Needy>();
    t.world.destroy(t.obj("Gone"));
    t.frames(1);
    const eng::TypeInfo& type = *t.registry.find("Needy");
    t.world.run({&needy, type.op("Use"), {}, "Needy.Use"});
    t.world.run({&needy, type.op("UseSlot"), {}, "Needy.UseSlot"});
    needy.target = needy.spare;  // assigning keeps the field's name
    t.world.run({&needy, type.op("Use"), {}, "Needy.Use"});
    // Each line is the label given to run, then the field's name. The third would say spare if
    // assignment carried the name along with the value.
    EXPECT_EQ(t.log.lines(), (std::vector<std::string>{"Needy.Use: target is empty", "Needy.UseSlot: Slot2 is empty", "Needy.Use: target is empty"}));
}

TEST(Registry, TheControlsOfARemovedComponentDoNothingFromTheTapThatRemovesIt) {
    TestWorld t{registerNeedy};
    t.load(R"({"objects":[{"name":"Thing"},
      {"name":"A","components":[{"type":"Needy","target":"Thing"}]},
      {"name":"Leave","w":100,"h":100,"components":[{"type":"Button","onClick":["Needy.Leave","Needy.Use"]}]}]})");
    // The button's list runs Leave before Use, so Use comes up when its component has just been
    // removed. The second tap comes before any frame has run, and the one at the end after one
    // has.
    const eng::Rect button = t.obj("Leave").screenRect();
    t.world.press(button.centreX(), button.centreY());
    t.world.release();
    t.world.press(button.centreX(), button.centreY());  // a second tap in the same frame
    t.world.release();
    t.frames(1);
    EXPECT_EQ(t.world.findActive("Needy"), nullptr);
    // Use would have hidden Thing, so its still being active shows that neither tap got through to
    // the removed component.
    EXPECT_TRUE(t.obj("Thing").activeSelf());
    t.tapObject("Leave");
    // The streamed front() is evaluated only when the expectation fails, that is, when there is a
    // line to show.
    EXPECT_TRUE(t.log.lines().empty()) << t.log.lines().front();
}

}  // namespace
