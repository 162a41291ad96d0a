/*
 * Builds, converts and compares the engine's tagged values. The kind tag says which storage
 * counts: the integer field for booleans and integers, the double for numbers, a shared string for
 * texts, and one type-erased pointer for references. The constructors set tag and pointer
 * together, and the typed getters test the tag before casting back, so asking for the wrong kind
 * gives null and not a bad cast. The number, text and equality readings branch on the same tag.
 */
#include "engine/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/Actor.h"

namespace mw {

namespace {
// A shared_ptr to void cannot be made from a pointer to const, so the const is cast away for
// storage and put back by the getters. Ownership stays shared with the pointer passed in.
template <class T>
std::shared_ptr<void> toVoid(const std::shared_ptr<T>& p) {
    return std::const_pointer_cast<std::remove_const_t<T>>(p);
}
}  // namespace

// A null pointer is tagged Null, so a value built here with a reference kind holds a real pointer;
// text() dereferences it on that ground.
Value::Value(ActorPtr a) : kind_(a ? ValueKind::Actor : ValueKind::Null), ref_(a) {}
Value::Value(ActorTypePtr t) : kind_(t ? ValueKind::ActorType : ValueKind::Null), ref_(toVoid(t)) {}
Value::Value(GroupPtr g) : kind_(g ? ValueKind::Group : ValueKind::Null), ref_(toVoid(g)) {}
Value::Value(RegionPtr r) : kind_(r ? ValueKind::Region : ValueKind::Null), ref_(r) {}
Value::Value(SoundPtr s) : kind_(s ? ValueKind::Sound : ValueKind::Null), ref_(toVoid(s)) {}
Value::Value(FontPtr f) : kind_(f ? ValueKind::Font : ValueKind::Null), ref_(toVoid(f)) {}
Value::Value(ListPtr l) : kind_(l ? ValueKind::List : ValueKind::Null), ref_(l) {}

// Negative zero equals 0.0 and becomes the integer 0; NaN equals neither literal and stays a
// double.
Value Value::boxNumber(double d) {
    if (d == 0.0) return Value(0);
    if (d == 1.0) return Value(1);
    return Value(d);
}

Value Value::newList(ValueList items) { return Value(std::make_shared<ValueList>(std::move(items))); }

bool Value::isObject() const {
    switch (kind_) {
        case ValueKind::Actor: case ValueKind::ActorType: case ValueKind::Group: case ValueKind::Region:
        case ValueKind::Sound: case ValueKind::Font: case ValueKind::List:
            return true;
        default:
            return false;
    }
}

double Value::numeric() const {
    switch (kind_) {
        case ValueKind::Int: return static_cast<double>(i_);
        case ValueKind::Number: return d_;
        case ValueKind::Bool: return i_ ? 1.0 : 0.0;
        case ValueKind::Text: return std::atof(text_->c_str());
        default: return 0.0;
    }
}

bool isFinite(double d) { return std::isfinite(d); }

// Casting an out-of-range double is undefined, so the limits are tested first. 9.2e18 lies just
// under 2^63, so 9.21e18 already clamps to the maximum, while -2.7 gives -2.
long long truncToInt(double d) {
    if (std::isnan(d)) return 0;
    constexpr double kMax = 9.2e18;
    if (d >= kMax) return std::numeric_limits<long long>::max();
    if (d <= -kMax) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

// Text is read up to its first non-digit, so "0.9" gives 0 and truthy() is false, although
// numeric() reads 0.9.
long long Value::integer() const {
    switch (kind_) {
        case ValueKind::Int: return i_;
        case ValueKind::Bool: return i_;
        case ValueKind::Number: return truncToInt(d_);
        case ValueKind::Text: return std::strtoll(text_->c_str(), nullptr, 10);
        default: return 0;
    }
}

std::string formatNumber(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", d);
    return buf;
}

std::string Value::text() const {
    switch (kind_) {
        case ValueKind::None:
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return i_ ? "true" : "false";
        case ValueKind::Int: return std::to_string(i_);
        case ValueKind::Number: return formatNumber(d_);
        case ValueKind::Text: return *text_;
        case ValueKind::Actor: return "[Actor " + std::to_string(actor()->number()) + "," + actor()->typeName() + "]";
        case ValueKind::ActorType: return "[ActorType " + actorType()->name + "]";
        case ValueKind::Group: return "[Group " + group()->name + "]";
        case ValueKind::Region: return "[Region " + std::to_string(region()->number()) + "]";
        case ValueKind::Sound: return "[Sound " + std::to_string(sound()->id) + "]";
        case ValueKind::Font: return "[Font " + std::to_string(font()->id) + "]";
        case ValueKind::List: {
            std::string s = "[";
            bool first = true;
            for (const auto& v : *list()) {
                if (!first) s += ",";
                first = false;
                // Nested lists recurse: 1 and a list of 2 and 3 give [1,[2,3]].
                s += v.text();
            }
            return s + "]";
        }
    }
    return "null";
}

std::optional<std::string> Value::optText() const {
    if (kind_ == ValueKind::Text) return *text_;
    return std::nullopt;
}

ActorPtr Value::actor() const {
    return kind_ == ValueKind::Actor ? std::static_pointer_cast<Actor>(ref_) : nullptr;
}
ActorTypePtr Value::actorType() const {
    return kind_ == ValueKind::ActorType ? std::static_pointer_cast<const ActorType>(ref_) : nullptr;
}
GroupPtr Value::group() const {
    return kind_ == ValueKind::Group ? std::static_pointer_cast<const Group>(ref_) : nullptr;
}
RegionPtr Value::region() const {
    return kind_ == ValueKind::Region ? std::static_pointer_cast<Region>(ref_) : nullptr;
}
SoundPtr Value::sound() const {
    return kind_ == ValueKind::Sound ? std::static_pointer_cast<const SoundRef>(ref_) : nullptr;
}
FontPtr Value::font() const {
    return kind_ == ValueKind::Font ? std::static_pointer_cast<const FontRef>(ref_) : nullptr;
}
ListPtr Value::list() const {
    return kind_ == ValueKind::List ? std::static_pointer_cast<ValueList>(ref_) : nullptr;
}

bool Value::operator==(const Value& o) const {
    const bool numLike = isNumber() || isBool();
    const bool oNumLike = o.isNumber() || o.isBool();
    // Runs before the kind check, so that true equals 1 and the integer 2 equals the double 2.0.
    if (numLike && oNumLike) return numeric() == o.numeric();
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case ValueKind::None:
        case ValueKind::Null: return true;
        case ValueKind::Text: return *text_ == *o.text_;
        default: return ref_ == o.ref_;
    }
}

bool equalsLiteral(const Value& v, double literal) {
    if (v.isAbsent()) return false;
    // numeric() reads an object as 0, so without this test an actor would equal the literal 0.
    if (!(v.isNumber() || v.isBool() || v.isText())) return false;
    return v.numeric() == literal;
}

}  // namespace mw
