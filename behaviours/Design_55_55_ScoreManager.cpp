/*
 * Keeps one numeric score for the scene and offers it to other scripts through named messages,
 * which unpack their arguments and call the matching block method. Each block that changes the
 * score publishes the new value and then mirrors it into a game attribute if persistence is on.
 * The drawn text is derived state: it is rebuilt from the score on each draw, so changing the
 * score needs no formatting call. init must run before the mirror is used, since it fixes the
 * attribute's name and reads back a stored score.
 */
#include "behaviours/Design_55_55_ScoreManager.h"

#include <cmath>
#include <cstdio>

#include "behaviours/BehaviourKit.h"
#include "engine/Log.h"

namespace mw {

using kit::changed;

std::string scoreText(double v) {
    // Below 1e15 a double holds whole numbers exactly, and "%.0f" prints them without an exponent:
    // 12345678901 stays as it is, where "%.10g" would give 1.23456789e+10. The bound also keeps
    // the text to 15 digits and a sign, well inside buf.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        // Negative zero compares equal to 0 and would print as "-0"; passing a plain 0.0 avoids
        // that.
        std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
        return buf;
    }
    return formatNumber(v);
}

Design_55_55_ScoreManager::Design_55_55_ScoreManager(Engine* e, ActorPtr) : SceneScript(e) {
    attribute("Score Font", "_ScoreFont", &_ScoreFont, AttrKind::Font, Value::none());
    attribute("X Offset", "_XOffset", &_XOffset, 0.0);
    attribute("Y Offset", "_YOffset", &_YOffset, 0.0);
    attribute("Minimum Digits", "_MinimumDigits", &_MinimumDigits, 0.0);
    attribute("Current Score", "_CurrentScore", &_CurrentScore, 0.0);
    attribute("Game Attribute", "_GameAttribute", &_GameAttribute, std::string());
    attribute("Formatted Score", "_FormattedScore", &_FormattedScore, std::string());
    attribute("Current Length", "_CurrentLength", &_CurrentLength, 0.0);
    attribute("Persistent?", "_Persistent", &_Persistent, false);

    addMessage("_customBlock_GetFont", [this](const ListPtr&) { return _customBlock_GetFont(); });
    addMessage("_customBlock_SetScore", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_SetScore");
        _customBlock_SetScore(argNumber(a, 0));
        return Value::null();
    });
    addMessage("_customBlock_GetScore", [this](const ListPtr&) { return Value::boxNumber(_customBlock_GetScore()); });
    addMessage("_customBlock_GetYOffset", [this](const ListPtr&) { return Value::boxNumber(_customBlock_GetYOffset()); });
    addMessage("_customBlock_GetXOffset", [this](const ListPtr&) { return Value::boxNumber(_customBlock_GetXOffset()); });
    addMessage("_customBlock_SetDrawOffset", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_SetDrawOffset");
        _customBlock_SetDrawOffset(argNumber(a, 0), argNumber(a, 1));
        return Value::null();
    });
    addMessage("_customBlock_SetScoreFont", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_SetScoreFont");
        Value f = argAny(a, 0);
        // An argument of another kind clears the font rather than being stored, so _ScoreFont
        // holds a font or none after this message.
        _customBlock_SetScoreFont(f.kind() == ValueKind::Font ? f : Value::none());
        return Value::null();
    });
    addMessage("_customBlock_DecrementScore", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_DecrementScore");
        _customBlock_DecrementScore(argNumber(a, 0));
        return Value::null();
    });
    addMessage("_customBlock_IncrementScore", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_IncrementScore");
        _customBlock_IncrementScore(argNumber(a, 0));
        return Value::null();
    });
    kit::event(*this, "_customEvent_UpdateGlobalScore", [this] { _customEvent_UpdateGlobalScore(); });
    kit::event(*this, "_customEvent_FormatScore", [this] { _customEvent_FormatScore(); });
}

