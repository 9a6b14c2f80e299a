/*
 * Checks which words of a list a text holds as whole words: each occurrence of a word is tested
 * for a non-word character or the text's edge on both sides. An empty word is always reported
 * missing.
 */
#include "helpdocs/gen/coverage.h"

#include <cctype>

namespace {

bool WordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool HoldsWord(const std::string& text, const std::string& word)
{
    // Searching again from pos + 1 also finds overlapping hits. In "AB_AB AB", "AB" fails at 0 and
    // 3 because of the "_", then passes at 6.
    for (size_t pos = text.find(word); pos != std::string::npos; pos = text.find(word, pos + 1)) {
        const size_t end = pos + word.size();
        if ((pos == 0 || !WordChar(text[pos - 1])) && (end == text.size() || !WordChar(text[end]))) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> MissingWords(const std::string& text, const std::vector<std::string>& words)
{
    std::vector<std::string> missing;
    for (const std::string& word : words)
        if (word.empty() || !HoldsWord(text, word)) missing.push_back(word);
    return missing;
}
