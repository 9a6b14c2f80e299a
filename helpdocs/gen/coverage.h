// Whether a text names each of a list of words, as whole words: "QXSETBAR" is not named
// by "QXSETBAR8", nor "LGH_TL" by "LGH_TLX".
#pragma once

#include <string>
#include <vector>

// The words of `words` that `text` does not hold with a character other than a letter,
// a digit or "_" (or the text's start or end) on each side. Case counts.
std::vector<std::string> MissingWords(const std::string& text, const std::vector<std::string>& words);
