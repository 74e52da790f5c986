/*
 * Reads JSON texts into records, writes records back and copies fields between them. Most checks
 * compare the written text as a whole, so a change to an unrelated member is noticed too. Records
 * list their fields through macros, while specializations of Custom take over the reading and
 * writing of Ref<Spell> and Numbers; these must be declared before the first read or write that
 * uses them. The later tests feed wrong and damaged input, which has to end in a JsonError with a
 * path or an offset, or in a collected list of errors.
 */
#include "engine/json/record.h"

#include <random>

#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/values/number.h"

namespace Velkar {

// The gap before Beast makes its value, 5, differ from its position, so a mix-up of the two shows
// in the tests.
enum class Race { None, Human, Beast = 5 };
VELKAR_ENUM(Race, None, Human, Beast)

// A compact encoding: "1;2;3".
struct Numbers {
    std::vector<int> values;
    bool operator==(const Numbers&) const = default;
};

// A family whose documents name each record's class under "$type".
struct Spell {
    std::string id;
    VELKAR_RECORD_POLY(Spell, id)
};
struct Fireball : Spell {
    float damage = 0;
    VELKAR_RECORD_DERIVED(Fireball, Spell, damage)
};
struct Heal : Spell {
    int amount = 0;
    VELKAR_RECORD_DERIVED(Heal, Spell, amount)
};

}  // namespace Velkar

namespace Velkar::Engine {
// Picks the class to create from the text, which field-wise reading cannot do, because the static
// type is always Spell.
template <>
struct Custom<Ref<Spell>> {
    static void Read(const JsonView& from, Ref<Spell>& to) {
        // A null empties the handle; nothing is created for it.
        if (from.IsNull()) return to.Reset();
        const std::string type = from.Find("$type").Text();
        if (type == "Fireball") {
            to = MakeRef<Fireball>();
        } else if (type == "Heal") {
            to = MakeRef<Heal>();
        } else {
            // An unknown or absent type name gives a plain Spell: a "Nova" keeps its id, and its
            // other members find no field.
            to = MakeRef<Spell>();
        }
        // The object is new each time, so a Ref<Spell> already held is replaced and not patched.
        // The call sees a Spell but fills the fields of the class actually made, such as damage.
        ReadRecordFields(from, *to);
    }
    static void Write(JsonOut& to, const Ref<Spell>& from) {
        if (!from) return to.Null();
        // Writes the fields of the actual class, but no "$type", so the written text alone no
        // longer tells the classes apart.
        WriteRecordFields(to, *from);
    }
};

// Stores the whole list in one JSON string, so Read splits it by hand and Write joins it again.
template <>
struct Custom<Numbers> {
    static void Read(const JsonView& from, Numbers& to) {
        to.values.clear();
        // An empty text means an empty list. Without this test the loop below would take it for
        // one empty number and refuse it.
        if (from.IsNull() || from.AsString().empty()) return;
        const std::string text(from.AsString());
        size_t start = 0;
        // The equal sign lets the loop see an empty piece after a final ";". For "1;2;30" the
        // pieces start at 0, 2 and 4; after the last one start is 7, past the size of 6, and the
        // loop ends.
        while (start <= text.size()) {
            // At the last piece find returns npos, which min turns into the end of the text.
            const size_t end = std::min(text.find(';', start), text.size());
            const auto number = ParseInt32(text.substr(start, end - start));
            // Thrown without knowing the member's name; the reader around it adds the path, so
            // "1;;2" is reported at "costs".
            if (!number) throw JsonError("\"" + text + "\" is not a list of numbers");
            to.values.push_back(*number);
            start = end + 1;
        }
    }
    static void Write(JsonOut& to, const Numbers& from) {
        std::string text;
        // The text is empty only before the first number, so the separator goes between numbers
        // and never in front.
        for (const int value : from.values)
            text += (text.empty() ? "" : ";") + std::to_string(value);
        to.String(text);
    }
};
}  // namespace Velkar::Engine

