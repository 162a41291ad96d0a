// The engine's boxed value: game attributes, behaviour attributes and message
// arguments are all Values, with one set of conversions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Actor;
class Region;
struct ActorType;
struct Group;
struct SoundRef;
struct FontRef;
class Value;

using ActorPtr = std::shared_ptr<Actor>;
using RegionPtr = std::shared_ptr<Region>;
using ActorTypePtr = std::shared_ptr<const ActorType>;
using GroupPtr = std::shared_ptr<const Group>;
using SoundPtr = std::shared_ptr<const SoundRef>;
using FontPtr = std::shared_ptr<const FontRef>;
using ValueList = std::vector<Value>;
using ListPtr = std::shared_ptr<ValueList>;

enum class ValueKind { None, Null, Bool, Int, Number, Text, Actor, ActorType, Group, Region, Sound, Font, List };

class Value {
public:
    Value() = default;  // none: never set / absent
    Value(bool b) : kind_(ValueKind::Bool), i_(b ? 1 : 0) {}
    Value(int i) : kind_(ValueKind::Int), i_(i) {}
    Value(long i) : kind_(ValueKind::Int), i_(i) {}
    Value(long long i) : kind_(ValueKind::Int), i_(i) {}
    Value(double d) : kind_(ValueKind::Number), d_(d) {}
    Value(const char* s) : kind_(ValueKind::Text), text_(std::make_shared<std::string>(s)) {}
    Value(std::string s) : kind_(ValueKind::Text), text_(std::make_shared<std::string>(std::move(s))) {}
    Value(ActorPtr a);
    Value(ActorTypePtr t);
    Value(GroupPtr g);
    Value(RegionPtr r);
    Value(SoundPtr s);
    Value(FontPtr f);
    Value(ListPtr l);

    static Value none() { return Value(); }
    static Value null() { Value v; v.kind_ = ValueKind::Null; return v; }
    // Number results are boxed with 0 and 1 as integers, every other value as a double.
    static Value boxNumber(double d);
    static Value newList(ValueList items = {});
    static Value fromOptText(const std::optional<std::string>& t) { return t ? Value(*t) : null(); }

    ValueKind kind() const { return kind_; }
    bool isNone() const { return kind_ == ValueKind::None; }
    bool isNull() const { return kind_ == ValueKind::Null; }
    bool isAbsent() const { return kind_ == ValueKind::None || kind_ == ValueKind::Null; }
    bool isNumber() const { return kind_ == ValueKind::Int || kind_ == ValueKind::Number; }
    bool isBool() const { return kind_ == ValueKind::Bool; }
    bool isText() const { return kind_ == ValueKind::Text; }
    bool isList() const { return kind_ == ValueKind::List; }
    bool isObject() const;

    // Numeric reading: numbers unchanged, booleans 1/0, text by atof, anything else 0.
    double numeric() const;
    // Integer reading: the numeric reading cut toward zero (text through atoi); NaN and
    // out-of-range values read 0 / clamp instead of being undefined.
    long long integer() const;
    // Text form: whole numbers without a point, doubles "%.10g", booleans "true"/"false",
    // absent values "null".
    std::string text() const;
    // The text of a Text value, or nothing.
    std::optional<std::string> optText() const;
    bool truthy() const { return integer() != 0; }

    ActorPtr actor() const;
    ActorTypePtr actorType() const;
    GroupPtr group() const;
    RegionPtr region() const;
    SoundPtr sound() const;
    FontPtr font() const;
    ListPtr list() const;

    // Equality: numbers and booleans by number, texts by letters, references by identity.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    ValueKind kind_ = ValueKind::None;
    long long i_ = 0;
    double d_ = 0;
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<void> ref_;  // actor, type, group, region, sound, font, list
};

// The game's attribute test: an equality with a literal on the numeric value; an
// unset (absent) attribute equals no literal.
bool equalsLiteral(const Value& v, double literal);

// Cuts a double toward zero into an int, giving 0 for NaN and clamping infinities.
long long truncToInt(double d);
bool isFinite(double d);

// "%.10g" formatting used by the text form.
std::string formatNumber(double d);

}  // namespace mw
