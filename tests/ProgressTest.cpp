/*
 * Checks that the progress of 720 levels survives being stored as one line of text, four
 * comma-ended fields a record, and being read back. Most tests write text and a first-run flag
 * into the preferences, let DataLoader::LoadList fill the shared list MyData, and compare the
 * records, the stored text and the log. PlayerUtils saves that list again and reads single fields.
 * Since the list and the current record are static, the fixture empties them around each test. The
 * last tests follow one record from the list into the game's current level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "meta/DataLoader.h"
#include "meta/PLayerInfo.h"
#include "meta/PlayerUtils.h"
#include "platform/core/Log.h"
#include "platform/render/ui/UIText.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace gt::test {
namespace {

// The list must have this length whatever the stored text held, so it is also the bound of the
// index loops.
constexpr int kLevels = 720;
// A fragment of the log line, matched anywhere within it.
constexpr const char* kResetLine = "reset to their defaults";

// A list that differs from the default in every record, so a defaulted record shows.
const std::string kPlayed = "False,2,100,1,";

// Each record brings its own closing comma, so copies can be joined with nothing between them.
// Zero times gives an empty text.
std::string Repeat(const std::string& record, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += record;
    return text;
}

// The played list with record `index` written as `record`.
std::string PlayedWith(int index, const std::string& record) {
    // For index 4 this is 4 played records, the given one and 715 more. The index must be from 0
    // to 719, but the record may have too few or too many fields.
    return Repeat(kPlayed, index) + record + Repeat(kPlayed, kLevels - index - 1);
}

// Counts lines, not occurrences: a line that holds the text twice still counts once.
int CountLines(const LogCapture& log, const std::string& text) {
    return static_cast<int>(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [&](const auto& l) { return l.find(text) != std::string::npos; }));
}

// Sets just the four saved fields. Level and Name keep their initial values, as ExpectRecord
// doesn't compare them.
Player Stored(bool locked, int stars, int score, int background) {
    Player p;
    p.Locked = locked;
    p.Stars = stars;
    p.HightScore = score;
    p.Background = background;
    return p;
}

// Goes on after a mismatch, so one run reports every field that differs.
void ExpectRecord(const Player& got, const Player& want) {
    EXPECT_EQ(got.Locked, want.Locked);
    EXPECT_EQ(got.Stars, want.Stars);
    EXPECT_EQ(got.HightScore, want.HightScore);
    EXPECT_EQ(got.Background, want.Background);
}

// Level and Name always come from the place in the list, whatever the text held.
void ExpectPositions(const std::vector<PlayerRef>& list) {
    // The length is asserted first because the loop indexes the list without further checks.
    ASSERT_EQ(list.size(), static_cast<size_t>(kLevels));
    for (int k = 0; k < kLevels; ++k) {
        ASSERT_TRUE(list[k]);
        EXPECT_EQ(list[k]->Level, k + 1);
        EXPECT_EQ(list[k]->Name, std::to_string(k + 1));
    }
}

class ProgressTest : public EngineTest {
protected:
    // MyData is static and would carry records over from an earlier test.
    void SetUp() override { DataLoader::MyData.clear(); }
    void TearDown() override {
        DataLoader::MyData.clear();
        PLayerInfo::MapPlayer.reset();
    }
    // A clean store has no write waiting, so whatever was saved before has been committed.
    static bool StoreCommitted() { return !Engine::Current()->Store().IsDirty(); }
};

TEST_F(ProgressTest, RecordTextAndZeroValues) {
    const Player fresh;
    EXPECT_EQ(fresh.Level, 0);
    EXPECT_FALSE(fresh.Locked);
    EXPECT_EQ(fresh.ToSaveString(), "False,0,0,0,");

    Player played;
    played.Level = 9;  // neither Level nor Name is written
    played.Name = "9";
    played.Locked = true;
    played.Stars = 3;
    played.HightScore = -7;
    played.Background = 2;
    EXPECT_EQ(played.ToSaveString(), "True,3,-7,2,");

    // A classic record isn't part of the list: its score comes from a key of its own, its level is
    // the argument, and its name stays empty.
    Prefs::SetInt(PLayerInfo::KEY_CLASSIC_HISCORE, 10000);
    const PlayerRef classic = PLayerInfo::ClassicRecord(3);
    EXPECT_EQ(classic->Level, 3);
    EXPECT_EQ(classic->HightScore, 10000);
    EXPECT_EQ(classic->Name, "");
    ExpectRecord(*classic, Stored(false, 0, 10000, 0));
}

TEST_F(ProgressTest, DefaultProgressLoadsAndSavesUnchanged) {
    const std::string& def = DataLoader::DefaultProgress();
    // The first record is open and takes 12 characters, "False,0,0,0,". The other 719 are locked
    // and take 11 each, so 12 + 7909 = 7921.
    EXPECT_EQ(def.size(), 7921u);
    EXPECT_EQ(def.substr(0, 23), "False,0,0,0,True,0,0,0,");
    EXPECT_EQ(std::count(def.begin(), def.end(), ','), 4 * kLevels);
    EXPECT_EQ(DataLoader().datadefaut, def);

    // Capturing starts before the load, so the check at the end covers both loading and saving.
    LogCapture log;
    DataLoader::LoadList();
    EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA), def);
    EXPECT_EQ(Prefs::GetInt(DataLoader::KEY_FRISTTIME), 1);
    EXPECT_TRUE(StoreCommitted());
    ExpectPositions(DataLoader::MyData);
    for (int k = 0; k < kLevels; ++k) {
        const Player& r = *DataLoader::MyData[k];
        // Just the first level, at index 0, starts unlocked.
        EXPECT_EQ(r.Locked, k != 0) << "level " << k + 1;
        EXPECT_EQ(r.Stars, 0);
        EXPECT_EQ(r.HightScore, 0);
    }
    // Both ends of every stretch of scenery.
    const std::vector<std::pair<int, int>> backgrounds = {
        {1, 0},   {24, 0},  {25, 3},  {46, 3},  {47, 1},  {48, 1},  {49, 2},  {85, 2},
        {86, 0},  {101, 0}, {102, 1}, {121, 1}, {122, 2}, {140, 2}, {141, 3}, {181, 3},
        {182, 2}, {223, 2}, {224, 1}, {241, 1}, {242, 0}, {279, 0}, {280, 2}, {720, 2}};
    for (const auto& [level, background] : backgrounds) {
        EXPECT_EQ(DataLoader::MyData[level - 1]->Background, background) << "level " << level;
    }

    // Saving what was loaded must give the same text, character for character; any drift would
    // grow with each save.
    PlayerUtils().Save(DataLoader::MyData);
    EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA), def);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProgressTest, FirstRunSeedsOnlyOnce) {
    DataLoader::LoadList();
    // The first 23 characters are the records of levels 1 and 2 (12 + 11). They are replaced so
    // that level 2 is open with 3 stars.
    const std::string changed =
        "False,0,0,0,False,3,900,0," + DataLoader::DefaultProgress().substr(23);
    Prefs::SetString(DataLoader::KEY_DATA, changed);

    // The flag and a list are both there now, so this load must read the list and not seed it
    // again.
    DataLoader::LoadList();
    EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA), changed);
    EXPECT_FALSE(DataLoader::MyData[1]->Locked);
    EXPECT_EQ(DataLoader::MyData[1]->Stars, 3);
    EXPECT_EQ(DataLoader::MyData[1]->HightScore, 900);
}

// Only a store without progress is a first run: a lost or damaged flag keeps the progress.
TEST_F(ProgressTest, ALostFirstRunFlagNeverWipesTheProgress) {
    const std::string played = Repeat(kPlayed, kLevels);
    // The ways the flag can be lost: no key at all, the value 0, and two values of the wrong type.
    enum class Flag { Absent, Zero, Text, Real };
    for (Flag flag : {Flag::Absent, Flag::Zero, Flag::Text, Flag::Real}) {
        SCOPED_TRACE(static_cast<int>(flag));
        // Clears the flag the pass before has repaired; with it in place the next state would not
        // be tested.
        Prefs::DeleteAll();
        Prefs::SetString(DataLoader::KEY_DATA, played);
        if (flag == Flag::Zero) Prefs::SetInt(DataLoader::KEY_FRISTTIME, 0);
        if (flag == Flag::Text) Prefs::SetString(DataLoader::KEY_FRISTTIME, "yes");
        if (flag == Flag::Real) Prefs::SetFloat(DataLoader::KEY_FRISTTIME, 1.5f);
        LogCapture log;
        DataLoader::LoadList();
        EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA), played);
        ExpectRecord(*DataLoader::MyData[300], Stored(false, 2, 100, 1));
        // Loading also mends the flag, whatever its type was, so the notice isn't repeated at the
        // next start.
        EXPECT_EQ(Prefs::GetInt(DataLoader::KEY_FRISTTIME), 1);
        EXPECT_EQ(CountLines(log, "the stored progress is kept"), 1);
    }
    // With no progress stored it is a first run: the default list, and the flag.
    Prefs::DeleteAll();
    DataLoader::LoadList();
    EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA), DataLoader::DefaultProgress());
    EXPECT_EQ(Prefs::GetInt(DataLoader::KEY_FRISTTIME), 1);
}

TEST_F(ProgressTest, SaveWritesTheWholeListAndCommitsAtOnce) {
    DataLoader::LoadList();
    // The last record is changed, so a save that stopped early would show.
    DataLoader::MyData[719]->Stars = 2;
    PlayerUtils().Save(DataLoader::MyData);
    EXPECT_TRUE(StoreCommitted()) << "a save must not wait for the end of the frame";
    const std::string& def = DataLoader::DefaultProgress();
    // The last default record, "True,0,0,2,", has 11 characters. It alone is swapped for the one
    // with 2 stars.
    EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA),
              def.substr(0, def.size() - 11) + "True,2,0,2,");
}

TEST_F(ProgressTest, ExtraRecordsAreDropped) {
    const std::string& def = DataLoader::DefaultProgress();
    // With the flag set this is not a first run, so the text below is really read.
    Prefs::SetInt(DataLoader::KEY_FRISTTIME, 1);
    // Five whole records and some unreadable text follow the 720. They are ignored without a log
    // line, even the unreadable part, and the next save leaves them out.
    Prefs::SetString(DataLoader::KEY_DATA, def + Repeat("False,3,5,1,", 5) + "garbage");
    LogCapture log;
    DataLoader::LoadList();
    ExpectPositions(DataLoader::MyData);
    ExpectRecord(*DataLoader::MyData[719], DataLoader::DefaultRecord(720));
    PlayerUtils().Save(DataLoader::MyData);
    EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA), def);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProgressTest, FieldReaders) {
    // Case doesn't matter but the whole text must match: a trailing space, a shortened word or a
    // digit is refused.
    const std::vector<std::pair<std::string, std::optional<bool>>> bools = {
        {"True", true}, {"False", false}, {"tRUE", true}, {"FALSE", false}, {"Maybe", {}},
        {"", {}},       {"True ", {}},    {"Tru", {}},    {"1", {}}};
    for (const auto& [text, want] : bools) {
        bool got = false;
        EXPECT_EQ(PlayerUtils::ParseBool(text, got), want.has_value()) << "'" << text << "'";
        if (want) {
            EXPECT_EQ(got, *want) << "'" << text << "'";
        }
    }
    // The limits are those of a 32-bit int, with one step beyond on each side. Leading zeros are
    // accepted, while a plus sign, spaces, fractions and hexadecimal are not.
    const std::vector<std::pair<std::string, std::optional<int>>> ints = {
        {"0", 0},
        {"-5", -5},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"007", 7},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
        {"12x", {}},
        {"", {}},
        {"-", {}},
        {"+3", {}},
        {" 1", {}},
        {"1.5", {}},
        {"0x10", {}}};
    for (const auto& [text, want] : ints) {
        // None of the expected values is -1, so a reader that reports success without writing its
        // result is caught.
        int got = -1;
        EXPECT_EQ(PlayerUtils::ParseInt(text, got), want.has_value()) << "'" << text << "'";
        if (want) {
            EXPECT_EQ(got, *want) << "'" << text << "'";
        }
    }
}

TEST_F(ProgressTest, DamagedProgressKeepsReadableRecords) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // nullopt: the key is absent
        std::set<int> defaulted;            // indices expected to come from the default
    };
    // Indices from the given one to the end of the list, for texts that break off: from(10) holds
    // 710 of them.
    const auto from = [](int first) {
        std::set<int> indices;
        for (int k = first; k < kLevels; ++k) indices.insert(k);
        return indices;
    };
    const std::string played = Repeat(kPlayed, kLevels);
    const std::vector<Case> cases = {
        {"absent", std::nullopt, from(0)},
        {"empty", std::string(), from(0)},
        {"cut in the middle of a record", Repeat(kPlayed, 10) + "False,2,1", from(10)},
        // Without its closing comma the last number may have lost digits.
        {"last comma missing", played.substr(0, played.size() - 1), {719}},
        {"not a boolean", PlayedWith(4, "Maybe,2,100,1,"), {4}},
        {"not a number", PlayedWith(6, "False,12x,100,1,"), {6}},
        {"score overflows", PlayedWith(7, "False,2,2147483648,1,"), {7}},
        {"empty field", PlayedWith(0, "False,2,,1,"), {0}},
        // A dropped or an added field costs its own record: the next one starts again at
        // the next "True"/"False".
        {"field missing", PlayedWith(3, "False,2,1,"), {3}},
        {"field added", PlayedWith(5, "False,2,2,100,1,"), {5}},
        {"two fields missing", PlayedWith(8, "False,") + "", {8}},
        {"a huge field", PlayedWith(0, std::string(10'000'000, 'x') + ","), {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        // Marks the store as used. An absent list then counts as damage and is reported, instead
        // of being seeded as on a first run.
        Prefs::SetInt(DataLoader::KEY_FRISTTIME, 1);
        // An absent key and an empty text are separate cases, so nothing is written for the first.
        if (c.stored) Prefs::SetString(DataLoader::KEY_DATA, *c.stored);

        LogCapture log;
        DataLoader::LoadList();
        ExpectPositions(DataLoader::MyData);
        for (int k = 0; k < kLevels; ++k) {
            SCOPED_TRACE("record " + std::to_string(k));
            const bool defaulted = c.defaulted.count(k) > 0;
            // Indices start at 0 but DefaultRecord takes a level, which starts at 1.
            ExpectRecord(*DataLoader::MyData[k],
                         defaulted ? DataLoader::DefaultRecord(k + 1) : Stored(false, 2, 100, 1));
        }
        // One line sums up the whole load, however many records were lost. It is asserted because
        // the message below reads the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(CountLines(log, kResetLine), 1);
        // The leading space keeps a count from matching the end of a longer one: "1 of 720" is
        // also found in "11 of 720", but " 1 of 720" is not.
        EXPECT_EQ(CountLines(log, " " + std::to_string(c.defaulted.size()) + " of 720"), 1)
            << log.Lines()[0];

        // The next save is whole again and loads without a word.
        PlayerUtils().Save(DataLoader::MyData);
        const std::string saved = Prefs::GetString(DataLoader::KEY_DATA);
        EXPECT_EQ(std::count(saved.begin(), saved.end(), ','), 4 * kLevels);
        // Drops the line from the first load, so that anything logged now comes from the reload.
        log.Clear();
        const std::vector<PlayerRef> reloaded = PlayerUtils().Load();
        EXPECT_TRUE(log.Lines().empty());
        for (int k = 0; k < kLevels; ++k) ExpectRecord(*reloaded[k], *DataLoader::MyData[k]);
    }
}

// "DATA" written as another type (a number) reads as no progress, without a crash, and
// the next save writes a whole list.
TEST_F(ProgressTest, ProgressOfTheWrongTypeReadsAsDefaults) {
    Prefs::SetInt(DataLoader::KEY_FRISTTIME, 1);
    // Both numeric types are tried. The second pass overwrites the text that the first pass saved,
    // so it starts from a wrong type again.
    for (const bool real : {false, true}) {
        if (real) {
            Prefs::SetFloat(DataLoader::KEY_DATA, 2.5f);
        } else {
            Prefs::SetInt(DataLoader::KEY_DATA, 42);
        }
        LogCapture log;
        DataLoader::LoadList();
        ASSERT_EQ(DataLoader::MyData.size(), static_cast<size_t>(kLevels));
        ExpectRecord(*DataLoader::MyData[0], DataLoader::DefaultRecord(1));
        EXPECT_EQ(CountLines(log, kResetLine), 1);
        PlayerUtils().Save(DataLoader::MyData);
        // Shows that saving turned the key back into text, although it held a number before.
        EXPECT_EQ(Prefs::GetString(DataLoader::KEY_DATA), DataLoader::DefaultProgress());
    }
}

TEST_F(ProgressTest, ArcadeRecordIsTheListsOwnRecord) {
    // Nothing has been loaded at this point, so asking for a record must fill the list by itself.
    const PlayerRef record = PLayerInfo::ArcadeRecord(5);
    EXPECT_EQ(Prefs::GetInt(DataLoader::KEY_FRISTTIME), 1) << "a first run seeds the progress";
    ASSERT_EQ(DataLoader::MyData.size(), static_cast<size_t>(kLevels));
    // The same object, not an equal copy. Otherwise stars set on the record during play would
    // never reach the list that gets saved.
    EXPECT_EQ(record.get(), DataLoader::MyData[4].get());
    EXPECT_EQ(record->Level, 5);
    EXPECT_TRUE(record->Locked) << "the lock is the record's own; it is played anyway";

    record->Stars = 3;
    PlayerUtils().Save(DataLoader::MyData);
    const std::string saved = Prefs::GetString(DataLoader::KEY_DATA);
    // Level 1 takes 12 characters and levels 2 to 4 take 11 each, so level 5 starts at 45.
    EXPECT_EQ(saved.substr(12 + 3 * 11, 11), "True,3,0,0,");  // after levels 1 to 4

    // Boards off the map (tools, tests) still get a record named after their number.
    for (int level : {0, 721, 9999}) {
        LogCapture log;
        const PlayerRef off = PLayerInfo::ArcadeRecord(level);
        EXPECT_EQ(off->Name, std::to_string(level));
        EXPECT_EQ(off->Level, level);
        // The record made for such a level stays outside the list, so saving the list can't store
        // it.
        EXPECT_EQ(std::count(DataLoader::MyData.begin(), DataLoader::MyData.end(), off), 0);
        EXPECT_TRUE(log.Contains("not on the map"));
    }
}

TEST_F(ProgressTest, HolderShowsThePlayedLevel) {
    PLayerInfo::MODE = PLayerInfo::ARCADE;
    // Level 47 is the first with background 1 in the default list, which is the value expected
    // below.
    PLayerInfo::MapPlayer = PLayerInfo::ArcadeRecord(47);
    auto* label = scene.CreateObject("Level")->AddComponent<UIText>();
    auto* info = scene.CreateObject("PLayerInfo")->AddComponent<PLayerInfo>();
    // The label has to be in place before the Step, which writes the level into it.
    info->textlv = label;
    // A value other than 0, so that the reset on the Step can be seen.
    info->Score = 55;
    EXPECT_EQ(PLayerInfo::Info, info);
    // The holder and the background are set as soon as the component is added; the label and the
    // score follow on the first Step.
    EXPECT_EQ(PLayerInfo::BACKGROUND, 1);
    Step();
    EXPECT_EQ(label->text, "47");
    EXPECT_EQ(info->Score, 0);
}

}  // namespace
}  // namespace gt::test