namespace Velkar {
namespace {

using Engine::FromJson;
using Engine::JsonError;
using Engine::OrderedMap;
using Engine::ReadJson;
using Engine::Ref;
using Engine::ToJson;

struct Skill {
    std::string id;
    int level = 0;
    VELKAR_RECORD(Skill, id, level)
};

// Brings together the kinds of member the reader handles: numbers of several widths, lists, maps
// with three kinds of key, an optional, a reference, a nested record and a custom type.
struct Hero {
    std::string id;
    int power = 0;
    int64_t exp = 0;
    uint32_t flags = 0;
    float attack = 0;
    double rate = 0;
    bool locked = false;
    Race race = Race::None;
    std::vector<std::string> tags;
    std::optional<int> limit;
    Ref<Skill> skill;
    Skill passive;
    std::vector<Skill> skills;
    OrderedMap<std::string, float> bonus;
    OrderedMap<int, std::string> byLevel;
    OrderedMap<Race, int> byRace;
    Numbers costs;
    // The trailing underscore is dropped in JSON, so the member is read and written as "default".
    std::string default_;  // a keyword's name
    VELKAR_RECORD(Hero, id, power, exp, flags, attack, rate, locked, race, tags, limit, skill,
                  passive, skills, bonus, byLevel, byRace, costs, default_)
};

// Must list the fields of Hero in their declared order with their default values. A field added to
// the record has to be added here too, or every reading case fails.
const std::string emptyHero =
    R"({"id":"","power":0,"exp":0,"flags":0,"attack":0,"rate":0,"locked":false,"race":0,)"
    R"("tags":[],"limit":null,"skill":null,"passive":{"id":"","level":0},"skills":[],)"
    R"("bonus":{},"byLevel":{},"byRace":{},"costs":"","default":""})";

// The written form of a default Hero with `member` replaced.
std::string HeroWith(const std::string& member, const std::string& value) {
    std::string text = emptyHero;
    // The quotes and the colon keep "skill" from matching "skills". The first match counts, so the
    // member must appear at the top level before any nested one of the same name, as id does
    // before the id in passive.
    const std::string key = "\"" + member + "\":";
    const size_t start = text.find(key) + key.size();
    size_t end = start;
    // Counts open brackets so that a comma inside a value does not end it: in {"id":"","level":0}
    // the comma lies at depth 1. Brackets inside strings would be counted too, but the default
    // text has none.
    int depth = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') {
            // A closing bracket at depth 0 belongs to the hero itself; this ends the last member,
            // which no comma follows.
            if (depth == 0) break;
            --depth;
        }
        if (c == ',' && depth == 0) break;
    }
    return text.replace(start, end - start, value);
}

