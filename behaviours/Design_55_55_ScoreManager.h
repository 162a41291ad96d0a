// "Score Manager": the story step, drawn zero-padded, mirrored in "INTERNALGLOBALSCORE".
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_55_55_ScoreManager : public SceneScript {
public:
    Design_55_55_ScoreManager(Engine* e, ActorPtr);
    std::string className() const override { return "Design_55_55_ScoreManager"; }
    void init() override;

    virtual Value _customBlock_GetFont();
    virtual void _customBlock_SetScore(double score);
    virtual double _customBlock_GetScore();
    virtual double _customBlock_GetYOffset();
    virtual double _customBlock_GetXOffset();
    virtual void _customBlock_SetDrawOffset(double x, double y);
    virtual void _customBlock_SetScoreFont(const Value& font);
    virtual void _customBlock_DecrementScore(double amount);
    virtual void _customBlock_IncrementScore(double amount);
    virtual void _customEvent_UpdateGlobalScore();
    virtual void _customEvent_FormatScore();

    Value _ScoreFont;
    double _XOffset = 0;
    double _YOffset = 0;
    double _MinimumDigits = 0;
    double _CurrentScore = 0;
    OptText _GameAttribute;
    OptText _FormattedScore;
    double _CurrentLength = 0;
    bool _Persistent = false;

    static constexpr const char* kGlobal = "INTERNALGLOBALSCORE";
    // The padded text is never longer than this, whatever "Minimum Digits" says.
    static constexpr long long kMaxPaddedLength = 256;
};

// The score's text form: a whole number without a point, any other as "%.10g".
std::string scoreText(double v);

}  // namespace mw
