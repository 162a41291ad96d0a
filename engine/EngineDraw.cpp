// The frame's draw list and the state dump.
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineDetail.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include <sstream>

namespace mw {

namespace {
std::string jsonEscape(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    return o;
}

std::string jsonValue(const Value& v) {
    switch (v.kind()) {
        case ValueKind::None:
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return v.truthy() ? "true" : "false";
        case ValueKind::Int:
        // JSON has no form for NaN or infinity, so such numbers are written as null to keep the
        // dump parseable.
        case ValueKind::Number: return std::isfinite(v.numeric()) ? v.text() : "null";
        case ValueKind::List: {
            std::string s = "[";
            bool first = true;
            for (const auto& e : *v.list()) {
                if (!first) s += ",";
                first = false;
                // Nested lists are written by recursion.
                s += jsonValue(e);
            }
            return s + "]";
        }
        default: return "\"" + jsonEscape(v.text()) + "\"";
    }
}

std::string stripAssetsPrefix(const std::string& p) {
    const std::string pre = "assets/";
    // rfind with position 0 matches at the very start alone: "assets/graphics/a.png" loses its
    // prefix, "data/assets/a.png" stays as it is.
    return p.rfind(pre, 0) == 0 ? p.substr(pre.size()) : p;
}
}  // namespace

// ---------------------------------------------------------------- drawing

DrawList Engine::buildFrame() {
    DrawList out;
    const double sx = camera_.scrollX, sy = camera_.scrollY;
    auto sceneIt = data_.scenes.find(sceneId_);
    // A negative background number means the scene has no background picture.
    if (sceneIt != data_.scenes.end() && sceneIt->second.background >= 0) {
        const auto& sd = sceneIt->second;
        DrawOp op;
        op.kind = DrawOp::Kind::Image;
        op.key = std::to_string(sd.background) + "-0.png";
        const AssetEntry* e = assets_.find(op.key);
        // The asset table decides the path. Without an entry, background 12 falls back to
        // graphics/1x/background-12-0.png.
        op.path = e ? stripAssetsPrefix(e->path) : "graphics/1x/background-" + std::to_string(sd.background) + "-0.png";
        op.label = sd.label;
        op.colorSeed = sd.background;
        op.x = -sx;
        op.y = -sy;
        op.w = sd.width;
        op.h = sd.height;
        out.push_back(std::move(op));
    }
    // Appends one actor's picture and whatever its drawing listeners add. With screen set the
    // position is used as it is; otherwise the scroll is subtracted.
    auto drawActor = [&](Actor& a, bool screen) {
        if (!a.drawing_) return;
        DrawOp op;
        op.kind = DrawOp::Kind::Image;
        int strip = 0;
        const auto& anims = a.type_->animations;
        // The strip is the position of the current animation in the type's list; a name that is
        // not found leaves strip 0.
        for (size_t i = 0; i < anims.size(); ++i)
            if (anims[i] == a.animation_) strip = static_cast<int>(i);
        // A type without a sprite number of its own uses its id: type 7 with sprite -1 and strip 2
        // gives the key 7-2.png.
        const int sprite = a.type_->sprite >= 0 ? a.type_->sprite : a.type_->id;
        op.key = std::to_string(sprite) + "-" + std::to_string(strip) + ".png";
        const AssetEntry* e = assets_.find(op.key);
        op.path = e ? stripAssetsPrefix(e->path)
                    : "graphics/1x/sprite-" + std::to_string(sprite) + "-" + std::to_string(strip) + ".png";
        op.label = a.label_;
        op.colorSeed = a.type_->id;
        op.x = screen ? a.x_ : a.x_ - sx;
        op.y = screen ? a.y_ : a.y_ - sy;
        op.w = a.w_;
        op.h = a.h_;
        op.scaleX = a.scaleX_;
        op.scaleY = a.scaleY_;
        op.angle = a.angle_;
        op.alpha = a.alpha_;
        // Kept in locals because op is moved into the list before the listeners need the position.
        const double ox = op.x, oy = op.y;
        out.push_back(std::move(op));
        if (!a.drawing_listeners_.empty()) {
            // The listeners draw into the same list straight after the picture, so their output
            // lies over this actor but under those drawn later.
            G g(out);
            g.setOrigin(ox, oy);
            callAll(a.drawing_listeners_, g, ox, oy);
        }
    };
    std::vector<Actor*> layered, anchored;
    for (auto& a : actors_) {
        // Anchored actors are kept apart because they are drawn after every layered one, whatever
        // their layer.
        if (!a->alive_) continue;
        (a->anchored_ ? anchored : layered).push_back(a.get());
    }
    std::stable_sort(layered.begin(), layered.end(), [](const Actor* l, const Actor* r) {
        // Higher layer values go first and so end up behind: an actor on layer 2 is drawn before
        // one on layer 1. Within a layer the creation or anchoring order decides.
        if (l->layer_ != r->layer_) return static_cast<int>(l->layer_) > static_cast<int>(r->layer_);  // back first
        return l->order_ < r->order_;
    });
    std::stable_sort(anchored.begin(), anchored.end(), [](const Actor* l, const Actor* r) { return l->order_ < r->order_; });
    for (auto* a : layered) drawActor(*a, false);
    // Hints lie over the layered actors and under the anchored ones. A region needs both a mouse
    // listener and a label to get one.
    for (const auto& [n, r] : regions_) {
        if (!r->alive_ || r->mouseOver_.empty() || r->label_.empty()) continue;
        DrawOp op;
        op.kind = DrawOp::Kind::Hint;
        op.label = r->label_;
        op.x = r->x_ - sx;
        op.y = r->y_ - sy;
        op.w = r->w_;
        op.h = r->h_;
        // Hints wholly outside the screen are dropped, including those that just touch an edge.
        // The test comes before the zoom, so it compares unzoomed positions with the unzoomed
        // screen.
        if (op.x >= screenW_ || op.y >= screenH_ || op.x + op.w <= 0 || op.y + op.h <= 0) continue;
        out.push_back(std::move(op));
    }
    for (auto* a : anchored) drawActor(*a, true);
    // This applies to what is in the list so far. The scene's own drawing and the fade are
    // appended later and stay unzoomed. With zoom 2, a picture at 100 with width 40 goes to 200
    // with width 80.
    if (zoom_ != 1) {
        // the zoomed view: the smaller screen rectangle is stretched over the stage
        for (auto& op : out) {
            op.x *= zoom_;
            op.y *= zoom_;
            op.w *= zoom_;
            op.h *= zoom_;
            // Positions and boxes are scaled for each kind of operation, but the font size just
            // for text. The actor's scale factors are ratios to its box and need no change.
            if (op.kind == DrawOp::Kind::Text) op.size *= zoom_;
        }
    }
    if (!sceneDrawing_.empty()) {
        G g(out);
        g.font = -1;  // the engine's default font before the scene's drawing listeners
        callAll(sceneDrawing_, g, 0.0, 0.0);
    }
    // The fade comes last so that it covers everything, the scene's own drawing included.
    double fa = fadeAlpha();
    if (fa > 0) {
        DrawOp op;
        op.kind = DrawOp::Kind::Rect;
        op.w = screenW_;
        op.h = screenH_;
        op.color = 0x000000ff;
        op.alpha = fa;
        out.push_back(std::move(op));
    }
    return out;
}

// ---------------------------------------------------------------- state dump

std::string Engine::dumpJson() const {
    // The JSON is put together by hand, so text has to pass through jsonEscape, and in each list
    // the first flag places commas between entries and none before the first.
    std::ostringstream o;
    o << "{\"scene\":" << sceneId_ << ",\"name\":\"" << jsonEscape(currentSceneName()) << "\"";
    o << ",\"timeMs\":" << timeMs() << ",\"paused\":" << (paused_ ? "true" : "false");
    o << ",\"transition\":\"" << (phase_ == Phase::FadingOut ? "fade-out" : phase_ == Phase::FadingIn ? "fade-in" : "none")
      << "\"";
    // The target scene while a switch is waiting, otherwise null.
    o << ",\"pendingSwitch\":" << (pending_ ? std::to_string(pending_->target) : std::string("null"));
    o << ",\"camera\":{\"x\":" << camera_.scrollX << ",\"y\":" << camera_.scrollY << "}";
    o << ",\"attributes\":{";
    bool first = true;
    for (const auto& [k, v] : attributes_) {
        if (!first) o << ",";
        first = false;
        o << "\"" << jsonEscape(k) << "\":" << jsonValue(v);
    }
    o << "},\"actors\":[";
    first = true;
    for (const auto& a : actors_) {
        // Skipped before the comma is written, so a dead actor leaves no empty place in the list.
        if (!a->alive_) continue;
        if (!first) o << ",";
        first = false;
        o << "{\"n\":" << a->number_ << ",\"type\":" << a->type_->id << ",\"label\":\"" << jsonEscape(a->label_)
          << "\",\"x\":" << formatNumber(a->x_) << ",\"y\":" << formatNumber(a->y_)
          << ",\"vx\":" << formatNumber(a->vx_) << ",\"vy\":" << formatNumber(a->vy_)
          << ",\"scaleX\":" << formatNumber(a->scaleX_) << ",\"scaleY\":" << formatNumber(a->scaleY_)
          << ",\"animation\":\"" << jsonEscape(a->animation_) << "\",\"drawing\":" << (a->drawing_ ? "true" : "false")
          << ",\"anchored\":" << (a->anchored_ ? "true" : "false") << "}";
    }
    o << "],\"regions\":[";
    first = true;
    for (const auto& [n, r] : regions_) {
        if (!r->alive_) continue;  // removed from the scene
        if (!first) o << ",";
        first = false;
        o << "{\"n\":" << n << ",\"x\":" << formatNumber(r->x_) << ",\"y\":" << formatNumber(r->y_) << "}";
    }
    o << "],\"channels\":[";
    first = true;
    for (int i = 0; i < Channels::kCount; ++i) {
        const auto& c = channels_.channel(i);
        // A channel with no sound and volume 1 is left out. A silent channel whose volume was
        // changed is still listed, with sound null.
        if (!c.sound && c.volume == 1) continue;
        if (!first) o << ",";
        first = false;
        o << "{\"channel\":" << i << ",\"sound\":" << (c.sound ? std::to_string(c.sound->id) : std::string("null"))
          << ",\"loop\":" << (c.loop ? "true" : "false") << ",\"volume\":" << formatNumber(c.volume)
          << ",\"level\":" << formatNumber(c.level) << "}";
    }
    o << "]}";
    return o.str();
}

}  // namespace mw