TEST(RecordRead, ReadingRules) {
    struct Case {
        const char* json;
        const char* member;  // the member whose written form changes
        const char* written;
    };
    // Every row changes one member. The exp of 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so the text has to be read as an integer and not by way of a floating-point number.
    const Case cases[] = {
        {R"({"id":"CH01"})", "id", R"("CH01")"},
        {R"({"ID":"CH01"})", "id", R"("CH01")"},  // any letter case
        {R"({"Power":"12"})", "power", "12"},     // numbers from strings
        {R"({"power":" -7 "})", "power", "-7"},
        {R"({"power":3.0})", "power", "3"},
        {R"({"exp":"9007199254740993"})", "exp", "9007199254740993"},
        {R"({"flags":4294967295})", "flags", "4294967295"},
        {R"({"attack":"12.5"})", "attack", "12.5"},  // invariant decimal point
        {R"({"attack":1e3})", "attack", "1000"},
        {R"({"attack":"1,234.5"})", "attack", "1234.5"},  // "," groups, never a decimal comma
        {R"({"rate":"0.125"})", "rate", "0.125"},
        {R"({"locked":"True"})", "locked", "true"},
        {R"({"locked":1})", "locked", "true"},
        {R"({"race":"beast"})", "race", "5"},  // enums by name in any case
        {R"({"race":1})", "race", "1"},        // or by number
        {R"({"race":"5"})", "race", "5"},
        {R"({"race":"Dragon"})", "race", "0"},  // an unknown name keeps the value
        {R"({"tags":["a","",7]})", "tags", R"(["a","","7"])"},
        {R"({"tags":{"$type":"List","$values":["x"]}})", "tags", R"(["x"])"},
        {R"({"limit":0})", "limit", "0"},  // present zero is not absent
        {R"({"skill":{"id":"s1","LEVEL":"2"}})", "skill", R"({"id":"s1","level":2})"},
        {R"({"passive":{"level":4,"extra":[1,{}]}})", "passive", R"({"id":"","level":4})"},
        {R"({"skills":[{"id":"a"},{"level":2}]})", "skills",
         R"([{"id":"a","level":0},{"id":"","level":2}])"},
        {R"({"bonus":{"hp":"1.5","atk":2}})", "bonus", R"({"hp":1.5,"atk":2})"},
        {R"({"bonus":{"z":1,"a":2,"m":3}})", "bonus", R"({"z":1,"a":2,"m":3})"},  // order kept
        {R"({"byLevel":{"10":"ten","2":"two"}})", "byLevel", R"({"10":"ten","2":"two"})"},
        {R"({"byRace":{"human":3,"5":4}})", "byRace", R"({"Human":3,"Beast":4})"},
        {R"({"costs":"1;2;30"})", "costs", R"("1;2;30")"},
        {R"({"default":"x"})", "default", R"("x")"},
        {R"({"unknown":{"deep":[1,2,3]},"$type":"Hero"})", "id", R"("")"},
    };
    for (const Case& test : cases) {
        // A new hero for each row, so nothing is carried over, and the comparison of the whole
        // text shows that the other members kept their defaults.
        Hero hero;
        EXPECT_NO_THROW(ReadJson(test.json, hero)) << test.json;
        EXPECT_EQ(ToJson(hero), HeroWith(test.member, test.written)) << test.json;
    }
}

TEST(RecordRead, PatchKeepsAbsentMembersAndChangesRefsInPlace) {
    Hero hero;
    hero.id = "CH01";
    hero.power = 10;
    hero.limit = 3;
    hero.tags = {"old"};
    hero.skill = Engine::MakeRef<Skill>();
    hero.skill->id = "s1";
    hero.skill->level = 1;
    // A second handle to the same skill, to tell a change inside the object from a new object in
    // its place.
    const Ref<Skill> held = hero.skill;

    // Members that are not named stay as they are, inside the nested skill as well: its level
    // becomes 5 and its id stays "s1".
    ReadJson(R"({"power":20,"skill":{"level":5}})", hero);
    EXPECT_EQ(hero.id, "CH01");
    EXPECT_EQ(hero.power, 20);
    EXPECT_EQ(hero.limit, 3);
    EXPECT_EQ(hero.tags, std::vector<std::string>{"old"});
    EXPECT_EQ(hero.skill, held);  // the same object, seen by every holder
    EXPECT_EQ(held->id, "s1");
    EXPECT_EQ(held->level, 5);

    // null: absent optional and Ref, empty list; values without an absent state keep theirs.
    ReadJson(R"({"limit":null,"skill":null,"tags":null,"power":null,"id":null})", hero);
    EXPECT_FALSE(hero.limit.has_value());
    EXPECT_FALSE(hero.skill);
    EXPECT_TRUE(hero.tags.empty());
    EXPECT_EQ(hero.power, 20);
    // A string becomes empty on null, while the number above keeps its 20.
    EXPECT_EQ(hero.id, "");
    EXPECT_EQ(held->level, 5);  // another holder keeps the old object

    // Lists and maps in the text replace the old ones whole.
    hero.bonus.Set("old", 1);
    ReadJson(R"({"bonus":{"new":2},"tags":["b"]})", hero);
    EXPECT_EQ(ToJson(hero.bonus), R"({"new":2})");
    EXPECT_EQ(hero.tags, std::vector<std::string>{"b"});
}

