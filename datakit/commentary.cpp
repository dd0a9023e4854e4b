// The commentary archive "comment\comment.fil": every word the announcer's sentences use, the
// number forms, the team words "t0".."t76" and "t0_1".."t76_1", and the position words that name
// a player without a recording of his own. Each is spoken by espeak-ng from an English text of
// ours and stored as "<word>.raw" (headerless 8-bit unsigned mono at 22,050 Hz) at the root.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "datakit/commentary.h"
#include "datakit/kit.h"
#include "datakit/speech.h"
#include "front/team_catalog.h"
#include "platform/archive_writer.h"

namespace kit {
namespace {

// The situation words of the sentences, with what is said for each.
const std::pair<const char*, const char*> PHRASE_WORDS[] = {
    {"1d1", "first down!"},
    {"1d2", "that's a first down."},
    {"1d3", "and that will be a first down."},
    {"1dn", "first down,"},
    {"2dn", "second down,"},
    {"3dn", "third down,"},
    {"4dn", "fourth down,"},
    {"andgoal", "and goal"},
    {"onthe", "on the"},
    {"ballis", "the ball is"},
    {"pcomplto", "pass complete to"},
    {"pcompto", "completed to"},
    {"pcaught", "pass caught by"},
    {"bcaught", "caught by"},
    {"theball", "the ball"},
    {"isthrown", "is thrown"},
    {"oofbnds", "out of bounds"},
    {"by", "by"},
    {"pincomp", "pass incomplete."},
    {"wasintf", "was intended for"},
    {"pintend", "intended for"},
    {"interby", "intercepted by"},
    {"bpickedo", "the ball is picked off"},
    {"tdown", "touchdown!"},
    {"tdown1", "touchdown for the"},
    {"theconis", "the conversion is"},
    {"and2ptis", "and the two point try is"},
    {"andtryis", "and the try is"},
    {"good", "good!"},
    {"success", "successful!"},
    {"nogood", "no good."},
    {"brecby1", "the ball is recovered by the"},
    {"brecby", "recovered by the"},
    {"fumbleby", "fumble by"},
    {"fumble!", "fumble!"},
    {"pupby", "picked up by"},
    {"bloose", "the ball is loose!"},
    {"safefor", "safety for"},
    {"safefthe", "safety for the"},
    {"safety", "safety!"},
    {"plmadeby", "the play made by"},
    {"andsafe", "and that's a safety."},
    {"epointis", "the extra point is"},
    {"the", "the"},
    {"yard", "yard"},
    {"fgoalis", "field goal is"},
    {"endquar", "that's the end of the quarter."},
    {"endhalf", "that's the end of the half."},
    {"endgame", "and that's the end of the game."},
    {"tkoverw", "take over with"},
    {"1mintogo", "minute to go"},
    {"mintogo", "minutes to go"},
    {"1quar", "in the first quarter."},
    {"2quar", "in the second quarter."},
    {"3quar", "in the third quarter."},
    {"inthegm", "in the game."},
    {"tkoveron", "take over on the"},
    {"sectogo", "seconds to go"},
    {"1minand", "minute and"},
    {"minand", "minutes and"},
    {"ttimeout", "take a time out."},
    {"pint", "pass interference"},
    {"iscalled", "is called on the"},
    {"dgame", "delay of game"},
    {"illproc", "illegal procedure"},
    {"offside", "offside"},
    {"looklike", "looks like"},
    {"against", "against the"},
    {"heres", "here's"},
    {"andhes", "and he's"},
    {"bdown", "brought down"},
    {"forloss", "for a loss."},
    {"andsack", "and a sack"},
    {"sackedby", "sacked by"},
    {"flossof", "for a loss of"},
    {"yards", "yards"},
    {"onthepl", "on the play."},
    {"tied", "tied at"},
    {"ontop1", "are on top."},
    {"leadthe", "lead the"},
    {"up", "up"},
    {"puntfor", "punting for the"},
    {"is", "is"},
    {"he1", "he"},
    {"wpuntfor", "will punt for the"},
    {"he", "he"},
    {"willkick", "will kick for the"},
    {"kickfor", "kicking for the"},
    {"bcaught1", "the ball is caught"},
    {"atthe", "at the"},
    {"bbounces", "the ball bounces at the"},
    {"bbouncin", "bouncing at the"},
    {"kgoout", "the kick goes out at the"},
    {"kshort", "it's a short kick."},
    {"kdeep", "it's a deep kick."},
    {"injury", "there's an injury on the play."},
    {"injplayf", "an injured player on the field."},
    {"injplayr", "injured player,"},
    {"pickupf", "picks up a few"},
    {"andhe", "and he"},
    {"goesno", "goes nowhere."},
    {"tackled1", "tackled by"},
    {"poppedb1", "popped by"},
    {"tackled", "brought down by"},
    {"poppedby", "hit hard by"},
};

// The position words by which a player without a recording is named.
const std::pair<const char*, const char*> POSITION_WORDS[] = {
    {"qb", "the quarterback"},      {"hb", "the halfback"},   {"fb", "the fullback"}, {"te", "the tight end"},
    {"wr", "the receiver"},         {"ce", "the center"},     {"og", "the guard"},    {"ot", "the tackle"},
    {"dt", "the defensive tackle"}, {"cb", "the cornerback"}, {"sp", "the safety"},   {"de", "the defensive end"},
    {"lb", "the linebacker"},       {"pu", "the punter"},     {"ki", "the kicker"},   {"pr", "the punt returner"},
    {"kr", "the kick returner"},
};

const char* const ONES[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                            "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                            "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const ORDINALS[] = {"zeroth",    "first",     "second",      "third",      "fourth",
                                "fifth",     "sixth",     "seventh",     "eighth",     "ninth",
                                "tenth",     "eleventh",  "twelfth",     "thirteenth", "fourteenth",
                                "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth"};
const char* const TENS[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// The English words of 0..999.
std::string number_text(int n) {
    if (n < 20) return ONES[n];
    if (n < 100) return n % 10 ? std::string(TENS[n / 10]) + "-" + ONES[n % 10] : TENS[n / 10];
    std::string s = std::string(ONES[n / 100]) + " hundred";
    return n % 100 ? s + " " + number_text(n % 100) : s;
}

// The team words: "t<n>" is the team's full name and "t<n>_1" a second take of it, said
// higher; the phrases put their own articles in front of both ("take a time out" after "the
// t<n>", "is called on the t<n>_1"), so neither text carries one.
std::string team_text(int id) { return team_catalog[id].full_name; }

constexpr int MAX_TEAM = 76;
constexpr int MAX_TENS = 200;  // scores reach into the hundreds now and then

}  // namespace

std::map<std::string, SpeechRequest> commentary_words() {
    std::map<std::string, SpeechRequest> words;
    auto add = [&](const std::string& code, const std::string& text, int pitch = 50) {
        words.emplace(code, SpeechRequest{text, pitch, 165});
    };
    for (const auto& [code, text] : PHRASE_WORDS) add(code, text);
    for (const auto& [code, text] : POSITION_WORDS) add(code, text);
    // Numbers below 20 in every form; the units of larger numbers are among them.
    for (int n = 0; n < 20; ++n) {
        add(std::to_string(n), number_text(n));
        add(std::to_string(n) + "s", ORDINALS[n]);
        add(std::to_string(n) + "u", number_text(n) + ".", 45);
        add(std::to_string(n) + "y", number_text(n) + " yard line");
    }
    // Tens: the leading part of a larger number, and a whole ten in its end, u and y forms.
    for (int n = 20; n <= MAX_TENS; n += 10) {
        add(std::to_string(n), number_text(n), 55);
        add(std::to_string(n) + "e", number_text(n) + ".");
        add(std::to_string(n) + "u", number_text(n) + ".", 45);
        if (n <= 50) add(std::to_string(n) + "y", number_text(n) + " yard line");
    }
    // Whole words of a yardage of a sack ("12u").
    for (int n = 1; n <= 100; ++n) add(std::to_string(n) + "u", number_text(n) + ".", 45);
    for (int id = 0; id <= MAX_TEAM; ++id) {
        add("t" + std::to_string(id), team_text(id));
        add("t" + std::to_string(id) + "_1", team_text(id), 62);
    }
    return words;
}

namespace {

bool write_commentary(const Context& ctx) {
    const auto words = commentary_words();
    std::vector<SpeechRequest> requests;
    for (const auto& [code, rq] : words) requests.push_back(rq);
    bool spoken = false;
    auto sounds = speak_all(requests, &spoken);
    std::vector<ArchiveWriterEntry> entries;
    size_t i = 0;
    for (const auto& [code, rq] : words) entries.push_back({code + ".raw", std::move(sounds[i++])});
    auto image = archive_build_image(entries);
    const std::string name = match_file("comment\\comment.fil");
    if (image.empty() || !ctx.write(name, image)) {
        std::fprintf(stderr, "datakit: cannot write %s\n", name.c_str());
        return false;
    }
    return true;
}

}  // namespace
}  // namespace kit

KIT_STEP("commentary", kit::write_commentary);
