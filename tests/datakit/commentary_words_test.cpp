// The English of the commentary: every phrase the announcer can build, said with the kit's texts
// for its words, reads without a gap and without a word said twice over a join ("on the the").
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/sndlib/announce.h"
#include "datakit/commentary.h"
#include "tests/sndlib/every_phrasing.h"

namespace {

std::vector<std::string> g_words;

// Notes the word and copies nothing: the phrase stays empty and is never played.
uint32_t note_word(char* name, void*, uint32_t) {
    std::string n = name;
    g_words.push_back(n.substr(0, n.size() - 4));
    return 0;
}

// The lower-case words of an English text, punctuation dropped.
std::vector<std::string> english_words(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'') {
            w += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            out.push_back(w);
            w.clear();
        }
    }
    return out;
}

TEST(CommentaryWords, EveryPhraseReadsWithoutMissingOrDoubledWords) {
    const auto texts = kit::commentary_words();
    Announcer ann{};
    ASSERT_EQ(ANN_init(&ann, note_word, 0, 0), 1);
    std::set<std::string> missing, doubled;
    size_t phrases = 0;
    sndtest::speak_every_phrasing(&ann, "qb", [&] {
        // Each English word with whether it belongs to a number: a score may say one twice.
        std::vector<std::pair<std::string, bool>> said;
        std::string codes;
        for (const std::string& code : g_words) {
            codes += code + " ";
            auto it = texts.find(code);
            if (it == texts.end()) {
                missing.insert(code);
                continue;
            }
            const bool number = std::isdigit(static_cast<unsigned char>(code[0])) != 0;
            for (std::string& w : english_words(it->second.text)) said.emplace_back(std::move(w), number);
        }
        for (size_t i = 1; i < said.size(); ++i) {
            const bool both_numbers = said[i].second && said[i - 1].second;
            if (said[i].first == said[i - 1].first && !both_numbers) doubled.insert(codes);
        }
        phrases += !g_words.empty();
        g_words.clear();
    });
    ANN_close(&ann);
    EXPECT_GT(phrases, 1000u);
    std::string report;
    for (const std::string& m : missing) report += m + " ";
    EXPECT_EQ(report, "") << "words without a text";
    report.clear();
    for (const std::string& d : doubled) report += "[" + d + "] ";
    EXPECT_EQ(report, "") << "phrases that say a word twice";
}

}  // namespace