TEST(RecordWrite, RoundTripInDeclarationOrder) {
    Hero hero;
    hero.id = "he said \"hi\"\n\x01";
    hero.power = -3;
    // 2^60 has more digits than a double can keep, so it must be written as an integer.
    hero.exp = int64_t{1} << 60;
    hero.attack = 0.1f;
    hero.rate = 1.0 / 3;
    hero.locked = true;
    hero.race = Race::Beast;
    hero.tags = {"a", "b"};
    // A present zero, which must come back as 0 and not as null.
    hero.limit = 0;
    hero.skill = Engine::MakeRef<Skill>(Skill{"s", 2});
    hero.skills = {{"x", 1}};
    hero.bonus.Set("hp", 2.5f);
    hero.byLevel.Set(3, "three");
    hero.byRace.Set(Race::Human, 1);
    hero.costs.values = {4, 5};
    const std::string written = ToJson(hero);
    // The first 60 characters cover the escapes and the order of the first fields; the cut falls
    // inside the digits of exp.
    EXPECT_EQ(written.substr(0, 60),
              R"({"id":"he said \"hi\"\n\u0001","power":-3,"exp":115292150460)");
    const Hero back = FromJson<Hero>(written);
    EXPECT_EQ(ToJson(back), written);
    // Compared exactly: enough digits must be written for the float and the double to come back as
    // the same values.
    EXPECT_EQ(back.attack, 0.1f);
    EXPECT_EQ(back.rate, 1.0 / 3);
    EXPECT_EQ(back.skill->level, 2);
    EXPECT_NE(back.skill, hero.skill);  // a read makes new objects
}

struct Unit {
    std::string id;
    VELKAR_RECORD_POLY(Unit, id)
};
struct Archer : Unit {
    int range = 0;
    VELKAR_RECORD_DERIVED(Archer, Unit, range)
};
// Three levels deep and with two members called id: its own and the one from Unit, reached as
// Unit::id.
struct Captain : Archer {
    std::string id;  // hides the base field
    bool leads = false;
    VELKAR_RECORD_DERIVED(Captain, Archer, id, leads)
};
struct Army {
    std::vector<Ref<Unit>> units;
    VELKAR_RECORD(Army, units)
};

TEST(RecordDerived, BaseFieldsFirstAndDynamicTypesDoNotSlice) {
    Army army;
    army.units.push_back(Engine::MakeRef<Unit>());
    auto archer = Engine::MakeRef<Archer>();
    archer->id = "a";
    archer->range = 4;
    army.units.push_back(archer);
    auto captain = Engine::MakeRef<Captain>();
    captain->Unit::id = "base";
    captain->id = "c";
    captain->range = 2;
    captain->leads = true;
    army.units.push_back(captain);
    // Each element is written with the fields of its actual class, though the list holds
    // Ref<Unit>. The fields go from the base outwards, so the captain has "id" twice, first the
    // base's and then its own.
    EXPECT_EQ(ToJson(army), R"({"units":[{"id":""},{"id":"a","range":4},)"
                            R"({"id":"base","range":2,"id":"c","leads":true}]})");

    // Reading into held objects patches their own (derived) fields; the derived field wins.
    Army held;
    held.units = {archer, captain};
    const Ref<Unit> first = held.units[0];
    // The reference is to a Unit, which has no range; the read finds the field through the
    // object's actual class.
    Engine::ReadValue(Engine::ParseJson(R"({"range":9})").Root(), *first);
    EXPECT_EQ(archer->range, 9);
    // With two fields of the same name, the read goes to the most derived one: id becomes "d" and
    // Unit::id stays "base".
    Engine::ReadValue(Engine::ParseJson(R"({"ID":"d","leads":false})").Root(), *held.units[1]);
    EXPECT_EQ(captain->id, "d");
    EXPECT_EQ(captain->Unit::id, "base");
    EXPECT_FALSE(captain->leads);

    const auto& table = Engine::RecordTypeOf<Captain>();
    // One field from Unit, one from Archer and two from Captain; the hidden id keeps its own
    // entry.
    ASSERT_EQ(table.fields.size(), 4u);
    EXPECT_EQ(table.fields[0].name, "id");
    EXPECT_EQ(table.fields[1].name, "range");
}

