/*
 * Checks which words the announcer asks for, and what sound it makes of them, without real
 * recordings or real chance. A fake reader logs each word in a global record and hands back dummy
 * bytes, while a stub feeds scripted random numbers, so a phrase text or a sentence builder's
 * arguments lead to one predictable list of words. The fixture resets both globals before a test
 * and unhooks the stub afterwards. Because a phrase is dropped while another sounds, the helpers
 * either cut the sound off after collecting the words or leave it playing on purpose.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Game/sndlib/announce.h"
#include "platform/random.h"
#include "tests/sndlib/sound_fixture.h"

namespace {

// The words the announcer asked for, and the room it offered for each.
struct Reader {
    // Holds the words asked for, not the words heard: a word that is missing, unreadable or too
    // long for the room is logged as well.
    std::vector<std::string> names;
    // One entry per reader call, in step with the names at first. The speaking helpers clear the
    // names but not this list, so a test that counts rooms has to count from the start of the
    // test.
    std::vector<uint32_t> rooms;
    uint32_t word_bytes = 10;
    bool all_missing = false;
};
Reader g_reader;

// Every word is a recording of 10 bytes whose value is the word's first letter; "fail..." cannot
// be read at all; every word is missing when the test says so. A word that does not fit the
// room is skipped, as the game's reader does.
uint32_t fake_reader(char* name, void* destination, uint32_t room) {
    std::string n = name;
    // The announcer asks for a file name such as "fail.raw"; dropping the last four characters
    // leaves the bare word for comparison. Logging comes before the checks below, so failed words
    // show up too. A name shorter than four characters would break the subtraction.
    g_reader.names.push_back(n.substr(0, n.size() - 4));
    g_reader.rooms.push_back(room);
    // The two failures differ: a word that cannot be read returns ANN_READ_FAILED, a missing or
    // oversized one returns 0 bytes. rfind with position 0 is a prefix test, so "fail20" fails as
    // well as "fail".
    if (n.rfind("fail", 0) == 0) return ANN_READ_FAILED;
    if (g_reader.all_missing || g_reader.word_bytes > room) return 0;
    std::memset(destination, name[0], g_reader.word_bytes);
    return g_reader.word_bytes;
}

std::vector<int32_t> g_rand_values;
size_t g_rand_next = 0;
int32_t stub_rand() {
    if (g_rand_values.empty()) return 0;
    // Once the script runs out its last number repeats: {0, 1} gives 0, 1, 1, 1 and so on. A case
    // therefore lists just the draws that matter to it.
    int32_t v = g_rand_values[std::min(g_rand_next, g_rand_values.size() - 1)];
    ++g_rand_next;
    return v;
}

// Gives each test an open announcer with teams 12 and 47, the fake reader and a scripted random
// source. Tests that call ANN_build_phrase look at the phrase bytes without playing them; the
// others go through ANN_play or a sentence builder.
class AnnouncerTest : public sndtest::SoundTest {
protected:
    Announcer ann{};
    void SetUp() override {
        SoundTest::SetUp();
        g_reader = Reader{};
        ASSERT_EQ(ANN_init(&ann, fake_reader, 12, 47), 1);
        // The skip state of optional groups is not part of the announcer: the reset takes no
        // argument, and a skip can run on from one phrase into the next. Without this call a group
        // left open by one test could swallow the first words of another.
        ANN_reset_group_skip();
        rand_sequence({0});
    }
    void TearDown() override {
        // The announcer is closed while the sound system of the base fixture still stands, since
        // closing stops and destroys its buffer. One test closes it in its body, so this may be
        // the second close.
        ANN_close(&ann);
        // Null puts the game's own generator back, so later tests do not draw from the stub.
        ANN_set_rand(nullptr);
        ANN_reset_group_skip();
        SoundTest::TearDown();
    }
    // Starts a new script from its first number; calling it again in the middle of a test discards
    // what was left of the old one.
    static void rand_sequence(std::vector<int32_t> values) {
        g_rand_values = std::move(values);
        g_rand_next = 0;
        ANN_set_rand(stub_rand);
    }
    // Speaks a phrase and returns the words read, blank-separated; the phrase is then cut off so
    // that the next one is not dropped.
    std::string speak(const std::string& text) {
        // The announcer takes a writable, zero-terminated text, so the string is copied into a
        // buffer of its own.
        std::vector<char> buf(text.begin(), text.end());
        buf.push_back(0);
        g_reader.names.clear();
        ANN_play(&ann, buf.data());
        return words_and_silence();
    }
    // Speaks a phrase and leaves it playing.
    std::string speak_and_keep(const std::string& text) {
        std::vector<char> buf(text.begin(), text.end());
        buf.push_back(0);
        g_reader.names.clear();
        ANN_play(&ann, buf.data());
        std::string out;
        for (const std::string& n : g_reader.names) out += (out.empty() ? "" : " ") + n;
        return out;
    }
    std::string words_and_silence() {
        std::string out;
        for (const std::string& n : g_reader.names) out += (out.empty() ? "" : " ") + n;
        // A phrase that was dropped, or whose words were all missing, leaves no sound to stop.
        if (ann.sound) SB_stop_buffer(&ann.sound);
        return out;
    }
};

// Numbers below 20 are one word; larger ones split into tens and units, so "#123" asks for "120"
// and "3". A final letter goes to the last word spoken: "#57y" becomes "50 7y". A whole ten
// without a letter, or with s, takes the e form instead, so "#40" and "#40s" both give "40e".
TEST_F(AnnouncerTest, NumbersAreSpokenInTheirForms) {
    struct Case {
        const char* token;
        const char* words;
    } const cases[] = {
        {"#7", "7"},
        {"#7y", "7y"},
        {"#19s", "19s"},
        {"#0", "0"},
        {"#23", "20 3"},
        {"#35u", "30 5u"},
        {"#40", "40e"},
        {"#40y", "40y"},
        {"#40u", "40u"},
        {"#40s", "40e"},
        {"#45s", "40 5s"},
        {"#123", "120 3"},
        {"#100", "100e"},
        {"#57y", "50 7y"},
        // 20 is the first whole ten: no plain or s form of its own; 21 is the first tens-and-units.
        {"#20", "20e"},
        {"#20s", "20e"},
        {"#20y", "20y"},
        {"#20u", "20u"},
        {"#21s", "20 1s"},
    };
    for (const Case& c : cases) EXPECT_EQ(speak(c.token), c.words) << c.token;
    // The tens that cannot be read stop the number.
    EXPECT_EQ(speak("#23 fail20 a"), "20 3 fail20 a");
}

// A group is said when the draw divides evenly by the number after the bracket, or by 2 if there
// is none. So "[3 b ]" is said on 3 and skipped on 4, "[ b ]" is said on 2 and skipped on 1, and
// "[1 b ]" is said whatever is drawn.
TEST_F(AnnouncerTest, OptionalGroupsFollowTheRandomNumbers) {
    struct Case {
        const char* text;
        std::vector<int32_t> rand;
        const char* words;
    } const cases[] = {
        {"a [ b ] c", {1}, "a c"},
        {"a [ b ] c", {2}, "a b c"},
        {"[2 b ]", {4}, "b"},
        {"[2 b ]", {5}, ""},
        {"[3 b ] c", {3}, "b c"},
        {"[3 b ] c", {4}, "c"},
        {"[1 b ]", {7}, "b"},
        // Groups do not nest: a "[" inside a skipped group is ignored and the first "]" ends it.
        {"[ b [ c ] d ] e", {1}, "d e"},
        // A "[" inside a group that is said starts a new decision.
        {"[ b [ c ] d ] e", {0, 1}, "b d e"},
        {"[ b [ c ] d ] e", {0, 0}, "b c d e"},
    };
    for (const Case& c : cases) {
        rand_sequence(c.rand);
        EXPECT_EQ(speak(c.text), c.words) << c.text;
        ANN_reset_group_skip();
    }
}

// The draw of 1 skips "b", and with no closing bracket the skip outlives the phrase: "c d" goes
// unspoken until the bracket before "e". The third phrase shows that the skip has then ended.
TEST_F(AnnouncerTest, UnclosedGroupSkipsIntoTheNextPhrase) {
    rand_sequence({1});
    EXPECT_EQ(speak("a [ b"), "a");
    EXPECT_EQ(speak("c d ] e"), "e");
    EXPECT_EQ(speak("f"), "f");
}

TEST_F(AnnouncerTest, TokensSplitAtBlanksAndTheTextIsCutAt254) {
    // The double blank yields no empty word, and "!", "%x", "*3" and a stray closing bracket say
    // nothing.
    EXPECT_EQ(speak("a  b ! %x *3 ] c"), "a b c");
    // 254 characters: 84 tokens "ab " then "xy" at the end, without a final blank.
    std::string text;
    while (text.size() < 252) text += "ab ";
    text += "xy";
    ASSERT_EQ(text.size(), 254u);
    std::string words = speak(text);
    EXPECT_EQ(words.find("xy"), std::string::npos);
    // Each "ab" holds one "a" and "xy" holds none, so the count shows that just the final token
    // was lost.
    EXPECT_EQ(std::count(words.begin(), words.end(), 'a'), 84);
    // The character removed is the blank at index 251, which joins the last two tokens: the word
    // found next is "abxy", ending the text at 253 characters.
    text.erase(text.size() - 3, 1);  // 253 characters: the last token is handled
    EXPECT_NE(speak(text).find("xy"), std::string::npos);
}

TEST_F(AnnouncerTest, WordsAndSilencesBuildThePhrase) {
    std::string text = "+100 go -50 +20 hi";
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    ANN_build_phrase(&ann, buf.data());
    ASSERT_EQ(ann.write_pos, 90u);
    // 0-99 silence, 100-109 "go" then moved back to 60, silence 60-79, "hi" 80-89.
    std::vector<uint8_t> got(ann.phrase, ann.phrase + 90);
    // 128 is silence in unsigned 8-bit sound. The bytes of "go" at 100 to 109 lie beyond the final
    // write position of 90, so they are no longer part of the phrase and are not compared.
    std::vector<uint8_t> want(90, 128);
    std::memset(want.data() + 80, 'h', 10);
    EXPECT_EQ(got, want);
    // Moving back stops at 0; silence stops at the end of the phrase buffer.
    text = "go -1000 +300000";
    buf.assign(text.begin(), text.end());
    buf.push_back(0);
    ANN_build_phrase(&ann, buf.data());
    EXPECT_EQ(ann.write_pos, ANN_PHRASE_BYTES);
}

TEST_F(AnnouncerTest, ReaderIsGivenTheRoomLeftAndAWordThatDoesNotFitIsSkipped) {
    g_reader.names.clear();
    std::string text = "+255995 a b";
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    ANN_build_phrase(&ann, buf.data());
    ASSERT_EQ(g_reader.rooms.size(), 2u);
    // The room is the buffer size less the write position: 5 left after 255995 bytes of silence
    // means a buffer of 256000. The 10-byte word does not fit and moves nothing, so the second
    // word is offered the same 5 bytes.
    EXPECT_EQ(g_reader.rooms[0], 5u);
    EXPECT_EQ(g_reader.rooms[1], 5u);
    EXPECT_EQ(ann.write_pos, 255995u);
}

TEST_F(AnnouncerTest, PhraseWhileAnotherPlaysIsDropped) {
    EXPECT_EQ(speak_and_keep("one"), "one");
    EXPECT_EQ(ANN_is_speaking(&ann), 1);
    // No words at all were asked for: the phrase is refused before any reading starts, not built
    // and then thrown away.
    EXPECT_EQ(speak_and_keep("two"), "");
    // The phrase plays out and the machine destroys it; then the announcer speaks again.
    pass(3);
    // The announcer's pointer is cleared when the finished buffer is destroyed, although the test
    // made no announcer call in between.
    EXPECT_EQ(ann.sound, nullptr);
    EXPECT_EQ(ANN_is_speaking(&ann), 0);
    EXPECT_EQ(speak_and_keep("three"), "three");
}

// Each word is still asked for, but a phrase of zero bytes must not create a sound buffer, which
// is why the buffer count is checked as well as the pointer.
TEST_F(AnnouncerTest, PhraseOfMissingWordsIsDropped) {
    g_reader.all_missing = true;
    EXPECT_EQ(speak_and_keep("a b c"), "a b c");
    EXPECT_EQ(ann.write_pos, 0u);
    EXPECT_EQ(ann.sound, nullptr);
    EXPECT_EQ(SND_count_buffers(), 0);
    g_reader.all_missing = false;
    EXPECT_EQ(speak_and_keep("a"), "a");  // the next phrase is tried normally
    EXPECT_EQ(ANN_is_speaking(&ann), 1);
}

TEST_F(AnnouncerTest, PhrasePlaysOnceAtTheAnnouncersVolume) {
    ANN_set_volume(&ann, -500);
    ANN_set_volume(&ann, 1);  // ignored
    speak_and_keep("a b");
    ASSERT_NE(ann.sound, nullptr);
    EXPECT_EQ(SB_get_volume(ann.sound), -500);
    // Two words of 10 bytes each.
    EXPECT_EQ(ann.sound->length, 20u);
    SND_update();
    EXPECT_EQ(SB_is_playing(ann.sound), 1);
    EXPECT_EQ(SB_is_looping(ann.sound), 0);
    // Closing the announcer stops and destroys what it says.
    ANN_close(&ann);
    EXPECT_EQ(ann.sound, nullptr);
    EXPECT_EQ(ann.phrase, nullptr);
    EXPECT_EQ(SND_count_buffers(), 0);
}

TEST_F(AnnouncerTest, UnreadableWordIsReportedAtMessageLevelOne) {
    SND_set_message_level(1);
    // An unreadable word does not end the phrase: "b" is still asked for after it, and the single
    // message belongs to the failed word.
    EXPECT_EQ(speak("a fail b"), "a fail b");
    ASSERT_EQ(sndtest::messages().size(), 1u);
    EXPECT_EQ(sndtest::messages()[0], "ANN_fill_buffer(): Error - Could not open <fail.raw>\n");
}

// Each builder with its arguments and the random numbers it draws, to the words it speaks. The
// home team is 12 and the away team 47; player words are "joe" and "bob".
TEST_F(AnnouncerTest, SentencesSpeakTheirPhrasings) {
    using Say = std::function<void(Announcer*)>;
    // The draws are consumed in the order listed, so a case with two numbers also fixes the order
    // in which a builder draws. Adding, removing or moving a draw in a builder can change the
    // words expected here.
    struct Case {
        const char* what;
        Say say;
        std::vector<int32_t> rand;
        const char* words;
    };
    const char* joe = "joe";
    const char* bob = "bob";
    const Case cases[] = {
        {"first down", [&](Announcer* a) { ANN_down_and_distance(a, 1, 10, 20, 0, "name"); }, {4}, "1d2"},
        {"first down without a name",
         [&](Announcer* a) { ANN_down_and_distance(a, 1, 10, 20, 0, nullptr); },
         {2},
         "1dn 10"},
        {"down and distance", [&](Announcer* a) { ANN_down_and_distance(a, 3, 7, 35, 0, nullptr); }, {2}, "3dn 7"},
        {"down, distance, spot",
         [&](Announcer* a) { ANN_down_and_distance(a, 3, 27, 35, 0, nullptr); },
         {3},
         "3dn 20 7 ballis onthe 30 5y"},
        {"and goal", [&](Announcer* a) { ANN_down_and_distance(a, 2, 5, 5, 1, nullptr); }, {2}, "2dn andgoal"},
        {"and goal on the",
         [&](Announcer* a) { ANN_down_and_distance(a, 2, 5, 5, 1, nullptr); },
         {3, 2},
         "2dn andgoal onthe 5y"},
        {"100 to go", [&](Announcer* a) { ANN_down_and_distance(a, 2, 100, 5, 0, nullptr); }, {0}, ""},
        {"down 5", [&](Announcer* a) { ANN_down_and_distance(a, 5, 1, 5, 0, nullptr); }, {0}, ""},
        {"yard line 51", [&](Announcer* a) { ANN_down_and_distance(a, 2, 1, 51, 0, nullptr); }, {0}, ""},
        {"completion", [&](Announcer* a) { ANN_completion(a, joe); }, {3}, "bcaught joe"},
        {"completion to", [&](Announcer* a) { ANN_completion(a, joe); }, {4}, "pcomplto joe"},
        {"completion to nobody", [&](Announcer* a) { ANN_completion(a, nullptr); }, {0}, ""},
        {"thrown away",
         [&](Announcer* a) { ANN_incompletion(a, joe, bob, 1); },
         {0},
         "theball isthrown oofbnds by joe"},
        {"intended", [&](Announcer* a) { ANN_incompletion(a, joe, bob, 0); }, {1}, "theball wasintf bob"},
        {"incomplete", [&](Announcer* a) { ANN_incompletion(a, joe, bob, 0); }, {3}, "pincomp"},
        {"interception", [&](Announcer* a) { ANN_interception(a, joe, 10); }, {1}, "interby joe"},
        {"picked off", [&](Announcer* a) { ANN_interception(a, joe, 10); }, {2}, "bpickedo by joe"},
        {"interception at 0", [&](Announcer* a) { ANN_interception(a, joe, 0); }, {1}, ""},
        {"touchdown for the away team", [&](Announcer* a) { ANN_touchdown(a, joe, 1); }, {2}, "tdown1 t47"},
        {"touchdown by", [&](Announcer* a) { ANN_touchdown(a, joe, 0); }, {4, 0}, "tdown by joe"},
        {"touchdown, name only", [&](Announcer* a) { ANN_touchdown(a, joe, 0); }, {1, 1}, "tdown joe"},
        {"touchdown of team 2", [&](Announcer* a) { ANN_touchdown(a, joe, 2); }, {0}, ""},
        {"try good", [&](Announcer* a) { ANN_conversion(a, 1); }, {5}, "andtryis success"},
        {"two points no good", [&](Announcer* a) { ANN_conversion(a, 0); }, {4}, "and2ptis nogood"},
        {"recovered by the home team",
         [&](Announcer* a) { ANN_fumble(a, joe, bob, 0, 30); },
         {0},
         "brecby1 t12_1 onthe 30y"},
        {"fumble!", [&](Announcer* a) { ANN_fumble(a, joe, bob, 1, 30); }, {3}, "fumble! joe"},
        {"picked up", [&](Announcer* a) { ANN_fumble(a, joe, bob, 1, 30); }, {10}, "pupby bob"},
        {"safety for the team", [&](Announcer* a) { ANN_safety(a, joe, 1); }, {1}, "safefthe t47"},
        {"safety made by", [&](Announcer* a) { ANN_safety(a, joe, 1); }, {3}, "andsafe plmadeby joe"},
        {"extra point", [&](Announcer* a) { ANN_field_goal(a, 0, 20, 1); }, {0}, "epointis good"},
        {"field goal", [&](Announcer* a) { ANN_field_goal(a, 1, 45, 0); }, {0}, "the 40 5u yard fgoalis nogood"},
        {"field goal of 51", [&](Announcer* a) { ANN_field_goal(a, 1, 51, 1); }, {0}, ""},
        {"kind 2", [&](Announcer* a) { ANN_field_goal(a, 2, 30, 1); }, {0}, ""},
        {"end of the first", [&](Announcer* a) { ANN_clock(a, 0, 20, 1, 0, 0); }, {1}, "endquar"},
        {"end of the half", [&](Announcer* a) { ANN_clock(a, 0, 20, 2, 0, 0); }, {1}, "endhalf"},
        {"end of the third", [&](Announcer* a) { ANN_clock(a, 0, 20, 3, 0, 0); }, {1}, "endquar"},
        {"end of the game", [&](Announcer* a) { ANN_clock(a, 0, 20, 4, 0, 0); }, {1}, "endgame"},
        {"1:00", [&](Announcer* a) { ANN_clock(a, 0, 20, 3, 1, 0); }, {1}, "t12 tkoverw 1u 1mintogo 3quar"},
        {"5:00", [&](Announcer* a) { ANN_clock(a, 1, 20, 4, 5, 0); }, {1}, "t47 tkoverw 5u mintogo inthegm"},
        {"5:00 by the spot", [&](Announcer* a) { ANN_clock(a, 1, 20, 4, 5, 0); }, {2}, "t47 tkoveron 20y"},
        {"0:01", [&](Announcer* a) { ANN_clock(a, 0, 25, 2, 0, 1); }, {1}, "t12 tkoveron 20 5y"},
        {"0:45", [&](Announcer* a) { ANN_clock(a, 0, 25, 2, 0, 45); }, {1}, "t12 tkoverw 40 5u sectogo 2quar"},
        {"0:45 by the spot", [&](Announcer* a) { ANN_clock(a, 0, 25, 2, 0, 45); }, {0}, "t12 tkoveron 20 5y"},
        {"1:30", [&](Announcer* a) { ANN_clock(a, 0, 20, 1, 1, 30); }, {1}, "t12 tkoverw 1u 1minand 30u sectogo 1quar"},
        {"2:01", [&](Announcer* a) { ANN_clock(a, 0, 20, 1, 2, 1); }, {1}, "t12 tkoveron 20y"},
        {"12:30",
         [&](Announcer* a) { ANN_clock(a, 0, 20, 4, 12, 30); },
         {1},
         "t12 tkoverw 12u minand 30u sectogo inthegm"},
        {"overtime", [&](Announcer* a) { ANN_clock(a, 0, 20, 5, 2, 0); }, {1}, ""},
        {"16 minutes", [&](Announcer* a) { ANN_clock(a, 0, 20, 1, 16, 0); }, {1}, ""},
        {"time-out", [&](Announcer* a) { ANN_timeout(a, 1); }, {0}, "the t47 ttimeout"},
        {"time-out of nobody", [&](Announcer* a) { ANN_timeout(a, -1); }, {0}, ""},
        {"penalty called", [&](Announcer* a) { ANN_penalty(a, joe, 0, 2); }, {1}, "illproc iscalled t12_1"},
        {"penalty looks like", [&](Announcer* a) { ANN_penalty(a, joe, 1, 0); }, {0}, "looklike pint against t47_1"},
        {"penalty 4", [&](Announcer* a) { ANN_penalty(a, joe, 1, 4); }, {0}, ""},
        {"sack for a loss", [&](Announcer* a) { ANN_sack(a, joe, bob, 12); }, {3}, "andsack flossof 12u yards onthepl"},
        {"brought down", [&](Announcer* a) { ANN_sack(a, joe, bob, 12); }, {0, 1}, "heres bob andhes bdown"},
        {"tied", [&](Announcer* a) { ANN_score(a, 0, 14, 14); }, {0}, "tied 14u 14"},
        {"leads", [&](Announcer* a) { ANN_score(a, 1, 21, 7); }, {1}, "t47_1 leadthe t12 20 1u 7"},
        {"up by", [&](Announcer* a) { ANN_score(a, 0, 21, 7); }, {2}, "t12_1 up by 14"},
        {"on top", [&](Announcer* a) { ANN_score(a, 0, 3, 0); }, {0}, "t12_1 ontop1"},
        {"punt coming",
         [&](Announcer* a) { ANN_kick(a, joe, 0, bob, 0, 30, 0, 0); },
         {3},
         "heres joe he1 wpuntfor t12_1"},
        {"kick coming", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 0, 30, 0, 2); }, {1}, "kickfor t47 is joe"},
        {"caught at", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 0, 30, 2, 2); }, {0}, "bcaught1 atthe 30y"},
        {"caught by", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 0, 30, 1, 2); }, {1}, "bcaught bob"},
        {"bounces", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 1, 30, 1, 0); }, {1}, "bbounces 30y"},
        {"out of bounds", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 2, 5, 2, 0); }, {0}, "kgoout 5y"},
        {"short punt", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 3, 5, 1, 0); }, {0}, "kshort"},
        {"deep kick", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 3, 5, 1, 2); }, {0}, "kdeep"},
        {"kind 1 in the air", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 3, 5, 1, 1); }, {0}, ""},
        {"after the kick", [&](Announcer* a) { ANN_kick(a, joe, 1, bob, 3, 5, 2, 0); }, {0}, ""},
        {"injury", [&](Announcer* a) { ANN_injury(a, joe); }, {2}, "injplayr joe"},
        {"short gain", [&](Announcer* a) { ANN_run_result(a, joe, bob, 30, 2); }, {0}, "heres joe he pickupf onthepl"},
        {"no gain", [&](Announcer* a) { ANN_run_result(a, joe, bob, 30, -2); }, {0}, "heres joe andhe goesno"},
        {"tackled", [&](Announcer* a) { ANN_run_result(a, joe, bob, 30, 7); }, {1}, "andhes poppedb1 bob"},
        {"gain of 101", [&](Announcer* a) { ANN_run_result(a, joe, bob, 30, 101); }, {1}, ""},
    };
    for (const Case& c : cases) {
        rand_sequence(c.rand);
        // The builders do not pass through speak(), so the log is cleared here; otherwise each
        // case would also see the words of those before it. Collecting the words then stops the
        // sound, or the next case would be dropped.
        g_reader.names.clear();
        c.say(&ann);
        EXPECT_EQ(words_and_silence(), c.words) << c.what;
        ANN_reset_group_skip();
    }
}

// The announcer draws from the game's one generator: its draws and the game's interleave in a
// single sequence, so a seeded match stays reproducible with the commentary on.
TEST(AnnouncerRand, FollowsTheRuntimeFormulaInTheGamesSequence) {
    ANN_set_rand(nullptr);
    random_seed(1);
    // With seed 1 the formula gives 1 * 214013 + 2531011 = 2745024, and its bits from 16 up are
    // 41. The three values are consecutive outputs of that one sequence; a separate generator for
    // the announcer would make the game's draw 41 again. Asking random_int for 32768 covers the
    // full range, so the raw value shows.
    EXPECT_EQ(ANN_rand(), 41);
    EXPECT_EQ(random_int(32768), 18467);
    EXPECT_EQ(ANN_rand(), 6334);
}

}  // namespace
