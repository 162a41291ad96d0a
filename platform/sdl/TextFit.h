// Fitting a label into a box: wrapped at the spaces between words, at the largest size that
// lets all of it fit, and when even the smallest does not, shortened after a whole word with
// an ellipsis. A word is never split; a label whose first word cannot fit does not fit at all.
// No SDL here: the window measures with SDL_ttf, the tests with the same font or a fixed one.
#pragma once

#include <string>
#include <vector>

namespace mw {

// Text sizes in output pixels, for the font of the labels at a pixel size.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int width(const std::string& text, int px) const = 0;
    virtual int lineHeight(int px) const = 0;
};

struct FittedText {
    std::vector<std::string> lines;
    int px = 0;
    int w = 0, h = 0;        // the block of lines
    bool shortened = false;  // ends with an ellipsis: some words are left out
    bool fits() const { return !lines.empty(); }
};

inline constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// `text`'s words (split at whitespace) in lines no wider than `maxW`, at most `maxH` tall,
// at the largest size from `largestPx` down to `smallestPx` that holds them all. When none
// does and `mayShorten`, the smallest size holds as many whole words as fit, the last one
// followed by an ellipsis. Nothing fits: an empty result.
FittedText fitText(const std::string& text, int maxW, int maxH, int largestPx, int smallestPx, const TextMeasure& m,
                   bool mayShorten = true);

// The words of a text, as fitText splits it.
std::vector<std::string> wordsOf(const std::string& text);

}  // namespace mw