struct Book {
    std::vector<Ref<Spell>> spells;
    VELKAR_RECORD(Book, spells)
};

TEST(RecordCustom, TypeNamedFamiliesChooseTheirClass) {
    // A list may come wrapped in an object with "$values", and each element inside names its own
    // class. The null at the end stays an empty handle and still counts as an element.
    const auto book = FromJson<Book>(
        R"({"spells":{"$type":"List","$values":[{"$type":"Fireball","id":"f","damage":"2.5"},)"
        R"({"$type":"Heal","id":"h","amount":3},{"$type":"Nova","id":"n"},null]}})");
    ASSERT_EQ(book.spells.size(), 4u);
    const auto fireball = Engine::RefCast<Fireball>(book.spells[0]);
    ASSERT_TRUE(fireball);
    EXPECT_EQ(fireball->damage, 2.5f);
    EXPECT_EQ(Engine::RefCast<Heal>(book.spells[1])->amount, 3);
    EXPECT_EQ(book.spells[2]->id, "n");
    EXPECT_FALSE(book.spells[3]);
    EXPECT_EQ(ToJson(book), R"({"spells":[{"id":"f","damage":2.5},{"id":"h","amount":3},)"
                            R"({"id":"n"},null]})");
    // A fault inside the chosen record is reported under the converter's place.
    try {
        FromJson<Book>(R"({"spells":[{"id":"ok"},{"$type":"Heal","amount":"many"}]})");
        FAIL();
    } catch (const JsonError& error) {
        // The path is put together from the list, the index and the field, although a custom
        // converter stands between the last two.
        EXPECT_EQ(error.Path(), "spells[1].amount");
    }
}

TEST(RecordCopy, MemberWiseWithoutClearingFromAbsentValues) {
    Hero from;
    from.id = "new";
    from.power = 7;
    from.tags = {"t"};
    Hero to;
    to.id = "old";
    to.limit = 5;
    to.skill = Engine::MakeRef<Skill>(Skill{"kept", 1});
    // Copies id, power and tags, but passes over the empty optional and the empty reference, so
    // the target keeps its limit of 5 and its skill.
    Engine::CopyFields(from, to);
    EXPECT_EQ(to.id, "new");
    EXPECT_EQ(to.power, 7);
    EXPECT_EQ(to.tags, from.tags);
    EXPECT_EQ(to.limit, 5);  // an absent value never clears
    EXPECT_EQ(to.skill->id, "kept");

    from.skill = Engine::MakeRef<Skill>(Skill{"shared", 2});
    Engine::CopyFields(from, to);
    EXPECT_EQ(to.skill, from.skill);  // handles are copied, not the objects

    // Two derived objects behind base references copy their derived fields.
    Archer a;
    a.id = "x";
    a.range = 3;
    Archer b;
    // Both sides are seen as Unit here, yet range is copied, because the actual class of the
    // objects decides.
    Engine::CopyFields(static_cast<const Unit&>(a), static_cast<Unit&>(b));
    EXPECT_EQ(b.range, 3);
    // Different types share the fields of the same name and type.
    Skill skill;
    // Archer and Skill are unrelated, and id is the one field they share by name and type; range
    // has no counterpart and is passed over.
    Engine::CopyFields(a, skill);
    EXPECT_EQ(skill.id, "x");
}

