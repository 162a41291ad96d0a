// The way through the story from anywhere in it: in each scene, what a player does next at
// each point of the story (story_route.txt), and the player that follows it.
//
//   SCENE | CONDITIONS | ACTIONS
//
// In the scene SCENE, the first rule whose conditions all hold and that has not run since
// the scene began runs its actions, until one of them leaves the scene. Where no rule is
// left, the player waits.
// Conditions, separated by commas: `step N` or `step A-B` (the story step), `time MS` (since
// the scene began), `not C`, or an expectation of the scenario language without "expect ".
// Actions, separated by semicolons: the player's inputs of the scenario language (tap,
// touch, move, press, release, key down/up, tilt, wait), `walk left|right` (the key held
// until the next scene, or `until` a condition) and `wait until C`. Before a tap, a touch, a
// press or a walk the player waits for a fade to end, as one waits for the picture.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tests/reliability/RecordedPlay.h"

namespace mw::reliability {

// The story steps run from 0 to this; a step past it has run ahead of the story.
inline constexpr int kLastStoryStep = 26;
// The title menu's Continue.
inline constexpr int kContinueButton = 39;

struct RouteRule {
    int scene = 0;
    std::vector<std::string> when;
    std::vector<std::string> actions;
    int line = 0;
};

struct Route {
    std::vector<RouteRule> rules;
    std::vector<std::string> errors;  // "NAME:LINE: what is wrong"
};

// Reads the rules; `#` starts a comment outside quotes.
Route readRoute(std::istream& in, const std::string& name);

class RoutePlayer {
public:
    // Watches for exceptions at the script boundary while it lives.
    RoutePlayer(RecordedPlay& play, const std::vector<RouteRule>& rules);
    ~RoutePlayer();
    RoutePlayer(const RoutePlayer&) = delete;
    RoutePlayer& operator=(const RoutePlayer&) = delete;

    // Boots, and plays until the title menu comes back after the end credits. Empty when it
    // did; otherwise why not: an exception at the script boundary, an action that could not
    // be done, the same state met at the start of a scene again and again, nothing changed
    // for four minutes, or an hour gone by.
    std::string playToTheEnd();

private:
    bool holds(const std::string& condition);
    std::string act(const std::string& action);
    template <class Pred>
    bool waitFor(Pred done);

    RecordedPlay& p_;
    const std::vector<RouteRule>& rules_;
    std::vector<std::string> faults_;
};

}  // namespace mw::reliability
