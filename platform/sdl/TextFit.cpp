/*
 * Finds the largest text size at which a label, wrapped between words, fits a box. Sizes are tried
 * one pixel apart from the top down, each wrapped afresh, and the first that fits is returned. If
 * none does and shortening is allowed, words are dropped from the end at the smallest size.
 */
#include "platform/sdl/TextFit.h"

#include <algorithm>
#include <optional>

namespace mw {

namespace {

// Words into lines no wider than maxW, each line as full as it can be; nothing when a word
// alone is wider.
std::optional<std::vector<std::string>> wrap(const std::vector<std::string>& words, int maxW, int px,
                                             const TextMeasure& m) {
    std::vector<std::string> lines;
    std::string line;
    for (const auto& w : words) {
        // One word too wide rejects the whole size, which sends fitText on to a smaller one.
        if (m.width(w, px) > maxW) return std::nullopt;
        const std::string longer = line.empty() ? w : line + " " + w;
        if (line.empty() || m.width(longer, px) <= maxW) {
            line = longer;
        } else {
            lines.push_back(line);
            line = w;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

FittedText block(std::vector<std::string> lines, int px, bool shortened, const TextMeasure& m) {
    FittedText f;
    f.px = px;
    f.shortened = shortened;
    for (const auto& l : lines) f.w = std::max(f.w, m.width(l, px));
    f.h = static_cast<int>(lines.size()) * m.lineHeight(px);
    f.lines = std::move(lines);
    return f;
}

}  // namespace

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            if (!w.empty()) words.push_back(std::move(w));
            // A moved-from string has unspecified contents, so it is cleared before the next word.
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) words.push_back(std::move(w));
    return words;
}

FittedText fitText(const std::string& text, int maxW, int maxH, int largestPx, int smallestPx, const TextMeasure& m,
                   bool mayShorten) {
    const std::vector<std::string> words = wordsOf(text);
    if (words.empty() || maxW <= 0 || maxH <= 0 || smallestPx <= 0) return {};
    smallestPx = std::min(smallestPx, largestPx);
    for (int px = largestPx; px >= smallestPx; --px) {
        const auto lines = wrap(words, maxW, px, m);
        if (lines && static_cast<int>(lines->size()) * m.lineHeight(px) <= maxH) return block(*lines, px, false, m);
    }
    if (!mayShorten) return {};
    // the smallest size, with as many words as fit before the ellipsis
    const int px = smallestPx;
    // A box 50 pixels tall holds two lines of 18; the floor of 1 keeps a zero line height from
    // dividing.
    const size_t most = static_cast<size_t>(std::max(0, maxH / std::max(1, m.lineHeight(px))));
    if (most == 0) return {};
    // All the words together already failed at this size, so the first try drops one. A single
    // word skips the loop and gives an empty result.
    for (size_t k = words.size() - 1; k >= 1; --k) {
        std::vector<std::string> some(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(k));
        // Joined without a space, the ellipsis is measured with its word and cannot wrap onto a
        // line alone.
        some.back() += kEllipsis;
        const auto lines = wrap(some, maxW, px, m);
        if (lines && lines->size() <= most) return block(*lines, px, true, m);
    }
    return {};
}

}  // namespace mw