TEST(RecordRef, EmptyRefsAndMissingKeysThrow) {
    Ref<Skill> empty;
    // The throw comes from the access itself, so the assignment never takes place.
    EXPECT_THROW(empty->level = 1, Engine::NullRef);
    EXPECT_THROW(*empty, Engine::NullRef);
    EXPECT_EQ(empty.TryGet(), nullptr);
    EXPECT_TRUE(empty == nullptr);
    const auto a = Engine::MakeRef<Skill>(Skill{"s", 1});
    const auto b = Engine::MakeRef<Skill>(Skill{"s", 1});
    EXPECT_FALSE(a == b);  // identity, not contents
    EXPECT_TRUE(a == Ref<Skill>(a));
    const Ref<Unit> unit = Engine::MakeRef<Archer>();
    EXPECT_TRUE(Engine::RefCast<Archer>(unit));
    // The object is an Archer, and a cast to a class derived from its own gives an empty handle
    // instead of an error.
    EXPECT_FALSE(Engine::RefCast<Captain>(unit));

    OrderedMap<std::string, int> map{{"b", 1}, {"a", 2}, {"c", 3}};
    EXPECT_THROW(map.At("x"), Engine::KeyNotFound);
    // The three entries have the positions 0 to 2, so 3 is the first one outside.
    EXPECT_THROW(map.KeyAt(3), Engine::KeyNotFound);
    EXPECT_EQ(map.Get("x", -1), -1);
    map.Erase("a");
    map["d"] = 4;
    // Setting an existing key keeps its place, while a new key goes to the end. After a is erased,
    // b stays first with its new value and d follows c, giving "b5c3d4".
    map.Set("b", 5);
    std::string order;
    for (const auto& [key, value] : map) order += key + std::to_string(value);
    EXPECT_EQ(order, "b5c3d4");
}

TEST(RecordRead, BadDataIsAnErrorWithItsPlaceAndNeverACrash) {
    struct Case {
        std::string json;
        const char* path;
    };
    // Each row has one wrong member and the path expected for it. 99999999999 does not fit an int;
    // 1e39 fits a double but not a float; -1e400 does not even fit a double. In the last row the
    // document itself is no object, so the path is empty.
    const Case cases[] = {
        {R"({"power":"12x"})", "power"},
        {R"({"power":2.5})", "power"},
        {R"({"power":99999999999})", "power"},
        {R"({"flags":-1})", "flags"},
        {R"({"attack":"1e999"})", "attack"},
        {R"({"power":1e400})", "power"},
        {R"({"attack":1e39})", "attack"},
        {R"({"rate":-1e400})", "rate"},
        {R"({"rate":"NaN"})", "rate"},
        {R"({"attack":[]})", "attack"},
        {R"({"id":{}})", "id"},
        {R"({"tags":{"a":1}})", "tags"},
        {R"({"skills":[{"id":"a"},{"level":"x"}]})", "skills[1].level"},
        {R"({"skill":[1]})", "skill"},
        {R"({"bonus":[1]})", "bonus"},
        {R"({"byLevel":{"ten":"x"}})", "byLevel.ten"},
        {R"({"costs":"1;;2"})", "costs"},
        {R"({"costs":5})", "costs"},
        {R"({"race":{}})", "race"},
        {R"([1,2])", ""},
    };
    for (const Case& test : cases) {
        Hero hero;
        hero.power = 1;
        try {
            ReadJson(test.json, hero);
            // Adds a failure without leaving the loop, so the other rows still run.
            ADD_FAILURE() << "no error for " << test.json;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), test.path) << test.json << ": " << error.what();
        }
    }

    // The good members are read all the same; with a collector every fault is listed.
    std::vector<JsonError> errors;
    Hero hero;
    // With a collector the read does not throw but goes on to the end. The errors come in the
    // order of the text: power, skills[0].level, attack.
    ReadJson(R"({"power":"x","id":"kept","skills":[{"level":[]}],"attack":"y"})", hero,
             {.collect = &errors});
    EXPECT_EQ(hero.id, "kept");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[1].Path(), "skills[0].level");
    EXPECT_NE(std::string(errors[2].what()).find("attack"), std::string::npos);

    // A reference or an optional value that does not read stays absent: an empty record in its
    // place would copy over the one held (a profile whose inventory came as a list).
    errors.clear();
    Hero spoilt;
    ReadJson(R"({"skill":[1],"limit":"x","id":"read"})", spoilt, {.collect = &errors});
    EXPECT_EQ(spoilt.id, "read");
    EXPECT_FALSE(spoilt.skill);
    EXPECT_FALSE(spoilt.limit.has_value());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Path(), "skill");
    EXPECT_EQ(errors[1].Path(), "limit");
    Hero held;
    held.skill = Engine::MakeRef<Skill>(Skill{"kept", 3});
    // Passes over the empty handle, so the skill held here survives the spoilt document.
    Engine::CopyFields(spoilt, held);
    EXPECT_EQ(held.skill->id, "kept");
}