void Design_55_55_ScoreManager::init() {
    // Any score set through the attribute is discarded here; without persistence the scene starts
    // at 0.
    _CurrentScore = 0;
    changed(*this, "_CurrentScore", _CurrentScore);
    // The mirror's name is forced to the fixed key, whatever the attribute held, so that later
    // saves write where the load below reads.
    _GameAttribute = std::string(kGlobal);
    changed(*this, "_GameAttribute", _GameAttribute);
    if (_Persistent) {
        double v = asNumber(getGameAttribute(kGlobal));
        if (std::isnan(v)) {
            // a saved step that is no number is replaced by 0; say so, it loses progress
            Log::line("Score Manager: \"INTERNALGLOBALSCORE\" holds " + getGameAttribute(kGlobal).text() +
                      ", not a number; reset to 0");
            setGameAttribute(kGlobal, Value::boxNumber(_CurrentScore));
        } else {
            _CurrentScore = v;
            changed(*this, "_CurrentScore", _CurrentScore);
        }
    }
    // Formatting comes first, so the text matches the score and "Minimum Digits" as they are at
    // this draw, even if either was changed directly.
    addWhenDrawingListener([this](G& g, double, double) {
        _customEvent_FormatScore();
        if (FontPtr f = _ScoreFont.font(); f && g.font != f->id) g.font = f->id;
        g.drawString(kit::orNull(_FormattedScore), kit::drawCoord(_XOffset), kit::drawCoord(_YOffset));
    });
}

Value Design_55_55_ScoreManager::_customBlock_GetFont() { return _ScoreFont; }

void Design_55_55_ScoreManager::_customBlock_SetScore(double score) {
    _CurrentScore = asNumber(Value(score));
    changed(*this, "_CurrentScore", _CurrentScore);
    _customEvent_UpdateGlobalScore();
}

double Design_55_55_ScoreManager::_customBlock_GetScore() { return _CurrentScore; }
double Design_55_55_ScoreManager::_customBlock_GetYOffset() { return _YOffset; }
double Design_55_55_ScoreManager::_customBlock_GetXOffset() { return _XOffset; }

void Design_55_55_ScoreManager::_customBlock_SetDrawOffset(double x, double y) {
    _XOffset = asNumber(Value(x));
    changed(*this, "_XOffset", _XOffset);
    _YOffset = asNumber(Value(y));
    changed(*this, "_YOffset", _YOffset);
}

void Design_55_55_ScoreManager::_customBlock_SetScoreFont(const Value& font) {
    _ScoreFont = font;
    changed(*this, "_ScoreFont", _ScoreFont);
}

void Design_55_55_ScoreManager::_customBlock_DecrementScore(double amount) {
    // There is no lower bound: taking 5 from a score of 3 stores -2.
    _CurrentScore = _CurrentScore - amount;
    changed(*this, "_CurrentScore", _CurrentScore);
    _customEvent_UpdateGlobalScore();
}

void Design_55_55_ScoreManager::_customBlock_IncrementScore(double amount) {
    _CurrentScore = _CurrentScore + amount;
    changed(*this, "_CurrentScore", _CurrentScore);
    _customEvent_UpdateGlobalScore();
}

void Design_55_55_ScoreManager::_customEvent_UpdateGlobalScore() {
    // The target is the current _GameAttribute, not kGlobal itself; the two agree after init
    // unless something changes the attribute later.
    if (_Persistent) setGameAttribute(kit::orNull(_GameAttribute), Value::boxNumber(_CurrentScore));
}

void Design_55_55_ScoreManager::_customEvent_FormatScore() {
    _FormattedScore = scoreText(_CurrentScore);
    changed(*this, "_FormattedScore", _FormattedScore);
    // Counts the zeros still needed: a score of 42 with 5 minimum digits gives 5 - 2 = 3, and the
    // loop below builds "00042". A text already long enough gives 0 or less and is left alone.
    _CurrentLength = _MinimumDigits - static_cast<double>(_FormattedScore->size());
    changed(*this, "_CurrentLength", _CurrentLength);
    long long n = truncToInt(_CurrentLength);
    // Limits the zeros, not the score's own digits: a 2 character score gets at most 254.
    // _CurrentLength was published before this cap and keeps the uncapped value.
    const long long room = kMaxPaddedLength - static_cast<long long>(_FormattedScore->size());
    if (n > room) n = room;
    for (long long i = 0; i < n; ++i) {
        _FormattedScore = "0" + *_FormattedScore;
        changed(*this, "_FormattedScore", _FormattedScore);
    }
}

}  // namespace mw