TEST(RecordRead, IntegerCellsOfConfigurations) {
    std::vector<std::string> reported;
    Engine::ReadOptions options;
    // Setting this handler changes how integer texts are read: an empty one silently gives 0, and
    // one that is no number gives 0 and a call here instead of an exception.
    options.onBadIntegerText = [&](const JsonError& error) { reported.push_back(error.what()); };
    Hero hero;
    hero.power = 5;
    ReadJson(R"({"power":""})", hero, options);
    EXPECT_EQ(hero.power, 0);
    EXPECT_TRUE(reported.empty());
    // Set again so that the 0 expected below must come from the second read.
    hero.power = 5;
    ReadJson(R"({"power":"12a","exp":"3"})", hero, options);
    EXPECT_EQ(hero.power, 0);
    EXPECT_EQ(hero.exp, 3);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "power: Cannot parse to int: \"12a\"");
    // Without the rule an empty text is an error like any other.
    EXPECT_THROW(ReadJson(R"({"power":""})", hero), JsonError);
}

TEST(RecordRead, BrokenTextsThrowWithTheOffset) {
    // Ten thousand open brackets: a reader that recursed for each without a limit could run out of
    // stack, so the depth has to be refused with an error.
    const std::string deep(10000, '[');
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 10000; ++i) text += R"({"skill":)";
        return text;
    }();
    const std::string valid = ToJson(Hero{});
    // Besides the texts that are too deep there are some cut short, one with a brace too many, one
    // with a comma before the closing brace, and one with bytes that are not valid UTF-8.
    const std::string texts[] = {
        "",
        "{",
        R"({"id":"unterminated)",
        valid.substr(0, valid.size() / 2),
        valid + "}",
        R"({"id":1,})",
        "nul",
        deep,
        deep + std::string(10000, ']'),
        deepObjects,
        std::string("{\"id\":\"\xff\xfe\"}"),
    };
    for (const std::string& text : texts) {
        Hero hero;
        EXPECT_THROW(ReadJson(text, hero), JsonError) << text.substr(0, 40);
    }
    try {
        Engine::ParseJson(R"({"a": [1, 2,, 3]})");
        FAIL();
    } catch (const JsonError& error) {
        // Offsets count from 0, and 12 is the second of the two commas, the first character that
        // cannot stand where it does.
        EXPECT_EQ(error.Offset(), 12u);
    }
    // Deep but within the limit is fine.
    std::string nested = std::string(150, '[') + std::string(150, ']');
    // 150 levels pass under the default limit; the second call sets the limit to 100 and must
    // refuse the same text.
    EXPECT_NO_THROW(Engine::ParseJson(nested));
    EXPECT_THROW(Engine::ParseJson(nested, 100), JsonError);
}

TEST(RecordRead, DamagedTextsEndInJsonErrorOrAReadNeverACrash) {
    Hero hero;
    hero.id = "CH01";
    hero.limit = 2;
    hero.skill = Engine::MakeRef<Skill>(Skill{"s", 1});
    hero.skills = {{"a", 1}, {"b", 2}};
    hero.bonus.Set("hp", 1.5f);
    hero.byRace.Set(Race::Beast, 3);
    hero.costs.values = {1, 2};
    const std::string valid = ToJson(hero);
    const char pieces[] = "{}[]\",:0-.e9x \\n";
    // A fixed seed makes every run produce the same texts, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        // One to four edits, each of which replaces a character, removes up to eight or inserts
        // one. The size of pieces is taken less one to leave out the terminating zero.
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = pieces[random() % (sizeof pieces - 1)];
                    break;
                case 1:
                    text.erase(at, 1 + random() % 8);
                    break;
                default:
                    text.insert(at, 1, pieces[random() % (sizeof pieces - 1)]);
            }
            // An edit can remove the last characters, and the next one takes a remainder by the
            // size, which must not be zero.
            if (text.empty()) text = "{";
        }
        // Every seventh text is also cut at a random place, possibly to nothing, which does no
        // harm as no edit follows.
        if (round % 7 == 0) text.resize(random() % text.size());
        Hero target;
        // Both a successful read and a JsonError pass; an exception of another type or a crash
        // fails the test.
        try {
            ReadJson(text, target);
        } catch (const JsonError&) {
        }
    }
}

// Four hundred fields, as wide as the largest tables.
// clang-format off
#define VELKAR_TEST_FIELDS10(p) \
    int p##0 = 0, p##1 = 1, p##2 = 2, p##3 = 3, p##4 = 4, p##5 = 5, p##6 = 6, p##7 = 7, p##8 = 8, \
        p##9 = 9;
#define VELKAR_TEST_NAMES10(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
// Builds the names in steps: f0 becomes f0a to f0d here, and each of those gets a digit, f0a0 to
// f0a9. Every field starts with its last digit as its value.
#define VELKAR_TEST_FIELDS40(p) \
    VELKAR_TEST_FIELDS10(p##a) VELKAR_TEST_FIELDS10(p##b) VELKAR_TEST_FIELDS10(p##c) \
    VELKAR_TEST_FIELDS10(p##d)
// Has to produce the same names as the macro that declares the fields, this time separated by
// commas for the record's list.
#define VELKAR_TEST_NAMES40(p) \
    VELKAR_TEST_NAMES10(p##a), VELKAR_TEST_NAMES10(p##b), VELKAR_TEST_NAMES10(p##c), \
    VELKAR_TEST_NAMES10(p##d)

// Ten groups of 40 numbers make 400 fields, and last comes after them to show that the end of the
// list is reached.
struct Wide {
    VELKAR_TEST_FIELDS40(f0) VELKAR_TEST_FIELDS40(f1) VELKAR_TEST_FIELDS40(f2)
    VELKAR_TEST_FIELDS40(f3) VELKAR_TEST_FIELDS40(f4) VELKAR_TEST_FIELDS40(f5)
    VELKAR_TEST_FIELDS40(f6) VELKAR_TEST_FIELDS40(f7) VELKAR_TEST_FIELDS40(f8)
    VELKAR_TEST_FIELDS40(f9)
    std::string last;
    VELKAR_RECORD(Wide, VELKAR_TEST_NAMES40(f0), VELKAR_TEST_NAMES40(f1), VELKAR_TEST_NAMES40(f2),
                  VELKAR_TEST_NAMES40(f3), VELKAR_TEST_NAMES40(f4), VELKAR_TEST_NAMES40(f5),
                  VELKAR_TEST_NAMES40(f6), VELKAR_TEST_NAMES40(f7), VELKAR_TEST_NAMES40(f8),
                  VELKAR_TEST_NAMES40(f9), last)
};
// clang-format on

TEST(RecordWide, FourHundredFields) {
    const auto& table = Engine::RecordTypeOf<Wide>();
    ASSERT_EQ(table.fields.size(), 401u);
    // Positions count from 0, so the last number is at 399 and the string after it at 400.
    EXPECT_EQ(table.fields[399].name, "f9d9");
    Wide wide;
    // Touches the first number, one in the middle, the last one and the string; the first is given
    // in capitals and as text.
    ReadJson(R"({"F0A0":"100","f9d9":-1,"f5b3":7,"last":"end"})", wide);
    EXPECT_EQ(wide.f0a0, 100);
    EXPECT_EQ(wide.f5b3, 7);
    EXPECT_EQ(wide.f9d9, -1);
    // Not in the text, so it keeps the 4 from its declaration.
    EXPECT_EQ(wide.f4c4, 4);
    const Wide back = FromJson<Wide>(ToJson(wide));
    EXPECT_EQ(ToJson(back), ToJson(wide));
    EXPECT_EQ(back.last, "end");
}

}  // namespace
}  // namespace Velkar
